// The --help and --version texts, from the program's table.
#include <algorithm>
#include <cctype>
#include <sstream>

#include "cli/operands.h"
#include "cli/options.h"
#include "velmora_version.h"

namespace cli {

namespace {

constexpr std::size_t kWidth = 79;
constexpr std::size_t kMaxLabel = 24;  // a longer label puts its text on the next line

// `text` wrapped to kWidth, every line indented by `indent` spaces; the first line continues
// what is already written up to column `column`.
void wrap(std::ostringstream& out, const std::string& text, std::size_t indent,
          std::size_t column) {
    std::istringstream words(text);
    std::string w;
    bool first = true;
    while (words >> w) {
        if (!first && column + 1 + w.size() > kWidth) {
            out << '\n' << std::string(indent, ' ');
            column = indent;
            first = true;
        }
        if (!first) {
            out << ' ';
            ++column;
        }
        out << w;
        column += w.size();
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
    for (const Option& o : options) rows.push_back({optionLabel(o), o.help});
    return rows;
}

// "KEYS WHILE PLAYING" as a heading of the help: "Keys while playing:".
std::string heading(const std::string& title) {
    std::string s = title;
    for (std::size_t i = 1; i < s.size(); ++i)
        s[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    return s + ":";
}

std::string synopsis(const std::string& operands, bool hasOptions) {
    std::string s = hasOptions ? " [OPTION]..." : "";
    if (!operands.empty()) s += " " + operands;
    return s;
}

}  // namespace

std::string helpText(const Program& p) {
    std::ostringstream out;
    if (p.commands.empty()) {
        out << "Usage: " << p.name << synopsis(p.operands, true) << '\n';
    } else {
        for (std::size_t i = 0; i < p.commands.size(); ++i) {
            const Command& c = p.commands[i];
            out << (i ? "  or:  " : "Usage: ") << p.name << ' ' << c.name
                << synopsis(c.operands, !c.options.empty()) << '\n';
        }
    }
    if (!p.description.empty()) wrap(out, p.description.front(), 0, 0);
    if (!p.commands.empty()) {
        out << "\nCommands:\n";
        std::vector<Row> rows;
        for (const Command& c : p.commands)
            rows.push_back({"  " + c.name + (c.operands.empty() ? "" : " " + c.operands), c.help});
        table(out, rows);
    }
    std::vector<Option> options = p.options;
    options.insert(options.end(), standardOptions().begin(), standardOptions().end());
    out << "\nOptions:\n";
    table(out, optionRows(options));
    for (const Command& c : p.commands) {
        if (c.options.empty()) continue;
        out << "\nOptions of " << c.name << ":\n";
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
                wrap(out, e.text, 0, 0);
            else
                rows.push_back({"  " + e.term, e.text});
        }
        table(out, rows);
    }
    out << "\nThe manual page " << p.name << "(" << p.manualSection << ") says more.\n";
    return out.str();
}

std::string versionText(const Program& p) { return p.name + " (Velmora) " VELMORA_VERSION "\n"; }

}  // namespace cli
