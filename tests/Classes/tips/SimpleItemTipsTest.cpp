/*
 * Checks the tips shown for a goods template, for a title with a text and for a plain text. The
 * first tests build the tips directly and read their children as a list of rows, whose heights
 * must add up to the tips' size. The later ones go through TipsManager, which keeps one shown tips
 * at a time and hides it at the next touch.
 */
#include "tips/SimpleItemTips.h"

#include "GoodsFixtures.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "cocoa/VLArray.h"
#include "manager/LanguageManager.h"
#include "model/data/GoodsData.h"
#include "pb/goods.pb.h"
#include "tips/TipsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

// The numbers are only keys; SetUp ties each to a first type, and that first type decides whether
// bonuses are listed.
constexpr int kFashionType = 1003;
constexpr int kSimpleMaterialType = 2001;

// What each row of the tips is: "space", "line" or the block's text.
std::vector<std::string> rowsOf(BaseTips* tips)
{
    std::vector<std::string> rows;
    // Rows come in child order, which is the order from top to bottom. A child that is neither a
    // block nor a line counts as a space.
    for (VLObject* child : *tips->getChildren()) {
        if (auto* block = dynamic_cast<BaseTipsBlock*>(child)) {
            rows.push_back(block->getStringValue());
        } else if (dynamic_cast<BaseTipsSeperateLine*>(child)) {
            rows.push_back("line");
        } else {
            rows.push_back("space");
        }
    }
    return rows;
}

class SimpleItemTipsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        addSecondType(kFashionType, pb::FirstType::FASHION);
        addSecondType(kSimpleMaterialType, pb::FirstType::OTHER);
    }
    void TearDown() override { GoodsData::destroyInstance(); }

    // Returns a separate template that is not registered in GoodsData, so a test can change its
    // fields without touching shared data. Only its second type is looked up there.
    static pb::GoodsTemplateDef goods(int secondType)
    {
        pb::GoodsTemplateDef goods;
        goods.set_templateid(1);
        goods.set_name("Jade Hat");
        goods.set_desc("A hat of jade.");
        goods.set_secondtypeid(secondType);
        goods.set_quality(pb::QUALITY_BLUE);
        return goods;
    }

    // Measured from a fresh line, so the expected heights below do not depend on a fixed number
    // for it.
    float lineHeight() const { return BaseTipsSeperateLine::create()->getSize().height; }

    ViewStage stage;
};

TEST_F(SimpleItemTipsTest, AFashionPieceListsItsNonZeroBonusesInTableOrderBetweenTwoLines)
{
    pb::GoodsTemplateDef hat = goods(kFashionType);
    // Hit rate is set before attack on purpose to no effect: attack still comes first in the rows,
    // so the order is that of the table and not of the calls.
    hat.set_hitrate(5);
    hat.set_attack(120);
    SimpleItemTips* tips = SimpleItemTips::create(&hat);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(rowsOf(tips), (std::vector<std::string>{
                                "space", "Jade Hat", "line", LanguageManager::translate("ATTRIBUTE_ATTACK") + "  +120",
                                LanguageManager::translate("ATTRIBUTE_HIT") + "  +5", "line", "A hat of jade."}));
    // With a height of 0 the sum below would hold for any number of lines.
    ASSERT_GT(lineHeight(), 0);
    // The space and the name take 32 each, the two bonuses 2 * 32 and the description 128, which
    // makes 256 plus two lines.
    EXPECT_TRUE(tips->getSize().equals(VLSize(BaseTips::kTipsWidth, 32 + 32 + 2 * 32 + 2 * lineHeight() + 128)));
    // Index 1, because the space is child 0.
    auto* name = static_cast<BaseTipsBlock*>(tips->getChildren()->objectAtIndex(1));
    EXPECT_TRUE(name->getColor().r == GoodsData::getQualityColor(pb::QUALITY_BLUE).r &&
                name->getColor().b == GoodsData::getQualityColor(pb::QUALITY_BLUE).b);

    TipsManager::showTips(tips, VLPoint(400, 150), true);
    stage.step();
    stage.expectGolden("goldens/tips/simple_item_tips.png");
}

