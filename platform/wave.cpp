// SPDX-License-Identifier: MIT
// RIFF/WAVE decoding: every chunk read through a bounds-checked cursor, then the samples
// converted to stereo float at the output rate.
#include "platform/wave.h"

#include <cstdint>
#include <cstring>

#include "cli/i18n.h"
#include "platform/audio_output.h"
#include "platform/error.h"
#include "platform/files.h"

namespace plat {

namespace {

// WAV bytes become stereo float samples at the output rate, or an Error naming the sound and the
// byte offset. decodeWave() walks the chunks with one Reader, whose position only moves forward,
// and needs the fmt chunk before the data chunk because the frame size comes from it. The samples
// stay a view into the caller's bytes until convert() copies them out as floats, after the length
// limit has been checked.
class Reader {
  public:
    Reader(std::span<const unsigned char> data, const std::string& name)
        : data_(data), name_(name) {}

    [[noreturn]] void fail(const std::string& what, std::size_t at) const {
        throw Error(cli::fmt(_("sound %s: %s (at byte %s)"), name_.c_str(), what.c_str(),
                             std::to_string(at).c_str()));
    }
    std::size_t pos() const { return pos_; }
    std::size_t left() const { return data_.size() - pos_; }
    // Compares with what is left rather than adding `n` to the position, which could overflow.
    // This relies on pos_ never passing the end, since left() is unsigned and would wrap.
    void need(std::size_t n, const char* what) const {
        if (left() < n) fail(cli::fmt(_("truncated %s"), what), pos_);
    }
    std::uint32_t u32(const char* what) {
        need(4, what);
        const unsigned char* p = data_.data() + pos_;
        pos_ += 4;
        // The top byte is widened before its shift: as a plain int, a value of 0x80 or more would
        // run into the sign bit.
        return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
    }
    std::uint16_t u16(const char* what) {
        need(2, what);
        const unsigned char* p = data_.data() + pos_;
        pos_ += 2;
        return static_cast<std::uint16_t>(p[0] | p[1] << 8);
    }
    // Only looks: the position stays put, so the caller skips the four bytes after a match.
    bool tag(const char (&t)[5], const char* what) {
        need(4, what);
        bool same = std::memcmp(data_.data() + pos_, t, 4) == 0;
        return same;
    }
    std::string fourcc() {
        need(4, "chunk header");
        std::string s(reinterpret_cast<const char*>(data_.data() + pos_), 4);
        pos_ += 4;
        // The id can end up in an error message, so unprintable bytes are replaced.
        for (char& c : s)
            if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
        return s;
    }
    // Neither this nor skip() checks the length; the caller must have compared it with left()
    // first.
    std::span<const unsigned char> bytes(std::size_t n) {
        std::span<const unsigned char> s = data_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    void skip(std::size_t n) { pos_ += n; }

  private:
    std::span<const unsigned char> data_;
    // A reference, so the name must outlive the reader.
    const std::string& name_;
    std::size_t pos_ = 0;
};

struct Format {
    unsigned channels = 0;
    std::uint32_t rate = 0;
    unsigned bits = 0;
    unsigned blockAlign = 0;
};

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kExtensible = 0xFFFE;

// Expects the caller to have checked that `size` bytes follow. It may stop before the end of the
// chunk, and the caller skips the rest.
Format readFormat(Reader& r, std::uint32_t size) {
    std::size_t start = r.pos();
    if (size < 16) r.fail(cli::fmt(_("fmt chunk of %s bytes is too short"), std::to_string(size).c_str()), start);
    Format f;
    std::uint16_t tag = r.u16("fmt chunk");
    f.channels = r.u16("fmt chunk");
    f.rate = r.u32("fmt chunk");
    r.u32("fmt chunk");  // bytes per second: derived, not trusted
    f.blockAlign = r.u16("fmt chunk");
    f.bits = r.u16("fmt chunk");
    // An extensible chunk shorter than 40 bytes keeps its tag and is refused below as not PCM.
    if (tag == kExtensible && size >= 40) {
        r.skip(8);                 // extension size, valid bits, channel mask
        tag = r.u16("fmt chunk");  // the first two bytes of the sub-format GUID
    }
    if (tag != kPcm) r.fail(cli::fmt(_("not PCM (format tag %d)"), static_cast<int>(tag)), start);
    if (f.channels != 1 && f.channels != 2)
        r.fail(cli::fmt(_("%d channels; only mono and stereo are played"), static_cast<int>(f.channels)),
               start);
    if (f.bits != 8 && f.bits != 16)
        r.fail(cli::fmt(_("%d bits per sample; only 8 and 16 are played"), static_cast<int>(f.bits)),
               start);
    if (f.rate < 1000 || f.rate > 384000)
        r.fail(cli::fmt(_("sample rate %s Hz is out of range"), std::to_string(f.rate).c_str()), start);
    // From here on blockAlign is 1, 2 or 4, never 0, which the later divisions and remainders by
    // it depend on.
    if (f.blockAlign != f.channels * f.bits / 8)
        r.fail(cli::fmt(_("block size %d does not fit the format"), static_cast<int>(f.blockAlign)),
               start);
    return f;
}

// The longest sound effect, in frames at the output rate: 60 s (21 MB of stereo floats).
constexpr std::uint64_t kMaxEffectFrames = 60ull * AudioOutput::kSampleRate;

// Resamples linearly to the output rate; effects are short and this runs once per load.
std::vector<float> convert(std::span<const unsigned char> pcm, const Format& f) {
    std::size_t inFrames = pcm.size() / f.blockAlign;
    auto sample = [&](std::size_t frame, unsigned ch) -> float {
        const unsigned char* p = pcm.data() + frame * f.blockAlign + ch * (f.bits / 8);
        // 8-bit samples are unsigned around 128: 0 becomes -1.0, 128 becomes 0 and 255 about 0.99.
        // The 16-bit ones are signed and little-endian.
        if (f.bits == 8) return (static_cast<int>(p[0]) - 128) / 128.0f;
        return static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0f;
    };
    const std::uint32_t outRate = AudioOutput::kSampleRate;
    std::vector<float> out;
    if (inFrames == 0) return out;
    if (f.rate == outRate) {
        out.resize(inFrames * 2);
        for (std::size_t i = 0; i < inFrames; ++i) {
            out[2 * i] = sample(i, 0);
            // For mono, channels - 1 is 0, so both sides get the same sample.
            out[2 * i + 1] = sample(i, f.channels - 1);
        }
        return out;
    }
    // Rounded up, so a partial last frame is kept: at an output rate of 44100, one frame at 8000
    // Hz gives 5.5, hence 6. The product is taken in 64 bits.
    std::size_t outFrames =
        static_cast<std::size_t>((std::uint64_t(inFrames) * outRate + f.rate - 1) / f.rate);
    out.resize(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        double at = static_cast<double>(i) * f.rate / outRate;
        std::size_t a = static_cast<std::size_t>(at);
        // The last input frame has no successor, so it is blended with itself and its value is
        // held.
        std::size_t b = a + 1 < inFrames ? a + 1 : a;
        float t = static_cast<float>(at - a);
        for (unsigned ch = 0; ch < 2; ++ch) {
            unsigned src = ch < f.channels ? ch : 0;
            out[2 * i + ch] = sample(a, src) + (sample(b, src) - sample(a, src)) * t;
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<const SoundEffect> decodeWave(std::span<const unsigned char> wav,
                                              const std::string& name) {
    Reader r(wav, name);
    if (wav.size() < 12)
        r.fail(cli::fmt(_("too short for a WAV file (%zu bytes)"), wav.size()), 0);
    if (!r.tag("RIFF", "RIFF header")) r.fail(_("not a RIFF file"), 0);
    r.skip(4);
    r.u32(
        "RIFF header");  // the RIFF size is often wrong in the wild; chunks are checked one by one
    if (!r.tag("WAVE", "RIFF header")) r.fail(_("not a WAVE file"), 8);
    r.skip(4);

    Format format;
    bool haveFormat = false;
    std::span<const unsigned char> pcm;
    bool haveData = false;
    // Ends at the first data chunk, so whatever follows it is not read. Fewer than 8 bytes cannot
    // hold a chunk header and are ignored.
    while (r.left() >= 8 && !haveData) {
        std::size_t at = r.pos();
        std::string id = r.fourcc();
        std::uint32_t size = r.u32("chunk header");
        if (id == "data") {
            // The whole-frames check below divides by blockAlign, which is 0 until a fmt chunk has
            // been read.
            if (!haveFormat) r.fail(_("data chunk before the fmt chunk"), at);
            // A data chunk cut short is played as far as it goes only if it is whole frames;
            // anything else means the file is damaged.
            if (size > r.left())
                r.fail(cli::fmt(_("data chunk of %s bytes, but only %zu follow"),
                                std::to_string(size).c_str(), r.left()),
                       at);
            if (size % format.blockAlign != 0)
                r.fail(cli::fmt(_("data size %s is not whole frames"), std::to_string(size).c_str()), at);
            pcm = r.bytes(size);
            haveData = true;
        } else {
            // Must come before either branch, as skip() would move past the end without complaint.
            if (size > r.left())
                r.fail(cli::fmt(_("chunk '%s' of %s bytes runs past the end"), id.c_str(),
                                std::to_string(size).c_str()),
                       at);
            if (id == "fmt ") {
                std::size_t end = r.pos() + size;
                format = readFormat(r, size);
                haveFormat = true;
                // A fmt chunk of 18 bytes has 16 read and 2 skipped here; an extensible one of 40
                // has 26 read and 14 skipped.
                r.skip(end - r.pos());
            } else {
                r.skip(size);
            }
            // A missing pad byte at the very end of the file is accepted.
            if (size % 2 != 0 && r.left() > 0) r.skip(1);  // chunks are padded to even sizes
        }
    }
    if (!haveFormat) r.fail(_("no fmt chunk"), r.pos());
    if (!haveData) r.fail(_("no data chunk"), r.pos());

    // One bound on what a sound becomes at the output rate, whatever its own rate: a few
    // kilobytes at 1000 Hz must not turn into a long sound 44 times their size.
    const std::uint64_t frames = pcm.size() / format.blockAlign;
    // The same rounding as in convert(), worked out first so that an overlong sound is refused
    // before its samples are allocated.
    const std::uint64_t outFrames =
        (frames * AudioOutput::kSampleRate + format.rate - 1) / format.rate;
    if (outFrames > kMaxEffectFrames)
        r.fail(cli::fmt(_("too long (%s s at the output rate; the limit is %s s)"),
                        std::to_string(outFrames / AudioOutput::kSampleRate).c_str(),
                        std::to_string(kMaxEffectFrames / AudioOutput::kSampleRate).c_str()),
               0);

    auto effect = std::make_shared<SoundEffect>();
    effect->name = name;
    effect->samples = convert(pcm, format);
    return effect;
}

LoadedEffect loadEffect(const std::string& path, std::size_t limit) {
    LoadedEffect e;
    e.data = readFile(path, limit);
    // The path serves as the sound's name, so decoding errors tell which file failed. The decoded
    // samples are floats of their own and do not point into `e.data`.
    e.sound = decodeWave(e.data, path);
    return e;
}

}  // namespace plat
