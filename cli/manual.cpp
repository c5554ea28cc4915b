// SPDX-License-Identifier: MIT
// A program's manual page, in roff (man macros), from its table: NAME, SYNOPSIS, DESCRIPTION,
// COMMANDS, OPTIONS, then the table's own sections.
#include "cli/manual.h"

#include <cctype>
#include <sstream>

#include "cli/i18n.h"
#include "cli/operands.h"
#include "velmora_version.h"

namespace cli {

namespace {

// Text for roff: backslashes escaped, a line never starting with a control character, and a
// minus sign (\-) wherever a dash starts an option ("--volume", "-h") or stands alone; a dash
// inside a word ("built-in") stays a hyphen. Japanese, written without spaces, gets a break
// point (\:) after each of its characters, where roff may end a line.
std::string prose(const std::string& text) {
    std::string s;
    bool lineStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char before = i ? text[i - 1] : ' ';
        if (lineStart && (c == '.' || c == '\'')) s += "\\&";
        lineStart = c == '\n';
        if (c == '\\')
            s += "\\e";
        else if (c == '-' && !std::isalnum(static_cast<unsigned char>(before)))
            s += "\\-";
        else
            s += c;
        // The last byte of a character of three bytes or more (a wide one), before another
        // character that is not a space.
        const auto lead = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        if (i + 1 < text.size() && (lead(i + 1) & 0xC0) != 0x80 && lead(i + 1) != ' ' &&
            lead(i + 1) != '\n' && i >= 2 && (lead(i) & 0xC0) == 0x80 && lead(i - 2) >= 0xE0)
            s += "\\:";
    }
    return s;
}

// Literal text (an option, a command, a file name): every dash is a minus sign.
std::string literal(const std::string& text) {
    std::string s;
    for (char c : text) {
        if (c == '\\')
            s += "\\e";
        else if (c == '-')
            s += "\\-";
        else
            s += c;
    }
    return s;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Operands in italics, brackets and dots in roman: "[\fIDIR\fR]", "\fINAME\fR...".
std::string operands(const std::string& text) {
    std::string s;
    for (const OperandWord& w : operandWords(text)) {
        std::string word = "\\fI" + literal(w.name) + "\\fR";
        if (w.optional) word = "[" + word + "]";
        if (w.repeated) word += "...";
        s += " " + word;
    }
    return s;
}

void synopsisLine(std::ostringstream& out, const Program& p, const std::string& command,
                  const std::string& ops, bool hasOptions) {
    out << "\\fB" << literal(p.name) << "\\fR";
    if (!command.empty()) out << " \\fB" << literal(command) << "\\fR";
    if (hasOptions) out << " [\\fIOPTION\\fR]...";
    out << operands(ops) << "\n";
}

void optionItems(std::ostringstream& out, const std::vector<Option>& options) {
    for (const Option& o : options) {
        out << ".TP\n";
        if (o.shortName) out << "\\fB\\-" << o.shortName << "\\fR, ";
        out << "\\fB\\-\\-" << literal(o.longName) << "\\fR";
        if (!o.value.empty()) out << "=\\fI" << literal(o.value) << "\\fR";
        out << "\n" << prose(tr(o.help)) << "\n";
    }
}

}  // namespace

std::string manualPage(const Program& p) {
    std::ostringstream out;
    out << ".\\\" The manual page of " << p.name << ", made from its option table.\n";
    out << ".TH " << literal(upper(p.name)) << " " << p.manualSection
        << " \"\" \"Velmora " VELMORA_VERSION "\" \""
        << (p.manualSection == 6 ? "Games" : "Velmora tools") << "\"\n";
    // Japanese has no spaces to stretch: its lines are set flush left, not justified.
    const bool flushLeft = std::string(_("NAME")) != "NAME";
    if (flushLeft) out << ".ad l\n";
    out << ".SH " << _("NAME") << "\n" << literal(p.name) << " \\- " << prose(tr(p.summary)) << "\n";
    out << ".SH " << _("SYNOPSIS") << "\n.nh\n.ad l\n";
    if (p.commands.empty()) {
        synopsisLine(out, p, "", p.operands, true);
        for (const Option& o : p.options)
            if (o.alone)
                out << ".br\n\\fB" << literal(p.name) << "\\fR \\fB\\-\\-" << literal(o.longName)
                    << "\\fR\n";
    } else {
        for (std::size_t i = 0; i < p.commands.size(); ++i) {
            if (i) out << ".br\n";
            const Command& c = p.commands[i];
            synopsisLine(out, p, c.name, c.operands, !c.options.empty());
        }
    }
    out << (flushLeft ? ".ad l\n" : ".ad\n") << ".hy\n";
    out << ".SH " << _("DESCRIPTION") << "\n";
    for (std::size_t i = 0; i < p.description.size(); ++i)
        out << (i ? ".PP\n" : "") << prose(tr(p.description[i])) << "\n";
    if (!p.commands.empty()) {
        out << ".SH " << _("COMMANDS") << "\n";
        for (const Command& c : p.commands)
            out << ".TP\n\\fB" << literal(c.name) << "\\fR" << operands(c.operands) << "\n"
                << prose(tr(c.help)) << "\n";
    }
    out << ".SH " << _("OPTIONS") << "\n";
    std::vector<Option> options = p.options;
    options.insert(options.end(), standardOptions().begin(), standardOptions().end());
    optionItems(out, options);
    for (const Command& c : p.commands) {
        if (c.options.empty()) continue;
        std::string title = _("Options of %s");
        if (const auto at = title.find("%s"); at != std::string::npos)
            title.replace(at, 2, literal(c.name));
        out << ".SS " << title << "\n";
        optionItems(out, c.options);
    }
    for (const Section& s : p.sections) {
        out << ".SH " << literal(upper(tr(s.title))) << "\n";
        for (std::size_t i = 0; i < s.entries.size(); ++i) {
            const Entry& e = s.entries[i];
            if (e.term.empty()) {
                if (i) out << ".PP\n";
                out << prose(tr(e.text)) << "\n";
            } else {
                out << ".TP\n\\fB" << literal(e.term) << "\\fR\n" << prose(tr(e.text)) << "\n";
            }
        }
    }
    return out.str();
}

}  // namespace cli
