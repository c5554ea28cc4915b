// SPDX-License-Identifier: MIT
// The command line of velmora-assetgen, which draws the game's art and writes its sounds.
#include "cli/programs.h"

namespace cli {

// Holds the command line of the art and sound generator as a constant table, made on the first
// call and shared by reference afterwards. One required operand names the root of the output, and
// three options narrow the work or replace it with a printed table. allPrograms() puts this table
// last, which decides where its texts land in the translation template.
const Program& velmoraAssetgen() {
    // --only takes a picture's name, so it has .value but neither .integer nor limits; --no-sheet
    // has no .value and is a plain switch. --characters is the one option here marked .alone, as
    // it prints a table instead of writing files.
    static const Program p{
        .name = "velmora-assetgen",
        .manualSection = 1,
        .summary = "draw Velmora's pictures and write its sound effects and music",
        .operands = "OUTROOT",
        .description =
            {
                "Draws every picture of the game, synthesises its sound effects and writes its "
                "title music, under OUTROOT: the pictures in OUTROOT/resources/jpeg/, "
                "OUTROOT/resources/bitmap/ and OUTROOT/resources/icon/, the sounds and the "
                "music in OUTROOT/data/files/, the desktop icon (SVG, and PNG at 128 and 256 "
                "pixels) in OUTROOT/dist/icons/, and a contact sheet of every picture in "
                "OUTROOT/docs/art.png. Every value comes from fixed seeds, so the same program "
                "always writes the same bytes.",
            },
        .options =
            {
                {.longName = "only",
                 .value = "NAME",
                 .help = "Draw only the picture NAME of the catalogue (BG001, PPL3, ...); may "
                         "be given again for more. Sounds, music, the desktop icon and the "
                         "contact sheet are left out. A name the catalogue does not hold is refused."},
                {.longName = "no-sheet", .help = "Leave out the contact sheet."},
                {.longName = "characters",
                 .help = "Write nothing; print the character table the people are drawn from "
                         "(one \"PPLn character\" line per icon, one \"character CHnnn\" line "
                         "per portrait).",
                 .alone = true},
            },
        .sections =
            {
                {.title = "EXIT STATUS",
                 .entries = {{"0", "Done."},
                             {"1", "A file could not be written."},
                             {"2", "The command line is wrong."}}},
                {.title = "SEE ALSO", .entries = {{"", "velmora(6)"}}},
            },
    };
    // The template keeps a text only where it first meets it. "Done." is also in the MIDI table,
    // which comes earlier, so it is filed under velmora-midi.
    return p;
}

}  // namespace cli
