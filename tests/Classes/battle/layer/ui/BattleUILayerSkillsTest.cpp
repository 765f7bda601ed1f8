#include "battle/layer/ui/BattleUILayer.h"

#include "../../player/SkillFixture.h"
#include "../HudStage.h"

#include "model/data/SkillData.h"
#include "tips/TipsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The local side "hero" with a skill it can cast at once, and the HUD showing it.
class BattleUILayerSkillsTest : public HudStage {
protected:
    static constexpr int kSkill = 8;

    void SetUp() override
    {
        BattleTemplates::install(nullptr);
        BattleTemplates::install(&tables);
        tables.skill(kSkill, "1", "increase_soldier 1");
        SkillData::getInstance()->skills[kSkill] = tables.skills[kSkill];
        HudStage::SetUp();
        def.Conf_InitMoraleValue = 10;
        def.Conf_MoraleMaxValue = 100;
        def.Conf_TriggerSkillConsumeMoraleValue = 10;
        pb::BattlePlayerDef info;
        info.set_charid("hero");
        info.set_team(1);
        info.set_level(7);
        info.set_skillid(kSkill);
        hero = registry()->addBattlePlayer(info);
        clock()->registerProcessor(hero);
        registry()->setSelfCharId("hero");
    }

    void TearDown() override
    {
        HudStage::TearDown();
        BattleTemplates::install(nullptr);
    }

    void openHud(unsigned int mode)
    {
        root->mode = mode;
        hud = CBattleUILayer::create(mode);
        hud->setBattleLayer(root);
        root->addChild(hud, 2);
        stage.step();
    }

    // The player's head held for `seconds` of logic time, then let go.
    void holdHead(double seconds)
    {
        const vela::VLPoint head = vela::test::ViewStage::centreOf(vela::test::ViewStage::widget(hud, "player_bg"));
        stage.press(head);
        steps(static_cast<int>(seconds * 24 + 0.5));
        tipsOpened = TipsManager::shownTips() != nullptr;
        stage.release(head);
    }

    size_t casts() const { return orders.cityOpts.size(); }

    FixtureTemplates tables;
    CBattlePlayer* hero = nullptr;
    CBattleUILayer* hud = nullptr;
    bool tipsOpened = false;
};

// A tap casts once the script agrees; a hold past 0.2 s of logic time
// opens the skill's tips and still casts when let go before 1 s; a longer
// hold only reads; the tips go with the finger.
TEST_F(BattleUILayerSkillsTest, ATapCastsAndAHoldReadsTheSkill)
{
    openHud(pb::STORY);
    struct Case {
        double hold;
        bool tips;
        size_t casts;
    };
    size_t sent = 0;
    for (const Case& c : {Case{0, false, 1}, Case{0.5, true, 1}, Case{1.2, true, 0}}) {
        SCOPED_TRACE(c.hold);
        hero->luaSetMoraleValue(10);
        holdHead(c.hold);
        sent += c.casts;
        EXPECT_EQ(casts(), sent);
        EXPECT_EQ(tipsOpened, c.tips);
        EXPECT_EQ(TipsManager::shownTips(), nullptr);
    }
    ASSERT_FALSE(orders.cityOpts.empty());
    EXPECT_EQ(orders.cityOpts[0].charid(), "hero");
    EXPECT_TRUE(orders.cityOpts[0].isskill());
    EXPECT_EQ(hooks.calls[0], "Check hero  8");
}

// No cast when the script holds it back, nor ever in rank sports.
TEST_F(BattleUILayerSkillsTest, TheScriptOrRankSportsHoldTheCastBack)
{
    openHud(pb::STORY);
    hooks.allowCasts = false;
    holdHead(0);
    EXPECT_EQ(casts(), 0u);
    EXPECT_EQ(hooks.calls.size(), 1u);

    hooks.allowCasts = true;
    hud->removeFromParent();
    openHud(pb::RANK_SPORTS);
    holdHead(0);
    EXPECT_EQ(casts(), 0u);
}

}  // namespace
