// SPDX-License-Identifier: MIT
// The form's fields and methods by name, and its state as JSON.
#include "game/inspect.h"

#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <type_traits>

#include "game/Unit1.h"
#include "game/game_fields.h"
#include "platform/app.h"
#include "platform/text.h"

namespace game {

namespace {

// Accepts a value only when the whole text is a number that fits 32 bits: "12a" stops after 2 of 3
// characters and fails. std::stoll throws on empty text or one too large even for long long, which
// the catch turns into false. `out` is written only on success, so a caller may pass a live field.
bool parseInt(const std::string& s, std::int32_t& out) {
    try {
        std::size_t used = 0;
        long long v = std::stoll(s, &used);
        if (used != s.size() || v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    } catch (...) {
        return false;
    }
}

std::string escape(const std::string& utf8) {
    std::string out;
    for (unsigned char c : utf8) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}
// Conversion has to come before escaping: the second byte of a Shift-JIS character can be 0x5c,
// which escape would take for a backslash and double.
std::string str(const std::string& sjis) { return "\"" + escape(plat::sjisToUtf8(sjis)) + "\""; }
const char* boolean(bool b) { return b ? "true" : "false"; }

}  // namespace

bool setField(TForm1& form, const std::string& name, const std::string& value, std::string& error) {
    // Flags are handled ahead of the field list because they are elements of one array. "flag 7"
    // leaves "7" after the five-character prefix; 0 and 51 are refused, as element 0 is not used.
    if (name.rfind("flag ", 0) == 0) {
        std::int32_t n = 0, v = 0;
        if (!parseInt(name.substr(5), n) || n < 1 || n > 50) {
            error = "flag number must be 1 to 50";
            return false;
        }
        if (!parseInt(value, v)) {
            error = "not an integer: " + value;
            return false;
        }
        form.flags[static_cast<std::size_t>(n)] = v;
        return true;
    }
    bool found = false;
    // The result is read from `error` at the end, so text left from an earlier call would make a
    // good assignment look like a failure.
    error.clear();
    // The walk has no early exit: each field is visited and those with another name return at
    // once. The bounds and Reach in `f` are not consulted, so any 32-bit integer is accepted for a
    // number field.
    eachField(form, [&](const Field& f, auto& field) {
        if (name != f.name) return;
        found = true;
        using T = std::decay_t<decltype(field)>;
        // The lambda is compiled once for each field type, so the choice must be made with if
        // constexpr; a plain if would also have to compile, say, parseInt on a string field.
        if constexpr (std::is_same_v<T, std::int32_t>) {
            if (!parseInt(value, field)) error = "not an integer: " + value;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (value != "true" && value != "false" && value != "1" && value != "0")
                error = "not a boolean: " + value;
            else
                field = value == "true" || value == "1";
        } else if constexpr (std::is_same_v<T, std::string>) {
            try {
                // The field is assigned only after the conversion has succeeded; if that throws,
                // the old value stays and the exception's text becomes the error.
                field = plat::utf8ToSjis(value);
            } catch (const std::exception& e) {
                error = e.what();
            }
        } else {
            // Arrays end up here: "flags" gets a hint at the "flag N" form, while "comcount" and
            // "comhover" are just refused.
            error = name + " holds several values" + (name == "flags" ? "; set flag N VALUE" : "");
        }
    });
    if (!found) error = "no field named " + name;
    return error.empty();
}

bool callMethod(TForm1& form, const std::string& name) {
    // Built on the first call and kept. A method must be listed here to be callable by name, and
    // must take no arguments and return nothing to fit the pointer type.
    static const std::map<std::string, void (TForm1::*)()> methods = {
        {"FormCreate", &TForm1::FormCreate},
        {"FormDestroy", &TForm1::FormDestroy},
        {"gameclose", &TForm1::gameclose},
        {"titletimerTimer", &TForm1::titletimerTimer},
        {"gamestart", &TForm1::gamestart},
        {"mesmodeon", &TForm1::mesmodeon},
        {"mesmodeoff", &TForm1::mesmodeoff},
        {"storymodeon", &TForm1::storymodeon},
        {"koudouon", &TForm1::koudouon},
        {"cmdbutton1", &TForm1::cmdbutton1},
        {"cmdbutton2", &TForm1::cmdbutton2},
        {"cmdbutton3", &TForm1::cmdbutton3},
        {"cmdbutton4", &TForm1::cmdbutton4},
        {"cmdbuttonmenu", &TForm1::cmdbuttonmenu},
        {"pausemidi", &TForm1::pausemidi},
        {"resumemidi", &TForm1::resumemidi},
        {"wavememory", &TForm1::wavememory},
        {"showcommand", &TForm1::showcommand},
        {"clearcommand", &TForm1::clearcommand},
        {"Com1Click", &TForm1::Com1Click},
        {"Com2Click", &TForm1::Com2Click},
        {"Com3Click", &TForm1::Com3Click},
        {"Com4Click", &TForm1::Com4Click},
        {"comtimerTimer", &TForm1::comtimerTimer},
        {"ClicklabelClick", &TForm1::ClicklabelClick},
        {"MeswinClick", &TForm1::MeswinClick},
        {"BgClick", &TForm1::BgClick},
        {"messagestart", &TForm1::messagestart},
        {"clickmes", &TForm1::clickmes},
        {"advance_story_setting", &TForm1::advance_story_setting},
        {"advance_story", &TForm1::advance_story},
        {"showplace", &TForm1::showplace},
        {"clearplace", &TForm1::clearplace},
        {"showmove", &TForm1::showmove},
        {"clearmove", &TForm1::clearmove},
        {"fadeout_scrollcaption", &TForm1::fadeout_scrollcaption},
        {"clear_scrollcaption", &TForm1::clear_scrollcaption},
        {"scrolltimerTimer", &TForm1::scrolltimerTimer},
        {"midifadein", &TForm1::midifadein},
        {"midifadeout", &TForm1::midifadeout},
        {"stopmidi", &TForm1::stopmidi},
        {"miditimerTimer", &TForm1::miditimerTimer},
    };
    auto it = methods.find(name);
    if (it == methods.end()) return false;
    // True means only that the name was found; the method runs inside guarded, and its outcome is
    // not passed back.
    plat::app().guarded([&] { (form.*(it->second))(); });
    return true;
}

std::string jsonString(const std::string& utf8) { return "\"" + escape(utf8) + "\""; }

std::string stateJson(const TForm1& f, const std::vector<std::string>& errors,
                      const std::string& more) {
    std::ostringstream o;
    // The game's fields by their names (game/game_fields.h), arrays from their first value.
    char sep = '{';
    // `sep` starts as the opening brace and turns into a comma after the first field, so the
    // object opens and separates its members without a special case.
    eachField(f, [&](const Field& d, const auto& field) {
        o << sep << "\"" << d.name << "\":";
        sep = ',';
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, std::int32_t>) {
            o << field;
        } else if constexpr (std::is_same_v<T, bool>) {
            o << boolean(field);
        } else if constexpr (std::is_same_v<T, std::string>) {
            o << str(field);
        } else {
            o << "[";
            // Element 0 is skipped, so positions shift by one for a reader: the first JSON value
            // of "flags" is flags[1], and the array has 50 values.
            for (std::size_t i = 1; i < field.size(); ++i) {
                if (i > 1) o << ",";
                if constexpr (std::is_same_v<typename T::value_type, bool>)
                    o << boolean(field[i]);
                else
                    o << field[i];
            }
            o << "]";
        }
    });
    // These values are not in the field list, so setField does not know them; they are read from
    // the form directly.
    o << ",\"volume\":" << f.musicVolume()
      << ",\"playing\":" << boolean(f.musicPlaying()) << ",\"paused\":" << boolean(f.paused)
      << ",\"closed\":" << boolean(f.closed()) << ",\"errors\":[";
    // The errors are escaped as UTF-8 as they stand, without the Shift-JIS conversion that str
    // makes for the game's own strings.
    for (std::size_t i = 0; i < errors.size(); ++i) o << (i ? "," : "") << "\"" << escape(errors[i]) << "\"";
    o << "],\"controls\":[";
    bool first = true;
    for (const plat::Control* c : f.stacking()) {
        // The colour is written as three numbers, high byte first: 0x25241f would give [37,36,31].
        // Masking with 255 drops whatever lies above the low 24 bits.
        plat::Pixel col = c->fontColour();
        o << (first ? "" : ",") << "{\"name\":\"" << c->name() << "\",\"visible\":" << boolean(c->visible())
          << ",\"enabled\":" << boolean(c->enabled()) << ",\"left\":" << c->left() << ",\"top\":" << c->top()
          << ",\"width\":" << c->width() << ",\"height\":" << c->height() << ",\"caption\":\""
          << escape(c->captionUtf8()) << "\",\"color\":[" << ((col >> 16) & 255) << "," << ((col >> 8) & 255) << ","
          << (col & 255) << "],\"picture\":\"" << escape(c->pictureName()) << "\"}";
        first = false;
    }
    o << "]";
    // `more` goes in unescaped and before the closing brace, so it must already be valid JSON
    // members, without a leading comma or braces of its own.
    if (!more.empty()) o << "," << more;
    o << "}";
    return o.str();
}

}  // namespace game
