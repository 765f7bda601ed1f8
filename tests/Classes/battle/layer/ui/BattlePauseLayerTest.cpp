#include "battle/layer/ui/BattlePauseLayer.h"

#include "../HudStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "battle/BattleControl.h"
#include "cocoa/VLArray.h"
#include "menu_nodes/VLMenu.h"
#include "model/data/PVEData.h"
#include "pb/pve.pb.h"
#include "tips/AlertBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class BattlePauseLayerTest : public HudStage {
protected:
    CBattlePauseLayer* openVeil()
    {
        CBattlePauseLayer* veil = CBattlePauseLayer::create(-128, *root);
        root->addChild(veil, 2147483647);
        stage.step();
        return veil;
    }

    // The x of each button of the veil's menu.
    static std::vector<float> buttonsX(CBattlePauseLayer* veil)
    {
        std::vector<float> xs;
        for (unsigned int i = 0; i < veil->getChildrenCount(); ++i) {
            auto* menu = dynamic_cast<vela::VLMenu*>(veil->getChildren()->objectAtIndex(i));
            for (unsigned int j = 0; menu && j < menu->getChildrenCount(); ++j) {
                xs.push_back(static_cast<vela::VLNode*>(menu->getChildren()->objectAtIndex(j))->getPositionX());
            }
        }
        return xs;
    }

    AlertBox* shownBox() const
    {
        for (unsigned int i = 0; i < stage.scene()->getChildrenCount(); ++i) {
            if (auto* box = dynamic_cast<AlertBox*>(stage.scene()->getChildren()->objectAtIndex(i))) {
                return box;
            }
        }
        return nullptr;
    }
};

// Fleeing is kept from the first chapter's early sections until they were
// fought once, and from the newcomer's battle: then continue sits alone in
// the centre, else the two buttons sit 205 either side of it.
TEST_F(BattlePauseLayerTest, TheFleeButtonShowsOnlyWhereThePlayerMayGiveUp)
{
    struct Case {
        const char* name;
        int chapter;
        int section;
        bool fought;
        bool newbie;
        std::vector<float> xs;
    };
    for (const Case& c :
         {Case{"first fight", 1, 5, false, false, {640}}, Case{"fought before", 1, 5, true, false, {435, 845}},
          Case{"later section", 1, 8, false, false, {435, 845}}, Case{"newcomer", 2, 1, false, true, {640}}}) {
        SCOPED_TRACE(c.name);
        PVEData::getInstance()->clearPlayerState();
        if (c.fought) {
            pb::PveBattleRecord record;
            record.set_chapter(c.chapter);
            record.set_section(c.section);
            PVEData::getInstance()->setPVEBattleRecord(record);
        }
        registry()->m_bNewbieBattle = c.newbie;
        root->setLevel(c.chapter, c.section);
        CBattlePauseLayer* veil = openVeil();
        EXPECT_EQ(buttonsX(veil), c.xs);
        veil->removeFromParent();
    }
    registry()->m_bNewbieBattle = false;
}

// Continue ends one skill hold and takes the veil off; the veil swallows
// the touches meant for the battle below it.
TEST_F(BattlePauseLayerTest, ContinueTakesTheVeilOffAndEndsTheHold)
{
    root->setLevel(2, 1);
    const vela::test::TouchEventLog& below = stage.recordTouchesBelow(0);
    BattleControl::getInstance()->triggerSkillPause();
    openVeil();
    stage.expectGolden("goldens/battle/layer/pause_layer.png");
    stage.tap(vela::VLPoint(640, 100));
    EXPECT_TRUE(below.events.empty());
    stage.tap(vela::VLPoint(435, 360));
    EXPECT_EQ(root->getChildrenCount(), 0u) << "or continue did not answer";
    EXPECT_FALSE(BattleControl::getInstance()->isPaused());
}

// Flee asks first: confirming gives the battle up once, cancelling leaves the veil up.
TEST_F(BattlePauseLayerTest, FleeAsksFirstAndOnlyAConfirmationGivesUp)
{
    root->setLevel(2, 1);
    CBattlePauseLayer* veil = openVeil();
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        stage.tap(vela::VLPoint(845, 360));
        stage.stepSeconds(0.4f);
        AlertBox* box = shownBox();
        ASSERT_NE(box, nullptr);
        stage.tap(confirm ? box->confirmButton() : box->cancelButton());
        stage.stepSeconds(0.4f);
        EXPECT_EQ(controller.flees, confirm ? 1 : 0);
        EXPECT_EQ(veil->getParent(), root);
    }
}

}  // namespace
