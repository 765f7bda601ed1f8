/*
 * Feeds server replies to the general proxy and checks both the model data they leave behind and
 * the exact order of the notices they cause. The first fixture covers the pure attribute formulas.
 * The second resets the shared singletons, then writes notices, alerts, blocking and panel events
 * into one ordered log, so a reply's whole sequence can be compared at once. The third builds on
 * it with goods, skills and upgrade costs, and checks the reminder answers the same replies
 * recompute. Because the singletons outlive a test, each fixture must set up and clear what it
 * touches.
 */
#include "model/proxy/GeneralProxy2.h"

#include "../SeamFakes.h"
#include "../data/PlayerFixture.h"
#include "FunnelRecorder.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLString.h"
#include "model/PopupNotices.h"
#include "model/data/AbilityData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/ModelReactions.h"
#include "pb/common.pb.h"
#include "pb/innate_ability.pb.h"
#include "pb/messageId.pb.h"
#include "pb/skill.pb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class GeneralProxy2Test : public testing::Test {
protected:
    // Star 1 counts 100 % and star 2 counts 120 %. Stars without a row are left out on purpose, as
    // the tests also check the fallback for them.
    void SetUp() override { GeneralData2::getInstance()->starLevelConfigMap = {{1, {1, 100}}, {2, {2, 120}}}; }
    void TearDown() override { GeneralData2::getInstance()->starLevelConfigMap.clear(); }
};

TEST_F(GeneralProxy2Test, AttributesGrowWithLevelTimesTheStarEffect)
{
    // 100 + 2.5 x 10 x 120 % = 130: the star effect scales the growth from levels, not the base
    // value.
    EXPECT_EQ(GeneralProxy2::getProperty(100, 2.5f, 10, 2), 130);
    EXPECT_EQ(GeneralProxy2::getProperty(100, 2.5f, 10, 4), 125);  // no row: 100 %
    // -10 + 0.5 x 3 = -8.5, which becomes -8; rounding down would give -9.
    EXPECT_EQ(GeneralProxy2::getProperty(-10, 0.5f, 3, 1), -8);    // toward zero

    // Only attack and hit are filled in. Defence keeps a base and a growth of zero, so its getter
    // has to return 0 below.
    pb::GeneralTemplateDef2 general2;
    general2.set_attack(100);
    general2.set_strengthenattackinc(2.5f);
    general2.set_hit(3);
    general2.set_strengthenhitinc(0.25f);
    // Level 10 at star 2, the same inputs as the first direct call, so the attack getter must also
    // arrive at 130.
    const pb::CharacterGeneralDef2 general = vela::test::playerGeneral("g", 1001, 10, 2);
    EXPECT_EQ(GeneralProxy2::getAttack(&general, &general2), 130);
    EXPECT_EQ(GeneralProxy2::getHit(&general, &general2), 6);  // 3 + 2.5 x 1.2
    EXPECT_EQ(GeneralProxy2::getDefence(&general, &general2), 0);
    // A general whose template is not known counts as 0 and does not crash.
    EXPECT_EQ(GeneralProxy2::getAttack(&general, nullptr), 0);
}

TEST_F(GeneralProxy2Test, TheNextStarsGain)
{
    // The gain is the growth at star 2 less the growth at star 1: 2.5 x 10 x 1.2 = 30 against 2.5
    // x 10 = 25.
    EXPECT_EQ(GeneralProxy2::getNextStarLevelIncValue(2.5f, 10, 1), 30 - 25);
    EXPECT_EQ(GeneralProxy2::getNextStarLevelIncValue(2.5f, 10, 5), 0);
    // Each product is truncated before the subtraction: 3.6 - 3 gives 0, not 0.6.
    EXPECT_EQ(GeneralProxy2::getNextStarLevelIncValue(0.3f, 10, 1), 0);
}

using vela::test::deliverReply;
using vela::test::playerGeneral;

// Records the alerts, the blocking view and the activation panel.
struct GeneralViews : vela::test::RecordedViews {
    using RecordedViews::RecordedViews;
    // Writes into the same list as the alerts and the blocking view, so a test can tell whether
    // the panel opened before or after a notice.
    vela::VLNotificationSubscription panels = PopupNotices::kShowGeneralActivated.observe(
        [this](int id) { events.push_back("panel " + std::to_string(id)); });
};

