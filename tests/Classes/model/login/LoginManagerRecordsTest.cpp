// The login session's handlers of the player's record, through posted
// replies: the fortune, the avatar's changed slot, the switches, the gold
// exchange's history, level-ups and the action-power countdown.
#include "model/login/LoginManager.h"

#include "../SeamFakes.h"
#include "DataFiles.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLString.h"
#include "manager/TimerManager.h"
#include "model/ModelNotices.h"
#include "model/PopupNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "model/data/TimeData.h"
#include "model/proxy/GoodsProxy.h"
#include "pb/exchange.pb.h"
#include "pb/fashion.pb.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "support/user_default/VLUserDefault.h"

#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace vela::test {
namespace {

using Strings = std::vector<std::string>;

// Every required field of the message marked present (at its zero, or an
// enum's first value), as a whole record from the server has them.
void markRequired(google::protobuf::Message& message)
{
    using Field = google::protobuf::FieldDescriptor;
    // Reflection lets this serve different record types. Optional fields and those already set are
    // skipped, so a value put in beforehand stays.
    const google::protobuf::Reflection* reflection = message.GetReflection();
    for (int i = 0; i < message.GetDescriptor()->field_count(); ++i) {
        const Field* field = message.GetDescriptor()->field(i);
        if (!field->is_required() || reflection->HasField(message, field)) {
            continue;
        }
        switch (field->cpp_type()) {
        case Field::CPPTYPE_STRING:
            reflection->SetString(&message, field, "");
            break;
        case Field::CPPTYPE_BOOL:
            reflection->SetBool(&message, field, false);
            break;
        case Field::CPPTYPE_ENUM:
            // Zero need not be a declared value of the enum, so the first declared one is used.
            reflection->SetEnum(&message, field, field->enum_type()->value(0));
            break;
        case Field::CPPTYPE_INT64:
            reflection->SetInt64(&message, field, 0);
            break;
        default:
            // Writes what is left as int32. Protobuf reflection aborts when the setter does not
            // match the field's type, so the messages given here may have no required double or
            // sub-message field.
            reflection->SetInt32(&message, field, 0);
            break;
        }
    }
}

// Views that also record scene switches, full-screen animations and the level-up pop-up.
class SceneRecordedViews : public BoxRecordedViews {
public:
    using BoxRecordedViews::BoxRecordedViews;
    void replaceScene(SceneName scene) override { events.push_back(std::string("scene ") + scene.name); }
    void playFullScreenAnimation(const std::string& path, float, float, std::function<void()> done) override
    {
        events.push_back("animation " + path);
        // Keeps the callback instead of running it, so a test can check the state during the
        // animation and then end it by calling animationDone().
        animationDone = std::move(done);
    }
    std::function<void()> animationDone;
    vela::VLNotificationSubscription levelUpPopups =
        PopupNotices::kShowLevelUpPopup.observe([this] { events.push_back("levelUpPopup"); });
};

// Lets a test read back what the login session does: alerts, scenes and animations as lines in
// events, the player's data through record(). The tests deliver server replies and then compare.
class LoginManagerRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each key serves as its own text, so an alert shows up in events as "alert LACK_MONEY"
        // and the like.
        loadKeysAsTexts(files, {"EXCHANGE_SUCCEED", "LACK_MONEY", "EXCHANGE_FAILED"});
        login = LoginManager::getInstance();
    }

    static pb::CharDef* record() { return PlayerInfoData::getInstance()->mutableCharDef(); }

    DataFiles files{false};
    Strings events;
    // Writes into events, so it is declared after it and destroyed before it.
    SceneRecordedViews views{events};
    LoginManager* login = nullptr;
};

