// SPDX-License-Identifier: MIT
// Reading a command line against a program's table, GNU style: long options as --name,
// --name=VALUE or --name VALUE; short ones as -x, -xVALUE or -x VALUE, several switches in one
// word (-ab); "--" ends the options; options and operands in any order.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "cli/i18n.h"
#include "cli/operands.h"
#include "cli/options.h"

namespace cli {

namespace {

// Thrown by checkValue and read at the first thing the table does not allow. parse catches it and
// hands the message, already translated, to usageError.
struct UsageError {
    std::string message;
};

// The sets are searched in the order given and the first exact match wins, so a standard option
// hides a program's or command's option of the same name; abbreviations are not matched. The
// pointer leads into the table itself and is good only while that table lives.
const Option* findLong(const std::vector<const std::vector<Option>*>& sets,
                       const std::string& name) {
    for (const auto* set : sets)
        for (const Option& o : *set)
            if (o.longName == name) return &o;
    return nullptr;
}

const Option* findShort(const std::vector<const std::vector<Option>*>& sets, char name) {
    for (const auto* set : sets)
        for (const Option& o : *set)
            if (o.shortName && o.shortName == name) return &o;
    return nullptr;
}

// The command of another sub-command that takes --name, for a clearer refusal.
const Command* commandTaking(const Program& p, const std::string& name) {
    // The first command in table order answers when several take the option.
    for (const Command& c : p.commands)
        for (const Option& o : c.options)
            if (o.longName == name) return &c;
    return nullptr;
}

void checkValue(const Option& o, const std::string& value) {
    if (!o.integer) return;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const long long v = std::strtoll(value.c_str(), &end, 10);
    // An empty value needs its own test, since strtoll then stops on the terminator and looks
    // finished; "12x" leaves `end` on the 'x' and is refused.
    if (value.empty() || *end != '\0' || errno == ERANGE || v < o.min || v > o.max)
        throw UsageError{fmt(_("--%s takes a whole number from %lld to %lld, not '%s'"),
                             o.longName.c_str(), static_cast<long long>(o.min),
                             static_cast<long long>(o.max), value.c_str())};
}

std::string joinCommands(const Program& p) {
    std::string s;
    for (std::size_t i = 0; i < p.commands.size(); ++i) {
        // With three commands a, b and c this gives "a, b or c": only the last name is preceded by
        // "or".
        if (i) s += i + 1 == p.commands.size() ? _(" or ") : _(", ");
        s += p.commands[i].name;
    }
    return s;
}

// What the command line holds, or the answer to --help or --version.
std::optional<int> read(const Program& p, int argc, const char* const* argv, Args& out) {
    const Command* command = nullptr;
    // The command's own options join this list once its name has been read, so they are accepted
    // only after it.
    std::vector<const std::vector<Option>*> sets{&standardOptions(), &p.options};
    // Acts on one option. A returned status ends the reading at once, so --help wins over mistakes
    // later on the line and over missing operands, but not over a mistake before it.
    auto take = [&](const Option& o, const std::string& value) -> std::optional<int> {
        if (o.longName == "help") {
            std::fputs(helpText(p).c_str(), stdout);
            return 0;
        }
        if (o.longName == "version") {
            std::fputs(versionText(p).c_str(), stdout);
            return 0;
        }
        checkValue(o, value);
        // Repeats pile up in order; Args::text and Args::integer use the last.
        out.values[o.longName].push_back(value);
        return std::nullopt;
    };
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && a.size() > 2 && a.compare(0, 2, "--") == 0) {
            const std::size_t eq = a.find('=');
            // In "--volume=90" the '=' is at 8, so the name is 6 characters from position 2;
            // without '=' npos takes the rest.
            const std::string name = a.substr(2, eq == std::string::npos ? eq : eq - 2);
            const Option* o = findLong(sets, name);
            if (!o) {
                const Command* other = commandTaking(p, name);
                if (other && other != command)
                    throw UsageError{fmt(_("option '--%s' belongs to the command '%s'"),
                                         name.c_str(), other->name.c_str())};
                throw UsageError{fmt(_("unknown option '--%s'"), name.c_str())};
            }
            std::string value;
            if (o->value.empty()) {
                if (eq != std::string::npos)
                    throw UsageError{fmt(_("option '--%s' takes no value"), name.c_str())};
            } else if (eq != std::string::npos) {
                value = a.substr(eq + 1);
            } else if (i + 1 < argc) {
                // The next word is taken whatever it looks like, even one starting with a dash,
                // and ++i keeps it from being read again.
                value = argv[++i];
            } else {
                throw UsageError{
                    fmt(_("option '--%s' needs a value (%s)"), name.c_str(), o->value.c_str())};
            }
            if (auto done = take(*o, value)) return done;
        } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            for (std::size_t k = 1; k < a.size(); ++k) {
                const Option* o = findShort(sets, a[k]);
                if (!o) throw UsageError{fmt(_("unknown option '-%c'"), a[k])};
                std::string value;
                if (!o->value.empty()) {
                    if (k + 1 < a.size())
                        value = a.substr(k + 1);
                    else if (i + 1 < argc)
                        value = argv[++i];
                    else
                        throw UsageError{
                            fmt(_("option '-%c' needs a value (%s)"), a[k], o->value.c_str())};
                    // The rest of the word was the value, so the letter loop must end: in "-v90",
                    // if -v takes a value, '9' is not looked up as an option.
                    k = a.size();
                }
                if (auto done = take(*o, value)) return done;
            }
        } else if (!p.commands.empty() && !command) {
            for (const Command& c : p.commands)
                if (c.name == a) command = &c;
            if (!command)
                throw UsageError{
                    fmt(_("unknown command '%s' (%s)"), a.c_str(), joinCommands(p).c_str())};
            out.command = a;
            sets.push_back(&command->options);
        } else {
            out.operands.push_back(a);
        }
    }
    if (!p.commands.empty() && !command)
        throw UsageError{fmt(_("no command given (%s)"), joinCommands(p).c_str())};
    const OperandCount count = countOperands(command ? command->operands : p.operands);
    // Only the program's own options are looked at here, and one marked `alone` lifts the minimum
    // but not the maximum.
    bool alone = false;
    for (const Option& o : p.options) alone = alone || (o.alone && out.has(o.longName));
    if (out.operands.size() < count.min && !alone)
        throw UsageError{command ? fmt(_("%s needs %s"), command->name.c_str(),
                                       command->operands.c_str())
                                 : fmt(_("needs %s"), p.operands.c_str())};
    // With "FILE [DIR]" the maximum is 2, so a third operand, at index 2, is the one named.
    if (count.max && out.operands.size() > *count.max)
        throw UsageError{fmt(_("unexpected operand '%s'"), out.operands[*count.max].c_str())};
    return std::nullopt;
}

}  // namespace

