/*
 * Builds nested vertical layouts inside a scroll view, runs one frame and checks the resulting
 * rectangles. Sizes flow from the inside out: rows give a block its height, blocks give the
 * content its height, and that gives the scroll range.
 */
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayout.h"

using namespace engine;

// The result list: blocks under a content node, each block a layout of a
// question row and a variable number of answer rows.
TEST(VerticalLayout, StacksActiveChildrenInnerLayoutsFirstAndFitsTheContent) {
    Node* content = nullptr;
    ScrollView* view = nullptr;
    UiWorld w([&](Node& c) {
        auto& viewport = c.AddChild("Scroll View");
        viewport.rect = {0, 100, 1000, 800};
        view = &viewport.AddComponent<ScrollView>();
        content = &viewport.AddChild("Content");
        content->rect.w = 1000;
        view->content = content;
        auto& list = content->AddComponent<VerticalLayout>();
        list.paddingTop = 10;
        list.spacing = 20;
        list.paddingLeft = list.paddingRight = 50;
    });
    auto addBlock = [&](int answers) {
        auto& block = content->AddChild("Block");
        block.AddComponent<VerticalLayout>();
        block.AddChild("Question").rect.h = 200;
        for (int i = 0; i < answers; ++i) block.AddChild("Answer").rect.h = 100;
        return &block;
    };
    Node* first = addBlock(1);
    Node* second = addBlock(3);
    Node* hidden = addBlock(2);
    hidden->SetActive(false);
    Node* last = addBlock(0);
    // The blocks were added after the world's first frame, so they need another one to be laid
    // out.
    w.Step();

    EXPECT_FLOAT_EQ(first->rect.y, 10);
    EXPECT_FLOAT_EQ(first->rect.h, 300);
    EXPECT_FLOAT_EQ(first->rect.x, 50);
    EXPECT_FLOAT_EQ(first->rect.w, 900);
    // 10 of padding, 300 for the first block and 20 of spacing; the height below is 200 + 3 × 100.
    EXPECT_FLOAT_EQ(second->rect.y, 330);
    EXPECT_FLOAT_EQ(second->rect.h, 500);
    EXPECT_FLOAT_EQ(second->Children()[3]->rect.y, 400) << "rows inside a block";
    EXPECT_FLOAT_EQ(second->Children()[3]->rect.w, 900);
    EXPECT_FLOAT_EQ(last->rect.y, 850) << "the hidden block takes no room";
    // The last block starts at 850 and is 200 high; less the 800 of the viewport, 250 is left to
    // scroll.
    EXPECT_FLOAT_EQ(content->rect.h, 1050);
    EXPECT_FLOAT_EQ(view->ScrollRange(), 250);
}
