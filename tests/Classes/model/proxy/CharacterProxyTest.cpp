/*
 * Exercises CharacterProxy in three ways: by direct calls on its state, by server replies
 * delivered under their message ids, and by a WebSocket exchange with a local game server. The
 * proxy and the data objects are singletons that outlive a test, so each setup clears what earlier
 * tests left behind. In the reply tests a protobuf message passes through the proxy into the
 * leader's record and the power lists, then comes out as notifications, alerts and view calls.
 * These land in one shared log that is mostly compared whole, so an added, lost or reordered post
 * fails the test.
 */
#include "model/proxy/CharacterProxy.h"

#include "../SeamFakes.h"
#include "../data/PlayerFixture.h"
#include "FramePump.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "cocoa/VLAutoreleasePool.h"
#include "model/data/AbilityData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "model/data/TimeData.h"
#include "model/proxy/AlertProxy.h"
#include "pb/messageId.pb.h"
#include "pb/skill.pb.h"
#include "support/VLNotificationCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kCharacterNow = 1700000000;

using vela::test::formation;
using vela::test::hire;

// Fixture for calls that need no server reply. It pins the clock, the star table and the soldier
// kinds, so the expected numbers follow from values in this file.
class CharacterProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        TimeData::getInstance()->clearPlayerState();
        // The lambda captures nothing and can still read kCharacterNow because that is a namespace
        // constant. TearDown takes the clock away again so that later tests don't run at this
        // fixed time.
        TimeData::setClock([] { return kCharacterNow; });
        testedProxy.clearPlayerState();
        PlayerInfoData::getInstance()->clearPlayerState();
        // The second number of a row is the star's effect in percent: star 4 gives 1.5 and star 5
        // gives 1.75. Stars 1 to 3 have no row on purpose, which lets a test reach the default for
        // a missing one.
        GeneralData2::getInstance()->starLevelConfigMap = {{0, {0, 0}}, {4, {4, 150}}, {5, {5, 175}}};
        ModelLookups::install(&soldierKinds);
    }
    void TearDown() override
    {
        TimeData::setClock(nullptr);
        GeneralData2::getInstance()->generalTemplateMap.clear();
        GeneralData2::getInstance()->starLevelConfigMap.clear();
    }

    std::vector<std::string> current() const { return testedProxy.getCurrentWarGeneralIds(); }

    CharacterProxy& testedProxy = *CharacterProxy::getInstance();
    // Bound when the fixture is built, before SetUp clears the player state. The tests therefore
    // rely on that clear emptying the CharDef in place, as a replaced object would leave this
    // reference dangling.
    pb::CharDef& charDef = *PlayerInfoData::getInstance()->mutableCharDef();
    vela::test::SoldierKinds soldierKinds;  // withdrawn when destroyed
};

// The age is the clock minus the hire time, and a hire lapses once it reaches 86400 seconds. An
// age of 86399 still counts, while a hire time of 0 gives an age of 1700000000 and is long past.
TEST_F(CharacterProxyTest, AHireCountsForADayLessOneSecond)
{
    struct Case {
        int64_t hireTime;
        bool expired;
    } cases[] = {
        {kCharacterNow - 86399, false},
        {kCharacterNow - 86400, true},
        {kCharacterNow - 90000, true},
        {kCharacterNow + 500, false},  // a hire time ahead of the clock
        {0, true},                     // never hired
    };
    for (const Case& c : cases) {
        // The streamed number is the age in seconds, which tells which row failed.
        EXPECT_EQ(CharacterProxy::isHireInnateExpire(c.hireTime), c.expired) << kCharacterNow - c.hireTime;
    }
}

