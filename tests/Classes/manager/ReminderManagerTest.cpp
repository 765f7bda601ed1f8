/*
 * Answers reminder questions from a fake data source whose fields the tests set directly. The
 * manager asks the installed source anew on each question, so a test changes a field and asks
 * again without any refresh. Free card draws depend on counts and elapsed seconds, fashion on the
 * summed chances of the stones held. The last test goes the other way: data change notifications
 * come in and one flag notification goes out for each.
 */
#include "manager/ReminderManager.h"

#include "support/VLNotificationCenter.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using vela::VLObject;

namespace {

// The player's data as the model's singletons will answer it.
class FakeSource : public ReminderSource {
public:
    const pb::DrawCardRecord& drawCardRecord() const override { return draws; }
    int64_t nowTimeStamp() const override { return now; }
    bool hasNewFashion() const override { return newFashion; }
    std::vector<const pb::CharacterGoodsItemDef*> fashionStrengthenStones() const override { return pointers(stones); }
    std::vector<const pb::CharacterGoodsItemDef*> equippedFashions() const override { return pointers(worn); }
    bool isFashionTypeCanStrengthen(const pb::CharacterGoodsItemDef& item) const override
    {
        // Background items are the one type refused here, which lets a test rule out an item by
        // its template id alone.
        return item.templateid() != kBackground;
    }
    int strengthenLevel(const pb::CharacterGoodsItemDef& item) const override { return item.count(); }
    const pb::FashionStrengthenLevelConfigDef* fashionStrengthenLevelConfig(int level) const override
    {
        const auto found = levels.find(level);
        // A level missing from the map gives null, which is how the tests express that no
        // configuration exists.
        return found == levels.end() ? nullptr : &found->second;
    }
    const pb::GoodsTemplateDef* goodsTemplate(int templateId) const override
    {
        const auto found = templates.find(templateId);
        return found == templates.end() ? nullptr : &found->second;
    }
    bool hasFriendRegardLogs() const override { return regards; }
    bool isTodayChecked() const override { return checked; }

    static std::vector<const pb::CharacterGoodsItemDef*> pointers(const std::vector<pb::CharacterGoodsItemDef>& items)
    {
        std::vector<const pb::CharacterGoodsItemDef*> out;
        for (const auto& item : items) {
            // The pointers lead into the source's own vectors, so they hold until that vector is
            // changed. The list is built again on each call, and tests may therefore replace the
            // items between questions.
            out.push_back(&item);
        }
        return out;
    }

    // Worn items carry their strengthening level in `count` here.
    static pb::CharacterGoodsItemDef item(int templateId, int count)
    {
        pb::CharacterGoodsItemDef goods;
        goods.set_templateid(templateId);
        goods.set_count(count);
        return goods;
    }

