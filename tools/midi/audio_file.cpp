// SPDX-License-Identifier: MIT
// Writing rendered sound through libsndfile.
#include "audio_file.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "cli/i18n.h"

namespace {

// Writes stereo float frames to a sound file or to standard output. The order is construction, any
// number of write calls, then one finish; an AudioFile destroyed before finish deletes its file,
// so an interrupted rendering leaves no partial one. Format names and extensions are compared in
// lower case, changing ASCII letters only, whatever the locale.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

}  // namespace

// A given format wins over the extension; 0 means no format was recognised.
int AudioFile::formatFor(const std::string& path, const std::string& format) {
    std::string name = lower(format);
    if (name.empty()) {
        if (path == "-") return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        const auto dot = path.rfind('.');
        const auto slash = path.rfind('/');
        // A dot before the last slash belongs to a folder: "out.d/song" has no extension and gives
        // 0.
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return 0;
        name = lower(path.substr(dot + 1));
    }
    if (name == "wav") return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    if (name == "flac") return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    if (name == "ogg" || name == "oga") return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    return 0;
}

AudioFile::AudioFile(const std::string& path, const std::string& format, int sampleRate)
    : path_(path), toStdout_(path == "-") {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 2;
    info.format = formatFor(path, format);
    const std::string name = toStdout_ ? _("standard output") : path;
    // Checked before the file is opened, because opening truncates what is already there.
    if (!info.format || !sf_format_check(&info))
        throw std::runtime_error(name + ": " + _("cannot write this format"));
    int fd = STDOUT_FILENO;
    if (!toStdout_) {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) throw std::runtime_error(name + ": " + std::strerror(errno));
    }
    // The last argument makes sf_close close the descriptor too, except for standard output, which
    // stays open.
    file_ = sf_open_fd(fd, SFM_WRITE, &info, toStdout_ ? SF_FALSE : SF_TRUE);
    if (!file_) {
        const std::string why = sf_strerror(nullptr);
        if (!toStdout_) {
            ::close(fd);
            ::unlink(path.c_str());
        }
        throw std::runtime_error(name + ": " + why);
    }
    // Floats beyond full scale are clipped, not wrapped, in the 16-bit formats.
    sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

AudioFile::~AudioFile() {
    if (!file_) return;
    sf_close(file_);
    if (!toStdout_) ::unlink(path_.c_str());
}

void AudioFile::write(const float* stereo, int frames) {
    // A frame is one left and right pair, so 512 frames read 1024 floats. A short write throws
    // with file_ still open, leaving the destructor to remove the file.
    if (sf_writef_float(file_, stereo, frames) != frames)
        throw std::runtime_error((toStdout_ ? std::string(_("standard output")) : path_) + ": " +
                                 sf_strerror(file_));
}

void AudioFile::finish() {
    const int error = sf_close(file_);
    // Cleared before the error test, so the destructor neither closes the handle twice nor deletes
    // the file, even when this throws.
    file_ = nullptr;
    if (error != 0)
        throw std::runtime_error((toStdout_ ? std::string(_("standard output")) : path_) + ": " +
                                 sf_error_number(error));
}
