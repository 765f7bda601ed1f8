/*
 * Checks where layouts place their children and what they draw. The first half does arithmetic
 * only: it sets gravities, aligns and margins, runs doLayout and compares the centres of the
 * children. A layout that was already laid out needs requestDoLayout before doLayout moves
 * anything again. The second half visits layouts and reads pixels back, to see backgrounds and the
 * two kinds of clipping, stencil and scissor; some tests also count draw calls. Positions have y
 * growing upwards, and layouts are placed by their lower left corner unless a test moves the
 * anchor.
 */
#include "Studio/GUI/Layouts/UILayout.h"

#include "cocoa/VLArray.h"
#include "shaders/VLGLStateCache.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrame.h"

#include "UIFixtures.h"

#include <gtest/gtest.h>

namespace vela::ui {

namespace {
// A widget of a fixed size, anchor (0.5, 0.5).
Widget* box(float width, float height, const char* name = "default")
{
    Widget* widget = Widget::create();
    // Switched off before setSize, so that the given size is used and not only kept aside.
    widget->ignoreContentAdaptWithSize(false);
    widget->setSize(VLSize(width, height));
    widget->setName(name);
    return widget;
}

Layout* layoutOf(LayoutType type, float width, float height)
{
    Layout* layout = Layout::create();
    // Set before children are added, so that they receive the kind of parameter this type needs.
    layout->setLayoutType(type);
    layout->setSize(VLSize(width, height));
    return layout;
}

LinearLayoutParameter* linearOf(Widget* widget)
{
    // Null for a widget that has no linear parameter, so call it only on children of a linear
    // layout.
    return static_cast<LinearLayoutParameter*>(widget->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
}

RelativeLayoutParameter* relativeOf(Widget* widget)
{
    // Likewise valid only for children that were given a relative parameter; the callers do not
    // check for null.
    return static_cast<RelativeLayoutParameter*>(widget->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
}

// A child placed against `sibling` by its relative name.
void placeAgainst(Widget* child, int align, const char* sibling)
{
    // Taken as an int so that tables of plain numbers can be run through it.
    relativeOf(child)->setAlign(static_cast<RelativeAlign>(align));
    relativeOf(child)->setRelativeToWidgetName(sibling);
}

::testing::AssertionResult at(Widget* widget, float x, float y)
{
    const VLPoint p = widget->getPosition();
    // A small tolerance absorbs float rounding; a miss reports both the actual and the expected
    // place.
    if (std::abs(p.x - x) < 1e-4f && std::abs(p.y - y) < 1e-4f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "at " << p.x << "," << p.y << ", expected " << x << "," << y;
}

class UILayoutTest : public testing::Test {
protected:
    void TearDown() override { VLPoolManager::sharedPoolManager()->pop(); }
};

// Settings for the first child of a linear layout and the centre they should give it.
struct LinearCase {
    int gravity;
    Margin margin;
    float x, y;
};
}  // namespace

TEST_F(UILayoutTest, VerticalLayoutStacksFromTheTopWithMargins)
{
    Layout* layout = layoutOf(LAYOUT_LINEAR_VERTICAL, 100, 200);
    Widget* a = box(20, 40);
    Widget* b = box(20, 50);
    Widget* c = box(20, 60);
    for (Widget* w : {a, b, c}) {
        layout->addChild(w);
    }
    // Worked from the top at 200: a is centred at 200 - 20 = 180, b at 160 - 25 = 135 and c at 110
    // - 30 = 80. On x each sits at half its width, 10.
    layout->doLayout();
    EXPECT_TRUE(at(a, 10, 180));
    EXPECT_TRUE(at(b, 10, 135));
    EXPECT_TRUE(at(c, 10, 80));

    // A bottom margin pushes the next one down; the flag makes doLayout wait for a change.
    linearOf(a)->setMargin(Margin(0, 0, 0, 10));
    // No request was made since the last run, so the new margin has no effect yet and b stays at
    // 135.
    layout->doLayout();
    EXPECT_TRUE(at(b, 10, 135));
    layout->requestDoLayout();
    layout->doLayout();
    EXPECT_TRUE(at(b, 10, 125));

    // Margins are left, top, right, bottom. In the first row a left margin of 5 moves x from 10 to
    // 15 and a top margin of 3 lowers y from 180 to 177. Centred, x is 50 + 2 = 52, and to the
    // right it is 100 - 10 = 90.
    const LinearCase cases[] = {
        {LINEAR_GRAVITY_NONE, Margin(5, 3, 0, 0), 15, 177},
        {LINEAR_GRAVITY_LEFT, MarginZero, 10, 180},
        {LINEAR_GRAVITY_CENTER_HORIZONTAL, Margin(2, 0, 0, 0), 52, 180},
        {LINEAR_GRAVITY_RIGHT, Margin(0, 1, 7, 0), 90, 179},  // the right margin is not read
        {LINEAR_GRAVITY_BOTTOM, MarginZero, 10, 180},
    };
    for (const LinearCase& c : cases) {
        linearOf(a)->setGravity(static_cast<LinearGravity>(c.gravity));
        linearOf(a)->setMargin(c.margin);
        layout->requestDoLayout();
        layout->doLayout();
        EXPECT_TRUE(at(a, c.x, c.y)) << "gravity " << c.gravity;
    }
}

TEST_F(UILayoutTest, HorizontalLayoutRunsFromTheLeftWithGravities)
{
    Layout* layout = layoutOf(LAYOUT_LINEAR_HORIZONTAL, 200, 100);
    Widget* a = box(20, 40);
    Widget* b = box(30, 10);
    layout->addChild(a);
    layout->addChild(b);
    // In a row the gravity works on y: the top is 100 - 20 = 80, the bottom 20 and the middle 50.
    // The left margin of 4 moves x to 14, and the top margin of 5 lowers y from 80 to 75.
    const LinearCase cases[] = {
        {LINEAR_GRAVITY_NONE, MarginZero, 10, 80},
        {LINEAR_GRAVITY_BOTTOM, Margin(4, 0, 0, 0), 14, 20},
        {LINEAR_GRAVITY_CENTER_VERTICAL, MarginZero, 10, 50},
        {LINEAR_GRAVITY_RIGHT, Margin(0, 5, 0, 0), 10, 75},  // no effect across a row
    };
    for (const LinearCase& c : cases) {
        linearOf(a)->setGravity(static_cast<LinearGravity>(c.gravity));
        linearOf(a)->setMargin(c.margin);
        layout->requestDoLayout();
        layout->doLayout();
        EXPECT_TRUE(at(a, c.x, c.y)) << "gravity " << c.gravity;
    }
    // The right margin is read here, as the gap before the next child: b starts at 20 + 6 and its
    // centre is half its width, 15, further on.
    linearOf(a)->setMargin(Margin(0, 0, 6, 0));
    layout->requestDoLayout();
    layout->doLayout();
    EXPECT_TRUE(at(b, 20 + 6 + 15, 95));
}

TEST_F(UILayoutTest, RelativeLayoutAlignsToTheParent)
{
    Layout* layout = layoutOf(LAYOUT_RELATIVE, 100, 80);
    Widget* child = box(20, 10);
    layout->addChild(child);
    struct Case {
        int align;
        float x, y;    // without margin
        float mx, my;  // with margin (1, 2, 3, 4)
    };
    // For align 3 the child sits at x 100 - 10 = 90 and y 80 - 5 = 75; the right margin of 3 and
    // the top margin of 2 make that (87, 73). A centred axis ignores margins, as align 5 shows on
    // both. Align 22 is not one the layout can place, so the child ends up at (0, 0) with or
    // without a margin.
    const Case cases[] = {
        {0, 10, 75, 11, 73}, {1, 10, 75, 11, 73}, {2, 50, 75, 50, 73}, {3, 90, 75, 87, 73},
        {4, 10, 40, 11, 40}, {5, 50, 40, 50, 40}, {6, 90, 40, 87, 40}, {7, 10, 5, 11, 9},
        {8, 50, 5, 50, 9},   {9, 90, 5, 87, 9},   {22, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        relativeOf(child)->setAlign(static_cast<RelativeAlign>(c.align));
        // Reset on each round, because the margin of the previous case is still on the child.
        relativeOf(child)->setMargin(MarginZero);
        layout->requestDoLayout();
        layout->doLayout();
        EXPECT_TRUE(at(child, c.x, c.y)) << "align " << c.align;
        relativeOf(child)->setMargin(Margin(1, 2, 3, 4));
        layout->requestDoLayout();
        layout->doLayout();
        EXPECT_TRUE(at(child, c.mx, c.my)) << "align " << c.align << " with margin";
    }
}

TEST_F(UILayoutTest, RelativeLayoutAlignsToASiblingListedLater)
{
    Layout* layout = layoutOf(LAYOUT_RELATIVE, 100, 80);
    Widget* child = box(10, 10);
    Widget* sibling = box(20, 10);
    layout->addChild(child);  // before its sibling: waits for a later pass
    layout->addChild(sibling);
    relativeOf(sibling)->setAlign(RELATIVE_CENTER_IN_PARENT);  // box [40, 60] x [35, 45]
    relativeOf(sibling)->setRelativeName("s");
    struct Case {
        int align;
        float x, y;
    };
    // Worked from the sibling's box: align 10 puts the child above it with left edges level, so x
    // is 40 + 5 = 45 and y is 45 + 5 = 50. Aligns 13 to 15 agree, as do 16 to 18, because both
    // boxes are 10 high and so top, middle and bottom coincide.
    const Case cases[] = {
        {10, 45, 50}, {11, 50, 50}, {12, 55, 50}, {13, 35, 40}, {14, 35, 40}, {15, 35, 40},
        {16, 65, 40}, {17, 65, 40}, {18, 65, 40}, {19, 45, 30}, {20, 50, 30}, {21, 55, 30},
    };
    for (const Case& c : cases) {
        placeAgainst(child, c.align, "s");
        layout->requestDoLayout();
        layout->doLayout();
        EXPECT_TRUE(at(child, c.x, c.y)) << "align " << c.align;
    }
    // A name that matches no sibling places the child at its margin offsets from (0, 0).
    placeAgainst(child, RELATIVE_LOCATION_ABOVE_LEFTALIGN, "nobody");
    relativeOf(child)->setMargin(Margin(1, 2, 3, 4));
    layout->requestDoLayout();
    layout->doLayout();
    // The left margin 1 and the bottom margin 4 are used as the centre itself; half the child's
    // size is not added.
    EXPECT_TRUE(at(child, 1, 4));
}

TEST_F(UILayoutTest, RelativeCyclesEndWhenAPassPlacesNothing)
{
    Layout* layout = layoutOf(LAYOUT_RELATIVE, 100, 80);
    Widget* a = box(10, 10);
    Widget* b = box(10, 10);
    Widget* self = box(10, 10);
    Widget* free = box(10, 10);
    for (Widget* w : {a, b, self, free}) {
        layout->addChild(w);
    }
    relativeOf(a)->setRelativeName("a");
    relativeOf(b)->setRelativeName("b");
    relativeOf(self)->setRelativeName("self");
    // a waits for b and b waits for a, while the third child waits for itself. None of them can
    // ever be placed by the normal rule.
    placeAgainst(a, RELATIVE_LOCATION_BELOW_LEFTALIGN, "b");
    placeAgainst(b, RELATIVE_LOCATION_ABOVE_LEFTALIGN, "a");
    placeAgainst(self, RELATIVE_LOCATION_RIGHT_OF_TOPALIGN, "self");
    relativeOf(self)->setMargin(Margin(2, 3, 0, 0));
    relativeOf(free)->setAlign(RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM);
    layout->doLayout();  // returns: the passes are bounded
    // A child outside the cycles gets its proper place: 100 - 5 from the left and 5 from the
    // bottom.
    EXPECT_TRUE(at(free, 95, 5));
    // The first of the cycle goes as if it had no sibling, the next against it.
    EXPECT_TRUE(at(a, 0, 0));
    // With a centred on (0, 0) its box is [-5, 5], so b above it with left edges level is centred
    // on x 0 and y 5 + 5 = 10.
    EXPECT_TRUE(at(b, 0, 10));
    // Having no sibling to go by, it is placed by its margins alone: 2 to the right and 3 down.
    EXPECT_TRUE(at(self, 2, -3));
    for (Widget* w : {a, b, self, free}) {
        // The children of the cycles also end up marked as placed.
        EXPECT_TRUE(relativeOf(w)->isPut());
    }
}

TEST_F(UILayoutTest, ChildrenGetTheParameterTheLayoutTypeNeeds)
{
    Layout* layout = layoutOf(LAYOUT_ABSOLUTE, 50, 50);
    Widget* child = box(10, 10);
    layout->addChild(child);
    // An absolute layout does not hand out a linear parameter; the change of type below does, even
    // for children that are already there.
    EXPECT_EQ(child->getLayoutParameter(LAYOUT_PARAMETER_LINEAR), nullptr);
    layout->setLayoutType(LAYOUT_LINEAR_VERTICAL);
    LayoutParameter* linear = child->getLayoutParameter(LAYOUT_PARAMETER_LINEAR);
    ASSERT_NE(linear, nullptr);
    layout->setLayoutType(LAYOUT_RELATIVE);
    EXPECT_NE(child->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE), nullptr);
    // The earlier parameter is kept as the same object, so settings made for one type survive a
    // switch to another.
    EXPECT_EQ(child->getLayoutParameter(LAYOUT_PARAMETER_LINEAR), linear);
    // Absolute placement moves nothing.
    layout->setLayoutType(LAYOUT_ABSOLUTE);
    child->setPosition(VLPoint(3, 4));
    layout->doLayout();
    EXPECT_TRUE(at(child, 3, 4));
    EXPECT_EQ(layout->getWidgetType(), WidgetTypeContainer);
    EXPECT_TRUE(layout->getContentSize().equals(VLSize(50, 50)));
}

TEST_F(UILayoutTest, ScissorRectanglesIntersectWithTheClippingParent)
{
    Layout* outer = layoutOf(LAYOUT_ABSOLUTE, 30, 30);
    outer->setPosition(VLPoint(10, 10));
    Layout* inner = layoutOf(LAYOUT_ABSOLUTE, 30, 30);
    // Relative to the outer layout, so the corner lies at (10 + 20, 10 - 5) = (30, 5) in the
    // world.
    inner->setPosition(VLPoint(20, -5));
    outer->addChild(inner);
    for (Layout* l : {outer, inner}) {
        l->setClippingType(LAYOUT_CLIPPING_SCISSOR);
        l->setClippingEnabled(true);
    }
    EXPECT_TRUE(outer->getClippingRect().equals(VLRect(10, 10, 30, 30)));
    // World box [30, 60] x [5, 35] cut to [30, 40] x [10, 35].
    EXPECT_TRUE(inner->getClippingRect().equals(VLRect(30, 10, 10, 25)));
}

// ---- drawn ----

namespace {
// Draws layouts by calling visit() directly and checks single pixels of the buffer, which the
// tests expect to be black where nothing was drawn.
class UILayoutDrawTest : public test::UIGLTest {
protected:
    // A solid-colour layout at (x, y).
    static Layout* solid(float x, float y, float width, float height, const vlColor3B& color)
    {
        Layout* layout = layoutOf(LAYOUT_ABSOLUTE, width, height);
        layout->setPosition(VLPoint(x, y));
        layout->setBackGroundColorType(LAYOUT_COLOR_SOLID);
        layout->setBackGroundColor(color);
        return layout;
    }

    // A clipping layout with a green child much larger than itself. The child starts 20 units
    // beyond the lower left of the world origin and is 120 wide, so a black pixel can come only
    // from the clipping.
    static Layout* clipping(float x, float y, float size, LayoutClippingType type)
    {
        Layout* layout = layoutOf(LAYOUT_ABSOLUTE, size, size);
        layout->setPosition(VLPoint(x, y));
        layout->setClippingType(type);
        layout->setClippingEnabled(true);
        // A child that covers the whole buffer.
        layout->addChild(solid(-x - 20, -y - 20, 120, 120, vlColor3B{0, 255, 0}));
        return layout;
    }

    // Registers a w x h opaque frame of one colour under `name`.
    static void addFrame(const char* name, int width, int height, uint8_t r, uint8_t g, uint8_t b)
    {
        // Four bytes per pixel, all the same colour, so a pixel read later tells which frame was
        // drawn but not which part of it.
        std::vector<uint8_t> rgba;
        for (int i = 0; i < width * height; ++i) {
            rgba.insert(rgba.end(), {r, g, b, 255});
        }
        VLTexture2D* texture = textureOf(rgba, width, height);
        VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            VLSpriteFrame::createWithTexture(texture, VLRect(0, 0, width, height)), name);
    }
};
}  // namespace

TEST_F(UILayoutDrawTest, BackgroundColourAndGradientFillTheBox)
{
    Layout* layout = solid(8, 8, 30, 20, vlColor3B{255, 0, 0});
    layout->visit();
    // The box is [8, 38] x [8, 28]: these two pixels lie just inside opposite corners, the next
    // two just beyond the right and the top edge.
    EXPECT_TRUE(pixelIs(9, 9, 255, 0, 0));
    EXPECT_TRUE(pixelIs(37, 27, 255, 0, 0));
    EXPECT_TRUE(pixelIs(39, 10, 0, 0, 0));
    EXPECT_TRUE(pixelIs(10, 29, 0, 0, 0));

    // Half opacity, and a size change reaches the renderer.
    clear();
    layout->setBackGroundColorOpacity(128);
    layout->setSize(VLSize(40, 20));
    layout->visit();
    // x 45 is inside only once the width is 40, so this covers both changes. Red at opacity 128
    // over black reads as 128.
    EXPECT_TRUE(pixelIs(45, 10, 128, 0, 0));

    clear();
    layout->setBackGroundColorType(LAYOUT_COLOR_GRADIENT);
    layout->setBackGroundColorOpacity(255);
    layout->setBackGroundColor(vlColor3B{255, 0, 0}, vlColor3B{0, 0, 255});
    layout->visit();
    // The first colour belongs at the top and the second at the bottom. The samples lie a little
    // inside the ends, so the limits leave room for some blending.
    const test::GLTestContext::Pixel top = gl.readPixel(20, 27);
    const test::GLTestContext::Pixel bottom = gl.readPixel(20, 9);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 50);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 50);

