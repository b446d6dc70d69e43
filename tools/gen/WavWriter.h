#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

// Writes 16-bit PCM mono WAV files. The file is written beside its final name
// and renamed into place, so a build stopped halfway leaves no broken sound.
bool WriteMonoWav(const std::filesystem::path& file, int sampleRate, const std::vector<std::int16_t>& samples);