TEST_F(LoginManagerRecordsTest, AFortuneUpdateStoresEachValueAndAnAbsentRechargeTotalAsZero)
{
    // The gold equals the value in the update and the recharge total does not appear there, so the
    // test shows that an unchanged gold does not hold back the post and that an absent total
    // overwrites 900 with 0.
    record()->set_gold(50);
    record()->set_rechargetotalmoney(900);
    PostRecorder posts({"UpdatePlayerFortuneInfo"});
    pb::msg_updateFortune fortune;
    fortune.set_gold(50);
    fortune.set_money(7);
    fortune.set_voucher(3);
    deliverReply(pb::UPDATE_FORTUNE, fortune);
    EXPECT_EQ(posts.posts.size(), 1u);
    EXPECT_EQ(record()->gold(), 50);
    EXPECT_EQ(record()->money(), 7);
    EXPECT_EQ(record()->voucher(), 3);
    EXPECT_EQ(record()->rechargetotalmoney(), 0);

    deliverReply(pb::UPDATE_FORTUNE, nullptr);  // no body: nothing
    EXPECT_EQ(posts.posts.size(), 1u);
}

TEST_F(LoginManagerRecordsTest, TheAvatarUpdateNamesTheFirstChangedSlotOfSix)
{
    struct Case {
        const char* name;
        void (*change)(pb::AvatarInfo&);
        Strings ids;  // old, new
    };
    // Both the stored avatar and the update start from this record, so just the slots that a case
    // changes differ.
    const auto base = [] {
        pb::AvatarInfo info;
        info.set_hat("hat1");
        info.set_hattemplateid(1);
        info.set_clothes("clothes1");
        info.set_clothestemplateid(1);
        info.set_facebase("bg1");
        info.set_facebasetemplateid(1);
        return info;
    };
    // With hat and clothes both changed the hat is named, as it comes first. A background change
    // alone is stored, but both ids go out empty.
    const Case cases[] = {
        {"clothes",
         [](pb::AvatarInfo& i) { i.set_clothes("clothes2"), i.set_clothestemplateid(2); },
         {"clothes1", "clothes2"}},
        {"hat and clothes",
         [](pb::AvatarInfo& i) {
             i.set_hat("hat2"), i.set_hattemplateid(2), i.set_clothes("clothes2"), i.set_clothestemplateid(2);
         },
         {"hat1", "hat2"}},
        {"background only", [](pb::AvatarInfo& i) { i.set_facebase("bg2"), i.set_facebasetemplateid(2); }, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *PlayerInfoData::getInstance()->mutableAvatarInfo() = base();
        // Both observers write to one list, so the check also covers the order: old id first, then
        // new. A null id would show as "null" and not pass for an empty one.
        Strings ids;
        const VLNotificationSubscription oldId = ModelNotices::kUpdatePlayerAvatarInfoOldItemId.observe(
            [&ids](VLString* id) { ids.push_back(id ? id->getCString() : "null"); });
        const VLNotificationSubscription newId = ModelNotices::kUpdatePlayerAvatarInfoNewItemId.observe(
            [&ids](VLString* id) { ids.push_back(id ? id->getCString() : "null"); });
        pb::msg_avatarInfo update;
        *update.mutable_info() = base();
        c.change(*update.mutable_info());
        deliverReply(pb::AVATAR_INFO, update);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(PlayerInfoData::getInstance()->getAvatarInfo().SerializeAsString(),
                  update.info().SerializeAsString());
    }
}

TEST_F(LoginManagerRecordsTest, TheAvatarRecordClosesTheIntervalThatTheWearRequestOpened)
{
    GoodsProxy::getInstance()->sendEquipFashionReq("f", false);
    testing::internal::CaptureStdout();
    pb::msg_avatarInfo update;
    markRequired(*update.mutable_info());
    deliverReply(pb::AVATAR_INFO, update);
    deliverReply(pb::AVATAR_INFO, update);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string line = "time stamp interval info========>update avatar info: interval: ";
    ASSERT_NE(out.find(line), std::string::npos) << out;
    // Searches from one past the first match: the first reply closed the interval, so the second
    // prints no such line.
    EXPECT_EQ(out.find(line, out.find(line) + 1), std::string::npos) << out;
}

TEST_F(LoginManagerRecordsTest, UserDataWithoutFieldsTurnsBothSwitchesOn)
{
    PlayerInfoData* player = PlayerInfoData::getInstance();
    // Both switches start off, so true afterwards can only come from the reply.
    player->setNotificationEnabled(false);
    player->setBattleInviteAllowed(false);
    PostRecorder posts({"udpateUserSetupData"});
    deliverReply(pb::GET_PLAYER_USER_DATA, pb::msg_playerUserData());
    EXPECT_TRUE(player->isNotificationEnabled());
    EXPECT_TRUE(player->isBattleInviteAllowed());
    EXPECT_EQ(posts.posts.size(), 1u);
}

TEST_F(LoginManagerRecordsTest, TheGoldExchangeHistoryKeepsTheLastElevenEntries)
{
    VLUserDefault* settings = VLUserDefault::sharedUserDefault();
    const auto exchange = [](int rate) {
        pb::msg_exchangeGold reply;
        reply.set_res(pb::msg_exchangeGold::OK);
        reply.set_rate(rate);
        deliverReply(pb::EXCHANGE_GOLD, reply);
    };
    std::vector<bool> overOne;  // the count's refresh says whether the rate was over 1
    const VLNotificationSubscription counts = ModelNotices::kUpdateExchangeGoldCountInfo.observe(
        [&overOne](VLBool* flag) { overOne.push_back(flag != nullptr && flag->getValue()); });
    // Each entry is the rate, a comma, a number and a closing "|", so counting the bars counts the
    // entries: three here, four after the exchange.
    settings->setStringForKey(LoginManager::kGoldRecordKey, "1,10|1,10|2,20|");
    exchange(2);
    std::vector<std::string> entries;
    const std::string four = settings->getStringForKey(LoginManager::kGoldRecordKey);
    EXPECT_EQ(four.back(), '|');
    EXPECT_EQ(std::count(four.begin(), four.end(), '|'), 4) << four;
    EXPECT_EQ(record()->exchangegoldtimes(), 1);

    // Fills the history to its limit with "1,0|" to "1,10|". The next exchange drops "1,0|" from
    // the front and adds its own entry at the end.
    std::string eleven;
    for (int i = 0; i < 11; ++i) {
        eleven += "1," + std::to_string(i) + "|";
    }
    settings->setStringForKey(LoginManager::kGoldRecordKey, eleven);
    exchange(3);
    const std::string kept = settings->getStringForKey(LoginManager::kGoldRecordKey);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), '|'), 11) << kept;
    EXPECT_EQ(kept.rfind("1,1|", 0), 0u) << "the oldest entry went: " << kept;
    // Starting at size - 2 passes over the closing bar, so rfind() finds the one before the last
    // entry; the two characters behind it are the rate 3 and its comma.
    EXPECT_EQ(kept.substr(kept.rfind('|', kept.size() - 2) + 1, 2), "3,") << kept;
    EXPECT_EQ(events.back(), "alert EXCHANGE_SUCCEED");

    // Refusals show their reason and change nothing; an unknown code shows nothing.
    for (const auto& [res, alert] :
         std::vector<std::pair<int, std::string>>{{pb::msg_exchangeGold::LACK_MONEY, "alert LACK_MONEY"},
                                                  {pb::msg_exchangeGold::FAILED, "alert EXCHANGE_FAILED"}}) {
        pb::msg_exchangeGold reply;
        reply.set_res(static_cast<pb::msg_exchangeGold::ResCode>(res));
        deliverReply(pb::EXCHANGE_GOLD, reply);
        EXPECT_EQ(events.back(), alert);
    }
    EXPECT_EQ(record()->exchangegoldtimes(), 2);
    EXPECT_EQ(settings->getStringForKey(LoginManager::kGoldRecordKey), kept);
    exchange(1);
    // Rates 2, 3 and 1 in turn; the refusals sent no count refresh, or there would be more flags.
    EXPECT_EQ(overOne, (std::vector<bool>{true, true, false}));
}