// A record is keyed by owner and ability together, and an empty owner means the leader. Ability 7
// can thus be held by g1 and by the leader at once, with separate hire times.
TEST_F(CharacterProxyTest, HireRecordsAreFoundByOwnerAndAbility)
{
    const pb::HireInnateAbilityInfo general7 = hire("g1", 7, 10);
    testedProxy.setHireInnateAbility(&general7);
    // The leader's lookup leaves a general's record of the same ability alone.
    EXPECT_EQ(testedProxy.getCharacterHireInnateAbility(7), nullptr);

    const pb::HireInnateAbilityInfo leader7 = hire("", 7, 20);
    const pb::HireInnateAbilityInfo leader8 = hire("", 8, 30);
    testedProxy.setHireInnateAbility(&leader7);
    testedProxy.setHireInnateAbility(&leader8);
    ASSERT_NE(testedProxy.getCharacterHireInnateAbility(7), nullptr);
    EXPECT_EQ(testedProxy.getCharacterHireInnateAbility(7)->starhiretime(), 20);
    EXPECT_EQ(testedProxy.getGeneralHireInnateAbility("g1", 7)->starhiretime(), 10);
    EXPECT_EQ(testedProxy.getGeneralHireInnateAbility("g1", 8), nullptr);
    // The leader's list counts abilities 7 and 8 only; g1's record of ability 7 stays out of it.
    EXPECT_EQ(testedProxy.getCharacterHireInnateAbilitys().size(), 2u);
    EXPECT_EQ(testedProxy.getCharacterHireInnateAbilitys()[1]->innateabilityid(), 8);

    // A hire of an ability already held by the same owner overwrites it in place.
    pb::HireInnateAbilityInfo* stored = testedProxy.getGeneralHireInnateAbility("g1", 7);
    const pb::HireInnateAbilityInfo again = hire("g1", 7, 99);
    // The same pointer has to come back: callers may keep a record they looked up, and the
    // overwrite shows them the new time, here 99 in place of 10.
    EXPECT_EQ(testedProxy.setHireInnateAbility(&again), stored);
    EXPECT_EQ(stored->starhiretime(), 99);
    EXPECT_EQ(testedProxy.getGeneralHireInnateAbilitys("g1").size(), 1u);
    // A null record is refused with a null result instead of being stored.
    EXPECT_EQ(testedProxy.setHireInnateAbility(nullptr), nullptr);

    testedProxy.clearPlayerState();
    EXPECT_EQ(testedProxy.getCharacterHireInnateAbility(8), nullptr);
    EXPECT_TRUE(testedProxy.getGeneralHireInnateAbilitys("g1").empty());
}

// Setting the current formation copies its soldier kind and its generals into the editing state,
// which the getCurrent methods then read.
TEST_F(CharacterProxyTest, OpeningAFormationFillsTheEditingState)
{
    // The list gives the generals by slot, and an empty string marks an empty slot.
    testedProxy.storeBattleFormationConfig(formation(1, 10002, {"a", "", "c", ""}));
    testedProxy.setCurrentFormationId(1);
    EXPECT_EQ(current(), (std::vector<std::string>{"a", "c"}));  // no gap for the empty slot
    EXPECT_EQ(testedProxy.getCurrentWarSoldierTemplateId(), 10002);

    // A missing formation shows formation 1 but keeps its own id.
    testedProxy.setCurrentFormationId(2);
    // The id stays 2 although the contents come from formation 1, so an edit begun here still
    // belongs to formation 2.
    EXPECT_EQ(testedProxy.getCurrentFormationId(), 2);
    EXPECT_EQ(current(), (std::vector<std::string>{"a", "c"}));

    // Formation 0 has no fallback.
    testedProxy.setCurrentFormationId(0);
    EXPECT_TRUE(current().empty());
    EXPECT_EQ(testedProxy.getCurrentWarSoldierTemplateId(), 0);

    // A later record replaces the earlier one of its id.
    testedProxy.storeBattleFormationConfig(formation(1, 10003, {"d"}));
    EXPECT_EQ(testedProxy.getBattleFormationConfig(1)->warsoldiertemplateid(), 10003);
    testedProxy.clearPlayerState();
    // The clear has dropped formation 1 too, so the fallback finds nothing: the list is empty, yet
    // the requested id 3 is kept.
    testedProxy.setCurrentFormationId(3);
    EXPECT_TRUE(current().empty());
    EXPECT_EQ(testedProxy.getCurrentFormationId(), 3);
}

