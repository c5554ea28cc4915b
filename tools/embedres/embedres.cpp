// SPDX-License-Identifier: MIT
// embedres: turns the files under resources/ into an assembler file (.incbin) and a lookup table.
//
//   embedres --root DIR --catalogue FILE --out DIR FILE...
//
// The folder a file stands in gives its type (jpeg -> JPEG, bitmap -> BITMAP, text -> TEXT,
// icon -> ICON) and its upper-cased stem gives its name. Texts are written in UTF-8 and stored as
// Shift-JIS (CP932); a character that has no Shift-JIS form fails the build naming file and line.
// Every entry of the catalogue must be present, at its size when one is given.
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Packs resource files for linking into the program. main makes an Entry of each accepted file,
// converting texts through convertText, and keeps the bytes under "TYPE/NAME" for the catalogue
// check, which measures pictures with pictureSize. Only when that check finds no problem are the
// entries sorted and written as an assembler file and a C++ table, tied together by the index in
// each label. The assembler file names the stored files rather than holding their bytes, so they
// must still exist when it is assembled.
struct Entry {
    std::string type, name, source, stored;  // stored: the file that is embedded
    std::size_t size = 0;
};

// Exits on the spot without running the destructors of the callers' locals, so anything that needs
// closing is closed before the call.
[[noreturn]] void fail(const std::string& msg) {
    std::cerr << "embedres: " << msg << "\n";
    std::exit(1);
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) fail("cannot read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string upper(std::string s) {
    // toupper is undefined for negative values, which bytes above 0x7F become where char is
    // signed; hence the cast.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Converts one UTF-8 line to CP932; returns false when a character has no CP932 form.
bool toSjis(iconv_t cd, const std::string& in, std::string& out) {
    // One converter serves all lines of a text; this call puts it back in its initial state.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Large enough for any line: a CP932 character takes at most two bytes and a UTF-8 one at
    // least one. Ten input bytes get a buffer of 28.
    std::string buf(in.size() * 2 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = buf.data();
    size_t dstLeft = buf.size();
    // Malformed UTF-8 ends here too, not only characters that CP932 lacks.
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) return false;
    out.assign(buf.data(), buf.size() - dstLeft);
    return true;
}

std::string convertText(const std::string& path, const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) fail("iconv has no CP932 converter");
    std::string result;
    std::size_t start = 0;
    int lineNo = 1;
    // The test is <= so that the empty piece after a final newline is still visited. For "ab\n"
    // the first pass adds "ab" and the newline and sets start to 3; the second finds no newline,
    // adds nothing and stops. A missing final newline is not added.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        std::string line = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string conv;
        if (!toSjis(cd, line, conv)) {
            iconv_close(cd);
            fail(path + ":" + std::to_string(lineNo) + ": a character cannot be written in Shift-JIS (CP932): " + line);
        }
        result += conv;
        if (end == std::string::npos) break;
        result += '\n';
        start = end + 1;
        ++lineNo;
    }
    iconv_close(cd);
    return result;
}

// Width and height of a JPEG (from its frame header) or a BMP; {0,0} when unknown.
std::pair<int, int> pictureSize(const std::string& d, const std::string& type) {
    // Reads past the end give 0, and the result is unsigned, so shifting a byte up by 24 cannot
    // overflow a signed int.
    auto u8 = [&](std::size_t i) { return i < d.size() ? static_cast<unsigned char>(d[i]) : 0u; };
    if (type == "BITMAP" || type == "ICON") {
        // An icon is measured only if its data begins as a BMP; otherwise its size is unknown.
        if (d.size() < 26 || d[0] != 'B' || d[1] != 'M') return {0, 0};
        // Little-endian fields: the bytes 80 02 00 00 make 0x280, a width of 640.
        int w = static_cast<int>(u8(18) | u8(19) << 8 | u8(20) << 16 | u8(21) << 24);
        int h = static_cast<int>(u8(22) | u8(23) << 8 | u8(24) << 16 | u8(25) << 24);
        // A BMP stored from the top row down has a negative height; only its magnitude matters
        // here.
        return {w, h < 0 ? -h : h};
    }
    if (type == "JPEG") {
        // Skips the two-byte start marker. Each segment is then FF, a marker byte and a big-endian
        // length that counts itself but not the marker: a length of 16 moves i from 2 to 20.
        std::size_t i = 2;
        while (i + 9 < d.size()) {
            if (u8(i) != 0xFF) return {0, 0};
            unsigned m = u8(i + 1);
            // C4, C8 and CC lie within the range of the frame headers but are not frame headers,
            // so they are stepped over like other segments.
            if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC)
                return {static_cast<int>(u8(i + 7) << 8 | u8(i + 8)), static_cast<int>(u8(i + 5) << 8 | u8(i + 6))};
            i += 2 + (u8(i + 2) << 8 | u8(i + 3));
        }
    }
    return {0, 0};
}

}  // namespace