    // A layout that is not enabled draws nothing, background included.
    clear();
    layout->setEnabled(false);
    layout->visit();
    EXPECT_TRUE(pixelIs(20, 18, 0, 0, 0));
}

TEST_F(UILayoutDrawTest, BackgroundImagePlainOrNineSliceAndAMissingFrameKeepsIt)
{
    addFrame("green.png", 6, 6, 0, 255, 0);
    Layout* layout = layoutOf(LAYOUT_ABSOLUTE, 30, 20);
    layout->setPosition(VLPoint(8, 8));
    layout->setBackGroundImage("green.png", UI_TEX_TYPE_PLIST);
    EXPECT_TRUE(layout->getBackGroundImageTextureSize().equals(VLSize(6, 6)));
    layout->visit();
    // The centre of the box is (8 + 15, 8 + 10) = (23, 18), and the sprite covers only [20, 26] x
    // [15, 21]. That leaves (10, 10) empty.
    EXPECT_TRUE(pixelIs(23, 18, 0, 255, 0));  // a 6 x 6 sprite at the centre
    EXPECT_TRUE(pixelIs(10, 10, 0, 0, 0));

    clear();
    layout->setBackGroundImageScale9Enabled(true);
    layout->visit();
    EXPECT_TRUE(pixelIs(9, 9, 0, 255, 0));  // stretched over the box
    EXPECT_TRUE(pixelIs(37, 27, 0, 255, 0));
    EXPECT_TRUE(pixelIs(39, 18, 0, 0, 0));

    clear();
    // Neither a frame that does not exist nor an empty name may take away the image that is
    // already shown.
    layout->setBackGroundImage("missing.png", UI_TEX_TYPE_PLIST);
    layout->setBackGroundImage("", UI_TEX_TYPE_LOCAL);
    layout->visit();
    EXPECT_TRUE(pixelIs(9, 9, 0, 255, 0));
    // With nine slices on, the reported size is that of the stretched image and not the frame's 6
    // x 6.
    EXPECT_TRUE(layout->getBackGroundImageTextureSize().equals(VLSize(30, 20)));

    clear();
    // The tint multiplies the image: its green of 255 becomes 128.
    layout->setBackGroundImageColor(vlColor3B{0, 128, 0});
    layout->visit();
    EXPECT_TRUE(pixelIs(20, 18, 0, 128, 0));
    layout->removeBackGroundImage();
    EXPECT_TRUE(layout->getBackGroundImageTextureSize().equals(VLSizeZero));
}

TEST_F(UILayoutDrawTest, StencilClippingCutsTheContentToTheBox)
{
    // Without stencil bits the clipping could not be seen at all, so the test stops here if the
    // buffer has none.
    ASSERT_EQ(test::GLTestContext::bits(GL_STENCIL_BITS), 8);
    Layout* layout = clipping(10, 10, 20, LAYOUT_CLIPPING_STENCIL);
    layout->visit();
    // The box is [10, 30]. Two pixels inside opposite corners are green, and the three below lie
    // past the left, right and top edges.
    EXPECT_TRUE(pixelIs(11, 11, 0, 255, 0));
    EXPECT_TRUE(pixelIs(29, 29, 0, 255, 0));
    EXPECT_TRUE(pixelIs(8, 20, 0, 0, 0));
    EXPECT_TRUE(pixelIs(31, 20, 0, 0, 0));
    EXPECT_TRUE(pixelIs(20, 32, 0, 0, 0));
    // The pass leaves the stencil test as it found it.
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));

    // Unclipped, the child covers the buffer.
    clear();
    // The counter-check: the same child reaches (5, 5) once clipping is off, so the black pixels
    // above were the clip's work.
    layout->setClippingEnabled(false);
    layout->visit();
    EXPECT_TRUE(pixelIs(5, 5, 0, 255, 0));
}