TEST_F(LoginManagerRecordsTest, ALevelUpCelebratesAfterTheFirstFightAndAlwaysUpdatesTheExperience)
{
    // The level equals the one in the update, so no level-up is posted and only the experience
    // changes.
    record()->set_level(8);
    PostRecorder posts({"CharacterLevelUp", "UpdatePlayerInfo"});
    pb::msg_updateCharLevel same;
    same.set_charid("c");
    same.set_level(8);
    same.set_curexp(40);
    deliverReply(pb::UPDATE_CHAR_LEVEL, same);
    EXPECT_EQ(record()->curexp(), 40);
    EXPECT_EQ(record()->nextlevelexp(), 0) << "absent: 0";
    ASSERT_EQ(posts.posts.size(), 1u);
    EXPECT_EQ(posts.posts[0].name, "UpdatePlayerInfo");
    EXPECT_TRUE(std::find(events.begin(), events.end(), "levelUpPopup") == events.end());

    posts.posts.clear();
    pb::msg_updateCharLevel up = same;
    up.set_level(10);
    RookieGuideData* guide = RookieGuideData::getInstance();
    // Marks the first fight as done, which the level-up celebration waits for.
    guide->saveIndependentGuideInfo("first_fight");
    // Empties the list first, so PVE and RankSports are the modules already active when the level
    // rises.
    guide->setCurrentActivedModule("");
    guide->activateModule("PVE");
    guide->activateModule("RankSports");
    deliverReply(pb::UPDATE_CHAR_LEVEL, up);
    EXPECT_EQ(record()->level(), 10);
    EXPECT_NE(std::find(events.begin(), events.end(), "animation Animation/dengjitisheng"), events.end());
    // Calling an empty std::function throws, so the test stops here if no animation was started.
    ASSERT_TRUE(views.animationDone);
    EXPECT_EQ(posts.posts.front().name, "CharacterLevelUp") << "away from the hall: at once";
    views.animationDone();
    EXPECT_EQ(posts.posts.back().name, "CharacterLevelUp") << "again when the animation is over";
    // The modules the new level opens, asked for in the table's order after those already active.
    const std::string modules = guide->getCurrentActivedModule();
    // Each search starts where the last one matched, so a module found only earlier in the list
    // fails: this checks the order as well as the presence.
    size_t at = 0;
    for (const char* module : {"PVE", "RankSports", "PVPFindOpponentMode", "PVPTutorialMode", "TranscripCorpseMode"}) {
        const size_t found = modules.find(module, at);
        ASSERT_NE(found, std::string::npos) << module << " in " << modules;
        at = found;
    }
}

