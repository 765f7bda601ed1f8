// The sides and their generals: properties, cities, orders, statistics and
// what the scripts ask of them.
#include "SkillFixture.h"
#include "battle/BattleGlobalInfo.h"
#include "battle/base/sync_processor/PlayerOrderMsg.h"
#include "battle/player/BattleGeneral.h"
#include "pb/battle_mode.pb.h"

#include <vector>

namespace {

// Makes extra sides beside the fixture's red and blue. A test takes a record, completes it and
// hands it to make.
class BattlePlayerTest : public SkillFixture {
protected:
    // Cities made from the template accept generals, whose entries are part of what is tested
    // here.
    void editCityTemplate(pb::CityDef& city) override { city.set_iscanentergeneral(true); }

    // A base attack of 1000 keeps the ability sums easy to follow by hand.
    pb::BattlePlayerDef record(const char* id)
    {
        pb::BattlePlayerDef info;
        info.set_charid(id);
        info.set_team(3);
        info.mutable_property()->set_attack(1000);
        return info;
    }
    // Files a row that adds 100 to the attack and then 5000 parts in 10000, that is 50 percent.
    // The row itself is returned, so a test can alter it in place.
    pb::InnateAbilityDef& innate(int id)
    {
        pb::InnateAbilityDef& row = tables.innates[id];
        row.set_innateabilityid(id);
        row.set_attackinc(100);
        row.set_attackincrate(5000);
        return row;
    }
    // The record should be complete before this call, as its abilities and generals are read from
    // it. Registering the side with the clock is what lets steps() bring it orders and the passing
    // of time.
    CBattlePlayer* make(const pb::BattlePlayerDef& info)
    {
        CBattlePlayer* player = registry()->addBattlePlayer(info);
        clock()->registerProcessor(player);
        return player;
    }
};

}  // namespace

// (p + inc) x (1 + rate / 10000) per ability, the side's first, then its
// generals' in war order.
TEST_F(BattlePlayerTest, InnateAbilitiesCompound)
{
    innate(1);
    innate(2);
    pb::BattlePlayerDef one = record("one");
    one.add_innateabilityids(1);
    // (1000 + 100) x 1.5 = 1650.
    EXPECT_DOUBLE_EQ(make(one)->getAttack(), 1650.0);
    pb::BattlePlayerDef two = record("two");
    two.add_innateabilityids(1);
    two.add_innateabilityids(2);
    // No row has the id 99, so it adds nothing: (1650 + 100) x 1.5 = 2625 comes from the first two
    // alone.
    two.add_innateabilityids(99);
    EXPECT_DOUBLE_EQ(make(two)->getAttack(), 2625.0);
    pb::BattlePlayerDef general = record("three");
    // An ability of a general compounds with the side's own just as a second one of the side does,
    // hence 2625 again.
    general.add_wargenerals()->add_innateabilityids(1);
    general.add_innateabilityids(2);
    EXPECT_DOUBLE_EQ(make(general)->getAttack(), 2625.0);
    pb::BattlePlayerDef bare;
    bare.set_charid("bare");
    CBattlePlayer* empty = make(bare);
    EXPECT_DOUBLE_EQ(empty->getAttack(), 0.0);
    // Attachment 0 is the attack. It counts even on a side whose record holds no property at all:
    // 0 + 7.
    empty->luaSetAttach(0, 7);
    EXPECT_DOUBLE_EQ(empty->getAttack(), 7.0);
}

// Every side starts at 50; only an order of its own character changes it,
// dead or not. The local side's saved rate goes out as such an order.
TEST_F(BattlePlayerTest, SendtroopsRatesChangeByOrdersOnly)
{
    tables.savedRate = 75;
    CBattlePlayer* one = make(record("one"));
    EXPECT_EQ(one->getCurrentSendtroopsRate(), 50);
    // Addressed to another character, so "one" must ignore it although the clock delivers it.
    auto* other = new CPlayerOptMsg();
    other->charId = "two";
    other->hasSendtroopsRate = true;
    other->sendtroopsRate = 25;
    clock()->dispatchMessage(other);
    // "one" is not the local side yet, so its saved 75 is not sent.
    one->sendSavedSendtroopsRate();
    // Dispatched orders act when the clock steps, so a rate is only worth checking after this.
    steps(1);
    EXPECT_EQ(one->getCurrentSendtroopsRate(), 50);
    registry()->setSelfCharId("one");
    // Killed before sending, to show that a dead side still follows its own order.
    one->death();
    one->sendSavedSendtroopsRate();
    steps(1);
    EXPECT_EQ(one->getCurrentSendtroopsRate(), 75);
    // A saved rate the battle screen does not offer (a hand-edited settings
    // file) keeps the side's rate, and so does such an order.
    tables.savedRate = 1000;
    one->sendSavedSendtroopsRate();
    // This order goes straight to the clock and bypasses the sending method, so its 60 has to be
    // turned down where orders are received.
    auto* inflated = new CPlayerOptMsg();
    inflated->charId = "one";
    inflated->hasSendtroopsRate = true;
    inflated->sendtroopsRate = 60;
    clock()->dispatchMessage(inflated);
    steps(1);
    EXPECT_EQ(one->getCurrentSendtroopsRate(), 75);
}

