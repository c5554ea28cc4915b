// SPDX-License-Identifier: MIT
// The --help and --version texts, from the program's table.
#include <algorithm>
#include <cctype>
#include <sstream>

#include "cli/i18n.h"
#include "cli/operands.h"
#include "cli/options.h"
#include "velmora_version.h"

namespace cli {

namespace {

constexpr std::size_t kWidth = 79;
constexpr std::size_t kMaxLabel = 24;  // a longer label puts its text on the next line

// A piece of text a line may break before: a word of Latin letters, or one Japanese character
// (two columns wide), with the punctuation that may not start a line held to it.
struct Piece {
    std::string text;
    std::size_t width = 0;
    bool spaceBefore = false;
};

std::vector<Piece> pieces(const std::string& text) {
    std::vector<Piece> out;
    bool space = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\n' || c == '\t') {
            space = true;
            ++i;
            continue;
        }
        std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        n = std::min(n, text.size() - i);
        const std::string ch = text.substr(i, n);
        i += n;
        const bool wide = n >= 3;
        static const std::string noStart[] = {"、", "。", "）", "」", "』", "，", "．", "ー", "・", "ァ",
                                              "ィ", "ゥ", "ェ", "ォ", "ャ", "ュ", "ョ", "ッ", "っ",
                                              "ゃ", "ゅ", "ょ"};
        const bool holds = wide && std::find(std::begin(noStart), std::end(noStart), ch) != std::end(noStart);
        // Latin letters join the word before them; a wide character stands alone.
        if (!out.empty() && !space && (holds || (!wide && out.back().width > 0 &&
                                                 static_cast<unsigned char>(out.back().text.back()) < 0x80))) {
            out.back().text += ch;
            out.back().width += wide ? 2 : 1;
        } else {
            out.push_back({ch, wide ? 2u : 1u, space});
        }
        space = false;
    }
    return out;
}

// `text` wrapped to kWidth, every line indented by `indent` spaces; the first line continues
// what is already written up to column `column`.
void wrap(std::ostringstream& out, const std::string& text, std::size_t indent,
          std::size_t column) {
    bool first = true;
    for (const Piece& p : pieces(text)) {
        const std::size_t gap = first || !p.spaceBefore ? 0 : 1;
        if (!first && column + gap + p.width > kWidth) {
            out << '\n' << std::string(indent, ' ');
            column = indent;
        } else if (gap) {
            out << ' ';
            ++column;
        }
        out << p.text;
        column += p.width;
        first = false;
    }
    out << '\n';
}

std::string optionLabel(const Option& o) {
    std::string s = o.shortName ? std::string("  -") + o.shortName + ", " : "      ";
    s += "--" + o.longName;
    if (!o.value.empty()) s += "=" + o.value;
    return s;
}

struct Row {
    std::string label, text;
};

void table(std::ostringstream& out, const std::vector<Row>& rows) {
    std::size_t width = 0;
    for (const Row& r : rows)
        if (r.label.size() <= kMaxLabel) width = std::max(width, r.label.size());
    const std::size_t indent = width + 2;
    for (const Row& r : rows) {
        out << r.label;
        if (r.label.size() > kMaxLabel) {
            out << '\n' << std::string(indent, ' ');
        } else {
            out << std::string(indent - r.label.size(), ' ');
        }
        wrap(out, r.text, indent, indent);
    }
}

std::vector<Row> optionRows(const std::vector<Option>& options) {
    std::vector<Row> rows;
    for (const Option& o : options) rows.push_back({optionLabel(o), tr(o.help)});
    return rows;
}

// "KEYS WHILE PLAYING" as a heading of the help: "Keys while playing:" (or its translation).
std::string heading(const std::string& title) {
    std::string s = title;
    for (std::size_t i = 1; i < s.size(); ++i)
        s[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    return tr(s + ":");
}

std::string synopsis(const std::string& operands, bool hasOptions) {
    std::string s = hasOptions ? std::string(" ") + _("[OPTION]...") : "";
    if (!operands.empty()) s += " " + operands;
    return s;
}

// "%s" in a translated message replaced by `value`.
std::string fill(const char* message, const std::string& value) {
    std::string s = message;
    if (const auto at = s.find("%s"); at != std::string::npos) s.replace(at, 2, value);
    return s;
}

}  // namespace

std::string helpText(const Program& p) {
    std::ostringstream out;
    const std::string usage = _("Usage: "), orLine = _("  or:  ");
    if (p.commands.empty()) {
        out << usage << p.name << synopsis(p.operands, true) << '\n';
        for (const Option& o : p.options)
            if (o.alone) out << orLine << p.name << " --" << o.longName << '\n';
    } else {
        for (std::size_t i = 0; i < p.commands.size(); ++i) {
            const Command& c = p.commands[i];
            out << (i ? orLine : usage) << p.name << ' ' << c.name
                << synopsis(c.operands, !c.options.empty()) << '\n';
        }
    }
    if (!p.description.empty()) wrap(out, tr(p.description.front()), 0, 0);
    if (!p.commands.empty()) {
        out << '\n' << _("Commands:") << '\n';
        std::vector<Row> rows;
        for (const Command& c : p.commands)
            rows.push_back(
                {"  " + c.name + (c.operands.empty() ? "" : " " + c.operands), tr(c.help)});
        table(out, rows);
    }
    std::vector<Option> options = p.options;
    options.insert(options.end(), standardOptions().begin(), standardOptions().end());
    out << '\n' << _("Options:") << '\n';
    table(out, optionRows(options));
    for (const Command& c : p.commands) {
        if (c.options.empty()) continue;
        out << '\n' << fill(_("Options of %s:"), c.name) << '\n';
        table(out, optionRows(c.options));
    }
    for (const Section& s : p.sections) {
        if (!s.inHelp) continue;
        out << '\n' << heading(s.title) << '\n';
        std::vector<Row> rows;
        for (const Entry& e : s.entries) {
            if (!rows.empty() && e.term.empty()) {
                table(out, rows);
                rows.clear();
            }
            if (e.term.empty())
                wrap(out, tr(e.text), 0, 0);
            else
                rows.push_back({"  " + e.term, tr(e.text)});
        }
        table(out, rows);
    }
    out << '\n'
        << fill(_("The manual page %s says more."),
                p.name + "(" + std::to_string(p.manualSection) + ")")
        << '\n';
    return out.str();
}

// The GNU standards' form: name and version, copyright, licence, and that there is no warranty.
std::string versionText(const Program& p) {
    return p.name + " (Velmora) " VELMORA_VERSION "\nCopyright (C) " VELMORA_COPYRIGHT "\n" +
           _("License MIT: <https://spdx.org/licenses/MIT.html>\n"
             "This is free software: you are free to change and redistribute it.\n"
             "There is NO WARRANTY, to the extent permitted by law.\n");
}

}  // namespace cli
