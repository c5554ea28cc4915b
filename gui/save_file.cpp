// SPDX-License-Identifier: MIT
// Writing and reading the save file's text.
#include "gui/save_file.h"

#include <charconv>
#include <functional>
#include <type_traits>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "cli/i18n.h"
#include "platform/text.h"

namespace gui {

namespace {

// Turns a save into lines of text and back again. Writing goes through the description of the
// game's fields, so one table of line keys with a reader and a writer for each serves both
// directions. Reading splits a line into tokens, picks the handler by the leading word, and checks
// counts and ranges as it stores values. Problems are thrown as a parse error from whatever depth
// they are found at, given a line number by the line loop, and turned into a false result at the
// outer entry point.
constexpr std::string_view kMagic = "velmora-save";

using game::Snapshot;

// ---- writing ----

std::string quoted(std::string_view utf8) {
    std::string out = "\"";
    // The loop goes by unsigned byte, so the bytes of multi-byte UTF-8 characters, being 0x80 or
    // above, pass through as they are. A newline becomes \x0a, which keeps a string on its one
    // line.
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// A game string: readable UTF-8 when it converts both ways exactly, else its bytes in hex.
std::string gameString(const std::string& sjis) {
    if (plat::validSjis(sjis)) {
        const std::string utf8 = plat::sjisToUtf8(sjis);
        try {
            // Some byte sequences convert to UTF-8 but come back as different bytes. Comparing the
            // round trip catches them, and a conversion that throws ends in the same hex form
            // below.
            if (plat::utf8ToSjis(utf8) == sjis) return quoted(utf8);
        } catch (const std::exception&) {
        }
    }
    static const char* hex = "0123456789abcdef";
    std::string out = "x\"";
    for (unsigned char c : sjis) {
        // The high half comes first: byte 0x8a gives "8" and then "a". The reader joins them in
        // the same order.
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out + "\"";
}

// ---- reading ----

struct ParseError {
    std::string what;
    bool wholeFile = false;  // of the whole file, not of the line it was found on
};

[[noreturn]] void fail(const std::string& what) { throw ParseError{what}; }

// Gives -1 for anything that is not a hexadecimal digit, which callers test before using the
// value.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A token: a bare word, a quoted string (escapes \" \\ \xHH) or x"HEX", which stands for
// bytes.
struct Token {
    std::string text;
    bool quoted = false;
    bool bytes = false;
};

// Splits at spaces, and a run of several counts as one separator. Quotes are removed and escapes
// resolved here, so later code needs the two flags to tell a quoted "end" from the bare word.
std::vector<Token> tokens(std::string_view line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        Token t;
        // An x counts as the start of bytes only with a quote right behind it; otherwise it begins
        // a bare word.
        const bool hexForm = line[i] == 'x' && i + 1 < line.size() && line[i + 1] == '"';
        if (line[i] == '"' || hexForm) {
            t.quoted = true;
            t.bytes = hexForm;
            i += hexForm ? 2 : 1;
            for (;;) {
                if (i >= line.size()) fail(_("a string without its closing quote"));
                const char c = line[i++];
                if (c == '"') break;
                if (hexForm) {
                    // Here i already stands on the second digit, so an odd number of digits fails:
                    // the closing quote is taken for a digit, or the line has ended. For 8a the
                    // byte is 8 * 16 + 10 = 138.
                    if (i >= line.size() || hexDigit(c) < 0 || hexDigit(line[i]) < 0)
                        fail(_("bad hexadecimal bytes in a string"));
                    t.text += static_cast<char>(hexDigit(c) * 16 + hexDigit(line[i++]));
                } else if (c == '\\') {
                    if (i >= line.size()) fail(_("a string ends in a lone backslash"));
                    const char e = line[i++];
                    if (e == '"' || e == '\\') {
                        t.text += e;
                    } else if (e == 'x' && i + 1 < line.size() && hexDigit(line[i]) >= 0 &&
                               hexDigit(line[i + 1]) >= 0) {
                        // Exactly two digits belong to the escape: \x41b is the byte 0x41 followed
                        // by a plain b.
                        t.text += static_cast<char>(hexDigit(line[i]) * 16 + hexDigit(line[i + 1]));
                        i += 2;
                    } else {
                        fail(_("an unknown escape in a string"));
                    }
                } else {
                    t.text += c;
                }
            }
            // Without this check "a"b would silently become two tokens.
            if (i < line.size() && line[i] != ' ') fail(_("text right after a closing quote"));
        } else {
            while (i < line.size() && line[i] != ' ') t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return out;
}

// Parses into a wider type, so the range is checked before the value is narrowed to 32 bits. The
// whole token must be used up: "12a" stops early and is refused, as are an empty token and a
// quoted "12".
std::int32_t number(const Token& t, long long lo = INT32_MIN, long long hi = INT32_MAX) {
    long long v = 0;
    const char* b = t.text.data();
    const char* e = b + t.text.size();
    auto [p, ec] = std::from_chars(b, e, v);
    if (t.quoted || t.text.empty() || ec != std::errc() || p != e || v < lo || v > hi)
        fail(cli::fmt(_("\"%s\" is not a number from %lld to %lld"), t.text.c_str(), lo, hi));
    return static_cast<std::int32_t>(v);
}

// Anything but 0 or 1 is an error, not a yes.
bool flag(const Token& t) { return number(t, 0, 1) != 0; }

// A game string from a quoted token: UTF-8 back to Shift-JIS, or the bytes as given.
std::string gameText(const Token& t) {
    if (!t.quoted) fail(cli::fmt(_("\"%s\" is not a quoted string"), t.text.c_str()));
    // The hex form already holds the game's own bytes, so converting it would damage exactly the
    // strings it exists for.
    if (t.bytes) return t.text;
    try {
        return plat::utf8ToSjis(t.text);
    } catch (const std::exception& e) {
        fail(std::string(_("a string that is not Japanese text: ")) + e.what());
    }
}

// The count includes the leading key, while the message speaks of the values alone: with n = 5 a
// timers line "takes 4 values". The list must not be empty, since the message names its first
// token.
void expectCount(const std::vector<Token>& t, std::size_t n) {
    if (t.size() != n)
        fail(cli::fmt(_("\"%s\" takes %zu values, not %zu"), t[0].text.c_str(), n - 1,
                      t.size() - 1));
}

// The line of each field of the game's description (game/game_fields.h) in a save: a number,
// yes-or-no or text by its kind's word and name ("int mesline 3"), an array by its name
// alone with its values from the first ("flags 0 1 ...").
struct FieldLine {
    std::string key;  // "int mesline", "flags"
    std::string field;
    std::function<void(const std::vector<Token>&)> read;
    std::function<void(std::ostream&)> write;
};

// The readers and writers hold references into the given snapshot, so the returned list must not
// be used after that snapshot is gone. The order of the description is also the order of the lines
// in the file.
std::vector<FieldLine> fieldLines(Snapshot& s) {
    std::vector<FieldLine> out;
    game::eachField(s, [&](const game::Field& f, auto& v) {
        // Fields not marked for saves get no line at all, so the reader neither accepts nor
        // demands them.
        if (!(f.keep & game::kInSave)) return;
        using T = std::decay_t<decltype(v)>;
        const std::string name = f.name;
        if constexpr (std::is_same_v<T, std::int32_t>) {
            out.push_back({"int " + name, name,
                           [&v](const std::vector<Token>& t) {
                               expectCount(t, 3);
                               v = number(t[2]);
                           },
                           [&v](std::ostream& o) { o << v; }});
        } else if constexpr (std::is_same_v<T, bool>) {
            out.push_back({"bool " + name, name,
                           [&v](const std::vector<Token>& t) {
                               expectCount(t, 3);
                               v = flag(t[2]);
                           },
                           [&v](std::ostream& o) { o << (v ? 1 : 0); }});
        } else if constexpr (std::is_same_v<T, std::string>) {
            out.push_back({"text " + name, name,
                           [&v](const std::vector<Token>& t) {
                               expectCount(t, 3);
                               v = gameText(t[2]);
                           },
                           [&v](std::ostream& o) { o << gameString(v); }});
        } else {
            // std::array of numbers or yes-or-nos, kept from index 1.
            out.push_back({name, name,
                           [&v](const std::vector<Token>& t) {
                               // Index 0 of the array is not stored and the key is token 0, so
                               // token i belongs to element i. An array of 51 elements therefore
                               // needs 51 tokens: the key and 50 values.
                               expectCount(t, v.size());
                               for (std::size_t i = 1; i < v.size(); ++i) {
                                   if constexpr (std::is_same_v<typename T::value_type, bool>)
                                       v[i] = flag(t[i]);
                                   else
                                       v[i] = number(t[i]);
                               }
                           },
                           [&v](std::ostream& o) {
                               for (std::size_t i = 1; i < v.size(); ++i) {
                                   if (i > 1) o << " ";
                                   // The unary plus promotes the element to a plain number, so a
                                   // yes-or-no is written as 0 or 1 whatever the stream's
                                   // settings.
                                   o << +v[i];
                               }
                           }});
        }
    });
    return out;
}

void parseControl(const std::vector<Token>& t, Snapshot& s) {
    // The tokens up to the kind at index 8 are read before the kind is known, so they must exist
    // first. Each kind then checks its own exact count.
    if (t.size() < 9) fail(_("a control line is too short"));
    game::ControlState c;
    c.name = t[1].text;
    if (t[1].quoted || c.name.empty()) fail(_("a control without a name"));
    c.visible = flag(t[2]);
    c.enabled = flag(t[3]);
    // Positions may be negative, for a control partly or wholly outside the window; sizes may not.
    c.left = number(t[4], -100000, 100000);
    c.top = number(t[5], -100000, 100000);
    c.width = number(t[6], 0, 100000);
    c.height = number(t[7], 0, 100000);
    if (t[8].text == "image" && !t[8].quoted) {
        expectCount(t, 11);
        c.isImage = true;
        c.picture = gameText(t[9]);
        c.autoSize = flag(t[10]);
    } else if (t[8].text == "label" && !t[8].quoted) {
        expectCount(t, 12);
        c.isLabel = true;
        c.caption = gameText(t[9]);
        const std::string& rgb = t[10].text;
        if (t[10].quoted || rgb.size() != 6)
            fail(cli::fmt(_("\"%s\" is not a colour (RRGGBB)"), rgb.c_str()));
        // Starts opaque and shifts in one digit at a time, with the masks keeping the top byte at
        // FF. For ff8000 the value goes FF00000F, FF0000FF, FF000FF8, FF00FF80, FF0FF800,
        // FFFF8000.
        plat::Pixel colour = 0xFF000000u;
        for (char ch : rgb) {
            const int d = hexDigit(ch);
            if (d < 0) fail(cli::fmt(_("\"%s\" is not a colour (RRGGBB)"), rgb.c_str()));
            colour =
                (colour & 0xFF000000u) | ((colour << 4) & 0x00FFFFFFu) | static_cast<unsigned>(d);
        }
        c.colour = colour;
        c.bold = flag(t[11]);
    } else if (t[8].text == "plain" && !t[8].quoted) {
        expectCount(t, 9);
    } else {
        fail(cli::fmt(_("\"%s\" is not a kind of control"), t[8].text.c_str()));
    }
    // Added only after every value has passed, so a bad line leaves no half-filled control in the
    // list.
    s.controls.push_back(std::move(c));
}

// Goes through the text once, line by line, filling the save as it goes. An error leaves it partly
// filled. What must be present is checked at the end, since the lines after the first may come in
// any order up to the end line.
void parseBody(std::string_view text, SaveData& out) {
    Snapshot& s = out.snapshot;
    std::vector<FieldLine> fields = fieldLines(s);
    std::map<std::string, const FieldLine*> lines;
    // The map points into the vector, so the vector must not grow or be reordered from here on.
    for (const FieldLine& f : fields) lines[f.key] = &f;
    std::set<std::string> seen;
    bool ended = false;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        // The last line may lack its newline; it then runs to the end of the text, and the next
        // position lies past it, which ends the loop.
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        try {
            if (lineNo == 1) {
                const std::string_view rest =
                    line.substr(0, kMagic.size()) == kMagic ? line.substr(kMagic.size()) : "";
                // The space must follow the magic word directly, so a longer word that merely
                // begins with it is refused.
                if (rest.size() < 2 || rest[0] != ' ') fail(_("not a Velmora save"));
                const std::vector<Token> t = tokens(rest);
                if (t.size() != 1) fail(_("not a Velmora save"));
                const std::int32_t version = number(t[0], 0);
                // Versions above the known one and below 1 get different messages. A negative
                // number never gets this far, as the number reader's lower bound is 0.
                if (version > kSaveVersion)
                    fail(cli::fmt(_("made by a newer version of the game (save version %d; this "
                                    "game reads version %d)"),
                                  static_cast<int>(version), static_cast<int>(kSaveVersion)));
                if (version < 1)
                    fail(cli::fmt(_("an unknown save version %d"), static_cast<int>(version)));
                // The first line is done here and skips the rules for the lines below it.
                continue;
            }
            // Looked at once the first line has been accepted, so a foreign file is called not a
            // save instead of cut short. Newlines at the very end are ignored for this test only.
            if (lineNo == 2) {
                // A file cut short is said as such, not as whatever its last line now looks
                // like.
                std::string_view rest = text;
                while (!rest.empty() && rest.back() == '\n') rest.remove_suffix(1);
                const std::size_t last = rest.rfind('\n');
                if (rest.substr(last == std::string_view::npos ? 0 : last + 1) != "end")
                    throw ParseError{_("cut short (no end line)"), true};
            }
            if (ended) fail(_("text after the end line"));
            // The cast matters where char is signed: the bytes of Japanese text would be negative
            // and count as control characters. A tab is refused too, as only a space separates
            // tokens.
            for (char c : line)
                if (static_cast<unsigned char>(c) < 0x20) fail(_("a control character in the text"));
            const std::vector<Token> t = tokens(line);
            if (t.empty()) fail(_("an empty line"));
            const std::string& key = t[0].text;
            if (t[0].quoted) fail(_("a line that does not start with a name"));
            // Everything but the controls comes once.
            std::string once = key;
            // For the typed fields the name belongs to the key, so "int a" and "int b" are
            // different lines while a second "int a" is a repeat. Arrays and the other lines go by
            // their first word.
            if (key == "int" || key == "bool" || key == "text")
                once += " " + (t.size() > 1 ? t[1].text : "");
            if (key != "control" && key != "page" && !seen.insert(once).second) fail(cli::fmt(_("\"%s\" comes twice"), once.c_str()));
            if (key == "end") {
                expectCount(t, 1);
                ended = true;
            } else if (key == "date") {
                expectCount(t, 2);
                if (!t[1].quoted) fail(_("the date is not a quoted string"));
                out.date = t[1].text;
            } else if (auto f = lines.find(once); f != lines.end()) {
                // Comes before the general test for the typed words, so that test sees only names
                // the description does not have.
                f->second->read(t);
                out.lines[f->second->field] = lineNo;
            } else if (key == "int" || key == "bool" || key == "text") {
                fail(cli::fmt(_("no field named \"%s\""), t.size() > 1 ? t[1].text.c_str() : ""));
            } else if (key == "timers") {
                // Noted before the values are parsed, here and for the music; the number is used
                // later if the game refuses the restored value.
                out.lines["timers"] = lineNo;
                expectCount(t, 5);
                for (std::size_t i = 0; i < 4; ++i) s.timers[i] = flag(t[i + 1]);
            } else if (key == "music") {
                out.lines["music"] = lineNo;
                expectCount(t, 5);
                s.music.name = gameText(t[1]);
                s.music.playing = flag(t[2]);
                s.music.position = number(t[3], 0);
                s.music.volume = number(t[4], 0, 127);
            } else if (key == "scriptdigest") {
                expectCount(t, 2);
                // Length and digits are checked here, but only lower case passes: ABCDEF is
                // refused.
                if (t[1].quoted || t[1].text.size() != 16 ||
                    t[1].text.find_first_not_of("0123456789abcdef") != std::string::npos)
                    fail(cli::fmt(_("\"%s\" is not a script digest (16 hexadecimal digits)"),
                                  t[1].text.c_str()));
                s.scriptDigest = t[1].text;
            } else if (key == "control") {
                parseControl(t, s);
                // The name is taken from the control just added, which is why this follows the
                // parsing. For two controls of the same name the later line is kept.
                out.lines["control " + s.controls.back().name] = lineNo;
            } else if (key == "page") {
                expectCount(t, 5);
                // The speaker is kept as UTF-8, unlike the script name and text beside it, so the
                // bytes form is not accepted. The conversion that follows is only a test and its
                // result is dropped.
                if (!t[3].quoted || t[3].bytes) fail(_("who spoke is not a quoted string"));
                try {
                    (void)plat::utf8ToSjis(t[3].text);
                } catch (const std::exception&) {
                    fail(_("who spoke is not Japanese text in UTF-8"));
                }
                // Tested before adding, so a history of exactly the allowed length is still read.
                if (out.history.size() == PageLog::kLength)
                    fail(cli::fmt(_("more than %s pages of history"),
                                  std::to_string(PageLog::kLength).c_str()));
                out.history.push_back({{gameText(t[1]), number(t[2], 1)}, t[3].text, gameText(t[4])});
            } else {
                fail(cli::fmt(_("\"%s\" is not part of a save"), key.c_str()));
            }
        } catch (const ParseError& e) {
            // An error about the whole file goes on unchanged, since the line being read when it
            // was noticed would mislead.
            if (e.wholeFile) throw;
            throw ParseError{cli::fmt(_("line %d: "), lineNo) + e.what};
        }
    }
    if (!ended) fail(_("cut short (no end line)"));
    auto need = [&](const std::string& what) {
        if (!seen.count(what)) fail(cli::fmt(_("\"%s\" is missing"), what.c_str()));
    };
    // A field left out would otherwise keep its default value without a word. The script digest is
    // not demanded, so that version 1 files can be read.
    for (const FieldLine& f : fields) need(f.key);
    for (const char* k : {"date", "timers", "music"}) need(k);
    if (s.controls.empty()) fail(_("no controls"));
    // Set from the music line after everything has been read, so the two names agree whatever the
    // order of the lines.
    s.midiname = s.music.name;
}

}  // namespace

std::string formatSave(const SaveData& save) {
    const Snapshot& s = save.snapshot;
    std::ostringstream o;
    o << kMagic << " " << kSaveVersion << "\n";
    o << "date " << quoted(save.date) << "\n";
    // The field table needs a snapshot it could change, so it is built over a copy; writing only
    // reads from it.
    Snapshot fields = s;
    for (const FieldLine& f : fieldLines(fields)) {
        o << f.key << " ";
        f.write(o);
        o << "\n";
    }
    o << "timers";
    for (bool on : s.timers) o << " " << (on ? 1 : 0);
    o << "\n";
    for (const game::ControlState& c : s.controls) {
        o << "control " << c.name << " " << (c.visible ? 1 : 0) << " " << (c.enabled ? 1 : 0) << " "
          << c.left << " " << c.top << " " << c.width << " " << c.height;
        if (c.isImage) {
            o << " image " << gameString(c.picture) << " " << (c.autoSize ? 1 : 0);
        } else if (c.isLabel) {
            char rgb[8];
            // The top byte is masked off, leaving six digits and the closing zero, which fit the
            // buffer: FFFF8000 is written as ff8000. The reader puts the FF back.
            std::snprintf(rgb, sizeof rgb, "%06x", c.colour & 0xFFFFFFu);
            o << " label " << gameString(c.caption) << " " << rgb << " " << (c.bold ? 1 : 0);
        } else {
            o << " plain";
        }
        o << "\n";
    }
    o << "music " << gameString(s.music.name) << " " << (s.music.playing ? 1 : 0) << " "
      << s.music.position << " " << s.music.volume << "\n";
    // An empty digest gets no line, because the reader would refuse one without a value.
    if (!s.scriptDigest.empty()) o << "scriptdigest " << s.scriptDigest << "\n";
    for (const LoggedPage& p : save.history)
        o << "page " << gameString(p.id.script) << " " << p.id.line << " " << quoted(p.speaker) << " "
          << gameString(p.text) << "\n";
    o << "end\n";
    return o.str();
}

// The result is reset first, so nothing from an earlier use of the same object survives: controls
// and history are appended, not replaced. Only parse errors are turned into false; another
// exception, such as running out of memory, passes through.
bool parseSave(std::string_view text, SaveData& out, std::string& error) {
    out = SaveData{};
    try {
        if (text.empty()) fail(_("the file is empty"));
        // Checked before any line is split, so an oversized text costs no parsing.
        if (text.size() > kMaxSaveSize)
            fail(cli::fmt(_("too large to be a save (%s bytes)"), std::to_string(text.size()).c_str()));
        parseBody(text, out);
        return true;
    } catch (const ParseError& e) {
        error = e.what;
        return false;
    }
}

}  // namespace gui