// A side draws its soldiers with its template's picture set, or with none
// when the template is missing.
TEST_F(BattlePlayerTest, WarSoldierResourceComesFromTheTemplateOrIsEmpty)
{
    tables.soldiers[5].set_templateid(5);
    tables.soldiers[5].set_resource("soldier_spear");
    struct Case {
        const char* id;
        int templateId;
        const char* resource;
    } cases[] = {{"known", 5, "soldier_spear"}, {"missing", 6, ""}};
    // Each case uses its own id, since the registry finds its sides by it.
    for (const Case& c : cases) {
        pb::BattlePlayerDef info = record(c.id);
        info.set_warsoldiertemplateid(c.templateId);
        EXPECT_EQ(make(info)->getWarSoldierResource(), c.resource) << c.id;
    }
}

// A dead side gives up its list and its home city, not its cities.
TEST_F(BattlePlayerTest, DeathEndsTheHomeCityAndEmptiesTheList)
{
    city(1)->playerEnter(red, 20);
    // After the entry and this call the list holds city 1 once.
    red->onOccupyCity(city(1));
    EXPECT_EQ(red->getOccupyCitys().size(), 1u);
    // City 2 was never red's, so there is nothing to take off the list.
    red->onLostCity(city(2));
    red->death();
    EXPECT_FALSE(red->isHasCitys());
    EXPECT_TRUE(red->isDeath());
    EXPECT_EQ(city(1)->getOwner(), red);
    EXPECT_FALSE(city(1)->isMasterCity());
    // A second death changes nothing.
    red->death();
    EXPECT_TRUE(red->isDeath());
}

TEST_F(BattlePlayerTest, GeneralsWaitBetweenEntriesAndTakeTheirTemplatesLook)
{
    // Template id and quality share a number here, so the general called "g4" has template 4 and
    // quality 4.
    for (int quality : {3, 4, 5}) {
        tables.generals[quality].set_templateid(quality);
        tables.generals[quality].set_quality(quality);
    }
    pb::BattlePlayerDef info = record("one");
    // The fourth general names template 6, which has no row.
    for (int quality : {3, 4, 5, 6}) {
        pb::BattlePlayerGeneralDef* general = info.add_wargenerals();
        general->set_generalid("g" + std::to_string(quality));
        general->set_templateid(quality);
    }
    CBattlePlayer* one = make(info);
    const auto& generals = one->getWarGenerals();
    // For these three qualities the style level is the quality less 2: 3, 4 and 5 give 1, 2 and 3.
    EXPECT_EQ(generals[0]->getStyleLevel(), 1);
    EXPECT_EQ(generals[1]->getStyleLevel(), 2);
    EXPECT_EQ(generals[2]->getStyleLevel(), 3);
    // A general without a template still takes its place in the list, with template id 0, so the
    // indices of the others hold.
    EXPECT_EQ(generals[3]->getGeneralTemplateId(), 0);
    EXPECT_EQ(generals[0]->getOwnerCharId(), "one");
    EXPECT_EQ(generals[0]->getEnterCityCooldown(), 0.0);
    generals[0]->onEnterCity(city(1));
    EXPECT_EQ(generals[0]->getEnterCityCooldown(), 30.0);
    steps(24);
    // The wait starts at 30 seconds on entry, and 24 steps make up one second. The tolerance
    // allows for the rounding of 24 small subtractions.
    EXPECT_NEAR(generals[0]->getEnterCityCooldown(), 29.0, 1e-9);
    generals[0]->onLevelCity();
    // Leaving twice is the same as leaving once.
    generals[0]->onLevelCity();
    EXPECT_EQ(generals[0]->getCity(), nullptr);
    EXPECT_EQ(one->luaGetGeneralById("g4"), generals[1]);
    EXPECT_EQ(one->luaGetGeneralByTemplateId(5), generals[2]);
    // The side has four generals, so index 9 gives null.
    EXPECT_EQ(one->luaGetGeneralByIndex(9), nullptr);
}

