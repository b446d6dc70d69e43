#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace zanbel {

class NumberImageSetting;

// Draws an integer left to right into the pictures under its own object,
// with an optional sign and optional leading zeros. The pictures sit in a
// row: each drawing places the shown ones side by side in sibling order,
// centred in the object's rectangle. A failure while drawing stops the
// drawing quietly; the pictures keep what they got so far.
class NumberImage : public engine::Component {
public:
    bool _zeroPadding = false;
    bool _viewSign = false;
    std::shared_ptr<const NumberImageSetting> _resources;
    // The pictures drawn into; when empty, those on this object and below it
    // in hierarchy order, taken at the first call and kept.
    std::vector<engine::Image*> _numberImages;
    // Space between two pictures of the row, in canvas units.
    float spacing = 0.0f;

    void SetNumber(int num);

    // The characters drawn: with the sign, "+" or "-" before the digits and
    // nothing at all for 0; without it, plain decimal.
    static std::string NumberText(int num, bool viewSign);

private:
    void DrawPictures(const std::string& text);
    void LayOutRow();
};

}  // namespace zanbel