// The general replies over generals whose power is their template's attack.
class GeneralRepliesTest : public testing::Test {
protected:
    // Clears what an earlier test may have left in the singletons before it fills in the
    // templates. The watchers are added last, so a notice posted by one of these resets does not
    // reach them.
    void SetUp() override
    {
        generals.clearPlayerState();
        generals.generalTemplateMap.clear();
        generals.fateConfigMap.clear();
        generals.aideConfigMap.clear();
        AbilityData::getInstance()->clearPlayerState();
        CharacterProxy::getInstance()->clearPlayerState();
        PlayerInfoData::getInstance()->clearPlayerState();
        testedProxy.clearPlayerState();
        AlertProxy::getInstance()->clearPlayerState();
        // Each template has a different attack, so a power total tells which template it came
        // from. Only the first pair is spelled out; it fixes the element type for the braced ones
        // after it.
        for (auto [id, attack] : {std::pair{1, 10}, {1001, 100}, {1002, 200}, {1003, 300}}) {
            generals.generalTemplateMap[id].set_templateid(id);
            generals.generalTemplateMap[id].set_attack(attack);
        }
        // Gives each key the text "T " plus the key itself, so an expected alert such as "alert T
        // UPGRADE_STAR_FAILED" proves that the text was looked up and not just the key passed on.
        vela::test::loadKeysAsTexts(dataFiles,
                                    {"LACK_NEED_ITEM_FAILED", "ACTIVATION_GENERAL_FAILED", "UPGRADE_STAR_FAILED",
                                     "HIRE_INNATE_ABILITY_FAILED", "SET_AIDE_FAILD"},
                                    "T ");
        // Only names whose payload is a VLObject or null belong in this list, because the watcher
        // below runs a dynamic_cast on it. Notices that carry a plain struct get their own watcher
        // inside the test that needs them.
        for (const char* name :
             {"UpdateAbilityPower", "UPDATE_CHARACTER_GENERAL_INFO", "UPDATE_ROLE_SKILL_INFO",
              "GeneralProxy2-ActivationGeneralSucceed", "UpgradeGeneralLevelSucceed",
              "GeneralProxy2-GeneralUpgradeStarLevel", "GeneralProxy2-GeneralUpgradeSkill", "UpdateRemindFlagState",
              "UpdateIsGeneralUpgradeSkill", "UpdateIsGeneralUpgradeStar"}) {
            watchers.push_back(std::make_unique<vela::test::Watcher>(name, [this, name](vela::VLObject* object) {
                // A notice without a string payload is logged by its bare name, one with a string
                // as name, space and string. An empty id therefore leaves a trailing space:
                // "UpdateAbilityPower " is the character's notice and "UpdateAbilityPower" is one
                // without an id.
                auto* id = dynamic_cast<vela::VLString*>(object);
                eventLog.push_back(std::string(name) + (id ? std::string(" ") + id->getCString() : ""));
            }));
        }
    }
    void TearDown() override
    {
        LanguageManager::clearForTesting();
        generals.generalTemplateMap.clear();
        // These tests pump no frames, so the autorelease pool is popped by hand here.
        vela::VLPoolManager::sharedPoolManager()->pop();
    }

    // A failed ASSERT in a helper leaves only the helper: the test is marked as failed but carries
    // on with its next line.
    void add(const pb::CharacterGeneralDef2& general) { ASSERT_TRUE(generals.addCharacterGeneral(general)); }
    // Returns null for an id the player does not hold, which the tests use to show that nothing
    // was stored.
    pb::CharacterGeneralDef2* general(const std::string& id) { return generals.getCharacterGeneral(id); }
    float total(const std::string& id) { return AbilityData::getInstance()->getGeneralPowerDef(id)->total; }