// A stencil box over the whole view clips nothing: no stencil shape is
// drawn, and the content still fills the view. One a pixel short of an
// edge is drawn and cuts that pixel.
TEST_F(UILayoutDrawTest, AStencilBoxOverTheWholeViewDrawsNoStencil)
{
    const struct {
        const char* name;
        float at;
        float size;
        unsigned int draws;  // the content's, and a stencil's shape
        bool cornerShown;
    } kCases[] = {{"the view", 0, kSize, 1, true},
                  {"beyond it", -8, kSize + 16, 1, true},
                  {"a pixel short", 1, kSize - 1, 2, false}};
    for (const auto& [name, at, size, draws, cornerShown] : kCases) {
        SCOPED_TRACE(name);
        clear();
        Layout* layout = clipping(at, at, size, LAYOUT_CLIPPING_STENCIL);
        // The draw counter is global and keeps running, so the cost of one visit is taken as a
        // difference.
        const unsigned int before = g_uNumberOfDraws;
        layout->visit();
        EXPECT_EQ(g_uNumberOfDraws - before, draws);
        EXPECT_TRUE(pixelIs(kSize / 2, kSize / 2, 0, 255, 0));
        EXPECT_TRUE(cornerShown ? pixelIs(0, 0, 0, 255, 0) : pixelIs(0, 0, 0, 0, 0));
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    }
}

