// SPDX-License-Identifier: MIT
// The sound file velmora-midi render writes, through libsndfile: WAV (16-bit), FLAC (16-bit)
// or Ogg Vorbis, chosen by the name's extension or by name (--format), written block by block
// as the song is rendered, to a file or to standard output ("-").
//
//   AudioFile out("song.flac", "", 44100);     // opens (creates) it now, or throws the reason
//   out.write(frames, count);                  // interleaved stereo floats in -1..1
//   out.finish();                              // completes the file; throws if that fails
// A file not finished (an error, an exception) is removed when the object goes.
#pragma once
#include <string>

typedef struct sf_private_tag SNDFILE;

class AudioFile {
  public:
    // The format libsndfile writes for a format name (wav, flac, ogg) or, when `format` is
    // empty, for the extension of `path` (standard output: WAV); 0 for none it knows.
    static int formatFor(const std::string& path, const std::string& format);

    // Throws std::runtime_error naming the file and the system's (or libsndfile's) reason.
    AudioFile(const std::string& path, const std::string& format, int sampleRate);
    ~AudioFile();
    AudioFile(const AudioFile&) = delete;
    AudioFile& operator=(const AudioFile&) = delete;

    void write(const float* stereo, int frames);
    void finish();

  private:
    std::string path_;
    SNDFILE* file_ = nullptr;
    bool toStdout_ = false;
};