    GeneralProxy2& testedProxy = *GeneralProxy2::getInstance();
    GeneralData2& generals = *GeneralData2::getInstance();
    // Bound when the fixture is constructed, before SetUp clears the player info, so it relies on
    // that clear resetting the object in place.
    pb::CharDef& charDef = *PlayerInfoData::getInstance()->mutableCharDef();
    vela::test::DataFiles dataFiles{false};
    // Must stay declared before the views and the watchers. Members are built in this order and
    // destroyed in reverse, so the log exists before anything writes to it and outlives all its
    // writers.
    std::vector<std::string> eventLog;
    GeneralViews views{eventLog};
    std::vector<std::unique_ptr<vela::test::Watcher>> watchers;
};

TEST_F(GeneralRepliesTest, TheGeneralListStoresOrUpdatesEachGeneral)
{
    // Stored directly and not by a reply, so "b" is already held at level 3 and has caused no
    // notice when the list arrives.
    add(playerGeneral("b", 1002, 3));
    generals.setActivationGuidePending(true);
    pb::msg_charGenerals list;
    *list.add_generals() = playerGeneral("a", 1001, 5);
    *list.add_generals() = playerGeneral("b", 1002, 9);
    deliverReply(pb::CHARACTER_GENERALS, list);
    EXPECT_TRUE(generals.isGeneralsReceived());
    EXPECT_FALSE(generals.isActivationGuidePending());
    EXPECT_EQ(general("b")->level(), 9);  // the held general takes the list's state
    // Sorted by power, not by arrival: "b" has 200 from template 1002 and "a" has 100 from
    // template 1001.
    EXPECT_EQ(AbilityData::getInstance()->m_maxPowerList, (std::vector<std::string>{"b", "a"}));
    // Each general is computed in list order with its own pair of notices. The reminder state, the
    // character (empty id) and the closing notices for the whole list follow once.
    EXPECT_EQ(eventLog,
              (std::vector<std::string>{"UpdateAbilityPower a", "UpdateRemindFlagState", "UpdateAbilityPower b",
                                        "UpdateRemindFlagState", "UpdateRemindFlagState", "UpdateAbilityPower ",
                                        "UpdateAbilityPower", "UPDATE_CHARACTER_GENERAL_INFO"}));
    // Equals the attack of template 1; the 100 and 200 of the two generals are not added to it.
    EXPECT_FLOAT_EQ(AbilityData::getInstance()->getCharacterFightingPowerDef()->total, 10);

    // A second list does not rebuild the character; an empty body is an empty list.
    eventLog.clear();
    deliverReply(pb::CHARACTER_GENERALS, nullptr);
    EXPECT_EQ(eventLog, (std::vector<std::string>{"UpdateRemindFlagState", "UpdateAbilityPower",
                                                  "UPDATE_CHARACTER_GENERAL_INFO"}));
    pb::msg_charGenerals broken;
    *broken.add_generals() = playerGeneral("c", 1003);
    // One general without its level gets the whole reply dropped. Unlike the empty body above,
    // which still posts three notices, this posts none and stores nothing.
    broken.mutable_generals(0)->clear_level();
    eventLog.clear();
    deliverReply(pb::CHARACTER_GENERALS, broken);
    EXPECT_TRUE(eventLog.empty());
    EXPECT_EQ(general("c"), nullptr);
}