TEST_F(UILayoutDrawTest, ClippingTypeSwitchKeepsClippingOn)
{
    Layout* layout = clipping(10, 10, 20, LAYOUT_CLIPPING_STENCIL);
    // Goes to the other type, back again, and then to the type already set, which must not switch
    // clipping off either.
    for (LayoutClippingType type : {LAYOUT_CLIPPING_SCISSOR, LAYOUT_CLIPPING_STENCIL, LAYOUT_CLIPPING_STENCIL}) {
        clear();
        layout->setClippingType(type);
        EXPECT_TRUE(layout->isClippingEnabled());
        layout->visit();
        // The box stays [10, 30] under each type: 15 is inside it, 5 and 35 are on either side.
        EXPECT_TRUE(pixelIs(15, 15, 0, 255, 0)) << "type " << type;
        EXPECT_TRUE(pixelIs(5, 5, 0, 0, 0)) << "type " << type;
        EXPECT_TRUE(pixelIs(35, 35, 0, 0, 0)) << "type " << type;
    }
}

TEST_F(UILayoutDrawTest, NestedClippingShowsOnlyTheIntersection)
{
    // Both kinds of clipping have to give the same pixels, and each must leave its GL test
    // switched off afterwards.
    for (LayoutClippingType type : {LAYOUT_CLIPPING_STENCIL, LAYOUT_CLIPPING_SCISSOR}) {
        clear();
        // Outer [10, 40]; inner [20, 50] in the world.
        Layout* outer = layoutOf(LAYOUT_ABSOLUTE, 30, 30);
        outer->setPosition(VLPoint(10, 10));
        outer->setClippingType(type);
        outer->setClippingEnabled(true);
        Layout* inner = clipping(10, 10, 30, type);
        outer->addChild(inner);
        outer->visit();
        // The two boxes share [20, 40], so 25 and 39 are green. (15, 15) is in the outer box only
        // and (45, 45) in the inner box only; both stay black.
        EXPECT_TRUE(pixelIs(25, 25, 0, 255, 0)) << "type " << type;
        EXPECT_TRUE(pixelIs(39, 39, 0, 255, 0)) << "type " << type;
        EXPECT_TRUE(pixelIs(15, 15, 0, 0, 0)) << "type " << type;
        EXPECT_TRUE(pixelIs(45, 45, 0, 0, 0)) << "type " << type;
        EXPECT_TRUE(pixelIs(45, 25, 0, 0, 0)) << "type " << type;
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    }
}

