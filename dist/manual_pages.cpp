// SPDX-License-Identifier: MIT
// velmora-manpages OUTDIR: writes the manual page of every program (OUTDIR/velmora.6,
// OUTDIR/velmora-midi.1, ...) from the programs' option tables, in the language of the locale
// (LANGUAGE=ja for the Japanese pages). Run by the build.
// velmora-manpages --pot FILE: writes every text of the tables as a gettext template, the
// tables' part of po/velmora.pot.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "cli/i18n.h"
#include "cli/manual.h"
#include "cli/programs.h"

namespace {

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

// The table texts, each once, in the order the tables hold them.
void writeTemplate(std::ostream& out) {
    std::set<std::string> seen;
    auto add = [&](const std::string& text, const std::string& program) {
        if (text.empty() || !seen.insert(text).second) return;
        out << "#: cli/programs/" << program << "\nmsgid " << quoted(text) << "\nmsgstr \"\"\n\n";
    };
    auto options = [&](const std::vector<cli::Option>& list, const std::string& program) {
        for (const cli::Option& o : list) add(o.help, program);
    };
    options(cli::standardOptions(), "standard options");
    for (const cli::Program* p : cli::allPrograms()) {
        const std::string name = p->name;
        add(p->summary, name);
        for (const std::string& d : p->description) add(d, name);
        for (const cli::Command& c : p->commands) {
            add(c.help, name);
            options(c.options, name);
        }
        options(p->options, name);
        for (const cli::Section& s : p->sections) {
            std::string heading = s.title;
            for (std::size_t i = 1; i < heading.size(); ++i)
                heading[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(heading[i])));
            add(s.title, name);
            if (s.inHelp) add(heading + ":", name);
            for (const cli::Entry& e : s.entries) add(e.text, name);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool pot = argc == 3 && std::string(argv[1]) == "--pot";
    if (argc != 2 && !pot) {
        std::fprintf(stderr, "usage: velmora-manpages OUTDIR | --pot FILE\n");
        return 2;
    }
    if (pot) {
        std::ofstream out(argv[2], std::ios::binary);
        writeTemplate(out);
        return out.flush() ? 0 : 1;
    }
    cli::initLocale();
    for (const cli::Program* p : cli::allPrograms()) {
        const std::string path =
            std::string(argv[1]) + "/" + p->name + "." + std::to_string(p->manualSection);
        std::ofstream out(path, std::ios::binary);
        out << cli::manualPage(*p);
        if (!out.flush()) {
            std::fprintf(stderr, "velmora-manpages: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
