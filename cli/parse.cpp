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

struct UsageError {
    std::string message;
};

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
    for (const Command& c : p.commands)
        for (const Option& o : c.options)
            if (o.longName == name) return &c;
    return nullptr;
}

void checkValue(const Option& o, const std::string& value) {
    if (!o.integer) return;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || errno == ERANGE || v < o.min || v > o.max)
        throw UsageError{"--" + o.longName + " takes a whole number from " + std::to_string(o.min) +
                         " to " + std::to_string(o.max) + ", not '" + value + "'"};
}

std::string joinCommands(const Program& p) {
    std::string s;
    for (std::size_t i = 0; i < p.commands.size(); ++i) {
        if (i) s += i + 1 == p.commands.size() ? " or " : ", ";
        s += p.commands[i].name;
    }
    return s;
}

// What the command line holds, or the answer to --help or --version.
std::optional<int> read(const Program& p, int argc, const char* const* argv, Args& out) {
    const Command* command = nullptr;
    std::vector<const std::vector<Option>*> sets{&standardOptions(), &p.options};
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
            const std::string name = a.substr(2, eq == std::string::npos ? eq : eq - 2);
            const Option* o = findLong(sets, name);
            if (!o) {
                const Command* other = commandTaking(p, name);
                if (other && other != command)
                    throw UsageError{"option '--" + name + "' belongs to the command '" +
                                     other->name + "'"};
                throw UsageError{"unknown option '--" + name + "'"};
            }
            std::string value;
            if (o->value.empty()) {
                if (eq != std::string::npos)
                    throw UsageError{"option '--" + name + "' takes no value"};
            } else if (eq != std::string::npos) {
                value = a.substr(eq + 1);
            } else if (i + 1 < argc) {
                value = argv[++i];
            } else {
                throw UsageError{"option '--" + name + "' needs a value (" + o->value + ")"};
            }
            if (auto done = take(*o, value)) return done;
        } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            for (std::size_t k = 1; k < a.size(); ++k) {
                const Option* o = findShort(sets, a[k]);
                if (!o) throw UsageError{std::string("unknown option '-") + a[k] + "'"};
                std::string value;
                if (!o->value.empty()) {
                    if (k + 1 < a.size())
                        value = a.substr(k + 1);
                    else if (i + 1 < argc)
                        value = argv[++i];
                    else
                        throw UsageError{std::string("option '-") + a[k] + "' needs a value (" +
                                         o->value + ")"};
                    k = a.size();
                }
                if (auto done = take(*o, value)) return done;
            }
        } else if (!p.commands.empty() && !command) {
            for (const Command& c : p.commands)
                if (c.name == a) command = &c;
            if (!command) throw UsageError{"unknown command '" + a + "' (" + joinCommands(p) + ")"};
            out.command = a;
            sets.push_back(&command->options);
        } else {
            out.operands.push_back(a);
        }
    }
    if (!p.commands.empty() && !command)
        throw UsageError{"no command given (" + joinCommands(p) + ")"};
    const OperandCount count = countOperands(command ? command->operands : p.operands);
    bool alone = false;
    for (const Option& o : p.options) alone = alone || (o.alone && out.has(o.longName));
    if (out.operands.size() < count.min && !alone)
        throw UsageError{(command ? command->name + " needs " : std::string("needs ")) +
                         (command ? command->operands : p.operands)};
    if (count.max && out.operands.size() > *count.max)
        throw UsageError{"unexpected operand '" + out.operands[*count.max] + "'"};
    return std::nullopt;
}

}  // namespace

std::string Args::text(const std::string& longName, const std::string& otherwise) const {
    auto it = values.find(longName);
    return it == values.end() || it->second.empty() ? otherwise : it->second.back();
}

long long Args::integer(const std::string& longName, long long otherwise) const {
    auto it = values.find(longName);
    return it == values.end() || it->second.empty()
               ? otherwise
               : std::strtoll(it->second.back().c_str(), nullptr, 10);
}

std::optional<int> parse(const Program& program, int argc, const char* const* argv, Args& out) {
    initLocale();
    out = Args{};
    try {
        return read(program, argc, argv, out);
    } catch (const UsageError& e) {
        return usageError(program, e.message);
    }
}

int usageError(const Program& program, const std::string& message) {
    std::string see = _("see '%s --help'");
    if (const auto at = see.find("%s"); at != std::string::npos) see.replace(at, 2, program.name);
    std::fprintf(stderr, "%s: %s; %s\n", program.name.c_str(), message.c_str(), see.c_str());
    return 2;
}

const std::vector<Option>& standardOptions() {
    static const std::vector<Option> options{
        {.shortName = 'h', .longName = "help", .help = "Show this help and exit."},
        {.longName = "version", .help = "Show the version and exit."},
    };
    return options;
}

}  // namespace cli