// A layout's box lies about its anchor: a centred one at (30, 30) covers
// [20, 40], and the scissor cuts there as the stencil does.
TEST_F(UILayoutDrawTest, ACentredLayoutClipsToItsOwnBox)
{
    for (LayoutClippingType type : {LAYOUT_CLIPPING_STENCIL, LAYOUT_CLIPPING_SCISSOR}) {
        clear();
        Layout* layout = clipping(30, 30, 20, type);
        layout->setAnchorPoint(VLPoint(0.5f, 0.5f));
        layout->visit();
        // These pixels tell the two readings of the position apart. Measured from its corner the
        // box would be [30, 50], which would leave (21, 21) black and turn (45, 30) green.
        EXPECT_TRUE(pixelIs(21, 21, 0, 255, 0)) << "type " << type;
        EXPECT_TRUE(pixelIs(38, 38, 0, 255, 0)) << "type " << type;
        EXPECT_TRUE(pixelIs(15, 15, 0, 0, 0)) << "type " << type;
        EXPECT_TRUE(pixelIs(45, 30, 0, 0, 0)) << "type " << type;
    }
}

TEST_F(UILayoutDrawTest, SpritesWhollyOutsideTheBoxCostNoDrawCall)
{
    for (LayoutClippingType type : {LAYOUT_CLIPPING_STENCIL, LAYOUT_CLIPPING_SCISSOR}) {
        clear();
        // The box [10, 30]; sprites of 8 x 8 in a column at y 10 (across its bottom edge), 20 (inside),
        // 36 and 52 (above it), each of a texture of its own, so each drawn one is a call.
        Layout* layout = layoutOf(LAYOUT_ABSOLUTE, 20, 20);
        layout->setPosition(VLPoint(10, 10));
        layout->setClippingType(type);
        layout->setClippingEnabled(true);
        for (float y : {10.0f, 20.0f, 36.0f, 52.0f}) {
            VLSprite* sprite = VLSprite::createWithTexture(textureOf(std::vector<uint8_t>(8 * 8 * 4, 255), 8, 8));
            // Turned into the layout's own space: x 10 is 20 in the world, and y loses the
            // layout's 10.
            sprite->setPosition(VLPoint(10, y - 10));
            layout->addChild(sprite);
        }
        // Taken just before the visit, so that only this layout's draws are counted.
        const unsigned int before = g_uNumberOfDraws;
        layout->visit();
        // The two sprites that reach the box, and a stencil's own shape.
        EXPECT_EQ(g_uNumberOfDraws - before, type == LAYOUT_CLIPPING_STENCIL ? 3u : 2u) << "type " << type;
        // The first sprite covers [6, 14] in y, so its upper part shows above the box's lower edge
        // at 10.
        EXPECT_TRUE(pixelIs(20, 11, 255, 255, 255)) << "type " << type;
        EXPECT_TRUE(pixelIs(20, 20, 255, 255, 255)) << "type " << type;
        // This pixel belongs to the third sprite, [32, 40] in y, which lies wholly above the box's
        // top at 30.
        EXPECT_TRUE(pixelIs(20, 34, 0, 0, 0)) << "type " << type;
        layout->setClippingEnabled(false);
        const unsigned int unclipped = g_uNumberOfDraws;
        layout->visit();
        // Unclipped, all four sprites are drawn, which proves that the lower count came from the
        // clip and not from batching.
        EXPECT_EQ(g_uNumberOfDraws - unclipped, 4u) << "type " << type;
    }
}