std::string Args::text(const std::string& longName, const std::string& otherwise) const {
    auto it = values.find(longName);
    return it == values.end() || it->second.empty() ? otherwise : it->second.back();
}

// The text is converted again without checks, which relies on checkValue having passed it before
// it was stored.
long long Args::integer(const std::string& longName, long long otherwise) const {
    auto it = values.find(longName);
    return it == values.end() || it->second.empty()
               ? otherwise
               : std::strtoll(it->second.back().c_str(), nullptr, 10);
}

std::optional<int> parse(const Program& program, int argc, const char* const* argv, Args& out) {
    // This comes first because help and error messages are translated as they are made.
    initLocale();
    // Values from an earlier call are dropped. After an error `out` may hold what was read before
    // it.
    out = Args{};
    try {
        return read(program, argc, argv, out);
    } catch (const UsageError& e) {
        return usageError(program, e.message);
    }
}

int usageError(const Program& program, const std::string& message) {
    const std::string see = fmt(_("see '%s --help'"), program.name.c_str());
    std::fprintf(stderr, "%s: %s; %s\n", program.name.c_str(), message.c_str(), see.c_str());
    return 2;
}

// One list, built on the first call and kept, so the pointers read holds into it stay valid and
// begin() and end() from separate calls belong together. The help texts are stored in English and
// translated when shown.
const std::vector<Option>& standardOptions() {
    static const std::vector<Option> options{
        {.shortName = 'h', .longName = "help", .help = "Show this help and exit."},
        {.longName = "version", .help = "Show the version and exit."},
    };
    return options;
}

}  // namespace cli