TEST_F(GeneralRepliesTest, ActivationAddsNewGeneralsAndRefreshesTheirFates)
{
    add(playerGeneral("h", 1001));
    // A fate of template 1001 that needs template 1002 and raises attack by 50. "h" holds it from
    // the start, but it takes effect only when "n" arrives.
    generals.fateConfigMap[1] = {1, "", "", 1001, {1002}, pb::ATTACK, 50};
    pb::msg_activationGeneralRes reply;
    reply.set_res(pb::msg_activationGeneralRes::OK);
    *reply.add_newgeneral() = playerGeneral("n", 1002);
    *reply.add_newgeneral() = playerGeneral("h", 1001);  // already held
    deliverReply(pb::ACTIVATION_GENERAL, reply);
    ASSERT_NE(general("n"), nullptr);
    EXPECT_TRUE(generals.isGeneralFirstTimeActivation(1002));
    // The first-time record is for generals this reply really added; one that was already held
    // does not count, and no panel opens for it either.
    EXPECT_FALSE(generals.isGeneralFirstTimeActivation(1001));
    // Attack 100 from the template plus 50 from the fate.
    EXPECT_FLOAT_EQ(total("h"), 150);  // the fate the new general completes
    // The new general's notices come first, and "h" is refreshed last because its fate can only be
    // judged once "n" is stored.
    EXPECT_EQ(eventLog,
              (std::vector<std::string>{"unblock", "panel 1002", "GeneralProxy2-ActivationGeneralSucceed n",
                                        "UpdateAbilityPower n", "UpdateRemindFlagState", "UpdateAbilityPower h"}));

    // A draw-card activation opens no panel; a failure code changes nothing but the records' reset.
    eventLog.clear();
    reply.clear_newgeneral();
    *reply.add_newgeneral() = playerGeneral("m", 1003);
    reply.set_activatedbydrawcard(true);
    deliverReply(pb::ACTIVATION_GENERAL, reply);
    EXPECT_TRUE(generals.isGeneralFirstTimeActivation(1003));
    // The six entries above less two: no panel, and no refresh of "h", since its fate does not
    // name template 1003.
    EXPECT_EQ(eventLog.size(), 4u);
    EXPECT_EQ(eventLog[1], "GeneralProxy2-ActivationGeneralSucceed m");
    eventLog.clear();
    reply.set_res(pb::msg_activationGeneralRes::LACK_ITEM);
    deliverReply(pb::ACTIVATION_GENERAL, reply);
    // The reply still lists "m", but a failure code ignores the list. The records of the previous
    // activation are dropped on any reply, failed or not.
    EXPECT_FALSE(generals.isGeneralFirstTimeActivation(1003));
    EXPECT_EQ(eventLog, (std::vector<std::string>{"unblock", "alert T LACK_NEED_ITEM_FAILED"}));

    // The general 3101's activation, new or already held, is a funnel point of the client reports.
    vela::test::FunnelRecorder funnel;
    reply.set_res(pb::msg_activationGeneralRes::OK);
    reply.clear_newgeneral();
    *reply.add_newgeneral() = playerGeneral("f", 3101);
    *reply.add_newgeneral() = playerGeneral("h", 1001);
    deliverReply(pb::ACTIVATION_GENERAL, reply);
    // The first delivery adds "f" and the second finds it held, yet each reports point 15 once.
    // "h", of template 1001, reports none.
    deliverReply(pb::ACTIVATION_GENERAL, reply);
    EXPECT_EQ(funnel.points, (std::vector<int>{15, 15}));
}

TEST_F(GeneralRepliesTest, LevelRepliesChangeOnlyWhatTheyCarry)
{
    add(playerGeneral("g", 1001, 4));
    pb::msg_upgradeGeneralRes reply;
    reply.set_res(pb::msg_upgradeGeneralRes::OK);
    reply.set_generalid("g");
    reply.set_curexp(70);
    deliverReply(pb::UPGRADE_GENERAL, reply);  // no level in it: the level stays
    EXPECT_EQ(general("g")->level(), 4);
    EXPECT_EQ(general("g")->curexp(), 70);
    EXPECT_EQ(eventLog, (std::vector<std::string>{"unblock", "UpgradeGeneralLevelSucceed g", "UpdateAbilityPower g",
                                                  "UpdateRemindFlagState"}));

    eventLog.clear();
    // A successful reply for a general the player does not hold still lifts the blocking view, or
    // the player would stay locked out; nothing else happens.
    reply.set_generalid("ghost");
    reply.set_level(9);
    deliverReply(pb::UPGRADE_GENERAL, reply);
    EXPECT_EQ(eventLog, (std::vector<std::string>{"unblock"}));

    // A pushed update for a general not held changes nothing and is still logged.
    pb::msg_updateGeneral ghost;
    ghost.set_generalid("ghost");
    ghost.set_level(9);
    ghost.set_curexp(1);
    // The log line is the only trace such a push leaves, so stdout is captured just around this
    // delivery.
    testing::internal::CaptureStdout();
    deliverReply(pb::UPDATE_GENERAL, ghost);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "GeneralProxy2::onUpdateGeneralInfo---->generalId:ghost level:9 exp:1"),
              std::string::npos);
    EXPECT_EQ(eventLog, (std::vector<std::string>{"unblock"}));

    // A pushed update refreshes only when the level rose.
    eventLog.clear();
    pb::msg_updateGeneral push;
    push.set_generalid("g");
    // The same level as held: the experience is stored silently, as no power or reminder depends
    // on it.
    push.set_level(4);
    push.set_curexp(90);
    deliverReply(pb::UPDATE_GENERAL, push);
    EXPECT_EQ(general("g")->curexp(), 90);
    EXPECT_TRUE(eventLog.empty());
    push.set_level(5);
    push.set_curexp(0);
    deliverReply(pb::UPDATE_GENERAL, push);
    EXPECT_EQ(general("g")->level(), 5);
    // There is no "unblock" here, in contrast to the level reply: a push does not answer a request
    // that blocked the view.
    EXPECT_EQ(eventLog, (std::vector<std::string>{"UpdateAbilityPower g", "UpdateRemindFlagState"}));
}

