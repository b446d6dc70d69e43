#pragma once
#include <string>

namespace engine {

class Application;
class FontLibrary;

// Draws the application's current frame with a software renderer into a
// surface of the given size and saves it as PNG. Needs no display, so it
// serves both the window's screen capture and the headless screenshots.
bool RenderToPng(const Application& app, FontLibrary& fonts, const std::string& path, int width, int height,
                 std::string* error);

}  // namespace engine