    static constexpr int kBackground = 900;
    pb::DrawCardRecord draws;
    int64_t now = 1000000;
    bool newFashion = false, regards = false, checked = false;
    std::vector<pb::CharacterGoodsItemDef> stones, worn;
    std::map<int, pb::FashionStrengthenLevelConfigDef> levels;
    std::map<int, pb::GoodsTemplateDef> templates;
};

class ReminderManagerTest : public ::testing::Test {
protected:
    // The member source is fully built before this body runs, so its address can be handed over
    // here.
    ReminderManagerTest() { ReminderSource::install(&source); }  // withdrawn when the source goes
    FakeSource source;
    ReminderManager* reminders = ReminderManager::instance();
};

TEST_F(ReminderManagerTest, FreeDrawsFollowTheCountAndTheIntervals)
{
    struct Case {
        int usedToday;
        int64_t lastNormal;
        bool free;
    };
    // Five free draws a day is the limit and 300 seconds the wait. A last time of -1 counts as no
    // earlier draw, so 4 used with -1 is free. At 299 seconds the draw is still blocked, and with
    // 5 used even 9,999 seconds do not help.
    for (const Case& c : {Case{5, -1, false}, Case{4, -1, true}, Case{0, source.now - 300, true},
                          Case{0, source.now - 299, false}, Case{5, source.now - 9999, false}}) {
        source.draws.set_todayfreetimesnormalmode(c.usedToday);
        source.draws.set_lastfreetimenormalmode(c.lastNormal);
        EXPECT_EQ(reminders->isNormalDrawCardFree(), c.free) << c.usedToday << " / " << c.lastNormal;
    }
    // The advanced draw waits 172,800 seconds, which is two days: free exactly at that age,
    // blocked one second earlier. A negative last time is free at once.
    for (const auto& [last, free] :
         std::vector<std::pair<int64_t, bool>>{{-5, true}, {source.now - 172800, true}, {source.now - 172799, false}}) {
        source.draws.set_lastfreetimeadvancedmode(last);
        EXPECT_EQ(reminders->isAdvanceDrawCardFree(), free) << last;
    }
}

TEST_F(ReminderManagerTest, StrengthenableFashionNeedsStonesReachingTheNextLevel)
{
    const int kStone3 = 4003, kStone0 = 4000, kStone7 = 4007;
    for (const auto& [id, level] : std::vector<std::pair<int, int>>{{kStone3, 3}, {kStone0, 0}, {kStone7, 7}}) {
        // A stone's level comes from its template, not from the item, so each stone id needs an
        // entry here.
        source.templates[id].set_level(level);
    }
    pb::FashionStrengthenLevelConfigDef next;
    // Chances are in ten-thousandths: 5000 is 0.5 for one level 3 stone. Strengthening counts as
    // possible when the sum reaches 1.0.
    next.set_stonelevel3probability(5000);
    source.levels[5] = next;

    source.worn = {FakeSource::item(1, 4)};  // level 4: the config of level 5 counts
    EXPECT_FALSE(reminders->hasEquippedFashionCanStrengthen()) << "no stones";
    // The count of 9 is there to show that a stack is one entry: it gives 0.5, not 4.5.
    source.stones = {FakeSource::item(kStone3, 9)};
    EXPECT_FALSE(reminders->hasEquippedFashionCanStrengthen()) << "one stone counts once: 0.5";
    source.stones.push_back(FakeSource::item(kStone3, 1));
    EXPECT_TRUE(reminders->hasEquippedFashionCanStrengthen()) << "exactly 1.0";

    source.stones = {FakeSource::item(kStone0, 1), FakeSource::item(kStone7, 1), FakeSource::item(kStone3, 1)};
    EXPECT_FALSE(reminders->hasEquippedFashionCanStrengthen()) << "levels 0 and 7 add nothing";

    // Two level 3 stones reach 1.0 again, so the refusal must come from the worn items: 900 cannot
    // be strengthened, level 15 is the top, and level 9 would need a config for level 10.
    source.stones = {FakeSource::item(kStone3, 1), FakeSource::item(kStone3, 1)};
    source.worn = {FakeSource::item(FakeSource::kBackground, 4), FakeSource::item(2, 15), FakeSource::item(3, 9)};
    EXPECT_FALSE(reminders->hasEquippedFashionCanStrengthen()) << "background slot, top level, no config";
    EXPECT_FALSE(reminders->isJoinBattleSoldierCanUpgrade());
}

class FlagObserver : public VLObject {
public:
    FlagObserver()
    {
        vela::VLNotificationCenter::sharedNotificationCenter()->addObserver(
            this, VL_CALLFUNCO_SELECTOR(FlagObserver::seen), "UpdateRemindFlagState", nullptr);
    }
    // The observer is a local in the test, so it must be off the shared center before it is gone.
    ~FlagObserver() override { vela::VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    void seen(VLObject*) { ++count; }
    int count = 0;
};

TEST_F(ReminderManagerTest, DataChangesBecomeOneFlagNotificationEach)
{
    FlagObserver flags;
    auto* center = vela::VLNotificationCenter::sharedNotificationCenter();
    // These four names each lead to one flag notification. The unrelated name posted afterwards
    // must leave the count at 4.
    for (const char* name : {"UpdatePlayerInfo", "HourReset", "GainGiftSuccess", "UPDATE_FRIEND_REGARD_INFO"}) {
        center->postNotification(name);
    }
    center->postNotification("SomethingElse");
    EXPECT_EQ(flags.count, 4);

    source.newFashion = source.regards = source.checked = true;
    EXPECT_TRUE(reminders->hasNewFashion());
    EXPECT_TRUE(reminders->hasNewRegard());
    EXPECT_TRUE(reminders->isTodayChecked());
}

}  // namespace
