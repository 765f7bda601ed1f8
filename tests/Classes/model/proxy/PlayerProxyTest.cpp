/*
 * Drives the player proxy with serialized server messages and checks what it does with VIP
 * configurations and VIP level pushes. A delivered body is parsed by the proxy, which then updates
 * the shared player data, shows a pop-up, marks a new soldier kind and posts notifications. The
 * tests read the results back from the data and from one event log that the pop-up and the posts
 * share, so the log also proves their order. Proxy, player data and soldier data are singletons
 * that outlive a test, which is why the fixture resets them before each one.
 */
#include "model/proxy/PlayerProxy.h"

#include "../SeamFakes.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "model/PopupNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SoldierData.h"
#include "pb/messageId.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fills in every value the tests rely on: the recharge total that opens the level and the two
// allowances that the proxy copies to the player data. A test that needs an incomplete record
// clears a field afterwards.
pb::VIPLevelConfigDef config(int level, int rechargeMoney, int exchangeGold, int buyActionPower)
{
    pb::VIPLevelConfigDef def;
    def.set_level(level);
    def.set_rechargemoney(rechargeMoney);
    def.set_extraexchangegoldtimes(exchangeGold);
    def.set_extrabuyactionpowertimes(buyActionPower);
    def.set_extradrawpvpawardcard(false);
    return def;
}

pb::SoldierTemplateDef soldierKind(int id, int needCharacterLevel, int needVipLevel)
{
    pb::SoldierTemplateDef kind;
    kind.set_templateid(id);
    kind.set_needcharacterlevel(needCharacterLevel);
    kind.set_needviplevel(needVipLevel);
    return kind;
}

class PlayerProxyTest : public testing::Test {
protected:
    // The fixture's members already exist when this runs, so soldierKinds can be installed by
    // address here.
    void SetUp() override
    {
        playerData.clearPlayerState();
        testedProxy.clearPlayerState();
        testedProxy.init();
        // A mark left by an earlier test would satisfy the checks for a marked soldier without any
        // level-up.
        SoldierData::getInstance()->setNewSoldierMarked(false);
        ModelLookups::install(&soldierKinds);
    }

    // The configurations travel as one reply, so the proxy sees them together, and a level missing
    // from the vector is simply not named in the body.
    static void deliverConfigs(const std::vector<pb::VIPLevelConfigDef>& configs)
    {
        pb::msg_getVIPConfigs reply;
        for (const pb::VIPLevelConfigDef& def : configs) {
            *reply.add_configs() = def;
        }
        const std::string body = reply.SerializeAsString();
        vela::test::deliverReply(pb::VIP_CONFIGS, &body);
    }
    static void deliverLevel(int level)
    {
        pb::msg_updateVipLevel push;
        push.set_viplevel(level);
        const std::string body = push.SerializeAsString();
        vela::test::deliverReply(pb::UPDATE_VIP_LEVEL, &body);
    }

    // Records the VIP level-up pop-up.
    struct PopUpViews {
        std::vector<std::string>& events;
        // The callback captures this object's address, so the struct has to stay where it was
        // built; the fixture therefore initializes it in place. A test may cancel the subscription
        // to run without a pop-up view.
        vela::VLNotificationSubscription shown = PopupNotices::kShowVipLevelUp.observe(
            [this](int level) { events.push_back("pop-up " + std::to_string(level)); });
    };

    PlayerInfoData& playerData = *PlayerInfoData::getInstance();
    CPlayerProxy& testedProxy = *CPlayerProxy::getInstance();
    // Declared ahead of the views and the watchers that append to it: members are destroyed in
    // reverse order, so the log outlives them.
    std::vector<std::string> eventLog;
    // The views and the soldier kinds are withdrawn when destroyed.
    PopUpViews views{eventLog};
    vela::test::SoldierKinds soldierKinds;
    // The watchers run during the post itself, so an entry's place in the log is the moment of the
    // post relative to the pop-up.
    vela::test::Watcher levelPosts{"PlayerUpdateVipLevel",
                                   [this](vela::VLObject*) { eventLog.push_back("PlayerUpdateVipLevel"); }};
    vela::test::Watcher infoPosts{"UpdatePlayerInfo",
                                  [this](vela::VLObject*) { eventLog.push_back("UpdatePlayerInfo"); }};
};

