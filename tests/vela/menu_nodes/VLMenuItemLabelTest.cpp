/*
 * Tests menu items that show a label: how they own it, zoom when selected, turn grey when disabled
 * and remake it when the font changes. labelItem() builds an item on a real label and puts it on
 * stage, and stepScale() then advances its zoom by updating the main scheduler by hand. Nothing
 * moves between those updates, so a test can interrupt a zoom at a chosen point. The font defaults
 * are static and outlive a test, so the test that changes them also puts them back.
 */
#include "menu_nodes/VLMenuItemLabel.h"

#include "../label_nodes/LabelTestSupport.h"

#include "VLScheduler.h"
#include "label_nodes/VLLabelAtlas.h"
#include "label_nodes/VLLabelTTF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace vela {

namespace {
const char* const kFont = "Helvetica";

using Rgb = std::array<int, 3>;
Rgb rgb(const vlColor3B& c)
{
    return {c.r, c.g, c.b};
}

// Stands in for the menu's target; it counts calls, so a test can tell one tap from none or two.
class Listener : public VLObject {
public:
    void onTap(VLObject*) { ++taps; }
    int taps = 0;
};

// Label items on real labels; the items are on the stage so that their
// zoom actions run as the main scheduler is stepped.
class VLMenuItemLabelTest : public test::LabelGLTest {
protected:
    void TearDown() override
    {
        // The items leave the stage before the base class tears down what their labels were made
        // with.
        for (VLNode* item : running) {
            item->onExit();
        }
        LabelGLTest::TearDown();
    }

    VLMenuItemLabel* labelItem(const char* text)
    {
        label = VLLabelTTF::create(text, kFont, 16);
        VLMenuItemLabel* item = VLMenuItemLabel::create(label, &listener, VL_MENU_SELECTOR(Listener::onTap));
        // No scene holds the item, so it is entered by hand; TearDown() makes the matching
        // onExit() call.
        item->onEnter();
        running.push_back(item);
        return item;
    }
    // Steps the actions n times by dt, returning the largest scale seen.
    static float stepScale(VLNode* node, int n, float dt = 0.025f)
    {
        // The scale before the first step counts too, so a peak reached earlier is not missed.
        float largest = node->getScale();
        for (int i = 0; i < n; ++i) {
            VLScheduler::getMainScheduler()->update(dt);
            largest = std::max(largest, node->getScale());
        }
        return largest;
    }

    VLLabelTTF* label = nullptr;
    Listener listener;
    std::vector<VLNode*> running;
};
}  // namespace

TEST_F(VLMenuItemLabelTest, LabelIsAChildAtTheLowerLeftGivingItsSizeAndText)
{
    VLMenuItemLabel* item = labelItem("Play");
    EXPECT_EQ(item->getLabel(), label);
    EXPECT_EQ(label->getParent(), item);
    EXPECT_TRUE(label->getAnchorPoint().equals(vlp(0, 0)));
    EXPECT_TRUE(item->getAnchorPoint().equals(vlp(0.5f, 0.5f)));
    EXPECT_TRUE(item->getContentSize().equals(label->getContentSize()));
    EXPECT_TRUE(item->isCascadeColorEnabled() && item->isCascadeOpacityEnabled());

    // A new text has to resize the item as well as the label, or the item would keep the old,
    // shorter width.
    const float shortWidth = item->getContentSize().width;
    item->setString("Play again");
    EXPECT_STREQ(label->getString(), "Play again");
    EXPECT_GT(item->getContentSize().width, shortWidth);
    EXPECT_TRUE(item->getContentSize().equals(label->getContentSize()));

    // Setting the label it already has must not detach it, as replacing it by another one does.
    item->setLabel(label);
    EXPECT_EQ(label->getParent(), item);

    VLLabelTTF* other = VLLabelTTF::create("Quit", kFont, 16);
    item->setLabel(other);
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_EQ(other->getParent(), item);
    item->setLabel(nullptr);
    EXPECT_EQ(item->getChildrenCount(), 0u);

    // A label under another parent is refused.
    VLLabelTTF* held = VLLabelTTF::create("Held", kFont, 16);
    VLNode* holder = VLNode::create();
    holder->addChild(held);
    item->setLabel(held);
    // The label was cleared above, so a refusal leaves the item with none and the other parent
    // keeps its child.
    EXPECT_EQ(item->getLabel(), nullptr);
    EXPECT_EQ(held->getParent(), holder);
}

