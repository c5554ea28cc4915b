// SPDX-License-Identifier: MIT
// The command-line parser: one table of command lines against two small programs, with the
// exit status, the one line of error and what was read; the operand patterns of synopses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/operands.h"
#include "cli/options.h"

using namespace cli;

namespace {

// A program with sub-commands, options of its own and options of one command.
const Program& player() {
    // This object is built on the first call and lives until the process ends, so the reference
    // returned here and the pointers kept in the table of cases stay valid.
    static const Program p{
        .name = "tool",
        .manualSection = 1,
        .summary = "plays",
        .commands =
            {{.name = "play",
              .operands = "FILE",
              .options =
                  {{.longName = "volume", .value = "V", .integer = true, .min = 0, .max = 255},
                   {.longName = "loop"}}},
             {.name = "render", .operands = "FILE OUT.wav"}},
        .options = {{.shortName = 'v', .longName = "verbose"},
                    {.shortName = 'o', .longName = "output", .value = "FILE"}},
    };
    return p;
}

// A program without sub-commands: one optional operand, an option that may be repeated.
const Program& checker() {
    static const Program p{
        .name = "chk",
        .manualSection = 1,
        .summary = "checks",
        .operands = "[DIR]",
        .options = {{.longName = "only", .value = "NAME"}, {.longName = "quick"}},
    };
    return p;
}

// Which fields count depends on status: with 2 only error is compared, with 0 only that something
// was printed, and with nullopt the command, operands and values. A row may therefore stop early,
// as {C, {"-h"}, 0} does; the members left out are empty.
struct Case {
    const Program* program;
    std::vector<const char*> argv;  // without the program's name
    std::optional<int> status;      // nullopt: the program goes on
    std::string error;              // what the one line of error says between "NAME: " and "; see"
    std::string command;
    std::vector<std::string> operands;
    std::vector<std::pair<std::string, std::string>> values;  // option, its last value
};

struct Outcome {
    std::optional<int> status;
    std::string out, err;
    Args args;
};

// Runs the parser once as main would. argv is taken by value because the program's name has to go
// in front of it; for {"play", "a.mid"} the parser sees an argc of 3. The pointer put in belongs
// to p.name, so p must outlive the call.
Outcome run(const Program& p, std::vector<const char*> argv) {
    argv.insert(argv.begin(), p.name.c_str());
    Outcome r;
    // Both captures must start before parse() and be collected after it. GoogleTest allows one
    // capture of each stream at a time, so a capture left open would abort the next run.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    r.status = parse(p, static_cast<int>(argv.size()), argv.data(), r.args);
    r.out = testing::internal::GetCapturedStdout();
    r.err = testing::internal::GetCapturedStderr();
    return r;
}

}  // namespace

// The rows also fix the order of reading, which is left to right. After "play a", "--bogus --help"
// fails with 2 because the unknown option comes first, while "--help --bogus" gives 0 because the
// help ends the parsing before the bad word is reached.
TEST(CommandLine, ReadsWhatTheTableAllowsAndRefusesTheRest) {
    const Program* P = &player();
    const Program* C = &checker();
    // An empty {} in the third place is an empty optional, not a zero: the parser hands control
    // back and the program goes on.
    const std::vector<Case> cases{
        {P, {"play", "a.mid", "--volume", "64"}, {}, "", "play", {"a.mid"}, {{"volume", "64"}}},
        {P, {"play", "--volume=64", "a.mid"}, {}, "", "play", {"a.mid"}, {{"volume", "64"}}},
        {P,
         {"--verbose", "play", "a.mid", "--loop"},
         {},
         "",
         "play",
         {"a.mid"},
         {{"verbose", ""}, {"loop", ""}}},
        {P,
         {"-vo", "out.txt", "render", "a", "b"},
         {},
         "",
         "render",
         {"a", "b"},
         {{"verbose", ""}, {"output", "out.txt"}}},
        {P, {"-oout.txt", "play", "a"}, {}, "", "play", {"a"}, {{"output", "out.txt"}}},
        {P, {"play", "--", "-a.mid"}, {}, "", "play", {"-a.mid"}, {}},
        {P, {"play", "-"}, {}, "", "play", {"-"}, {}},
        {P,
         {"play", "a", "--volume", "300"},
         2,
         "--volume takes a whole number from 0 to 255, not '300'"},
        {P,
         {"play", "a", "--volume", "6x"},
         2,
         "--volume takes a whole number from 0 to 255, not '6x'"},
        {P,
         {"play", "a", "--volume", "99999999999999999999"},
         2,
         "--volume takes a whole number from 0 to 255, not '99999999999999999999'"},
        {P, {"play", "a", "--volume"}, 2, "option '--volume' needs a value (V)"},
        {P, {"play", "a", "-o"}, 2, "option '-o' needs a value (FILE)"},
        {P, {"play", "a", "--loop=yes"}, 2, "option '--loop' takes no value"},
        {P, {"render", "a", "b", "--loop"}, 2, "option '--loop' belongs to the command 'play'"},
        {P, {"--loop", "play", "a"}, 2, "option '--loop' belongs to the command 'play'"},
        {P, {"play", "a", "--bogus"}, 2, "unknown option '--bogus'"},
        {P, {"-z"}, 2, "unknown option '-z'"},
        {P, {"play"}, 2, "play needs FILE"},
        {P, {"render", "a"}, 2, "render needs FILE OUT.wav"},
        {P, {"play", "a", "b"}, 2, "unexpected operand 'b'"},
        {P, {}, 2, "no command given (play or render)"},
        {P, {"stop"}, 2, "unknown command 'stop' (play or render)"},
        {P, {"play", "a", "--bogus", "--help"}, 2, "unknown option '--bogus'"},
        {C, {}, {}, "", "", {}, {}},
        {C, {"dir", "--only", "A", "--only=B"}, {}, "", "", {"dir"}, {{"only", "B"}}},
        {C, {"a", "b"}, 2, "unexpected operand 'b'"},
        {C, {"--quick", "--help"}, 0},
        {C, {"--help", "--bogus"}, 0},
        {C, {"--version", "x", "y"}, 0},
        {C, {"-h"}, 0},
    };
    for (const Case& c : cases) {
        std::string line;
        // The command line is put together for the trace, so that a failure names its row, for
        // example "tool play a --volume 300".
        for (const char* a : c.argv) line += std::string(" ") + a;
        SCOPED_TRACE(c.program->name + line);
        const Outcome r = run(*c.program, c.argv);
        EXPECT_EQ(r.status, c.status);
        if (c.status == 2) {
            // The whole of standard error is compared, so a second line would fail too. For {"-z"}
            // the text is "tool: unknown option '-z'; see 'tool --help'" and a newline.
            EXPECT_EQ(r.err, c.program->name + ": " + c.error + "; see '" + c.program->name +
                                 " --help'\n");
            EXPECT_EQ(r.out, "");
        } else if (c.status == 0) {
            EXPECT_EQ(r.err, "");
            EXPECT_FALSE(r.out.empty());
        } else {
            // The two streams are joined so that one comparison shows that both stayed empty.
            EXPECT_EQ(r.out + r.err, "");
            EXPECT_EQ(r.args.command, c.command);
            EXPECT_EQ(r.args.operands, c.operands);
            // Only the options a row lists are looked up. For a repeated option text() gives the
            // last value, so "--only A --only=B" is expected to read as B.
            for (const auto& [name, value] : c.values) {
                EXPECT_TRUE(r.args.has(name)) << name;
                EXPECT_EQ(r.args.text(name), value) << name;
            }
        }
    }
}

