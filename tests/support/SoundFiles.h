#pragma once
#include <sndfile.h>

#include <filesystem>

namespace TestSupport {

constexpr int Wav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int OggVorbis = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
constexpr int Mp3 = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;

// Writes a 440 Hz sine tone through libsndfile; format is an SF_FORMAT_* combination.
// Returns false when the file could not be written.
bool WriteTone(const std::filesystem::path& path, int format, int channels, int sampleRate, int frames,
               float amplitude = 0.5f);

// A mono 44.1 kHz tone of the given length.
bool WriteMonoTone(const std::filesystem::path& path, int format, int milliseconds, float amplitude = 0.5f);

// Largest absolute sample of a file decoded through libsndfile; -1 when unreadable.
float PeakOf(const std::filesystem::path& path);

}  // namespace TestSupport