TEST_F(GeneralRepliesTest, StarAndSkillUpgrades)
{
    // Starts at star 4, one below the top, so the first of two equal replies raises the star and
    // the second must not.
    add(playerGeneral("g", 1001, 1, 4));
    pb::msg_upgradeGeneralStarLevelRes star;
    star.set_res(pb::msg_upgradeGeneralStarLevelRes::OK);
    star.set_generalid("g");
    // The reply carries no star number; the proxy itself adds one to the held star, which is why
    // the upper limit has to be checked on the client.
    deliverReply(pb::UPGRADE_GENERAL_STAR_LEVEL, star);
    deliverReply(pb::UPGRADE_GENERAL_STAR_LEVEL, star);  // star 5 is the top
    EXPECT_EQ(general("g")->starlevel(), 5);
    star.set_res(pb::msg_upgradeGeneralStarLevelRes::FAILED);
    deliverReply(pb::UPGRADE_GENERAL_STAR_LEVEL, star);
    // Two OK replies but only one pair of notices: the reply at the top star posts nothing. The
    // star replies do not touch the blocking view.
    EXPECT_EQ(eventLog, (std::vector<std::string>{"GeneralProxy2-GeneralUpgradeStarLevel g", "UpdateAbilityPower g",
                                                  "alert T UPGRADE_STAR_FAILED"}));

    eventLog.clear();
    pb::msg_upgradeGeneralSkill2Res skill;
    skill.set_res(pb::msg_upgradeGeneralSkill2Res::OK);
    skill.set_generalid("g");
    deliverReply(pb::UPGRADE_GENERAL_SKILL2, skill);  // no new skill: only the skill info is posted
    skill.set_newskillid(42);
    deliverReply(pb::UPGRADE_GENERAL_SKILL2, skill);
    EXPECT_EQ(general("g")->skillid(), 42);
    EXPECT_EQ(eventLog, (std::vector<std::string>{"unblock", "UPDATE_ROLE_SKILL_INFO", "unblock",
                                                  "GeneralProxy2-GeneralUpgradeSkill g", "UpdateAbilityPower g",
                                                  "UPDATE_ROLE_SKILL_INFO"}));
}

TEST_F(GeneralRepliesTest, ATalentHireSetsTheMatchingSlotsTime)
{
    // The same talent sits in slots 2 and 4, so the test can show that only the first matching
    // slot gets the hire time.
    generals.generalTemplateMap[1001].set_innateability2id(7);
    generals.generalTemplateMap[1001].set_innateability4id(7);
    add(playerGeneral("g", 1001));
    std::vector<std::string> posted;
    vela::test::Watcher watch("GeneralHireInnateAbilitySuccess", [&](vela::VLObject* object) {
        // The notice passes the address of a plain struct as if it were a VLObject, so the cast
        // must name exactly the type that was posted. A dynamic_cast would not be valid here.
        const auto* hire = reinterpret_cast<const pb::HireInnateAbilityInfo*>(object);
        posted.push_back(hire->generalid() + "/" + std::to_string(hire->innateabilityid()));
    });
    pb::msg_hireGeneralTalentRes reply;
    reply.set_res(pb::msg_hireGeneralTalentRes::OK);
    reply.set_generalid("g");
    reply.set_talentid(7);
    reply.set_hiretime(555);
    deliverReply(pb::HIRE_GENERAL_TALENT, reply);
    EXPECT_EQ(general("g")->talent2hiretime(), 555);
    EXPECT_FALSE(general("g")->has_talent4hiretime());
    reply.set_talentid(8);  // none of the template's: no time set, still posted
    deliverReply(pb::HIRE_GENERAL_TALENT, reply);
    EXPECT_EQ(posted, (std::vector<std::string>{"g/7", "g/8"}));
    // Without a hire time even an OK reply posts nothing, so the count stays at the two from
    // before.
    reply.clear_hiretime();
    deliverReply(pb::HIRE_GENERAL_TALENT, reply);
    EXPECT_EQ(posted.size(), 2u);
}