TEST_F(BattlePlayerTest, ScriptOperationsAndStatistics)
{
    CBattlePlayer* one = make(record("one"));
    one->setDefenseDeathSoldierCount(3);
    one->addDeathSoldierCount(2.5f);
    // 3 + 2.5 is kept as 5.5 and read back cut down to 5; the kills below go from 10.9 to 10 in
    // the same way.
    EXPECT_EQ(one->getDefenseDeathSoldierCount(), 5u);
    one->setKillSoldierCount(10.9f);
    EXPECT_EQ(one->luaGetKillSoldiers(), 10);
    one->setKillArmyCount(7);
    EXPECT_EQ(one->luaGetAwardGolds(0), 1400);
    BattleGlobalInfo::getInstance()->setGoldAwardRate(3.0f);
    EXPECT_EQ(one->luaGetAwardGolds(30), 12600);
    // The rate sits in a shared instance and would carry over into later tests, so it is put back
    // to 1.
    BattleGlobalInfo::getInstance()->setGoldAwardRate(1.0f);
    one->luaSetMoraleValue(-5);
    EXPECT_EQ(one->getMoraleValue(), -5);
    // The script's getter is unsigned and gives 0 for a negative morale instead of wrapping round
    // to a huge number.
    EXPECT_EQ(one->luaGetMoraleValue(), 0u);
    one->luaAddWarGeneral(44);
    // A template without a row adds no general; the same call works once the row exists.
    EXPECT_EQ(one->luaGetGeneralCount(), 0u);
    tables.generals[44].set_templateid(44);
    one->luaAddWarGeneral(44);
    // The same template may be added twice. Both generals then have the id "44", and the look-up
    // gives the first.
    one->luaAddWarGeneral(44);
    ASSERT_EQ(one->luaGetGeneralCount(), 2u);
    EXPECT_STREQ(one->luaGetGeneralById("44")->getGeneralId(), "44");
    EXPECT_EQ(one->luaGetGeneralById("44"), one->getWarGenerals()[0]);
    // Takes away one of the two, not both.
    one->luaRemoveWarGeneral(44);
    EXPECT_EQ(one->luaGetGeneralCount(), 1u);
    EXPECT_EQ(one->luaGetCityByIndex(0), nullptr);
    one->onOccupyCity(city(1));
    EXPECT_EQ(one->luaGetCityByIndex(0), city(1));
    EXPECT_EQ(one->luaGetCityByIndex(1), nullptr);
}

// A city's entry goes out for the local side, or for its first free general
// once the side sits in a city: when the HUD's switch is on, or when the
// automatic play is, except in the battles against others and on a corpse
// level. A robot's side never sends one.
TEST_F(BattlePlayerTest, AutomaticEntriesFollowTheSwitchTheModeAndTheCorpseLevel)
{
    // Keeps the city orders that would otherwise go out, so each case can count and read them.
    struct CityOrders : BattleOrders {
        void sendCityOpt(const pb::CityOpt& order) override { sent.push_back(order); }
        std::vector<pb::CityOpt> sent;
    } recorder;
    BattleOrders::install(nullptr);
    BattleOrders::install(&recorder);
    // Read when a battle starts, so it has to be set before the loop starts its own.
    warGenerals = 1;
    // The side is a name and not a pointer, because each restart makes red and blue anew. The last
    // row turns both switches on for blue, so only its being a robot can hold the order back.
    struct Case {
        int mode;
        bool corpseLevel;
        bool autoEnter;
        bool byAI;
        const char* side;
        bool sent;
    } cases[] = {
        {pb::STORY, false, false, false, "red", false},       {pb::STORY, false, false, true, "red", true},
        {pb::STORY, true, false, true, "red", false},         {pb::STORY, true, true, false, "red", true},
        {pb::MATCH_SPORTS, false, false, true, "red", false}, {pb::MATCH_SPORTS, false, true, false, "red", true},
        {pb::STORY, false, true, true, "blue", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << c.corpseLevel << c.autoEnter << c.byAI << c.side);
        // The fixture already has a battle running, so each case ends the present one before it
        // starts its own in the wanted mode.
        finish();
        start(c.mode, kOpen);
        map->setCorpseLevel(c.corpseLevel);
        registry()->m_bAutoEnterCity = c.autoEnter;
        tables.sendtroopsByAI = c.byAI;
        recorder.sent.clear();
        (std::string(c.side) == "red" ? red : blue)->autoEnterCity(city(2));
        // Fatal on purpose, as the first order is read right after.
        ASSERT_EQ(recorder.sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(recorder.sent[0].charid(), c.side);
            EXPECT_EQ(recorder.sent[0].cityid(), 2);
            // An empty general id means that the side itself enters; it sits in no city at this
            // point.
            EXPECT_EQ(recorder.sent[0].generalid(), "");
        }
    }
    recorder.sent.clear();
    // The last case's battle goes on with both switches on. Once red is in a city, the entry falls
    // to its general; once that general is in city 3 nobody is free, so the second call sends
    // nothing and the total stays at one.
    red->setEnterCity(city(1));
    red->autoEnterCity(city(2));
    red->getWarGenerals()[0]->onEnterCity(city(3));
    red->autoEnterCity(city(2));
    ASSERT_EQ(recorder.sent.size(), 1u);
    EXPECT_EQ(recorder.sent[0].generalid(), "red-g0");
    // The recorder is a local of this test, so the fixture's own orders must be back in place
    // before it goes.
    BattleOrders::install(nullptr);
    BattleOrders::install(&orders);
}
