#include "CityFixture.h"

#include "battle/BattleSound.h"
#include "battle/BattleStarConditions.h"
#include "battle/BattleTemplates.h"
#include "battle/city/CityView.h"
#include "battle/player/BattleGeneral.h"
#include "pb/general.pb.h"
#include "pb/innate_ability.pb.h"
#include "pb/skill.pb.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// What the cities' views are told of pictures and heads, in order.
struct PictureLog : CityViews {
    struct View : CityView {
        explicit View(std::vector<std::string>* log) : log(log) {}
        void setHead(const char* name) override { log->push_back(std::string("head ") + (name ? name : "-")); }
        void replaceStaticCityResource(const char* name) override { log->push_back(std::string("res ") + name); }
        std::vector<std::string>* log;
    };
    std::unique_ptr<CityView> createCityView(CCity&) override { return std::make_unique<View>(&calls); }
    std::vector<std::string> calls;
};

// A general of type 2 whose template names general city 900, with one
// innate ability that lends its city skill state 77.
struct GeneralTables : BattleTemplates {
    GeneralTables()
    {
        general.set_templateid(5);
        general.set_type(2);
        general.set_cityid(900);
        general.set_sound("ning_voice");
        ability.set_innateabilityid(40);
        ability.set_skillstateid(77);
        state.set_skillstateid(77);
        state.set_triggerpoint("immediately");
        state.set_target("1");
    }
    const pb::GeneralTemplateDef2* getGeneralTemplate(int id) const override { return id == 5 ? &general : nullptr; }
    const pb::InnateAbilityDef* getInnateAbility(int id) const override { return id == 40 ? &ability : nullptr; }
    const pb::SkillStateDef* getSkillState(int id) const override { return id == 77 ? &state : nullptr; }

    pb::GeneralTemplateDef2 general;
    pb::InnateAbilityDef ability;
    pb::SkillStateDef state;
};

class CityGeneralsTest : public CityFixture {
protected:
    void SetUp() override
    {
        BattleTemplates::install(&tables);
        CityViews::install(&pictures);
        CityFixture::SetUp();
        registry()->getCityDefInfo(kCityTemplate)->set_iscanentergeneral(true);
        ConscribeGeneralCityDef store;
        store.CityId = 900;
        store.CityMaxSoldier = 50;
        registry()->addConscribeGeneralCity(store);
    }
    void TearDown() override
    {
        for (CBattleGeneral* general : generals) {
            general->release();
        }
        CityFixture::TearDown();
        CityViews::install(nullptr);
        BattleTemplates::install(nullptr);
    }

    CBattleGeneral* general(CBattlePlayer* owner)
    {
        pb::BattlePlayerGeneralDef def;
        def.set_generalid("g" + std::to_string(generals.size()));
        def.set_templateid(5);
        def.set_generalname("Ning");
        def.set_resource("ning");
        def.add_innateabilityids(40);
        auto* made = new CBattleGeneral(def);
        made->setOwner(owner);
        generals.push_back(made);
        return made;
    }

    GeneralTables tables;
    PictureLog pictures;
    std::vector<CBattleGeneral*> generals;
};

// The change comes 1.8 s after the entry (43.2 steps of 1/24 s): red's city
// becomes a storehouse whose maximum grows by half, and its general's
// ability state is on it while the general stays.
TEST_F(CityGeneralsTest, AGeneralTurnsItsCityAfterTheDelayAndLeavingUndoesIt)
{
    city(1)->playerEnter(red, 0);
    ASSERT_EQ(city(1)->getMaxSoldiers(), 60);
    pictures.calls.clear();
    CBattleGeneral* ning = general(red);
    city(1)->generalEnter(ning, true);
    EXPECT_EQ(city(1)->luaGetWarGeneral(), ning);
    EXPECT_EQ(ning->getCity(), city(1));
    EXPECT_TRUE(city(1)->isHasSkillState(77));
    EXPECT_EQ(CBattleStarConditions::sharedStarConditions()->getGeneralEnters(2), 1);
    const struct {
        int frame;
        bool pending;
        double max;
    } table[] = {{1, true, 60}, {43, true, 60}, {44, false, 90}, {100, false, 90}};
    for (const auto& row : table) {
        steps(row.frame - static_cast<int>(clock()->getFrameCount()));
        EXPECT_EQ(city(1)->isGeneralChangePending(), row.pending) << row.frame;
        EXPECT_EQ(city(1)->getMaxSoldiers(), row.max) << row.frame;
    }
    EXPECT_NE(city(1)->getConscribeGeneralCityInfo(), nullptr);

    city(1)->generalLeave();
    EXPECT_EQ(city(1)->luaGetWarGeneral(), nullptr);
    EXPECT_EQ(ning->getCity(), nullptr);
    EXPECT_FALSE(city(1)->isHasSkillState(77));
    EXPECT_EQ(city(1)->getConscribeGeneralCityInfo(), nullptr);
    EXPECT_EQ(city(1)->getMaxSoldiers(), 60);
    EXPECT_EQ(city(1)->getEyeRadius(), 0);
    EXPECT_EQ(pictures.calls,
              (std::vector<std::string>{"head Common/ningico2.png", "res style0/level1/team0/storehouse", "head -",
                                        "res style0/level1/team0/base"}));
}