TEST_F(GeneralRepliesTest, AnAideMovesFromItsHolderToTheNewPosition)
{
    // "x" starts as the second aide of "g1" and has an aide "y" of its own, so a single assignment
    // has to undo both relations.
    add(playerGeneral("g1", 1001, 1, 0, {"", "x"}));
    add(playerGeneral("g2", 1002));
    add(playerGeneral("x", 1003, 1, 0, {"y"}));
    std::vector<std::string> posted;
    vela::test::Watcher watch("UpdateGeneralAideItem", [&](vela::VLObject* object) {
        const auto* info = reinterpret_cast<const SetAideInfo*>(object);
        posted.push_back(info->generalId + "/" + info->adjutantId + "/" + std::to_string(info->pos));
    });
    // Plays the server's OK answer. An empty owner stands for the character itself.
    const auto assign = [&](const std::string& owner, const std::string& aide, int pos) {
        pb::msg_setGeneralAdjutantRes reply;
        reply.set_res(pb::msg_setGeneralAdjutantRes::OK);
        reply.set_generalid(owner);
        reply.set_adjutantid(aide);
        reply.set_pos(pos);
        deliverReply(pb::SET_GENERAL_ADJUTANT, reply);
    };
    assign("g2", "x", 4);
    // A general that becomes an aide gives up its own aides, so "y" is released.
    EXPECT_EQ(general("x")->adjutant1ids(), "");
    // The old holder's slot is emptied as well, so an aide is never in two places.
    EXPECT_EQ(general("g1")->adjutant2ids(), "");
    EXPECT_EQ(general("g2")->adjutant4ids(), "x");
    // Only the new owner's power is announced; "g1", which lost the aide, gets no notice.
    EXPECT_EQ(eventLog, (std::vector<std::string>{"unblock", "UpdateAbilityPower g2"}));

    eventLog.clear();
    assign("", "x", 3);  // to the character
    EXPECT_EQ(general("g2")->adjutant4ids(), "");
    EXPECT_EQ(charDef.adjutant3ids(), "x");
    EXPECT_EQ(eventLog, (std::vector<std::string>{"unblock", "UpdateAbilityPower "}));

    // A position out of range or an owner the player lacks applies nothing.
    eventLog.clear();
    assign("g1", "x", 6);
    assign("ghost", "x", 1);
    EXPECT_EQ(charDef.adjutant3ids(), "x");
    // The two rejected assignments are not posted, although each of them still lifts the blocking
    // view.
    EXPECT_EQ(posted, (std::vector<std::string>{"g2/x/4", "/x/3"}));
    EXPECT_EQ(eventLog, (std::vector<std::string>{"unblock", "unblock"}));
}

TEST_F(GeneralRepliesTest, TheLevelUpSenderSendsNothingForNoProps)
{
    // With a count of 0 the blocking view must not go up either, as no reply would come to lift
    // it.
    testedProxy.sendGeneralUpgradeLevel("g", 5001, 0);
    EXPECT_TRUE(eventLog.empty());
    testedProxy.sendGeneralUpgradeLevel("g", 5001, 2);
    EXPECT_EQ(eventLog, (std::vector<std::string>{"block"}));
}

// The reminders the general replies keep current: general 1001 reaches its
// first star with two cards (the second takes five), and skill 10 rises to 11
// from level 2 at no cost; one token activates any general not held.
class GeneralRedPointsTest : public GeneralRepliesTest {
protected:
    static constexpr int kCard = 500;
    static constexpr int kToken = 501;

