#include <gtest/gtest.h>

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "../game/app/PersistentWorld.h"
#include "engine/scene/Node.h"
#include "common/SettingsKey.h"
#include "engine/assets/Texture.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"

namespace zanbel {
namespace {

// Every registered screen is built on the headless host as the game builds
// it and run for a few seconds: each view's handles are bound, and nothing
// asked an animator for a state it lacks. A new screen is covered as soon as
// it is registered.
std::vector<std::string> Problems(engine::Application& app, const std::string& scene) {
    std::vector<std::string> out;
    int views = 0;
    app.ForEachRoot([&](engine::Node& root) {
        root.Walk([&](engine::Node& node) {
            for (const auto& c : node.Components()) {
                const auto* owner = dynamic_cast<const engine::ViewOwner*>(c.get());
                if (!owner || c->Destroyed()) continue;
                ++views;
                for (const auto& name : owner->GetView().Unbound())
                    out.push_back(scene + ": the view on " + node.Path() + " left '" + name + "' unbound");
            }
        });
    });
    for (const auto& f : app.Faults()) out.push_back(scene + ": " + f);
    if (views == 0 && scene != "Persistent" && scene != "DebugPersistent")
        out.push_back(scene + ": no controller with a view was found");
    return out;
}

TEST(EveryScreen, BuildsWithEveryHandleBoundAndEveryAnimatorStatePresent) {
    std::vector<std::string> names;
    {
        testing::PersistentWorld probe(testing::PersistentWorld::Start::GameWithDebugMenu);
        names = probe.App().Scenes().RegisteredNames();
    }
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        // Loaded by the start-up hooks of every run below (the menu's view is checked there).
        if (name == "Persistent" || name == "DebugPersistent") continue;
        testing::PersistentWorld w(testing::PersistentWorld::Start::GameWithDebugMenu);
        w.App().Scenes().LoadScene(name);
        w.Host().RunFor(3.0);
        ASSERT_NE(w.App().Scenes().GetScene(name), nullptr) << name << " did not load";
        for (const auto& p : Problems(w.App(), name)) ADD_FAILURE() << p;
    }
}

// The pictures that carry words (banners, outcome titles): words drawn larger
// than their picture are cut at its edges, so ink on an edge is an overflow.
const std::set<std::string> kWordPictures = {
    "Quiz/TimeUp", "Quiz/Clear", "Quiz/Perfect", "Quiz/Chance", "Quiz/Point10", "Quiz/Point20",
    "Result/TimeUp", "Result/Clear", "Result/Perfect",
};

bool InkOnAnEdge(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool ink = false;
    const auto alpha = [&](int x, int y) {
        return static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    };
    for (int y = 0; y < rgba->h && !ink; ++y) ink = alpha(0, y) > 16 || alpha(rgba->w - 1, y) > 16;
    for (int x = 0; x < rgba->w && !ink; ++x) ink = alpha(x, 0) > 16 || alpha(x, rgba->h - 1) > 16;
    SDL_FreeSurface(rgba);
    return ink;
}

// Every text of a screen, the ones of its closed windows too (their words are
// set when the window is built), laid out as drawn: none may be wider or
// taller than the room of its rectangle.
std::vector<std::string> Overflows(engine::Application& app, const std::string& scene) {
    std::vector<std::string> out;
    app.ForEachRoot([&](engine::Node& root) {
        root.Walk([&](engine::Node& node) {
            for (const auto& c : node.Components()) {
                if (const auto* image = dynamic_cast<const engine::Image*>(c.get())) {
                    if (image->sprite && kWordPictures.count(image->sprite->Path()) && image->sprite->Surface() &&
                        InkOnAnEdge(image->sprite->Surface()))
                        out.push_back(scene + ": " + node.Path() + " shows the words of " + image->sprite->Path() +
                                      " cut at the picture's edge");
                    continue;
                }
                const auto* text = dynamic_cast<const engine::Text*>(c.get());
                if (!text || c->Destroyed() || text->text.empty() || text->visibleCharacters == 0) continue;
                const auto e = text->DrawnExtent(app.TextMetrics(text->bold));
                const bool wide = e.boxWidth > 0.0f && e.width > e.boxWidth + 0.5f;
                // Japanese type fills its em square: the last line's ink ends
                // one em below its top, the line gap after it is not drawn.
                const float size = text->DrawnSize(app.TextMetrics(text->bold));
                const float lineHeight = app.TextMetrics(text->bold).LineHeight(size) * text->lineSpacing;
                const float inked = e.height > 0.0f ? e.height - lineHeight + size : 0.0f;
                const bool tall = e.boxHeight > 0.0f && inked > e.boxHeight + 0.5f;
                if (wide || tall)
                    out.push_back(scene + ": " + node.Path() + " \"" + text->text + "\" is " +
                                  std::to_string(static_cast<int>(e.width)) + "x" +
                                  std::to_string(static_cast<int>(inked)) + " in a box of " +
                                  std::to_string(static_cast<int>(e.boxWidth)) + "x" +
                                  std::to_string(static_cast<int>(e.boxHeight)));
            }
        });
    });
    return out;
}

TEST(EveryScreen, EveryTextFitsItsBoxInBothTextSizes) {
    std::vector<std::string> names;
    {
        testing::PersistentWorld probe(testing::PersistentWorld::Start::GameWithDebugMenu);
        names = probe.App().Scenes().RegisteredNames();
    }
    for (const bool large : {false, true}) {
        for (const auto& name : names) {
            if (name == "Persistent" || name == "DebugPersistent") continue;
            testing::PersistentWorld w(testing::PersistentWorld::Start::GameWithDebugMenu);
            w.App().Store().SetInt(SettingsKey::LargeText, large ? 1 : 0);
            w.App().Scenes().LoadScene(name);
            w.Host().RunFor(3.0);
            for (const auto& p : Overflows(w.App(), name)) ADD_FAILURE() << (large ? "[larger text] " : "") << p;
        }
    }
}

}  // namespace
}  // namespace zanbel