// What the battle asks its sound for, in order.
struct SoundLog : BattleSound {
    void preloadSound(const char* file) override { calls.push_back(std::string("preload ") + file); }
    void playSound(const char* file) override { calls.push_back(std::string("play ") + file); }
    std::vector<std::string> calls;
};

// A general's voice, named by its template, is made ready as the general is
// and heard each time it enters a city.
TEST_F(CityGeneralsTest, AGeneralIsHeardEnteringACity)
{
    SoundLog sounds;
    BattleSound::install(&sounds);
    CBattleGeneral* ning = general(red);
    city(1)->generalEnter(ning, true);
    city(1)->generalLeave();
    city(2)->generalEnter(ning, true);
    BattleSound::install(nullptr);
    const std::string voice = "sound/battle/sound/hero/ning_voice.mp3";
    EXPECT_EQ(sounds.calls, (std::vector<std::string>{"preload " + voice, "play " + voice, "play " + voice}));
}

// Blue plays an NPC whose general is template 5 (general city 900); every
// other character's home city takes template 1, here naming city 901.
class HomeCityTest : public CityGeneralsTest {
protected:
    struct HomeTables : GeneralTables {
        HomeTables() { first.set_cityid(901); }
        const pb::GeneralTemplateDef2* getGeneralTemplate(int id) const override
        {
            return id == 1 ? &first : GeneralTables::getGeneralTemplate(id);
        }
        pb::GeneralTemplateDef2 first;
    };

    void SetUp() override
    {
        CityGeneralsTest::SetUp();
        BattleTemplates::install(nullptr);
        BattleTemplates::install(&home);
        ConscribeGeneralCityDef store;
        store.CityId = 901;
        store.CityMaxSoldier = 100;
        registry()->addConscribeGeneralCity(store);
    }
    void editPlayer(pb::BattlePlayerDef& info) const override
    {
        if (info.charid() == "blue") {
            info.set_isnpc(true);
            info.set_npcgeneralid(5);
        }
    }

    HomeTables home;
};

// A home city becomes the general city of its character's general at once,
// and turns back when it stops being the home city.
TEST_F(HomeCityTest, AHomeCityTakesTheKindOfItsCharactersGeneralUntilItEnds)
{
    const struct {
        const char* name;
        bool npc;
        unsigned int city;
        int generalCity;
        double max;
    } cases[] = {
        {"a player's", false, 1, 901, 120},
        {"an NPC's", true, 2, 900, 90},
    };
    for (const auto& row : cases) {
        CCity* home = city(row.city);
        home->playerEnter(row.npc ? blue : red, 0);
        ASSERT_EQ(home->getMaxSoldiers(), 60) << row.name;
        home->setMasterCity(true);
        ASSERT_NE(home->getConscribeGeneralCityInfo(), nullptr) << row.name;
        EXPECT_EQ(home->getConscribeGeneralCityInfo()->CityId, row.generalCity) << row.name;
        EXPECT_EQ(home->getMaxSoldiers(), row.max) << row.name;
        home->setMasterCity(false);
        EXPECT_EQ(home->getConscribeGeneralCityInfo(), nullptr) << row.name;
        EXPECT_EQ(home->getMaxSoldiers(), 60) << row.name;
    }
}

TEST_F(CityGeneralsTest, AGeneralThatLeavesWithinTheDelayChangesNothing)
{
    city(1)->playerEnter(red, 0);
    city(1)->generalEnter(general(red), true);
    steps(24);
    city(1)->generalLeave();
    steps(60);
    EXPECT_EQ(city(1)->getConscribeGeneralCityInfo(), nullptr);
    EXPECT_EQ(city(1)->getMaxSoldiers(), 60);

    // A general that enters again starts the delay afresh.
    city(1)->generalEnter(general(red), true);
    steps(43);
    EXPECT_TRUE(city(1)->isGeneralChangePending());
}

TEST_F(CityGeneralsTest, ForbiddenCitiesIgnoreGeneralsAndAFallenCityLetsItsGeneralGo)
{
    pb::CityDef closed = *registry()->getCityDefInfo(kCityTemplate);
    closed.set_cityid(302);
    closed.set_iscanentergeneral(false);
    registry()->addCityDefInfo(closed);
    CCity* barred = CCity::create(map, 4, 302);
    barred->init(100, 100);
    map->addCity(barred);
    barred->playerEnter(red, 0);
    barred->generalEnter(general(red), true);
    EXPECT_EQ(barred->luaGetWarGeneral(), nullptr);

    // Blue's general in blue's city: not the own player's, so no star
    // counter moves; the city's fall sends the general away.
    city(3)->playerEnter(blue, 0);
    CBattleGeneral* blues = general(blue);
    city(3)->generalEnter(blues, false);
    EXPECT_EQ(CBattleStarConditions::sharedStarConditions()->getGeneralEnters(2), 0);
    city(3)->onLeaveCity();
    EXPECT_EQ(city(3)->luaGetWarGeneral(), nullptr);
    EXPECT_EQ(blues->getCity(), nullptr);
}

}  // namespace