    void SetUp() override
    {
        // Must run first: it empties and refills the template map that the lines below extend, and
        // it clears the alert state.
        GeneralRepliesTest::SetUp();
        goodsData.clearPlayerState();
        skillData.skills.clear();
        // The two skills agree in both types and differ in level, which makes 11 the step after
        // 10. The level is also what the general has to reach: skill 11 asks for level 2.
        for (auto [id, level] : {std::pair{10, 1}, {11, 2}}) {
            pb::SkillDef& def = skillData.skills[id];
            def.set_skillid(id);
            def.set_level(level);
            def.set_skilltype(1);
            def.set_secondtype(9);  // no open level
        }
        pb::GeneralTemplateDef2& def = generals.generalTemplateMap[1001];
        for (auto [list, count] :
             {std::pair{def.mutable_starlevel1needgoods(), 2}, {def.mutable_starlevel2needgoods(), 5}}) {
            auto* need = list->Add();
            need->set_templateid(kCard);
            need->set_count(count);
        }
        // Covers all templates, so one token in the bag is enough to make any general not yet held
        // activatable.
        for (auto& [id, generalTemplate] : generals.generalTemplateMap) {
            generalTemplate.set_activategoodstemplateid(kToken);
            generalTemplate.set_activategoodstemplatecount(1);
        }
        // Two cards pay exactly for the first star and fall three short of the second, which costs
        // five.
        bag(kCard, 2);
        // Switched off after the bag is filled, so a reminder found on later was switched on by a
        // reply in the test.
        alerts.setGeneralRemindOn(false);
    }
    // Undoes its own data first and leaves the templates and texts to the base fixture, which has
    // to come last.
    void TearDown() override
    {
        skillData.skills.clear();
        goodsData.clearPlayerState();
        alerts.clearPlayerState();
        GeneralRepliesTest::TearDown();
    }

    void bag(int templateId, int count)
    {
        pb::CharacterGoodsItemDef item;
        // Derived from the template, so 500 gives "item500" and each template keeps one item id
        // however often it is put in the bag.
        item.set_itemid("item" + std::to_string(templateId));
        item.set_templateid(templateId);
        item.set_count(count);
        item.set_usecount(0);
        item.set_isbind(0);
        goodsData.setCharacterGoods(item);
    }
    // Takes the general by value and returns the changed copy, so it can wrap a freshly built one
    // in place.
    pb::CharacterGeneralDef2 withSkill(pb::CharacterGeneralDef2 general)
    {
        general.set_skillid(10);
        return general;
    }

    AlertProxy& alerts = *AlertProxy::getInstance();
    GoodsData& goodsData = *GoodsData::getInstance();
    SkillData& skillData = *SkillData::getInstance();
};

