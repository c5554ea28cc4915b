// SPDX-License-Identifier: MIT
// The command line of velmora-check, the story checker.
#include "cli/programs.h"

namespace cli {

// Sets out the story checker's command line as a constant table, made on the first call and
// returned by reference. The texts follow the order of the work: first the findings on single
// script lines, then the model check over the states a player can reach, which --lint-only leaves
// out and --max-states cuts short. The exit statuses separate a story with something wrong (1)
// from a check that could not run (2), so a script calling the tool can tell them apart.
const Program& velmoraCheck() {
    // The brackets in "[DIR]" show that the operand may be left out, unlike OUTROOT in the asset
    // generator's table. --max-states accepts 1 to 1000000000, which still fits a signed 32-bit
    // integer. Its default of 200000 stands only in the help text, as no field here carries a
    // default; whoever changes the number the checker uses must change this sentence too. --graph
    // takes a file name whose ending picks the format, so story.svg gives SVG and story.dot gives
    // Graphviz text.
    static const Program p{
        .name = "velmora-check",
        .manualSection = 1,
        .summary = "check Velmora's scripts and prove that its story can be finished",
        .operands = "[DIR]",
        .description =
            {
                "Checks the scripts and pictures the game would use when run in DIR (the current "
                "folder when none is given): the built-in scripts, each replaced by "
                "DIR/text/NAME.txt when that exists, with pictures from DIR/files/ before the "
                "built-in ones. It runs the game's own code without a window, so it cannot "
                "disagree with the game.",
                "Each finding is one line, script:line: what is wrong, followed by the line: "
                "what the interpreter would fail on or do other than the author meant, bytes "
                "that are not Shift-JIS, text that does not fit its window or is hard to read "
                "against the picture behind it.",
                "Then the model check: from the start of chapter 2 it tries every action the "
                "player has in every state the player can reach, and reports the shortest way "
                "to the ending, every dead end, the actions after which the ending can no "
                "longer be reached, and the errors the game reports on the way, each with the "
                "shortest way there. A progress line goes to standard error.",
            },
        .options =
            {
                {.longName = "lint-only",
                 .help = "Check the scripts' lines only, without the model check."},
                {.longName = "max-states",
                 .value = "N",
                 .help = "Stop the model check after N states (200000 unless given), and say "
                         "so.",
                 .integer = true,
                 .min = 1,
                 .max = 1000000000},
                {.longName = "graph",
                 .value = "FILE",
                 .help = "Draw the story the model check explored into FILE with Graphviz "
                         "(dot): as SVG, PNG or PDF by the ending of FILE, or as Graphviz's own "
                         "text for FILE.dot. Each chapter is a frame holding its places, its "
                         "conversations (one per line they start at) and its narration; the "
                         "edges are what the player does, with the flags they set and, where "
                         "only some of a node's states offer them, the tested flags they depend "
                         "on. The ending is a double octagon, dead ends are red, and what can no "
                         "longer reach the ending is grey."},
            },
        .sections =
            {
                {.title = "EXIT STATUS",
                 .entries = {{"0", "Nothing is wrong."},
                             {"1", "Something is wrong; the report says what."},
                             {"2",
                              "The check could not run (no such folder, Graphviz missing, a "
                              "wrong command line)."}},
                 .inHelp = true},
                {.title = "EXAMPLES",
                 .entries = {{"velmora-check --graph story.svg /usr/share/velmora",
                              "Checks the installed game and draws its story."}}},
                {.title = "SEE ALSO", .entries = {{"", "velmora(6), dot(1)"}}},
            },
    };
    // EXIT STATUS is marked .inHelp here, unlike in the other tables, so the template gets a
    // second heading for it: "EXIT STATUS" is lowered after its first letter and given a colon,
    // making "Exit status:".
    return p;
}

}  // namespace cli