int main(int argc, char** argv) {
    std::string root, catalogue, outDir;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) root = argv[++i];
        else if (a == "--catalogue" && i + 1 < argc) catalogue = argv[++i];
        else if (a == "--out" && i + 1 < argc) outDir = argv[++i];
        else files.push_back(a);
    }
    // Only --out is required. Without --catalogue the check is skipped, and without --root
    // messages name texts by the path given.
    if (outDir.empty()) fail("usage: embedres --root DIR --catalogue FILE --out DIR FILE...");
    static const std::map<std::string, std::string> kTypes = {
        {"jpeg", "JPEG"}, {"bitmap", "BITMAP"}, {"text", "TEXT"}, {"icon", "ICON"}};

    std::vector<Entry> entries;
    std::map<std::string, std::string> data;  // "TYPE/NAME" -> bytes, for the catalogue check
    for (const auto& f : files) {
        fs::path p(f);
        // Only the immediate parent folder counts: text/intro.txt becomes TEXT/INTRO. Files in
        // other folders and dot files are passed over silently.
        auto it = kTypes.find(p.parent_path().filename().string());
        if (it == kTypes.end()) continue;
        if (p.filename().string().starts_with(".")) continue;
        Entry e;
        e.type = it->second;
        e.name = upper(p.stem().string());
        // Absolute, so that .incbin finds a file embedded as it stands whatever folder the
        // assembler runs in.
        e.source = fs::absolute(p).string();
        std::string bytes = readAll(p);
        if (e.type == "TEXT") {
            std::string rel = root.empty() ? f : fs::relative(p, root).string();
            bytes = convertText(rel, bytes);
            e.stored = (fs::path(outDir) / ("text_" + e.name + ".sjis")).string();
            std::ofstream(e.stored, std::ios::binary) << bytes;
        } else {
            e.stored = e.source;
        }
        // The size of the stored bytes, after conversion for a text; it must be taken before bytes
        // is moved into data.
        e.size = bytes.size();
        std::string key = e.type + "/" + e.name;
        // The extension and letter case are not part of the key, so jpeg/bg.jpg and jpeg/BG.jpeg
        // collide.
        if (data.count(key)) fail("two resources named " + key);
        data[key] = std::move(bytes);
        entries.push_back(e);
    }

    if (!catalogue.empty()) {
        std::ifstream in(catalogue);
        if (!in) fail("cannot read the catalogue " + catalogue);
        std::string line;
        // Gathered rather than failing at the first, so one run names every mismatch; the two
        // generated sources are not written then.
        std::vector<std::string> problems;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream ls(line);
            std::string type, name, size;
            // The type must be written as in the key, in capitals, while the name may be in either
            // case. The size is optional.
            ls >> type >> name >> size;
            auto found = data.find(type + "/" + upper(name));
            if (found == data.end()) {
                problems.push_back("missing resource " + type + " " + name);
                continue;
            }
            if (!size.empty()) {
                auto [w, h] = pictureSize(found->second, type);
                // Compared as text, so the catalogue must write it like 640x480. A picture of
                // unknown size compares as 0x0 and is reported.
                if (std::to_string(w) + "x" + std::to_string(h) != size)
                    problems.push_back("resource " + type + " " + name + " is " + std::to_string(w) + "x" +
                                       std::to_string(h) + ", the catalogue wants " + size);
            }
        }
        if (!problems.empty()) {
            for (auto& p : problems) std::cerr << "embedres: " << p << "\n";
            return 1;
        }
    }

    // Makes the output independent of the order of the arguments. No two entries share both type
    // and name, so the order is fully determined.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.type != b.type ? a.type < b.type : a.name < b.name;
    });
    std::ofstream as(fs::path(outDir) / "resources_data.S");
    std::ofstream tab(fs::path(outDir) / "resources_table.cpp");
    as << "// Generated by embedres.\n\t.section .rodata\n";
    tab << "// Generated by embedres.\n#include \"platform/resources.h\"\n\n";
    // Each resource is followed by a zero byte that its table size does not count.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        as << "\t.balign 16\n\t.global velmora_res_" << i << "\nvelmora_res_" << i << ":\n\t.incbin \""
           << entries[i].stored << "\"\n\t.byte 0\n";
        // C linkage keeps the name unmangled, so it matches the assembler label.
        tab << "extern \"C\" const unsigned char velmora_res_" << i << "[];\n";
    }
    as << "\t.section .note.GNU-stack,\"\",@progbits\n";
    tab << "\nnamespace plat {\nnamespace {\nconst ResourceEntry kEntries[] = {\n";
    for (std::size_t i = 0; i < entries.size(); ++i)
        tab << "    {\"" << entries[i].type << "\", \"" << entries[i].name << "\", velmora_res_" << i << ", "
            << entries[i].size << "u},\n";
    // An array cannot be empty in C++, so a dummy row is written; the span's length of 0 keeps it
    // out of sight.
    if (entries.empty()) tab << "    {\"\", \"\", nullptr, 0u},\n";
    tab << "};\n}  // namespace\n\nstd::span<const ResourceEntry> builtinResources() {\n"
        << "    return {kEntries, " << entries.size() << "u};\n}\n}  // namespace plat\n";
    return 0;
}
