/*
 * Turns a number into characters, gives each character a digit or sign picture in a list of
 * images, then centres the shown images in a row. SetNumber keeps that order because the layout
 * reads the sizes and active flags the drawing has just set. The length of the image list limits
 * how many characters can show.
 */
#include "app/NumberImage.h"

#include <cstdint>
#include <exception>

#include "engine/assets/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "app/NumberImageSetting.h"

namespace zanbel {

std::string NumberImage::NumberText(int num, bool viewSign) {
    if (!viewSign) return std::to_string(num);
    if (num == 0) return {};
    // Widened before negating, since the lowest int has no positive counterpart: -2147483648 gives
    // the magnitude 2147483648.
    const std::int64_t magnitude = num < 0 ? -static_cast<std::int64_t>(num) : num;
    return (num < 0 ? "-" : "+") + std::to_string(magnitude);
}

void NumberImage::SetNumber(int num) {
    try {
        if (_numberImages.empty()) {
            GetNode().Walk([this](engine::Node& n) {
                if (auto* image = n.GetComponent<engine::Image>()) _numberImages.push_back(image);
            });
        }
        DrawPictures(NumberText(num, _viewSign));
        // Runs even when DrawPictures returned early on a missing picture, so the row fits
        // whatever is shown.
        LayOutRow();
    } catch (const std::exception&) {
        // Drawing a number never stops the screen that shows it.
    }
}

void NumberImage::DrawPictures(const std::string& text) {
    if (!_resources) return;
    const auto& digits = _resources->sprites;
    auto digitPicture = [&](int d) -> std::shared_ptr<engine::Texture> {
        if (d < 0 || static_cast<std::size_t>(d) >= digits.size()) return nullptr;
        return digits[static_cast<std::size_t>(d)];
    };
    for (std::size_t j = 0; j < _numberImages.size(); ++j) {
        engine::Image* image = _numberImages[j];
        if (!image) return;
        engine::Node& node = image->GetNode();
        if (j < text.size()) {
            const char c = text[j];
            std::shared_ptr<engine::Texture> picture;
            if (c == '+' || c == '-') picture = _resources->sign;
            else picture = digitPicture(c < '0' ? 0 : c - '0');
            if (!picture) return;
            image->SetSprite(std::move(picture));
            node.SetActive(true);
            node.SetSiblingIndex(j);
            image->SetNativeSize();
        } else if (_zeroPadding) {
            auto zero = digitPicture(0);
            if (!zero) return;
            image->SetSprite(std::move(zero));
            node.SetActive(true);
            // Each padding zero moves to the front. With four images as the only children, "42"
            // fills the first two, then two zeros go before them: 0 0 4 2.
            node.SetAsFirstSibling();
            image->SetNativeSize();
        } else {
            node.SetActive(false);
        }
    }
}

void NumberImage::LayOutRow() {
    engine::Node& self = GetNode();
    float width = 0.0f;
    int shown = 0;
    for (const auto& child : self.Children()) {
        if (!child->ActiveSelf() || !child->GetComponent<engine::Image>()) continue;
        width += child->rect.w;
        ++shown;
    }
    if (shown > 1) width += spacing * static_cast<float>(shown - 1);
    // Three pictures 20 wide with spacing 4 need 68; in a rectangle 100 wide they start at 16, 40
    // and 64. A row wider than the rectangle starts at a negative x and sticks out equally on both
    // sides.
    float x = (self.rect.w - width) * 0.5f;
    for (const auto& child : self.Children()) {
        if (!child->ActiveSelf() || !child->GetComponent<engine::Image>()) continue;
        child->rect.x = x;
        child->rect.y = (self.rect.h - child->rect.h) * 0.5f;
        x += child->rect.w + spacing;
    }
}

}  // namespace zanbel
