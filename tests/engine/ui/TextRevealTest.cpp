/*
 * Steps a ten-character label frame by frame and checks how TextReveal drives
 * Text::visibleCharacters from 0 upwards, ending at -1, which means everything is shown. The
 * finished counter separates a reveal that ran to its end from one that was stopped.
 */
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextReveal.h"

using namespace engine;

namespace {

struct RevealWorld : UiWorld {
    Text* text = nullptr;
    TextReveal* reveal = nullptr;
    int finished = 0;
    RevealWorld() {
        Load([this](Node& c) {
            auto& n = c.AddChild("Question");
            n.rect = {0, 0, 160, 400};
            text = &n.AddComponent<Text>("あいうえおかきくけこ", 40.0f);  // ten characters
            reveal = &n.AddComponent<TextReveal>();
            reveal->onFinished.AddListener([this] { ++finished; });
        });
    }
};

}  // namespace

TEST(TextReveal, RevealsCharactersEvenlyOverItsDuration) {
    struct Case {
        int frames;  // at 60 a second, duration 4 s
        int visible;
        bool revealing;
    } cases[] = {
        {0, 0, true}, {23, 0, true}, {24, 1, true}, {60, 2, true}, {120, 5, true}, {239, 9, true}, {240, -1, false},
    };
    // Ten characters over 4 s take 0.4 s each, or 24 frames: frame 23 still shows none, frame 24
    // shows one, and frame 60 shows two because 2.5 is rounded down. At frame 240 the count
    // becomes -1 rather than 10.
    for (const auto& c : cases) {
        RevealWorld w;
        w.reveal->duration = 4.0f;
        w.reveal->StartReveal();
        w.Step(c.frames);
        EXPECT_EQ(w.text->visibleCharacters, c.visible) << c.frames;
        EXPECT_EQ(w.reveal->IsRevealing(), c.revealing) << c.frames;
        EXPECT_EQ(w.finished, c.revealing ? 0 : 1) << c.frames;
    }
}

TEST(TextReveal, StopShowsAllReplayStartsOverAndDisablingPauses) {
    RevealWorld w;
    w.reveal->duration = 1.0f;
    w.reveal->StartReveal();
    w.Step(30);
    EXPECT_EQ(w.text->visibleCharacters, 5);
    // Time spent disabled does not count: the 30 frames below would otherwise complete the
    // one-second reveal.
    w.reveal->SetEnabled(false);
    w.Step(30);
    EXPECT_EQ(w.text->visibleCharacters, 5);
    w.reveal->SetEnabled(true);
    w.reveal->Stop();
    EXPECT_EQ(w.text->visibleCharacters, -1);
    EXPECT_FALSE(w.reveal->IsRevealing());
    w.Step(60);
    EXPECT_EQ(w.finished, 0) << "a stop is not a finish";

    w.reveal->Replay();
    EXPECT_EQ(w.text->visibleCharacters, 0);
    w.Step(60);
    EXPECT_EQ(w.text->visibleCharacters, -1);
    EXPECT_EQ(w.finished, 1);
    w.Step(10);
    EXPECT_EQ(w.finished, 1);
}

TEST(TextReveal, AZeroDurationShowsEverythingAtOnce) {
    RevealWorld w;
    w.reveal->duration = 0.0f;
    w.reveal->StartReveal();
    // No frame is stepped here, so StartReveal itself must show the text and fire onFinished.
    EXPECT_EQ(w.text->visibleCharacters, -1);
    EXPECT_EQ(w.finished, 1);
    EXPECT_FALSE(w.reveal->IsRevealing());
}
