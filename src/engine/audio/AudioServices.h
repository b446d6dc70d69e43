#pragma once
#include <memory>

namespace engine {

class Application;
class AudioDevice;

// Gives the application its sound: the mixer, the device and the clip cache.
// Hosts call it once with the device they play on (the SDL device in a
// window, a recording device on the headless host and in tests).
AudioDevice& InstallAudio(Application& app, std::unique_ptr<AudioDevice> device);

}  // namespace engine