TEST_F(LoginManagerRecordsTest, TheRecoveryCountdownRunsFromTheLastRecoveryAndADueOneTakesOneTick)
{
    TimerManager* timers = TimerManager::sharedTimerManager();
    const int32_t now = TimeData::getInstance()->getNowTimeStamp();
    struct Case {
        int64_t lastRecovery;
        int countdown;    // right after the player info
        int ticksToSend;  // until the recovery request goes out
    };
    // A recovery takes 300 seconds. With 120 gone, 180 remain; for -1 the countdown is 1; 1000
    // seconds ago is overdue, which shows 0 and still needs one tick to send the request.
    const Case cases[] = {{now - 120, 180, 180}, {-1, 1, 1}, {now - 1000, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastRecovery);
        pb::msg_playerInfo info;
        markRequired(*info.mutable_user());
        markRequired(*info.mutable_char_());
        info.mutable_char_()->set_lastrecoveractionpowertime(c.lastRecovery);
        PlayerInfoData::getInstance()->mutableUserDef()->Clear();
        deliverReply(pb::GET_PLAYER_INFO, info);
        EXPECT_EQ(login->getRecoverActionPowerCountdown(), c.countdown);
        // The recovery request puts the countdown back to 300: the one tick it rises.
        int ticks = 0;
        // The timer is driven by hand, one second a tick, so no real time passes. The limit of 400
        // lies above a full 300, and a countdown that never rises ends there and fails the
        // comparison.
        for (int before = login->getRecoverActionPowerCountdown(); ticks < 400; ++ticks) {
            timers->onTimer(1.0f);
            const int shown = login->getRecoverActionPowerCountdown();
            ASSERT_GE(shown, 0);
            if (shown > before) {
                // The break skips the loop's own increment, so the tick that raised the countdown
                // is counted here: from 180, the 179th tick reaches 1 and the 180th sends the
                // request.
                ++ticks;
                break;
            }
            before = shown;
        }
        EXPECT_EQ(ticks, c.ticksToSend);
    }
}

}  // namespace
}  // namespace vela::test
