#include "battle/layer/ui/BattleUILayer.h"

#include "../../player/SkillFixture.h"
#include "../HudStage.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "battle/BattleControl.h"
#include "battle/layer/BattleLayer.h"
#include "battle/player/BattleGeneral.h"
#include "battle/player/LoopbackBattleOrders.h"
#include "battle/script/BattleLuaManager.h"
#include "battle/view/BattleControlAnim.h"
#include "cocoa/VLArray.h"
#include "misc_nodes/VLProgressTimer.h"
#include "model/data/SkillData.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLSprite.h"
#include "tips/TipsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vela::ui::Widget;

// The local side "hero" with a skill it can cast at once, and the HUD
// showing it; its two generals "hero-g1" (a skill on enemies, kAttack) and
// "hero-g2" (kSkill, on its own side).
class BattleUILayerSkillsTest : public HudStage {
protected:
    static constexpr int kSkill = 8;
    static constexpr int kAttack = 9;

    void SetUp() override
    {
        BattleTemplates::install(nullptr);
        BattleTemplates::install(&tables);
        tables.skill(kSkill, "1", "increase_soldier 1").set_cooldown(10000);
        tables.skill(kAttack, "0, ,1 8", "increase_soldier 1");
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
        for (int skill : {kAttack, kSkill}) {
            pb::BattlePlayerGeneralDef* general = info.add_wargenerals();
            general->set_generalid("hero-g" + std::to_string(info.wargenerals_size()));
            general->set_skillid(skill);
        }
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

    // The HUD with the hero's head and its generals' heads, as the battle fills it.
    void openHeads(unsigned int mode = pb::STORY)
    {
        openHud(mode);
        hud->setPlayerInfo(1, 7, 0);
        for (CBattleGeneral* general : hero->getWarGenerals()) {
            hud->setGeneralInfo(general);
        }
    }

    Widget* widget(const char* name) const { return vela::test::ViewStage::widget(hud, name); }

    BattleControlAnim* effectOf(const char* head) const
    {
        return dynamic_cast<BattleControlAnim*>(widget(head)->getNodeByTag(1001));
    }

    static std::string movementOf(BattleControlAnim* effect) { return effect->getAnimation()->getCurrentMovementID(); }

    bool isGrey(const char* head) const
    {
        return widget(head)->getVirtualRenderer()->getShaderProgram() ==
               vela::VLShaderCache::sharedShaderCache()->programForKey(vela::kVLShader_PositionTextureGray);
    }

    // Past one refresh of the panel (every 0.15 s of logic time).
    void refresh() { steps(4); }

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

// A cancelled touch lets the head go: no tips open later, nothing is cast.
TEST_F(BattleUILayerSkillsTest, ACancelledTouchHoldsNoHead)
{
    openHud(pb::STORY);
    stage.press(vela::test::ViewStage::centreOf(widget("player_bg")));
    stage.cancel();
    steps(12);
    EXPECT_EQ(TipsManager::shownTips(), nullptr);
    EXPECT_EQ(casts(), 0u);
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

// A paused battle takes no tap on a head until the script lets skills skip
// the pause; then the tap resumes the battle and casts.
TEST_F(BattleUILayerSkillsTest, APausedBattleCastsOnlyWhenTheScriptLetsSkillsSkipThePause)
{
    openHud(pb::STORY);
    registry()->init(CBattleLayer::create());  // a battle to pause
    registry()->pauseBattle();
    ASSERT_TRUE(registry()->isPause());
    holdHead(0);
    EXPECT_EQ(casts(), 0u);
    EXPECT_TRUE(registry()->isPause());

    CBattleLuaManager::sharedManager()->setSkillSkipPause(true);
    holdHead(0);
    EXPECT_EQ(casts(), 1u);
    EXPECT_FALSE(registry()->isPause());
    registry()->init(nullptr);
}

// Each general's head shows once it is given, its skill's readiness in
// the effect its targets choose, and a tap on it casts that general's skill
// through the real touch path, once the script agrees. A head without a
// general stays hidden.
TEST_F(BattleUILayerSkillsTest, AGeneralsHeadShowsItsReadinessAndCastsOnATap)
{
    openHeads();
    EXPECT_TRUE(widget("general1_bg")->isVisible());
    EXPECT_TRUE(widget("general2_bg")->isVisible());
    EXPECT_FALSE(widget("general3_bg")->isVisible());
    hero->luaSetMoraleValue(50);
    refresh();
    struct Case {
        const char* head;
        const char* effect;
    };
    for (const Case& c :
         {Case{"player_bg", "zhiliao"}, Case{"general1_bg", "gongji"}, Case{"general2_bg", "zhiliao"}}) {
        SCOPED_TRACE(c.head);
        BattleControlAnim* effect = effectOf(c.head);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getName(), c.effect);
        EXPECT_TRUE(effect->isVisible());
        EXPECT_EQ(movementOf(effect), "skill_will_ready");
        EXPECT_FALSE(isGrey(c.head));
    }

    stage.tap(widget("general1_bg"));
    ASSERT_EQ(casts(), 1u);
    EXPECT_EQ(orders.cityOpts[0].charid(), "hero");
    EXPECT_EQ(orders.cityOpts[0].generalid(), "hero-g1");
    EXPECT_TRUE(orders.cityOpts[0].isskill());
    EXPECT_EQ(hooks.calls.back(), "Check hero hero-g1 " + std::to_string(kAttack));
}

// The readiness effects stand still while a cast holds the battle's
// animations, and go on from where they stood afterwards.
TEST_F(BattleUILayerSkillsTest, TheReadinessEffectsHoldWithTheBattlesAnimations)
{
    openHeads();
    hero->luaSetMoraleValue(50);
    refresh();
    BattleControlAnim* effect = effectOf("player_bg");
    ASSERT_NE(effect, nullptr);
    BattleControl::getInstance()->triggerSkillPause();
    stage.step(10);
    EXPECT_EQ(movementOf(effect), "skill_will_ready");
    EXPECT_EQ(effect->getAnimation()->getCurrentFrameIndex(), 0);
    BattleControl::getInstance()->triggerSkillContinue();
    stage.step(10);
    EXPECT_EQ(movementOf(effect), "skill_ready");

    hero->luaSetMoraleValue(5);
    refresh();
    EXPECT_EQ(movementOf(effect), "skill_cast");
    stage.step(10);
    EXPECT_FALSE(effect->isVisible()) << "the cast's end takes the effect off";
}

// Below the cast's morale every head the scripts left enabled greys and its
// effect turns to the cast; above it they come back. A head the scripts
// disabled keeps its grey and its hidden effect through both.
TEST_F(BattleUILayerSkillsTest, LowMoraleGreysTheEnabledHeadsUntilItRises)
{
    openHeads();
    hero->luaSetMoraleValue(50);
    refresh();
    hud->grayAndDisableSkillPanel(true, 2);
    EXPECT_TRUE(hud->isDisableSkillGrid(2));
    EXPECT_FALSE(widget("general2_bg")->isTouchEnabled());
    EXPECT_FALSE(effectOf("general2_bg")->isVisible());

    hero->luaSetMoraleValue(5);
    refresh();
    for (const char* head : {"player_bg", "general1_bg"}) {
        SCOPED_TRACE(head);
        EXPECT_TRUE(isGrey(head));
        EXPECT_EQ(movementOf(effectOf(head)), "skill_cast");
    }
    hero->luaSetMoraleValue(50);
    refresh();
    for (const char* head : {"player_bg", "general1_bg"}) {
        SCOPED_TRACE(head);
        EXPECT_FALSE(isGrey(head));
        EXPECT_TRUE(effectOf(head)->isVisible());
        EXPECT_EQ(movementOf(effectOf(head)), "skill_will_ready");
    }
    EXPECT_TRUE(isGrey("general2_bg"));
    EXPECT_FALSE(effectOf("general2_bg")->isVisible());

    hud->grayAndDisableSkillPanel(true, 3);
    EXPECT_FALSE(hud->isDisableSkillGrid(3)) << "no general on the third head";
    EXPECT_FALSE(isGrey("general3_bg"));

    hud->grayAndDisableSkillPanel(false, 2);
    EXPECT_FALSE(isGrey("general2_bg"));
    EXPECT_TRUE(effectOf("general2_bg")->isVisible());
    EXPECT_TRUE(widget("general2_bg")->isTouchEnabled());
}

// The head's mask is hidden while the skill is ready; after a cast it
// sweeps what is left of the cool-down.
TEST_F(BattleUILayerSkillsTest, TheCooldownMaskShowsWhatIsLeftOfTheCooldown)
{
    LoopbackBattleOrders loopback;
    BattleOrders::install(nullptr);
    BattleOrders::install(&loopback);
    openHeads();
    hero->luaSetMoraleValue(50);
    refresh();
    auto* mask = dynamic_cast<vela::VLProgressTimer*>(widget("general2_bg")->getNodeByTag(1));
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->isVisible());
    stage.tap(widget("general2_bg"));
    for (int step = 0; step < 48 && !mask->isVisible(); ++step) {
        steps(1);  // the cast comes back, waits its delay and fires
    }
    BattleOrders::install(nullptr);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_GT(mask->getPercentage(), 90);
    EXPECT_LT(mask->getPercentage(), 100);
}

// The scripts hide the whole panel and bring it back; outside the first
// sections the auto-enter switch comes back with it.
TEST_F(BattleUILayerSkillsTest, TheScriptsHideAndShowThePanel)
{
    root->setLevel(2, 1);
    openHeads();
    hud->hideAllSkill();
    for (const char* name : {"player_bg", "general1_bg", "general2_bg", "general4_bg", "skill_bg"}) {
        EXPECT_FALSE(widget(name)->isVisible()) << name;
    }
    EXPECT_FALSE(widget("general1_bg")->isTouchEnabled());
    EXPECT_FALSE(widget("auto_enter_city_btn")->isEnabled());
    hud->showAllSkill();
    for (const char* name : {"player_bg", "general1_bg", "skill_bg", "soldier_status_txt"}) {
        EXPECT_TRUE(widget(name)->isVisible()) << name;
    }
    EXPECT_TRUE(widget("general1_bg")->isTouchEnabled());
    EXPECT_TRUE(widget("auto_enter_city_btn")->isEnabled());
}

// The newcomer story: five heads, moved left, and none of the controls.
TEST_F(BattleUILayerSkillsTest, TheNewcomersLayoutShowsFiveHeadsAndNoControls)
{
    map->getSwitches().newHandlerStory = true;
    openHud(pb::STORY);
    const float before = widget("general5_bg")->getPositionX();
    hud->setNewHanderUI();
    for (const char* name : {"Button_103", "button_ai", "auto_enter_city_btn", "player_bg", "effect_title"}) {
        EXPECT_FALSE(widget(name)->isVisible()) << name;
    }
    EXPECT_FALSE(widget("player_bg")->isTouchEnabled());
    for (const char* name : {"general1_bg", "general5_bg"}) {
        EXPECT_TRUE(widget(name)->isVisible()) << name;
    }
    EXPECT_FLOAT_EQ(widget("general5_bg")->getPositionX(), before - 98);
}

// A dead soldier's soul flies to the morale bar and glows there until its
// loop ends; with the panel hidden nothing flies.
TEST_F(BattleUILayerSkillsTest, ASoldiersSoulFliesToTheMoraleBar)
{
    openHeads();
    const unsigned int before = hud->getChildrenCount();
    hud->soldierDeath(600, 400);
    ASSERT_EQ(hud->getChildrenCount(), before + 1);
    auto* soul = dynamic_cast<vela::VLSprite*>(hud->getChildren()->lastObject());
    ASSERT_NE(soul, nullptr);
    EXPECT_TRUE(soul->getPosition().equals(vela::VLPoint(600, 400)));
    BattleControlAnim* glow = nullptr;
    ASSERT_TRUE(stage.stepUntil([&] {
        glow = dynamic_cast<BattleControlAnim*>(hud->getChildren()->lastObject());
        return glow != nullptr;
    }));
    EXPECT_EQ(hud->getChildrenCount(), before + 1) << "the soul makes way for the glow";
    EXPECT_EQ(glow->getName(), "xihunxiaoguo2");
    EXPECT_EQ(glow->getZOrder(), 1000);
    EXPECT_TRUE(glow->getPosition().equals(vela::VLPoint(58, 50)));
    EXPECT_TRUE(stage.stepUntil([&] { return hud->getChildrenCount() == before; }));

    hud->hideAllSkill();
    hud->soldierDeath(600, 400);
    EXPECT_EQ(hud->getChildrenCount(), before);
}

}  // namespace