// The percentage is the recharge total times 100 over the threshold of the next level, cut to a
// whole number. At level 1 the next threshold is 200, so 150 gives 75 and 199 gives 99. A total
// that has reached the threshold reads 0, since the server's level push is still to come.
TEST_F(PlayerProxyTest, ProgressTowardTheNextLevel)
{
    deliverConfigs({config(1, 100, 1, 1), config(2, 200, 2, 2)});
    struct Case {
        int vipLevel;
        int total;
        int percent;
    } cases[] = {
        {1, 150, 75},  {1, 199, 99},               // truncated, not rounded
        {1, 200, 0},   {1, 900, 0},                // the level has not yet risen
        {1, 0, 0},     {1, 1, 0},    {1, -50, 0},  // a negative total counts as none
        {0, 50, 50},                               // the next threshold alone counts, not the current one
        {2, 150, 100}, {7, 0, 100},                // no configuration of the next level
    };
    for (const Case& c : cases) {
        // Level and total are written straight to the player data, so no push handling takes part
        // in the calculation.
        playerData.mutableCharDef()->set_viplevel(c.vipLevel);
        playerData.mutableCharDef()->set_rechargetotalmoney(c.total);
        EXPECT_EQ(testedProxy.getPercentToNextLevel(), c.percent) << c.vipLevel << " " << c.total;
    }
    // Clearing the proxy must drop its configurations. The last case left the total at 0, so with
    // level 1 still configured the result would be 0 rather than 100.
    testedProxy.clearPlayerState();
    playerData.mutableCharDef()->set_viplevel(0);
    EXPECT_EQ(testedProxy.getPercentToNextLevel(), 100);
}

TEST_F(PlayerProxyTest, ConfigurationsAreStoredByLevelAndSetTheAllowances)
{
    // The level has to be set before the reply, because the allowances are taken from the record
    // of the level held when the configurations arrive.
    playerData.mutableCharDef()->set_viplevel(2);
    deliverConfigs({config(1, 100, 1, 1), config(2, 200, 3, 4)});
    EXPECT_EQ(playerData.getExchangeGoldTimesLimit(), 3);
    EXPECT_EQ(playerData.getBuyActionPowerTimesLimit(), 4);

    // A second reply updates the stored record in place; levels it does not name stay.
    const pb::VIPLevelConfigDef* stored = testedProxy.getVipConfig(2);
    deliverConfigs({config(2, 200, 6, 4)});
    // The address is compared, not the content: a caller that keeps the pointer goes on seeing the
    // current record after a later reply.
    EXPECT_EQ(testedProxy.getVipConfig(2), stored);
    EXPECT_EQ(playerData.getExchangeGoldTimesLimit(), 6);
    ASSERT_NE(testedProxy.getVipConfig(1), nullptr);
    EXPECT_EQ(testedProxy.getVipConfig(1)->rechargemoney(), 100);
    EXPECT_EQ(testedProxy.getVipConfig(3), nullptr);

    // An empty body names no level; a body missing a record's required field changes nothing.
    vela::test::deliverReply(pb::VIP_CONFIGS, nullptr);
    EXPECT_EQ(testedProxy.getVipConfig(1)->level(), 1);
    pb::msg_getVIPConfigs partial;
    *partial.add_configs() = config(2, 900, 9, 9);
    // Clearing the field leaves a record that the ordinary serializer does not accept, hence the
    // partial one below. The values 900 and 9 differ from the stored 200 and 6, so even a partly
    // applied reply would show.
    partial.mutable_configs(0)->clear_rechargemoney();
    const std::string body = partial.SerializePartialAsString();
    vela::test::deliverReply(pb::VIP_CONFIGS, &body);
    EXPECT_EQ(testedProxy.getVipConfig(2)->rechargemoney(), 200);
    EXPECT_EQ(playerData.getExchangeGoldTimesLimit(), 6);

    // No configuration of the current level: the allowances keep their values.
    playerData.mutableCharDef()->set_viplevel(5);
    // The reply brings level 3 while the player is at 5, so its 8 and 8 are stored but not
    // applied.
    deliverConfigs({config(3, 300, 8, 8)});
    EXPECT_EQ(playerData.getExchangeGoldTimesLimit(), 6);
    EXPECT_EQ(playerData.getBuyActionPowerTimesLimit(), 4);
}

