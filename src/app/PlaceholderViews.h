#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"

namespace engine {
class Node;
class Resources;
class Text;
}  // namespace engine

namespace zanbel::views {

// Small layout helpers for the screens that stand in for the real ones.
engine::Node& Panel(engine::Node& parent, const std::string& name, engine::Rect r, engine::Color c);
engine::Text& Label(engine::Node& parent, const std::string& name, engine::Rect r, const std::string& text,
                    float size, engine::Color c = {60, 40, 20, 255});
engine::Node& TapPanel(engine::Node& parent, const std::string& name, engine::Rect r, const std::string& caption,
                       std::function<void()> onTap);
// A row of `count` digit slots ("No0", "No1", …) of slotW × slotH, each an
// image without a picture yet, starting at (x, y) of the parent.
std::vector<engine::Node*> DigitRow(engine::Node& parent, const std::string& name, float x, float y, int count,
                                    float slotW, float slotH);

}  // namespace zanbel::views
