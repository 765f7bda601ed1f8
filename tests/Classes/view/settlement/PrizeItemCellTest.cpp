/*
 * Puts prize cells on a test stage and checks their tip text, their answer to a held touch, their
 * count label and the glint on money cells. cellOnStage sets up one cell at a time in the middle
 * of the stage, so a press there meets the latest one. armaturesOn then counts the glints in a
 * cell's whole tree.
 */
#include "view/settlement/PrizeItemCell.h"

#include "GoodsFixtures.h"
#include "ViewStage.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "model/data/GoodsData.h"
#include "tips/TipsManager.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

class PrizeItemCellTest : public ::testing::Test {
protected:
    // goods is null for plain amounts such as gold. The earlier group leaves the scene before the
    // new one enters, so an old cell cannot take the touch.
    PrizeItemCell* cellOnStage(pb::GoodsTemplateDef* goods, int count, PrizeShowType kind, bool touchable)
    {
        PrizeItemCell* cell = PrizeItemCell::create();
        cell->setCellInfo(goods, count, kind, true, touchable);
        cell->setPosition(VLPoint(640, 360));
        if (group) {
            group->removeFromParent();
        }
        group = ui::TouchGroup::create();
        group->addWidget(cell);
        stage.scene()->addChild(group);
        stage.step();
        return cell;
    }
    static int armaturesOn(VLNode* node)
    {
        int count = dynamic_cast<extension::VLArmature*>(node) ? 1 : 0;
        auto* widget = dynamic_cast<ui::Widget*>(node);
        // A widget keeps plain nodes in a list apart from its children, so both are walked; a
        // glint in either one counts.
        for (VLArray* list : {node->getChildren(), widget ? widget->getNodes() : nullptr}) {
            for (unsigned int i = 0; list && i < list->count(); ++i) {
                count += armaturesOn(dynamic_cast<VLNode*>(list->objectAtIndex(i)));
            }
        }
        return count;
    }

    ViewStage stage;
    ui::TouchGroup* group = nullptr;  // the scene's: the last cell's
};

TEST_F(PrizeItemCellTest, AnAmountTellsItsTipWhileHeldAndAGoodsCellOfNoneShowsNoDigits)
{
    PrizeItemCell* gold = cellOnStage(nullptr, 1500, PRIZE_SHOW_GOLD, true);
    EXPECT_EQ(gold->getTipText(), LanguageManager::translate("GOLD") + " x 1500");
    // The cell's own position, so the press lands on it.
    stage.press(VLPoint(640, 360));
    stage.step();
    EXPECT_NE(TipsManager::shownTips(), nullptr);
    stage.release(VLPoint(640, 360));
    stage.step();
    EXPECT_EQ(TipsManager::shownTips(), nullptr);

    cellOnStage(nullptr, 5, PRIZE_SHOW_VOUCHER, false);
    stage.press(VLPoint(640, 360));
    stage.step();
    EXPECT_EQ(TipsManager::shownTips(), nullptr) << "an untouchable cell shows no tip";
    // Ends the touch, so the next cell does not start with a finger down.
    stage.release(VLPoint(640, 360));

    addSecondType(1, pb::FirstType::OTHER);
    addGoodsTemplate(7, 1);
    PrizeItemCell* goods = cellOnStage(GoodsData::getInstance()->getGoodsTemplate(7), 0, PRIZE_SHOW_GOODS, true);
    EXPECT_EQ(goods->getTemplateInfo(), GoodsData::getInstance()->getGoodsTemplate(7));
    EXPECT_TRUE(goods->getTipText().empty());
    // Both forms pass: no label at all, or one with an empty string.
    ui::LabelAtlas* digits = goods->countLabel();
    EXPECT_TRUE(digits == nullptr || std::string(digits->getStringValue()).empty());
}

TEST_F(PrizeItemCellTest, AMoneyCellCarriesOneGlintAndAnUnknownKindNoTip)
{
    EXPECT_EQ(armaturesOn(cellOnStage(nullptr, 30, PRIZE_SHOW_MONEY, true)), 1);
    EXPECT_EQ(armaturesOn(cellOnStage(nullptr, 30, PRIZE_SHOW_GOLD, true)), 0);
    // The cast makes a kind the cell does not know, which has to leave the tip empty.
    EXPECT_TRUE(cellOnStage(nullptr, 30, static_cast<PrizeShowType>(9), true)->getTipText().empty());
}

}  // namespace
}  // namespace vela::test
