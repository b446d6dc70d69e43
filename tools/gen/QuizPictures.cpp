// Quiz pictures: reads the drawing description assets/QuizImages.txt and
// writes one PNG per picture into QuizImages/ of the build tree, where the
// game loads "QuizImages/" + the picture name of a question.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "Generator.h"
#include "QuizPictureCanvas.h"
#include "QuizPictureDescription.h"
#include "QuizPicturePainter.h"
#include "engine/backend/sdl/FontLibrary.h"

namespace {

constexpr const char* kDescriptionFile = "QuizImages.txt";

int GenerateQuizPictures(const GeneratorContext& ctx) {
    const std::filesystem::path source = ctx.source / kDescriptionFile;
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", source.string().c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    std::vector<zanbel::QuizPictureDescription::Picture> pictures;
    try {
        pictures = zanbel::QuizPictureDescription::Parse(text.str(), kDescriptionFile);
    } catch (const zanbel::QuizPictureDescription::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    const std::filesystem::path outDir = ctx.out / "QuizImages";
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "%s: %s\n", outDir.string().c_str(), ec.message().c_str());
        return 1;
    }

    // The font is opened only when a picture has text; pictures of pure geometry need none.
    std::unique_ptr<engine::FontLibrary> fonts;
    auto fontSource = [&fonts](int size) -> TTF_Font* {
        if (!fonts) {
            fonts = std::make_unique<engine::FontLibrary>();
            if (!fonts->Available()) std::fprintf(stderr, "%s\n", fonts->Error().c_str());
        }
        return fonts->Get(size);
    };
    zanbel::QuizPicturePainter painter(fontSource, kDescriptionFile);

    for (const auto& picture : pictures) {
        zanbel::QuizPictureCanvas canvas(zanbel::QuizPicturePainter::kWidth, zanbel::QuizPicturePainter::kHeight);
        try {
            painter.Paint(picture, canvas);
        } catch (const zanbel::QuizPictureDescription::Error& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        const std::filesystem::path file = outDir / (picture.name + ".png");
        // Pictures are opaque: saving without the alpha channel makes smaller files, faster.
        SDL_Surface* opaque = SDL_ConvertSurfaceFormat(canvas.Surface(), SDL_PIXELFORMAT_RGB24, 0);
        const bool saved = opaque && IMG_SavePNG(opaque, file.string().c_str()) == 0;
        SDL_FreeSurface(opaque);
        if (!saved) {
            std::fprintf(stderr, "%s: cannot be written: %s\n", file.string().c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}

}  // namespace

ZANBEL_GENERATOR("quiz-pictures", GenerateQuizPictures);