TEST(CommandLine, RepeatedOptionsKeepEveryValueAndIntegersReadAsNumbers) {
    Outcome r = run(checker(), {"--only", "A", "--only=B", "--only", "C"});
    ASSERT_EQ(r.status, std::nullopt);
    // Both spellings, "--only A" and "--only=B", add to the same list, in the order of the command
    // line.
    EXPECT_EQ(r.args.values.at("only"), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(r.args.has("quick"));
    // The second argument is what text() returns when the option was not given.
    EXPECT_EQ(r.args.text("quick", "none"), "none");

    // The two ends of the range, 0 and 255, are both accepted, and integer() then takes the last
    // one rather than the fallback of 127.
    r = run(player(), {"play", "a", "--volume=0", "--volume", "255"});
    ASSERT_EQ(r.status, std::nullopt);
    EXPECT_EQ(r.args.integer("volume", 127), 255);
    // No option of this program is called "from"; asking for it gives the fallback and is not an
    // error.
    EXPECT_EQ(r.args.integer("from", -1), -1);
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
    Outcome r = run(player(), {"--version"});
    EXPECT_EQ(r.status, 0);
    // The GNU form: name and version, then copyright, licence and no warranty.
    EXPECT_EQ(r.out.rfind("tool (Velmora) ", 0), 0u) << r.out;
    // The newline at the start of each pattern ties the words to the beginning of a line.
    EXPECT_NE(r.out.find("\nCopyright (C) "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nLicense MIT: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nThere is NO WARRANTY"), std::string::npos) << r.out;

    // Asking for help after a command still prints the text of the whole program, the same as
    // helpText() returns, and not a text for that command alone.
    r = run(player(), {"play", "x", "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, helpText(player()));
    // rfind() with position 0 can match only at the very start, so this tests how the text begins.
    // "[OPTION]..." stands after play, which has options of its own, and not after render, which
    // has none.
    EXPECT_EQ(
        r.out.rfind("Usage: tool play [OPTION]... FILE\n  or:  tool render FILE OUT.wav\n", 0), 0u)
        << r.out;
}

// Brackets take an operand out of the minimum and "..." takes away the maximum: "A [B]" gives 1 to
// 2, "NAME..." gives 1 or more, and "[NAME]..." gives 0 or more. A max of nullopt means that there
// is no upper limit.
TEST(CommandLine, OperandPatterns) {
    struct {
        const char* pattern;
        std::size_t min;
        std::optional<std::size_t> max;
    } cases[] = {
        {"", 0, 0},         {"FILE", 1, 1},       {"FILE OUT.wav", 2, 2}, {"[DIR]", 0, 1},
        {"NAME...", 1, {}}, {"[NAME]...", 0, {}}, {"A [B]", 1, 2},
    };
    for (const auto& c : cases) {
        const OperandCount n = countOperands(c.pattern);
        EXPECT_EQ(n.min, c.min) << c.pattern;
        EXPECT_EQ(n.max, c.max) << c.pattern;
    }
    // The words come back in the order of the pattern, with the brackets and dots taken off the
    // name and kept as the two flags.
    const auto words = operandWords("FILE [DIR] NAME...");
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[1].name, "DIR");
    EXPECT_TRUE(words[1].optional);
    EXPECT_EQ(words[2].name, "NAME");
    EXPECT_TRUE(words[2].repeated);
    EXPECT_FALSE(words[0].optional || words[0].repeated);
}
