#pragma once
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
class Texture;
}  // namespace engine

namespace zanbel {

// The pictures a NumberImage draws with.
class NumberImageSetting {
public:
    using TexturePtr = std::shared_ptr<engine::Texture>;

    std::vector<TexturePtr> sprites;         // digits 0 to 9, index = digit
    TexturePtr sign;                         // used for both "+" and "-"
    std::vector<TexturePtr> decimalSprites;  // digits after a decimal point (no display uses them)
    TexturePtr comma;                        // the decimal point (no display uses it)

    // The pictures "<folder>/no0" … "<folder>/no9" and "<folder>/sign";
    // pictures that cannot be loaded stay none.
    static std::shared_ptr<NumberImageSetting> Load(engine::Resources& resources, std::string_view folder);
};

}  // namespace zanbel
