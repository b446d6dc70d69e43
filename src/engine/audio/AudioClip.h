#pragma once
#include <filesystem>
#include <string>

namespace engine {

// A sound by resource path ("Sounds/BGM/Title"). The clip only names its file
// and knows its length; the audio device decodes the file the first time a
// voice plays it and keeps the decoded sound while the device is open.
class AudioClip {
public:
    AudioClip(std::string path, std::filesystem::path file, double durationSeconds)
        : path_(std::move(path)), file_(std::move(file)), duration_(durationSeconds > 0 ? durationSeconds : 0.0) {}

    // The resource path the clip was asked for, without extension.
    const std::string& Path() const { return path_; }
    const std::filesystem::path& File() const { return file_; }
    // Seconds of sound; 0 when it could not be learned (an OGG file read while
    // no audio device was open).
    double Duration() const { return duration_; }

private:
    std::string path_;
    std::filesystem::path file_;
    double duration_;
};

}  // namespace engine
