#include <gtest/gtest.h>

#include "engine/scene/Application.h"
#include "engine/scene/Input.h"

namespace engine {
namespace {

// A key counts in the one frame its event is delivered, with any others of that frame.
TEST(Input, KeysArePressedOnlyInTheFrameTheyArrive) {
    Application app;
    Input& in = app.GetInput();
    in.QueueKey(Key::Num2);
    in.QueueKey(Key::Enter);
    EXPECT_FALSE(in.KeyPressed(Key::Num2)) << "not before the frame";
    app.Step(1.0f / 60);
    EXPECT_TRUE(in.KeyPressed(Key::Num2));
    EXPECT_TRUE(in.KeyPressed(Key::Enter));
    EXPECT_FALSE(in.KeyPressed(Key::Num1));
    EXPECT_FALSE(in.BackPressed());
    app.Step(1.0f / 60);
    EXPECT_FALSE(in.KeyPressed(Key::Num2));
    EXPECT_FALSE(in.KeyPressed(Key::Enter));
}

}  // namespace
}  // namespace engine