TEST_F(VLMenuItemLabelTest, SelectionZoomsToOnePointTwoOfTheRestingScaleUnderTheZoomTag)
{
    VLMenuItemLabel* item = labelItem("Play");
    item->selected();
    EXPECT_TRUE(item->isSelected());
    ASSERT_NE(item->getActionByTag(kVLZoomActionTag), nullptr);
    // The value is above the largest int, so it is cast and compared as the negative number with
    // the same bits.
    EXPECT_EQ(kVLZoomActionTag, static_cast<int>(0xc0c05002u));
    // Six steps play 0.15 s, enough to finish the zoom. The largest scale seen equals the final
    // one, so it does not overshoot on the way.
    EXPECT_FLOAT_EQ(stepScale(item, 6), 1.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    item->unselected();
    EXPECT_FALSE(item->isSelected());
    stepScale(item, 6);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    // The finished zoom has to be gone, not just idle at its last value.
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
}

TEST_F(VLMenuItemLabelTest, InterruptedZoomsKeepTheFirstRestingScale)
{
    VLMenuItemLabel* item = labelItem("Play");
    // A resting scale other than 1 shows that the zoom multiplies it: 0.5 × 1.2 = 0.6.
    item->setScale(0.5f);
    // Selected and unselected within 0.05 s, then selected again mid-way back.
    item->selected();
    float largest = stepScale(item, 3);
    item->unselected();
    largest = std::max(largest, stepScale(item, 2));
    // The item is between 0.5 and 0.6 here. Taking the current scale as the resting one would make
    // the target exceed 0.6, and the item would grow with every interrupted zoom.
    item->selected();
    largest = std::max(largest, stepScale(item, 8));
    EXPECT_FLOAT_EQ(item->getScale(), 0.6f);
    item->unselected();
    largest = std::max(largest, stepScale(item, 8));
    EXPECT_FLOAT_EQ(item->getScale(), 0.5f);
    // The peak is carried through all four phases, so passing 0.6 even for one step fails here.
    EXPECT_LE(largest, 0.6f + 1e-6f);
}

TEST_F(VLMenuItemLabelTest, ActivationStopsTheZoomAtTheRestingScaleBeforeCallingOut)
{
    VLMenuItemLabel* item = labelItem("Play");
    item->selected();
    // Three steps leave the zoom under way, so activation has a running action to stop and a scale
    // to put back.
    stepScale(item, 3);
    EXPECT_GT(item->getScale(), 1.0f);
    item->activate();
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    EXPECT_EQ(listener.taps, 1);
}

TEST_F(VLMenuItemLabelTest, DisabledItemIsGreyAndInertAndGetsItsOwnColourBack)
{
    VLMenuItemLabel* item = labelItem("Play");
    // Red differs from both white and the greys, so getting it back proves that the label's own
    // colour was remembered.
    label->setColor(vlRED);
    item->setEnabled(false);
    EXPECT_EQ(rgb(label->getColor()), (Rgb{126, 126, 126}));
    item->setDisabledColor({0, 0, 255});
    item->setEnabled(false);  // no change: the grey stays
    EXPECT_EQ(rgb(label->getColor()), (Rgb{126, 126, 126}));

    item->selected();
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
    item->activate();
    EXPECT_EQ(listener.taps, 0);

    item->setEnabled(true);
    // Had the second disabling stored the colour again, the grey would come back here instead of
    // red.
    EXPECT_EQ(rgb(label->getColor()), (Rgb{255, 0, 0}));
    item->setEnabled(false);
    // The new disabled colour takes effect at this change of state, not when it was set.
    EXPECT_EQ(rgb(label->getColor()), (Rgb{0, 0, 255}));
}

TEST_F(VLMenuItemLabelTest, FontItemsTakeTheDefaultsOfTheirTimeAndRemakeTheirLabel)
{
    EXPECT_EQ(VLMenuItemFont::fontSize(), 32u);
    EXPECT_STREQ(VLMenuItemFont::fontName(), "Marker Felt");
    // One item is made before the defaults change and one after, to show that each copies the
    // defaults at creation and ignores later changes.
    VLMenuItemFont* before = VLMenuItemFont::create("Play");
    VLMenuItemFont::setFontSize(20);
    VLMenuItemFont::setFontName(kFont);
    VLMenuItemFont* after = VLMenuItemFont::create("Play", &listener, VL_MENU_SELECTOR(Listener::onTap));
    // The defaults go back to their first values before the checks, which also shows that the
    // second item keeps its own 20.
    VLMenuItemFont::setFontSize(32);
    VLMenuItemFont::setFontName("Marker Felt");
    EXPECT_EQ(before->fontSizeObj(), 32u);
    EXPECT_STREQ(before->fontNameObj(), "Marker Felt");
    EXPECT_EQ(after->fontSizeObj(), 20u);
    EXPECT_STREQ(after->fontNameObj(), kFont);
    ASSERT_NE(dynamic_cast<VLLabelTTF*>(after->getLabel()), nullptr);
    EXPECT_FLOAT_EQ(static_cast<VLLabelTTF*>(after->getLabel())->getFontSize(), 20);

    VLNode* old = after->getLabel();
    const float height = after->getContentSize().height;
    after->setFontSizeObj(40);
    auto* remade = dynamic_cast<VLLabelTTF*>(after->getLabel());
    ASSERT_NE(remade, nullptr);
    // Changing the size makes a new label object; the text must be carried over, the old one
    // detached and the item's size taken from the new one.
    EXPECT_NE(remade, old);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_STREQ(remade->getString(), "Play");
    EXPECT_GT(after->getContentSize().height, height);
    after->setFontNameObj("Marker Felt");
    EXPECT_STREQ(static_cast<VLLabelTTF*>(after->getLabel())->getFontName(), "Marker Felt");
    // After two remakes a single child is left, so no old label stays behind.
    EXPECT_EQ(after->getChildrenCount(), 1u);

    // Remade while disabled, the label is in the disabled colour.
    after->setEnabled(false);
    after->setFontSizeObj(30);
    EXPECT_EQ(rgb(static_cast<VLLabelTTF*>(after->getLabel())->getColor()), (Rgb{126, 126, 126}));
    after->setEnabled(true);
    // The label remade while disabled still gets white back, its normal colour, and not the grey
    // it was first shown in.
    EXPECT_EQ(rgb(static_cast<VLLabelTTF*>(after->getLabel())->getColor()), (Rgb{255, 255, 255}));
}

TEST_F(VLMenuItemLabelTest, AtlasFontItemShowsACharacterMapLabel)
{
    // The cells are 4 × 8 and start at '0', so the 40 pixel width holds ten of them in a row.
    files.resource("fonts/digits.png", blocksPng(40, 16, {}));
    VLMenuItemAtlasFont* item = VLMenuItemAtlasFont::create("12", "fonts/digits.png", 4, 8, '0');
    ASSERT_NE(item, nullptr);
    auto* atlas = dynamic_cast<VLLabelAtlas*>(item->getLabel());
    ASSERT_NE(atlas, nullptr);
    EXPECT_STREQ(atlas->getString(), "12");
    // Two characters of 4 pixels make a width of 8, and three make 12 below.
    EXPECT_TRUE(item->getContentSize().equals(VLSize(8, 8)));
    item->setString("123");
    EXPECT_TRUE(item->getContentSize().equals(VLSize(12, 8)));
    EXPECT_EQ(VLMenuItemAtlasFont::create("1", "fonts/missing.png", 4, 8, '0'), nullptr);
}

}  // namespace vela