TEST_F(GeneralRedPointsTest, TheListComputesEachGeneralAndTheUpgradesRecomputeAll)
{
    pb::msg_charGenerals list;
    *list.add_generals() = withSkill(vela::test::playerGeneral("a", 1001));
    deliverReply(pb::CHARACTER_GENERALS, list);
    // This pointer is read again after later replies without a new lookup, so it also relies on
    // the entry being updated in place.
    const AlertGeneralData* a = alerts.findGeneralData("a");
    ASSERT_NE(a, nullptr);
    // The checked flags tell an answer computed as "no" from one never computed; without them the
    // false skill answer below would prove little.
    EXPECT_TRUE(a->starChecked && a->skillChecked);
    EXPECT_TRUE(a->canUpgradeStar);
    EXPECT_FALSE(a->canUpgradeSkill);  // skill 11 needs level 2
    EXPECT_TRUE(alerts.isGeneralRemindOn());

    // The star reply moves the general to a star it cannot pay for yet.
    eventLog.clear();
    pb::msg_upgradeGeneralStarLevelRes star;
    star.set_res(pb::msg_upgradeGeneralStarLevelRes::OK);
    star.set_generalid("a");
    deliverReply(pb::UPGRADE_GENERAL_STAR_LEVEL, star);
    // Star 1 is reached, and the next star asks for five cards while the bag still holds two.
    EXPECT_FALSE(a->canUpgradeStar);
    EXPECT_EQ(eventLog, (std::vector<std::string>{"GeneralProxy2-GeneralUpgradeStarLevel a", "UpdateAbilityPower a",
                                                  "UpdateIsGeneralUpgradeStar a", "UpdateRemindFlagState"}));

    // Level 2 opens the skill upgrade; the upgrade to the last skill closes it.
    eventLog.clear();
    pb::msg_upgradeGeneralRes level;
    level.set_res(pb::msg_upgradeGeneralRes::OK);
    level.set_generalid("a");
    level.set_curexp(0);
    level.set_level(2);
    deliverReply(pb::UPGRADE_GENERAL, level);
    // Level 2 meets the demand of skill 11. In the log below this change shows only as the
    // reminder state; the skill's own notice comes when the answer closes again.
    EXPECT_TRUE(a->canUpgradeSkill);
    pb::msg_upgradeGeneralSkill2Res skill;
    skill.set_res(pb::msg_upgradeGeneralSkill2Res::OK);
    skill.set_generalid("a");
    skill.set_newskillid(11);
    deliverReply(pb::UPGRADE_GENERAL_SKILL2, skill);
    // There is no skill after 11, so nothing is left to upgrade to.
    EXPECT_FALSE(a->canUpgradeSkill);
    EXPECT_EQ(eventLog, (std::vector<std::string>{
                            "unblock", "UpgradeGeneralLevelSucceed a", "UpdateAbilityPower a", "UpdateRemindFlagState",
                            "unblock", "GeneralProxy2-GeneralUpgradeSkill a", "UpdateAbilityPower a",
                            "UpdateIsGeneralUpgradeSkill a", "UpdateRemindFlagState", "UPDATE_ROLE_SKILL_INFO"}));

    // A pushed level that does not rise leaves the answers alone.
    eventLog.clear();
    pb::msg_updateGeneral push;
    push.set_generalid("a");
    push.set_level(2);
    push.set_curexp(5);
    deliverReply(pb::UPDATE_GENERAL, push);
    EXPECT_TRUE(eventLog.empty());
}

TEST_F(GeneralRedPointsTest, AnActivatedGeneralIsComputedAndAPendingGuideCheckIsMade)
{
    pb::msg_activationGeneralRes reply;
    reply.set_res(pb::msg_activationGeneralRes::OK);
    *reply.add_newgeneral() = vela::test::playerGeneral("a", 1001);
    deliverReply(pb::ACTIVATION_GENERAL, reply);
    ASSERT_NE(alerts.findGeneralData("a"), nullptr);
    // The two cards from SetUp pay for the first star, so the answer is there without a general
    // list having arrived.
    EXPECT_TRUE(alerts.findGeneralData("a")->canUpgradeStar);

    // The bag came before the list and left its check pending.
    struct GuideReactions : ModelReactions {
        bool isAllActivateGeneral() const override { return AlertProxy::getInstance()->isAllActivateGeneral(); }
        void checkMainLineGuideCondition(const std::string& key, const std::string&) override { guides.push_back(key); }
        std::vector<std::string> guides;
    } reactions;
    std::vector<std::string>& guides = reactions.guides;
    ModelReactions::install(&reactions);
    generals.setActivationGuidePending(true);
    deliverReply(pb::CHARACTER_GENERALS, nullptr);
    EXPECT_TRUE(guides.empty());  // nothing to activate yet
    // The pending mark is used up by the list even when nothing can be activated, so one mark
    // never leads to two checks.
    EXPECT_FALSE(generals.isActivationGuidePending());
    // From here a general can be activated, so an unwanted check in the next delivery would show
    // up as a second entry in the final list.
    bag(kToken, 1);
    deliverReply(pb::CHARACTER_GENERALS, nullptr);  // not pending: no check
    generals.setActivationGuidePending(true);
    deliverReply(pb::CHARACTER_GENERALS, nullptr);
    // Exactly one entry after three lists: only the one that found both the mark set and a token
    // in the bag made the check.
    EXPECT_EQ(guides, (std::vector<std::string>{"HAVE_GENERAL_CAN_ACTIVATION"}));
    EXPECT_FALSE(generals.isActivationGuidePending());
}

}  // namespace
