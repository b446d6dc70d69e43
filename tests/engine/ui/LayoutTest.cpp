/*
 * Builds small layout trees under a root of fixed size and compares the resulting node rectangles
 * with values worked out by hand. The root's rectangle must be set before Build, since the filling
 * children take their size from it. Rectangles are relative to the parent.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

using namespace layout;

// A missing path is reported and yields an empty rectangle, so the test goes on instead of
// dereferencing null.
Rect RectOf(const Node& root, const char* path) {
    const Node* n = root.Find(path);
    EXPECT_NE(n, nullptr) << path;
    return n ? n->rect : Rect{};
}

void ExpectRect(const Node& root, const char* path, Rect want) {
    const Rect r = RectOf(root, path);
    EXPECT_FLOAT_EQ(r.x, want.x) << path;
    EXPECT_FLOAT_EQ(r.y, want.y) << path;
    EXPECT_FLOAT_EQ(r.w, want.w) << path;
    EXPECT_FLOAT_EQ(r.h, want.h) << path;
}

TEST(Layout, RowsShareTheRoomLeftByWeightAfterFixedAndFittedChildren) {
    Node root("root");
    root.rect = {0, 0, 1000, 200};
    Build(root, Row("Bar").Fill().Padding(Insets{10, 20, 30, 40}).Spacing(10).Children({
                    Box("Fixed").Width(Px(100)),
                    Box("One").Width(Grow(1)),
                    Box("Three").Width(Grow(3)).Height(Px(50)).AnchorY(Align::Center),
                    Box("Fit").Children({Box("Inner").Size(60, 30)}),
                    Box("Hidden").Width(Px(500)).Active(false),
                }));
    // Inner room 960 × 140; fixed 100 + fit 60 + three gaps of 10 leave 770 for the weights.
    ExpectRect(root, "Bar", {0, 0, 1000, 200});
    ExpectRect(root, "Bar/Fixed", {10, 20, 100, 140});
    // The weights 1 and 3 split 770 into 192.5 and 577.5. Each child starts 10 after the one
    // before: 10 + 100 + 10 = 120, then 120 + 192.5 + 10 = 322.5. The hidden box takes neither
    // room nor a gap.
    ExpectRect(root, "Bar/One", {120, 20, 192.5f, 140});
    // Centred in the inner height: 20 + (140 - 50) / 2 = 65. Children without a height of their
    // own stretch to 140.
    ExpectRect(root, "Bar/Three", {322.5f, 65, 577.5f, 50});
    ExpectRect(root, "Bar/Fit", {910, 20, 60, 140});
    EXPECT_FALSE(root.Find("Bar/Hidden")->ActiveSelf());
}

TEST(Layout, ColumnsJustifyTheirRunAndStacksAnchorEachChild) {
    Node root("root");
    root.rect = {0, 0, 1080, 1920};
    Build(root, Stack("Screen").Children({
                    Column("Menu").Fill().Justify(Align::Center).Spacing(24).Children({
                        Box("A").Height(Px(100)),
                        Box("B").Height(Px(100)).Width(Px(500)).AnchorX(Align::End),
                    }),
                    Box("Corner").Size(200, 100).Anchor(Align::End, Align::Start).Offset(-48, 48),
                    Box("Middle").Size(300, 300).Anchor(Align::Center, Align::Center),
                }));
    // The run is 100 + 24 + 100 = 224 high, so it starts at (1920 - 224) / 2 = 848, and the second
    // box follows at 848 + 124 = 972.
    ExpectRect(root, "Screen/Menu/A", {0, 848, 1080, 100});
    ExpectRect(root, "Screen/Menu/B", {580, 972, 500, 100});
    // Anchored to the right edge and then moved: 1080 - 200 - 48 = 832.
    ExpectRect(root, "Screen/Corner", {832, 48, 200, 100});
    ExpectRect(root, "Screen/Middle", {390, 810, 300, 300});
}

TEST(Layout, ComponentsAndBindingsSeeTheFinishedNodeWithItsChildren) {
    Node root("root");
    root.rect = {0, 0, 400, 400};
    std::size_t childrenSeen = 0;
    Rect placed;
    // The callback must run after the children are built and the node is placed, or it would see
    // no children and an empty rectangle.
    Build(root, Column("List").Fill().With([&](Node& n) {
        childrenSeen = n.Children().size();
        placed = n.rect;
    }).Children({Box("Row0").Height(Px(50)), Box("Row1").Height(Px(50))}));
    EXPECT_EQ(childrenSeen, 2u);
    EXPECT_FLOAT_EQ(placed.w, 400);
    // The natural height comes from the description alone, with no node built: 30 + 10 + 30.
    EXPECT_FLOAT_EQ(NaturalSize(Column("C").Spacing(10).Children({Box("a").Size(20, 30), Box("b").Size(40, 30)})).y,
                    70);
}

}  // namespace
}  // namespace engine
