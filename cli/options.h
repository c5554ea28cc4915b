// SPDX-License-Identifier: MIT
// A program's command line as one table. The parser, the --help text and the manual page are
// all made from it, so what a program accepts and what its help and manual say cannot drift
// apart. Every table gets --help and --version without naming them.
//
// Usage:
//   int main(int argc, char** argv) {
//       cli::Args args;
//       if (auto done = cli::parse(cli::velmoraMidi(), argc, argv, args)) return *done;
//       ... args.command, args.operands, args.has("loop"), args.integer("volume", 127) ...
//   }
// parse() answers --help and --version itself (exit status 0) and refuses anything the table
// does not allow with one line on standard error (exit status 2).
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cli {

struct Option {
    char shortName = 0;    // 'h' for -h; 0 when the option has a long name only
    std::string longName;  // "volume" for --volume
    // The value's name as the help shows it ("V"); empty for a switch, which takes no value.
    std::string value;
    std::string help;  // one or more sentences
    // A value that must be a whole number from `min` to `max`.
    bool integer = false;
    long long min = 0, max = 0;
    // A switch that is a whole use of the program by itself (velmora-assetgen --characters):
    // the operands are not needed with it, and the synopsis gives it a line of its own.
    bool alone = false;
};

// A sub-command (velmora-midi play FILE ...): its operands and the options it takes.
struct Command {
    std::string name;
    // Operands as the synopsis shows them: "FILE OUT.wav", "[DIR]", "NAME...". Words in
    // brackets may be left out; a word ending in "..." may be repeated.
    std::string operands;
    std::string help;
    std::vector<Option> options;
};

// Text for the manual (and, when `inHelp`, for --help too): paragraphs, and terms each with
// their text (an environment variable, a file, a key, an exit status).
struct Entry {
    std::string term;  // empty: a plain paragraph
    std::string text;
};
struct Section {
    std::string title;  // "ENVIRONMENT"; the help prints it as "Environment:"
    std::vector<Entry> entries;
    bool inHelp = false;
};

struct Program {
    std::string name;     // "velmora-midi"
    int manualSection;    // 6 for the game, 1 for the tools
    std::string summary;  // the manual's NAME line: "play, list and render MIDI files"
    // Without commands: the operands after the options, as in Command::operands.
    std::string operands;
    std::vector<std::string> description;  // paragraphs; the first is also the help's
    std::vector<Command> commands;         // empty for a program without sub-commands
    std::vector<Option> options;           // taken with every command (and before it)
    std::vector<Section> sections;
};

// What a command line asked for.
struct Args {
    std::string command;                // the sub-command, for a program that has them
    std::vector<std::string> operands;  // in order, the command's name not included
    // Every value given, by the option's long name; a switch given has one empty value.
    std::map<std::string, std::vector<std::string>> values;

    bool has(const std::string& longName) const { return values.count(longName) != 0; }
    // The last value given, or `otherwise`.
    std::string text(const std::string& longName, const std::string& otherwise = "") const;
    // The last value of an integer option (parse has checked it), or `otherwise`.
    long long integer(const std::string& longName, long long otherwise) const;
};

// Parses argv[1..] against the table. Returns nothing when the program should go on with
// `out`; otherwise the exit status: 0 after printing the help or the version to standard
// output, 2 after a one-line error on standard error.
std::optional<int> parse(const Program& program, int argc, const char* const* argv, Args& out);

// The text --help prints, and the first line of --version ("velmora-midi (Velmora) 1.0").
std::string helpText(const Program& program);
std::string versionText(const Program& program);

// Says what is wrong with the command line in the one-line form parse() uses, and returns 2:
// for what only the program can judge (an operand that one option needs, two that conflict).
int usageError(const Program& program, const std::string& message);

// The options every program has, as they appear in its help and manual.
const std::vector<Option>& standardOptions();

}  // namespace cli