TEST_F(SimpleItemTipsTest, BonusesShowOnlyForFashionAndAnEmptyDescriptionKeepsItsRoom)
{
    // No bonus is set on this one, so the second line goes away with the bonus rows and 32 + 32 +
    // 128 = 192 plus one line is left.
    pb::GoodsTemplateDef plainFashion = goods(kFashionType);
    pb::GoodsTemplateDef material = goods(kSimpleMaterialType);
    material.set_attack(50);  // not a fashion piece: no bonus rows
    material.set_desc("");
    for (const pb::GoodsTemplateDef* template_ : {&plainFashion, &material}) {
        SimpleItemTips* tips = SimpleItemTips::create(template_);
        ASSERT_NE(tips, nullptr);
        // An empty description still gives a block, so the last row is "" and the height stays the
        // same for both templates.
        EXPECT_EQ(rowsOf(tips), (std::vector<std::string>{"space", "Jade Hat", "line", template_->desc()}));
        EXPECT_EQ(tips->getSize().height, 32 + 32 + lineHeight() + 128);
    }
}

TEST_F(SimpleItemTipsTest, TheTitleFormShowsItsTextsAsGivenAndANullTemplateShowsNothing)
{
    SimpleItemTips* tips = SimpleItemTips::create("Guan Ping", "A general of the east.");
    EXPECT_EQ(rowsOf(tips), (std::vector<std::string>{"space", "Guan Ping", "line", "A general of the east."}));
    TipsManager::showTips(nullptr, VLPoint(10, 10));
    EXPECT_EQ(TipsManager::shownTips(), nullptr);
    // The cast gives the null pointer the template's type and so selects that form of create.
    EXPECT_EQ(SimpleItemTips::create(static_cast<const pb::GoodsTemplateDef*>(nullptr)), nullptr);
}

TEST_F(SimpleItemTipsTest, TheNextTouchAnywhereHidesTheTipsAndReachesNothingBelow)
{
    const TouchEventLog& below = stage.recordTouchesBelow(0);
    pb::GoodsTemplateDef hat = goods(kFashionType);
    TipsManager::showTips(&hat, VLPoint(400, 150));
    ui::Widget* first = TipsManager::shownTips();
    ASSERT_NE(first, nullptr);
    TipsManager::showTips("Guan Ping", "A general.", VLPoint(100, 100));
    EXPECT_EQ(first->getParent(), nullptr) << "a new tips replaces the shown one";
    ui::Widget* second = TipsManager::shownTips();
    // Held across the step and the tap, so that its parent can be read after it has been hidden.
    second->retain();
    stage.step();
    // The tap lands on the tips itself, which hides it just like a touch beside it.
    stage.tap(stage.centreOf(second));
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(TipsManager::shownTips(), nullptr);
    EXPECT_TRUE(below.events.empty()) << "the mask swallows the touch";
    stage.tap(VLPoint(640, 360));
    EXPECT_FALSE(below.events.empty()) << "the mask left with the tips";
    TipsManager::hideTips();  // nothing shown: nothing happens
    second->release();
}

TEST_F(SimpleItemTipsTest, TheTextTipIsOneLineAsWideAsItsTextOrWrappedAtFiveHundred)
{
    // An empty text has no line of text: the height is the 32 of margin alone, and the width is
    // the full wrapping width plus 32.
    TipsManager::showTips("", VLPoint(100, 100));
    EXPECT_TRUE(TipsManager::shownTips()->getSize().equals(VLSize(TipsManager::kTextTipsWidth + 32, 32)));
    TipsManager::showTips("short", VLPoint(100, 100));
    const VLSize shortOne = TipsManager::shownTips()->getSize();
    EXPECT_LT(shortOne.width, TipsManager::kTextTipsWidth + 32);
    // One line of 42 and the margin of 32 make 74.
    EXPECT_EQ(shortOne.height, 42 + 32);
    // The text has no spaces, so it can only wrap inside the word. Two lines or more give at least
    // 2 * 42 + 32 = 116.
    TipsManager::showTips(std::string(120, 'W'), VLPoint(100, 100));
    const VLSize longOne = TipsManager::shownTips()->getSize();
    EXPECT_EQ(longOne.width, TipsManager::kTextTipsWidth + 32);
    EXPECT_GE(longOne.height, 2 * 42 + 32);
    // The point asked for has y 100, and 100 + 32 = 132.
    EXPECT_EQ(TipsManager::shownTips()->getPosition().y, 132) << "32 above the point asked";
}

}  // namespace
}  // namespace vela::test