TEST_F(CharacterProxyTest, WarGeneralsAreAddedOnceAndRemovedInOrder)
{
    // Formation 0 has no fallback, so the editing list starts out empty whatever was open before.
    testedProxy.setCurrentFormationId(0);
    for (const char* id : {"a", "b", "a", "", "c", "d"}) {
        // The second "a" and the empty id are ignored, so six calls leave four generals in the
        // order of their first adding.
        testedProxy.addCurrentWarGeneral(id);
    }
    EXPECT_EQ(current(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(testedProxy.isCurrentWarGeneral("c"));
    EXPECT_FALSE(testedProxy.isCurrentWarGeneral("e"));
    testedProxy.removeCurrentWarGeneral("b");
    // Removing a general who isn't in the list changes nothing, and the others close up without
    // losing their order.
    testedProxy.removeCurrentWarGeneral("e");
    EXPECT_EQ(current(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(testedProxy.getCurrentWarGeneralCount(), 3);
}

TEST_F(CharacterProxyTest, OpenSoldierKindsLeaveOutTheCurrentOne)
{
    // Builds a soldier kind from its id, the leader level it needs and the VIP level it needs.
    const auto kind = [](int id, int level, int vip) {
        pb::SoldierTemplateDef def;
        def.set_templateid(id);
        def.set_needcharacterlevel(level);
        def.set_needviplevel(vip);
        return def;
    };
    soldierKinds.kinds = {kind(1, 1, 0), kind(2, 10, 0), kind(3, 11, 0), kind(4, 5, 2), kind(5, 5, 3)};
    charDef.set_level(10);
    charDef.set_viplevel(2);
    testedProxy.setCurrentWarSoldierTemplateId(2);
    // At level 10 and VIP 2 the kinds 1, 2 and 4 are open, since both limits are inclusive. Kind 3
    // needs level 11 and kind 5 needs VIP 3. Taking off the current kind 2 leaves two.
    EXPECT_EQ(testedProxy.getCanJoinBattleSoldierCount(), 2);  // 1 and 4
    testedProxy.setCurrentWarSoldierTemplateId(3);
    // The current kind 3 isn't open itself, so nothing is taken off the three open ones.
    EXPECT_EQ(testedProxy.getCanJoinBattleSoldierCount(), 3);  // 1, 2 and 4
    ModelLookups::install(nullptr);
    // With no lookup installed there are no kinds to count, and the result is 0 rather than a
    // crash.
    EXPECT_EQ(testedProxy.getCanJoinBattleSoldierCount(), 0);
}

// An attribute is the template's base plus the gain per level times level times star effect, cut
// down to a whole number. The leader is always read from template 1.
TEST_F(CharacterProxyTest, LeaderAttributesFollowLevelAndStar)
{
    // Without template 1 the lookup gives null, and the attributes must cope with that by
    // returning 0.
    EXPECT_EQ(testedProxy.getCharacterTemplate(), nullptr);
    EXPECT_EQ(testedProxy.getCharacterAttack(), 0);  // no template 1: logged

    pb::GeneralTemplateDef2 leader;
    leader.set_templateid(1);
    leader.set_attack(40);
    leader.set_strengthenattackinc(2.5f);
    leader.set_evade(7);
    leader.set_strengthenevadeinc(0.3f);
    GeneralData2::getInstance()->generalTemplateMap[1] = leader;

    charDef.set_level(1);
    charDef.set_starlevel(0);  // effect 0: the base alone
    EXPECT_EQ(testedProxy.getCharacterAttack(), 40);
    charDef.set_level(10);
    charDef.set_starlevel(4);
    EXPECT_EQ(testedProxy.getCharacterAttack(), 40 + 37);  // 40 + 25 x 1.5 = 77.5
    EXPECT_EQ(testedProxy.getCharacterEvade(), 7 + 4);     // 7 + 3 x 1.5 = 11.5
    // The template sets neither a base nor a gain for defence, so level and star have nothing to
    // raise.
    EXPECT_EQ(testedProxy.getCharacterDefence(), 0);

    // The next star's gain: trunc(25 x 1.75) - trunc(25 x 1.5) = 43 - 37; nothing past star 5.
    EXPECT_DOUBLE_EQ(testedProxy.getNextStarLevelIncValue(2.5), 6.0);
    // The argument is the gain for one level; the proxy multiplies it by the leader's level, still
    // 10 here, before it compares the two stars.
    charDef.set_starlevel(5);
    EXPECT_DOUBLE_EQ(testedProxy.getNextStarLevelIncValue(2.5), 0.0);
    EXPECT_FLOAT_EQ(CharacterProxy::getStarLevelEffect(3), 1.0f);  // no row: 100 %
}

// The leader's and the formations' replies, delivered as the connection
// delivers them, with translated alerts and the blocking view recorded.
class CharacterRepliesTest : public testing::Test {
protected:
    void SetUp() override
    {
        CharacterProxy::getInstance()->clearPlayerState();
        PlayerInfoData::getInstance()->clearPlayerState();
        AbilityData::getInstance()->clearPlayerState();
        AlertProxy::getInstance()->clearPlayerState();
        // Attack 40 with no gain per level keeps the leader's own share of the power at 40 on any
        // star. The totals below can thus be read as 40 plus the war skill's share.
        GeneralData2::getInstance()->generalTemplateMap[1].set_attack(40);
        // Every key's text is the key itself behind "T ", so an entry such as "alert T
        // UPGRADE_STAR_FAILED" shows that the alert went through the translation table.
        vela::test::loadKeysAsTexts(
            dataFiles,
            {"LACK_NEED_ITEM_FAILED", "UPGRADE_STAR_FAILED", "SET_WAR_SKILL_NOT_EXIST", "UPGRADE_SKILL_FAILED",
             "HIRE_INNATE_ABILITY_LACK_MONEY", "REFURBISH_INNATE_ABILITY_FAILED"},
            "T ");
        for (const char* name :
             {"UpgradeCharacterStarLevelSucceed", "SetCharacterWarSkillSucceed", "UPDATE_ROLE_SKILL_INFO",
              "ChangeSquadSuccess", "UpdateCommonAbilityPower", "UpdateSportsAbilityPower", "UpdateAbilityPower",
              "UpdateRemindFlagState", "UpdateIsGeneralUpgradeSkill", "UpdateIsGeneralUpgradeStar"}) {
            // Each watcher copies its name into the lambda and appends it to the log. Posts thus
            // share one sequence with alerts and blocking calls, which is how their relative order
            // can be checked.
            watchers.push_back(std::make_unique<vela::test::Watcher>(
                name, [this, name](vela::VLObject*) { eventLog.push_back(name); }));
        }
    }
    void TearDown() override
    {
        LanguageManager::clearForTesting();
        GeneralData2::getInstance()->generalTemplateMap.clear();
        SkillData::getInstance()->skills.clear();
        GoodsData::getInstance()->clearPlayerState();
        AlertProxy::getInstance()->clearPlayerState();
        // No frame loop runs in these tests to drain the autorelease pool, so it is emptied here,
        // once per test.
        vela::VLPoolManager::sharedPoolManager()->pop();
    }

    // A literal nullptr can only match this overload, as it can't bind to a message reference. It
    // stands for a reply that came without a body.
    static void deliver(int msgId, const std::string* body) { vela::test::deliverReply(msgId, body); }
    static void deliver(int msgId, const google::protobuf::MessageLite& reply)
    {
        vela::test::deliverReply(msgId, reply);
    }
    float characterTotal() const { return AbilityData::getInstance()->getCharacterFightingPowerDef()->total; }

    CharacterProxy& testedProxy = *CharacterProxy::getInstance();
    pb::CharDef& charDef = *PlayerInfoData::getInstance()->mutableCharDef();
    vela::test::DataFiles dataFiles{false};
    // Has to stay declared before the views and watchers that write into it. Members are destroyed
    // in reverse order, so the log outlives its writers.
    std::vector<std::string> eventLog;
    vela::test::RecordedViews views{eventLog};
    std::vector<std::unique_ptr<vela::test::Watcher>> watchers;
};

// The reply carries a result and no star, so the proxy raises the star itself, from 4 to 5, and
// has to hold the upper limit on its own.
TEST_F(CharacterRepliesTest, StarUpgradeStopsAtTheTopStar)
{
    pb::msg_upgradeCharacterStarLevelRes reply;
    reply.set_res(pb::msg_upgradeCharacterStarLevelRes::OK);
    charDef.set_starlevel(4);
    deliver(pb::UPGRADE_CHARACTER_STAR_LEVEL, reply);
    EXPECT_EQ(charDef.starlevel(), 5);
    EXPECT_EQ(eventLog, (std::vector<std::string>{"UpgradeCharacterStarLevelSucceed", "UpdateAbilityPower"}));
    EXPECT_FLOAT_EQ(characterTotal(), 40);

    eventLog.clear();
    deliver(pb::UPGRADE_CHARACTER_STAR_LEVEL, reply);  // at star 5: logged, nothing changes
    // Neither the accepted reply at star 5 nor this empty one leaves an entry, so the log below
    // holds just the alerts of the two refusals that follow.
    deliver(pb::UPGRADE_CHARACTER_STAR_LEVEL, nullptr);
    reply.set_res(pb::msg_upgradeCharacterStarLevelRes::LACK_ITEM);
    deliver(pb::UPGRADE_CHARACTER_STAR_LEVEL, reply);
    reply.set_res(pb::msg_upgradeCharacterStarLevelRes::FAILED);
    deliver(pb::UPGRADE_CHARACTER_STAR_LEVEL, reply);
    EXPECT_EQ(charDef.starlevel(), 5);
    EXPECT_EQ(eventLog, (std::vector<std::string>{"alert T LACK_NEED_ITEM_FAILED", "alert T UPGRADE_STAR_FAILED"}));
}

TEST_F(CharacterRepliesTest, TheWarSkillChangesOnlyWhenTheReplyNamesOne)
{
    pb::SkillDef skill;
    skill.set_skillid(31);
    skill.set_fightingcapacity(60);
    // The power total looks the war skill up here by id, so the skill has to be in the table
    // before the reply arrives.
    SkillData::getInstance()->skills[31] = skill;
    charDef.set_currentuseskillid(30);
    pb::msg_setCharacterWarSkillRes reply;
    reply.set_res(pb::msg_setCharacterWarSkillRes::OK);
    deliver(pb::SET_CHARACTER_WAR_SKILL, reply);  // no skill id: nothing changes
    EXPECT_EQ(charDef.currentuseskillid(), 30);
    EXPECT_TRUE(eventLog.empty());

    reply.set_skillid(31);
    deliver(pb::SET_CHARACTER_WAR_SKILL, reply);
    EXPECT_EQ(charDef.currentuseskillid(), 31);
    // Attack 40 plus the skill's fighting capacity of 60. The total is already refreshed when the
    // reply has been handled.
    EXPECT_FLOAT_EQ(characterTotal(), 40 + 60);
    EXPECT_EQ(eventLog,
              (std::vector<std::string>{"SetCharacterWarSkillSucceed", "UpdateAbilityPower", "UpdateRemindFlagState"}));

    eventLog.clear();
    reply.set_res(pb::msg_setCharacterWarSkillRes::NOT_EXIST);
    // A refusal that names a skill must not apply it: the war skill stays 31 and only the alert is
    // logged.
    reply.set_skillid(99);
    deliver(pb::SET_CHARACTER_WAR_SKILL, reply);
    EXPECT_EQ(charDef.currentuseskillid(), 31);
    EXPECT_EQ(eventLog, (std::vector<std::string>{"alert T SET_WAR_SKILL_NOT_EXIST"}));
    SkillData::getInstance()->skills.clear();
}

// The leader's replies recompute its reminders: skill 10 rises to 11 from
// level 2 at no cost, and the first star takes two cards, the second five.
TEST_F(CharacterRepliesTest, TheLeadersRepliesKeepItsRedPointsCurrent)
{
    constexpr int kCard = 500;
    SkillData& skills = *SkillData::getInstance();
    // Both skills share one type and differ in level, which makes 11 the next step after 10 and
    // the end of the line.
    for (auto [id, level] : {std::pair{10, 1}, {11, 2}}) {
        skills.skills[id].set_skillid(id);
        skills.skills[id].set_level(level);
        skills.skills[id].set_skilltype(1);
        skills.skills[id].set_secondtype(9);  // no open level
    }
    pb::GeneralTemplateDef2& leader = GeneralData2::getInstance()->generalTemplateMap[1];
    // The pairs hold pointers to the template's own repeated fields, so the entries added in the
    // loop end up in template 1.
    for (auto [list, count] :
         {std::pair{leader.mutable_starlevel1needgoods(), 2}, {leader.mutable_starlevel2needgoods(), 5}}) {
        auto* need = list->Add();
        need->set_templateid(kCard);
        need->set_count(count);
    }
    GoodsData::getInstance()->clearPlayerState();
    pb::CharacterGoodsItemDef cards;
    cards.set_itemid("cards");
    cards.set_templateid(kCard);
    // Two cards cover the first star, which needs 2, but not the second, which needs 5. The star
    // reminder therefore starts out true and turns false as soon as the leader reaches star 1.
    cards.set_count(2);
    cards.set_usecount(0);
    cards.set_isbind(0);
    GoodsData::getInstance()->setCharacterGoods(cards);
    charDef.set_level(5);
    charDef.set_currentuseskillid(10);
    charDef.add_skills(10);
    AlertProxy& alerts = *AlertProxy::getInstance();
    // The empty id asks for the leader. The log isn't cleared after these calls, so the exact
    // comparison further down also shows that asking posts none of the watched names.
    ASSERT_TRUE(alerts.isGeneralUpgradeSkill(""));
    ASSERT_TRUE(alerts.isGeneralUpgradeStar(""));

    pb::msg_upgradeCharacterStarLevelRes star;
    star.set_res(pb::msg_upgradeCharacterStarLevelRes::OK);
    deliver(pb::UPGRADE_CHARACTER_STAR_LEVEL, star);
    EXPECT_FALSE(alerts.isGeneralUpgradeStar(""));
    pb::msg_upgradeCharacterSkillRes skill;
    skill.set_res(pb::msg_upgradeCharacterSkillRes::OK);
    skill.set_oldskillid(10);
    skill.set_newskillid(11);
    deliver(pb::UPGRADE_CHARACTER_SKILL, skill);
    EXPECT_FALSE(alerts.isGeneralUpgradeSkill(""));  // 11 is the last level
    // The two replies differ in order: a star upgrade announces its success first and then
    // refreshes power and reminders, while a skill upgrade lifts the blocking view first and posts
    // the new skill last.
    EXPECT_EQ(eventLog, (std::vector<std::string>{"UpgradeCharacterStarLevelSucceed", "UpdateAbilityPower",
                                                  "UpdateIsGeneralUpgradeStar", "UpdateRemindFlagState", "unblock",
                                                  "UpdateAbilityPower", "UpdateIsGeneralUpgradeSkill",
                                                  "UpdateRemindFlagState", "UPDATE_ROLE_SKILL_INFO"}));

    // Going back to skill 10 as the war skill opens the skill upgrade again.
    eventLog.clear();
    pb::msg_setCharacterWarSkillRes war;
    war.set_res(pb::msg_setCharacterWarSkillRes::OK);
    war.set_skillid(10);
    deliver(pb::SET_CHARACTER_WAR_SKILL, war);
    // The leader's skill list now holds 11 alone, so the reminder follows the war skill and not
    // the list.
    EXPECT_TRUE(alerts.isGeneralUpgradeSkill(""));
    EXPECT_EQ(eventLog,
              (std::vector<std::string>{"SetCharacterWarSkillSucceed", "UpdateAbilityPower", "UpdateRemindFlagState"}));
}

TEST_F(CharacterRepliesTest, SkillUpgradeReplacesTheSlotAndReportsItsIndex)
{
    std::vector<intptr_t> slots;
    // The notification carries the slot index in the pointer argument itself. It is a number and
    // not an object, so an observer must cast it back and never follow it.
    vela::test::Watcher slotWatch("UpgradeCharacterSkillSucceed",
                                  [&](vela::VLObject* object) { slots.push_back(reinterpret_cast<intptr_t>(object)); });
    for (int id : {10, 20, 30}) {
        charDef.add_skills(id);
    }
    // Skill 30 is both in the list and the war skill, so its upgrade has to change two places and
    // refresh the power.
    charDef.set_currentuseskillid(30);
    const auto upgrade = [&](int oldId, int newId) {
        pb::msg_upgradeCharacterSkillRes reply;
        reply.set_res(pb::msg_upgradeCharacterSkillRes::OK);
        reply.set_oldskillid(oldId);
        reply.set_newskillid(newId);
        deliver(pb::UPGRADE_CHARACTER_SKILL, reply);
    };
    upgrade(20, 21);  // not the war skill: no power refresh
    EXPECT_EQ(eventLog, (std::vector<std::string>{"unblock", "UPDATE_ROLE_SKILL_INFO"}));
    upgrade(30, 31);
    EXPECT_EQ(charDef.currentuseskillid(), 31);
    upgrade(77, 78);  // not held: the list stays, the index is the count
    // Indexes count from 0: skill 20 sits at 1 and skill 30 at 2. The search for 77 runs past the
    // end and reports 3, the size of the list, so an observer can't take every index as a valid
    // slot.
    EXPECT_EQ(slots, (std::vector<intptr_t>{1, 2, 3}));
    EXPECT_EQ(std::vector<int>(charDef.skills().begin(), charDef.skills().end()), (std::vector<int>{10, 21, 31}));
    EXPECT_EQ(eventLog, (std::vector<std::string>{"unblock", "UPDATE_ROLE_SKILL_INFO", "unblock", "UpdateAbilityPower",
                                                  "UPDATE_ROLE_SKILL_INFO", "unblock", "UPDATE_ROLE_SKILL_INFO"}));

    eventLog.clear();
    deliver(pb::UPGRADE_CHARACTER_SKILL, nullptr);  // the blocking view goes before the parse
    pb::msg_upgradeCharacterSkillRes failed;
    failed.set_res(pb::msg_upgradeCharacterSkillRes::FAILED);
    deliver(pb::UPGRADE_CHARACTER_SKILL, failed);
    // The first "unblock" belongs to the reply without a body, the second to the refusal. A player
    // is thus not left behind the blocking view when an upgrade fails.
    EXPECT_EQ(eventLog, (std::vector<std::string>{"unblock", "unblock", "alert T UPGRADE_SKILL_FAILED"}));
}

TEST_F(CharacterRepliesTest, HiresAreStoredAndTheConfirmedOnePosted)
{
    pb::msg_getHireInnateAbilityInfoRes list;
    *list.add_hirelist() = vela::test::hire("g1", 7, 100);
    *list.add_hirelist() = vela::test::hire("", 8, 200);
    // One reply may mix owners: each record is filed by its general id, with the empty one going
    // to the leader.
    deliver(pb::GET_HIRE_INNATE_ABILITY_INFO, list);
    ASSERT_NE(testedProxy.getCharacterHireInnateAbility(8), nullptr);
    EXPECT_EQ(testedProxy.getGeneralHireInnateAbility("g1", 7)->starhiretime(), 100);

    std::vector<std::string> posted;
    vela::test::Watcher hireWatch("HireInnateAbilitySucceed", [&](vela::VLObject* object) {
        // The object argument is really the protobuf record, so the cast must name that exact
        // type. The fields are turned into text during the post and the pointer isn't kept.
        const auto* hire = reinterpret_cast<const pb::HireInnateAbilityInfo*>(object);
        posted.push_back(hire->generalid() + "/" + std::to_string(hire->innateabilityid()) + "/" +
                         std::to_string(hire->starhiretime()));
    });
    pb::msg_hireInnateAbilityRes reply;
    reply.set_res(pb::msg_hireInnateAbilityRes::OK);
    // An accepted result without a hire record must not store or post an empty one. The single
    // entry in posted below belongs to the next delivery.
    deliver(pb::HIRE_INNATE_ABILITY, reply);  // no hire carried: nothing
    *reply.mutable_hireinfo() = vela::test::hire("", 7, 300);
    deliver(pb::HIRE_INNATE_ABILITY, reply);
    EXPECT_EQ(posted, (std::vector<std::string>{"/7/300"}));
    EXPECT_EQ(testedProxy.getCharacterHireInnateAbility(7)->starhiretime(), 300);
    EXPECT_EQ(testedProxy.getGeneralHireInnateAbility("g1", 7)->starhiretime(), 100);  // the general's stays

    reply.set_res(pb::msg_hireInnateAbilityRes::LACK_MONEY);
    *reply.mutable_hireinfo() = vela::test::hire("", 7, 999);
    deliver(pb::HIRE_INNATE_ABILITY, reply);
    // The refused reply carried a hire time of 999, yet the stored 300 stays: the record is read
    // only when the result is OK.
    EXPECT_EQ(testedProxy.getCharacterHireInnateAbility(7)->starhiretime(), 300);
    EXPECT_EQ(eventLog.back(), "alert T HIRE_INNATE_ABILITY_LACK_MONEY");
}

// The swap goes by ability id and not by slot. Slots 1 and 4 both hold 5 and become 9, while slot
// 2 keeps its 6.
TEST_F(CharacterRepliesTest, ARerollReplacesEverySlotOfTheOldAbility)
{
    charDef.set_star1innateabilityid(5);
    charDef.set_star2innateabilityid(6);
    charDef.set_star4innateabilityid(5);
    std::vector<std::string> posted;
    vela::test::Watcher rerollWatch("RefurbishPlayerInnateAbilitySucceed", [&](vela::VLObject* object) {
        const auto* reply = reinterpret_cast<const pb::msg_refurbishPlayerInnateAbilityRes*>(object);
        posted.push_back(std::to_string(reply->oldinnateabilityid()) + ">" +
                         std::to_string(reply->newinnateabilityid()));
    });
    pb::msg_refurbishPlayerInnateAbilityRes reply;
    reply.set_res(pb::msg_refurbishPlayerInnateAbilityRes::OK);
    reply.set_oldinnateabilityid(5);
    // Without this check the missing id would read as 0 and wipe both slots that hold ability 5.
    deliver(pb::REFURBISH_PLAYER_INNATE_ABILITY, reply);  // no new ability: nothing
    reply.set_newinnateabilityid(9);
    deliver(pb::REFURBISH_PLAYER_INNATE_ABILITY, reply);
    EXPECT_EQ(posted, (std::vector<std::string>{"5>9"}));
    EXPECT_EQ(charDef.star1innateabilityid(), 9);
    EXPECT_EQ(charDef.star2innateabilityid(), 6);
    EXPECT_EQ(charDef.star4innateabilityid(), 9);
    EXPECT_EQ(eventLog, (std::vector<std::string>{"UpdateAbilityPower"}));
}

TEST_F(CharacterRepliesTest, FormationsArriveOnceAndAreSavedLocally)
{
    pb::msg_getBattleFormationConfigsRes first;
    *first.add_configs() = formation(1, 10001, {"a"});
    *first.add_configs() = formation(3, 10003, {"c"});
    deliver(pb::GET_BATTLE_FORMATION_CONFIGS, first);
    const pb::BattleFormationConfigDef* held = testedProxy.getBattleFormationConfig(1);  // as a panel holds it
    pb::msg_getBattleFormationConfigsRes second;
    *second.add_configs() = formation(1, 10002, {"b", "", "d"});
    deliver(pb::GET_BATTLE_FORMATION_CONFIGS, second);
    EXPECT_EQ(testedProxy.getBattleFormationConfig(1), held);  // updated in place
    EXPECT_EQ(held->warsoldiertemplateid(), 10002);
    // The second reply didn't mention formation 3, which is kept: a reply updates the formations
    // it lists and doesn't replace the whole set.
    EXPECT_EQ(testedProxy.getBattleFormationConfig(3)->wargeneral1id(), "c");
    // The common power list takes formation 1's generals in slot order and skips the empty second
    // slot. The sports list further down is built the same way from formation 2.
    EXPECT_EQ(AbilityData::getInstance()->m_commonPowerList, (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(eventLog, (std::vector<std::string>{"UpdateCommonAbilityPower", "UpdateCommonAbilityPower"}));

    // A record lacking a required field spoils the whole reply.
    eventLog.clear();
    pb::msg_getBattleFormationConfigsRes broken;
    *broken.add_configs() = formation(2, 1, {"x"});
    broken.mutable_configs(0)->clear_wargeneral4id();
    // Parsing a protobuf message fails when a required field is missing, and nothing from a failed
    // parse may be stored.
    deliver(pb::GET_BATTLE_FORMATION_CONFIGS, broken);
    deliver(pb::GET_BATTLE_FORMATION_CONFIGS, nullptr);  // no body: no formations, the lists rebuilt
    EXPECT_EQ(testedProxy.getBattleFormationConfig(2), nullptr);

    eventLog.clear();
    // No reply is delivered after this call: the save writes the formation into the local store at
    // once. A null general counts as an empty slot.
    testedProxy.sendSaveBattleFormationConfig(2, 10005, "e", nullptr, "f", "");
    const pb::BattleFormationConfigDef* saved = testedProxy.getBattleFormationConfig(2);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->warsoldiertemplateid(), 10005);
    EXPECT_EQ(saved->wargeneral2id(), "");
    EXPECT_EQ(saved->wargeneral3id(), "f");
    EXPECT_EQ(testedProxy.getBattleFormationConfig(1)->warsoldiertemplateid(), 10002);
    EXPECT_EQ(AbilityData::getInstance()->m_sportsPowerList, (std::vector<std::string>{"e", "f"}));
    EXPECT_EQ(eventLog,
              (std::vector<std::string>{"ChangeSquadSuccess", "UpdateCommonAbilityPower", "UpdateSportsAbilityPower"}));
}

// Turns the hex text of a logged body back into bytes, two digits at a time, so "0801" becomes the
// bytes 8 and 1. An odd last digit is dropped, and std::stoi throws when a pair doesn't start with
// a hex digit.
std::string bytesOfHex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// The formation request and a save against the local game server over the
// real WebSocket: the reply is applied, the save arrives as the server reads it.
TEST(CharacterProxyOverTheWireTest, FormationsArriveAndASaveGoesOutAsTheServerReadsIt)
{
    CharacterProxy& proxy = *CharacterProxy::getInstance();
    // This test has no fixture, so it clears the singletons itself; a formation left over from an
    // earlier test would end the wait below before the reply came.
    proxy.clearPlayerState();
    AbilityData::getInstance()->clearPlayerState();
    pb::msg_getBattleFormationConfigsRes reply;
    *reply.add_configs() = formation(1, 10001, {"a", "b"});
    vela::test::GamePeer peer(vela::test::replyScript(20117, reply));
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    NetConnection* connection = NetConnection::getInstance();

    proxy.sendGetBattleFormationConfig();
    // The reply is handled only while frames are pumped, so the test has to keep pumping until the
    // formation appears. The power list is filled by the same delivery.
    ASSERT_TRUE(vela::test::pumpUntil([&] { return proxy.getBattleFormationConfig(1) != nullptr; }));
    EXPECT_EQ(AbilityData::getInstance()->m_commonPowerList, (std::vector<std::string>{"a", "b"}));

    proxy.sendSaveBattleFormationConfig(2, 10002, "b", "", nullptr, "a");
    // Waits until the server has logged both messages. The connection may be closed only after
    // that, or the save could be cut off on its way.
    const std::vector<std::string> envelopes = peer.awaitLines("envelope", 2);
    connection->close();
    ASSERT_EQ(envelopes.size(), 2u);
    // A line gives the message id, a number that rises with each message sent, and the body in
    // hex. The request for formations has no body.
    EXPECT_EQ(envelopes[0], "envelope 20117 1 body=");
    const std::string prefix = "envelope 20118 2 body=";
    ASSERT_EQ(envelopes[1].compare(0, prefix.size(), prefix), 0) << envelopes[1];
    pb::msg_saveCharacterBattleConfigReq saved;
    ASSERT_TRUE(saved.ParseFromString(bytesOfHex(envelopes[1].substr(prefix.size()))));
    // Comparing the serialized forms covers every field at once. It also shows that the empty and
    // the null general are sent alike, as empty slots.
    EXPECT_EQ(saved.saveconfig().SerializeAsString(), formation(2, 10002, {"b", "", "", "a"}).SerializeAsString());
}

}  // namespace