// The jump from VIP 2 to 4 opens 10003 alone: it needs VIP 4 and character level 20, which 25
// covers. 10001 has no character level condition, and 10002 needs VIP 3 and character level 30.
TEST_F(PlayerProxyTest, ALevelUpPopsUpMarksTheNewSoldierAndPosts)
{
    soldierKinds.kinds = {soldierKind(10001, 0, 4), soldierKind(10002, 30, 3), soldierKind(10003, 20, 4)};
    playerData.mutableCharDef()->set_level(25);
    playerData.mutableCharDef()->set_viplevel(2);
    deliverConfigs({config(2, 200, 2, 2), config(4, 400, 5, 6)});

    deliverLevel(4);
    EXPECT_TRUE(SoldierData::getInstance()->isNewSoldierMarked());
    // The pop-up comes first, then the post for the VIP level, then the general player update.
    EXPECT_EQ(eventLog, (std::vector<std::string>{"pop-up 4", "PlayerUpdateVipLevel", "UpdatePlayerInfo"}));
    EXPECT_EQ(playerData.getCharDef().viplevel(), 4);
    EXPECT_EQ(playerData.getExchangeGoldTimesLimit(), 5);
    EXPECT_EQ(playerData.getBuyActionPowerTimesLimit(), 6);

    // The same level or a lower one: nothing shown or posted, the level kept, the allowances applied again.
    for (int level : {4, 1}) {
        eventLog.clear();
        // Zeroing the allowance makes the second application visible; otherwise the 5 from the
        // level-up would still be there. For the push of level 1 the 5 also shows that the kept
        // level 4 decides, not the pushed one.
        playerData.setExchangeGoldTimesLimit(0);
        deliverLevel(level);
        EXPECT_TRUE(eventLog.empty()) << level;
        EXPECT_EQ(playerData.getCharDef().viplevel(), 4) << level;
        EXPECT_EQ(playerData.getExchangeGoldTimesLimit(), 5) << level;
    }
}

// A kind is marked when its VIP level equals the new level and its character level is above 0 and
// no higher than the character's. The row with 25 against 25 fixes the upper bound as inclusive.
TEST_F(PlayerProxyTest, NewSoldierKindNeedsTheExactVipLevelAndAnOpenedCharacterLevel)
{
    struct Case {
        pb::SoldierTemplateDef kind;
        bool marked;
    } cases[] = {
        {soldierKind(1, 20, 3), true},   // an earlier character level opens it
        {soldierKind(2, 25, 3), true},   // the character's own level opens it
        {soldierKind(3, 26, 3), false},  // above the character's level
        {soldierKind(4, 0, 3), false},   // no level condition
        {soldierKind(5, 20, 2), false},  // an earlier VIP level
        {soldierKind(6, 20, 4), false},  // a later one
    };
    for (const Case& c : cases) {
        soldierKinds.kinds = {c.kind};
        playerData.mutableCharDef()->set_level(25);
        // Going back to VIP 2 makes each push of 3 a rise again; a push of the level already held
        // marks nothing.
        playerData.mutableCharDef()->set_viplevel(2);
        SoldierData::getInstance()->setNewSoldierMarked(false);
        deliverLevel(3);
        EXPECT_EQ(SoldierData::getInstance()->isNewSoldierMarked(), c.marked) << c.kind.templateid();
    }
}

TEST_F(PlayerProxyTest, BadOrEarlyPushes)
{
    playerData.mutableCharDef()->set_viplevel(1);
    playerData.setExchangeGoldTimesLimit(7);
    vela::test::deliverReply(pb::UPDATE_VIP_LEVEL, nullptr);  // an empty body lacks the level
    // Both bytes have the continuation bit set, so the field tag never ends and parsing fails.
    const std::string garbage = "\xff\xff";
    vela::test::deliverReply(pb::UPDATE_VIP_LEVEL, &garbage);
    EXPECT_TRUE(eventLog.empty());
    EXPECT_EQ(playerData.getCharDef().viplevel(), 1);

    // Before the configurations: the level is stored, the allowances wait for them.
    ModelLookups::install(nullptr);
    views.shown.cancel();
    // With neither soldier kinds nor a pop-up observer, the level-up still stores the level and
    // makes both posts. The allowance stays at 7 because level 3 has no configuration yet.
    deliverLevel(3);
    EXPECT_EQ(eventLog, (std::vector<std::string>{"PlayerUpdateVipLevel", "UpdatePlayerInfo"}));
    EXPECT_EQ(playerData.getCharDef().viplevel(), 3);
    EXPECT_EQ(playerData.getExchangeGoldTimesLimit(), 7);
    // This reply supplies the missing record, and the allowance for the level stored earlier is
    // applied at once, turning 7 into 2.
    deliverConfigs({config(3, 300, 2, 1)});
    EXPECT_EQ(playerData.getExchangeGoldTimesLimit(), 2);
}

}  // namespace
