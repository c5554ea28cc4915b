// SPDX-License-Identifier: MIT
// The command line of velmora-drive, the game without a window, driven by lines of input.
#include "cli/programs.h"
#include "cli/programs/drive_commands.h"
#include "cli/programs/shared_sections.h"

namespace cli {

namespace {

// Turns the drive tool's command table into manual entries and places them in the program's
// constant description. commandEntries() runs once, while velmoraDrive() builds its table on the
// first call, so a row added to kDriveCommands shows up in the manual with no edit here. The rows
// are compile-time constants, so they are ready however early that call comes.
std::vector<Entry> commandEntries() {
    std::vector<Entry> out;
    for (const DriveCommand& c : kDriveCommands) {
        std::string term(c.name);
        // The space goes in only when there are arguments: "move" with "X Y" becomes "move X Y",
        // while "state" stays as it is, with no trailing blank.
        if (!c.arguments.empty()) term += " " + std::string(c.arguments);
        out.push_back({term, std::string(c.help)});
    }
    // The empty term marks a closing remark on the input format, not a command, so it has no row
    // in kDriveCommands.
    out.push_back({"", "Empty lines and lines beginning with # are passed over."});
    return out;
}

}  // namespace

const Program& velmoraDrive() {
    // The doubled backslashes in the example leave a literal \n in the text, which the shell's
    // printf turns into line ends; a single one would break the entry across lines.
    static const Program p{
        .name = "velmora-drive",
        .manualSection = 1,
        .summary = "play Velmora without a window, driven by commands on standard input",
        .description =
            {
                "Runs the real game without a window, on a virtual clock that moves only when "
                "told, and reads one command per line from standard input (see COMMANDS OF "
                "INPUT). It answers state with one line of JSON, and reports a command it cannot "
                "do with a line beginning \"error:\" on standard output and the same on standard "
                "error, with the line's number. Tests and scripts use it to play the game.",
                "It finds its data folder as velmora(6) does, and reads the loose files/ and "
                "text/ there.",
            },
        .sections =
            {
                {.title = "COMMANDS OF INPUT", .entries = commandEntries(), .inHelp = true},
                {.title = "ENVIRONMENT", .entries = soundEnvironment()},
                {.title = "EXIT STATUS",
                 .entries = {{"0", "The input ended or said quit, and every command was done."},
                             {"1", "A command could not be done (each one is named on standard "
                                   "error)."},
                             {"2", "The command line is wrong."}}},
                {.title = "EXAMPLES",
                 .entries = {{"printf 'wait 3000\\nstate\\n' | velmora-drive",
                              "The game's state three seconds into the title."}}},
                {.title = "SEE ALSO", .entries = {{"", "velmora(6), velmora-check(1)"}}},
            },
    };
    return p;
}

}  // namespace cli