TEST_F(UILayoutDrawTest, ASiblingAfterANestedScissorLayoutIsClippedByTheParentOnly)
{
    // Outer [4, 44]; the inner scissor layout [8, 18]; the sibling [29, 39], drawn after it.
    Layout* outer = layoutOf(LAYOUT_ABSOLUTE, 40, 40);
    outer->setPosition(VLPoint(4, 4));
    outer->setClippingType(LAYOUT_CLIPPING_SCISSOR);
    outer->setClippingEnabled(true);
    outer->addChild(clipping(4, 4, 10, LAYOUT_CLIPPING_SCISSOR));
    outer->addChild(solid(25, 25, 30, 30, vlColor3B{255, 0, 0}));
    outer->visit();
    EXPECT_TRUE(pixelIs(10, 10, 0, 255, 0));
    // (22, 22) lies in the outer box, past the inner one's edge at 18 and before the sibling, so
    // it stays black.
    EXPECT_TRUE(pixelIs(22, 22, 0, 0, 0));
    // Black here would mean that the inner layout's smaller scissor rectangle was still in force
    // when the sibling was drawn.
    EXPECT_TRUE(pixelIs(33, 33, 255, 0, 0));
    // The sibling is 30 wide and starts at 29, so it would run on to 59. Red at 43 and black at 46
    // show it cut at the outer edge, 44.
    EXPECT_TRUE(pixelIs(43, 43, 255, 0, 0));
    EXPECT_TRUE(pixelIs(46, 46, 0, 0, 0));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(UILayoutDrawTest, ANineSliceBackgroundKeepsItsCapInsetsAcrossImages)
{
    // 6 x 6: columns 0 and 1 red, the rest green. With the centre at column 1
    // the stretched middle is red; a cut into thirds would make it green.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 36; ++i) {
        // The remainder by 6 is the column, so the first two pixels of each row are red.
        const bool red = i % 6 < 2;
        rgba.insert(rgba.end(), {static_cast<uint8_t>(red ? 255 : 0), static_cast<uint8_t>(red ? 0 : 255), 0, 255});
    }
    VLTexture2D* texture = textureOf(rgba, 6, 6);
    for (const char* name : {"halves.png", "halves2.png"}) {
        VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            VLSpriteFrame::createWithTexture(texture, VLRect(0, 0, 6, 6)), name);
    }
    Layout* layout = layoutOf(LAYOUT_ABSOLUTE, 30, 20);
    layout->setPosition(VLPoint(8, 8));
    layout->setBackGroundImageScale9Enabled(true);
    // Makes column 1 the stretched centre, with column 0 as the left cap and columns 2 to 5 as the
    // right one. The insets have to be remembered until an image arrives.
    layout->setBackGroundImageCapInsets(VLRect(1, 1, 1, 4));  // before any image
    // The second name replaces the first image, so its round shows that the insets also survive a
    // change of image.
    for (const char* name : {"halves.png", "halves2.png"}) {
        clear();
        layout->setBackGroundImage(name, UI_TEX_TYPE_PLIST);
        layout->visit();
        // In the box [8, 38] the right cap keeps its width of 4 and starts at 34. So (23, 18)
        // falls in the red stretched centre and (36, 18) in the green cap.
        EXPECT_TRUE(pixelIs(23, 18, 255, 0, 0)) << name;
        EXPECT_TRUE(pixelIs(36, 18, 0, 255, 0)) << name;
    }
}

TEST_F(UILayoutDrawTest, AScissorLayoutFollowsAnAncestorThatMoves)
{
    Layout* holder = layoutOf(LAYOUT_ABSOLUTE, 64, 64);
    Layout* clipped = clipping(10, 10, 10, LAYOUT_CLIPPING_SCISSOR);
    holder->addChild(clipped);
    // This first visit matters: a clipping rectangle worked out now and then reused would still
    // lie at 10 after the move.
    holder->visit();
    EXPECT_TRUE(pixelIs(15, 15, 0, 255, 0));

    clear();
    holder->setPosition(VLPoint(30, 30));
    holder->visit();
    // The clipped layout itself was not touched; its rectangle moves to 30 + 10 = 40 because its
    // parent did.
    EXPECT_TRUE(clipped->getClippingRect().equals(VLRect(40, 40, 10, 10)));
    EXPECT_TRUE(pixelIs(45, 45, 0, 255, 0));
    EXPECT_TRUE(pixelIs(15, 15, 0, 0, 0));
}

}  // namespace vela::ui
