// velmora-manpages OUTDIR: writes the manual page of every program (OUTDIR/velmora.6,
// OUTDIR/velmora-midi.1, ...) from the programs' option tables. Run by the build.
#include <cstdio>
#include <fstream>
#include <string>

#include "cli/manual.h"
#include "cli/programs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora-manpages OUTDIR\n");
        return 2;
    }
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
