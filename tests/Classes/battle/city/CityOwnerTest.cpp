#include "CityFixture.h"

#include "battle/BattleTemplates.h"
#include "battle/city/CityView.h"
#include "battle/include/BattleKinds.h"
#include "battle/player/BattleGeneral.h"
#include "battle/player/Skill.h"
#include "pb/general.pb.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A skill of that second type, as a table's row would make it.
struct TypedSkill : CSkill {
    explicit TypedSkill(int secondType) { setSecondType(secondType); }
};

// Notes whether its city was still a home city when a general left it.
struct LeaveProbe : CSkill {
    explicit LeaveProbe(std::vector<bool>* seen) : seen(seen) {}
    void onSkillTrigger(SkillPoint event, CSkillOwner* source) override
    {
        if (event == SkillPoint::kGeneralLeaveCity) {
            seen->push_back(static_cast<CCity*>(getOwner())->isMasterCity());
        }
        CSkill::onSkillTrigger(event, source);
    }
    std::vector<bool>* seen;
};

// What the cities' views are told of their holder, in order, one line a call.
struct HolderLog : CityViews {
    struct View : CityView {
        explicit View(std::vector<std::string>* log) : log(log) {}
        void note(const std::string& line) { log->push_back(line); }
        static std::string text(const char* value) { return value != nullptr && *value != '\0' ? value : "-"; }
        void setHead(const char* picture) override { note("head " + text(picture)); }
        void setCityName(const char* name) override { note("name " + text(name)); }
        void setCityNameVisible(bool visible) override { note(visible ? "name shown" : "name hidden"); }
        void setTeam(int team) override { note("team " + std::to_string(team)); }
        void replaceStaticCityResource(const char* name) override { note("res " + text(name)); }
        void playCityBackGroudAnim(int background) override { note("back " + std::to_string(background)); }
        void showCityNum() override { note("num shown"); }
        void hideCityNum() override { note("num hidden"); }
        void switchAttackAnim() override { note("attack"); }
        void switchDestroyAnim() override { note("destroy"); }
        void shakeMap(float delay, float duration, float strength) override
        {
            note("shake " + std::to_string(static_cast<int>(delay * 10)) + " " +
                 std::to_string(static_cast<int>(duration * 10)) + " " + std::to_string(static_cast<int>(strength)));
        }
        std::vector<std::string>* log;
    };
    std::unique_ptr<CityView> createCityView(CCity&) override { return std::make_unique<View>(&calls); }

    // The calls of one kind ("res", "head", ...) since the log was last cleared.
    std::vector<std::string> of(const std::string& kind) const
    {
        std::vector<std::string> found;
        for (const std::string& call : calls) {
            if (call == kind) {
                found.emplace_back();
            } else if (call.compare(0, kind.size() + 1, kind + " ") == 0) {
                found.push_back(call.substr(kind.size() + 1));
            }
        }
        return found;
    }
    std::string last(const std::string& kind) const
    {
        const std::vector<std::string> found = of(kind);
        return found.empty() ? "" : found.back();
    }
    std::vector<std::string> calls;
};

// Suit level n is character quality n; the first general template names
// general city 901, a storehouse.
struct QualityTables : BattleTemplates {
    QualityTables() { first.set_cityid(901); }
    int getCharacterQuality(int suitLevel) const override { return suitLevel; }
    const pb::GeneralTemplateDef2* getGeneralTemplate(int id) const override { return id == 1 ? &first : nullptr; }
    pb::GeneralTemplateDef2 first;
};

// Three common cities on a map of style 2 whose template pictures are
// "town"; red (the local player, team 1) and blue (team 2) hold none yet.
class CityOwnerTest : public CityFixture {
protected:
    void SetUp() override
    {
        BattleTemplates::install(&tables);
        CityViews::install(&log);
        style = 2;
        CityFixture::SetUp();
        ConscribeGeneralCityDef store;
        store.CityId = 901;
        registry()->addConscribeGeneralCity(store);
        log.calls.clear();
    }
    void TearDown() override
    {
        CityFixture::TearDown();
        CityViews::install(nullptr);
        BattleTemplates::install(nullptr);
    }
    void editCityTemplate(pb::CityDef& city) override
    {
        city.set_resource("town");
        city.set_iscanentergeneral(true);
    }
    void editPlayer(pb::BattlePlayerDef& info) const override
    {
        info.set_charname(info.charid() + " name");
        info.set_sex(info.charid() == "red" ? 1 : 2);
        info.set_suitlevel(suitLevel);
        info.set_isnpc(npc);
        info.set_npcheadresource(npcHead);
    }
    // The battle played again in another mode, with the players made afresh.
    void restart(int battleMode)
    {
        finish();
        start(battleMode, kOpen);
        log.calls.clear();
    }
    // A city of a new template of that type, placed on the map.
    CCity* cityOfType(int templateId, pb::CityDef::CityType type)
    {
        pb::CityDef def = *registry()->getCityDefInfo(kCityTemplate);
        def.set_cityid(templateId);
        def.set_citytype(type);
        registry()->addCityDefInfo(def);
        CCity* made = CCity::create(map, static_cast<unsigned int>(templateId), static_cast<unsigned int>(templateId));
        made->init(300, 100);
        map->addCity(made);
        return made;
    }

    QualityTables tables;
    HolderLog log;
    int suitLevel = 0;
    bool npc = false;
    std::string npcHead;
};

// The holder's picture on every change of owner: its base in the map's
// style and the holder's team (the local player's is team 0), the
// template's own without a holder, and in the robot mode for every city
// but the local player's.
TEST_F(CityOwnerTest, AHeldCityShowsItsHoldersBaseInTheMapsStyleAndTeam)
{
    const struct {
        int mode;
        const char* taker;  // null: the city falls back to none
        const char* picture;
    } cases[] = {
        {2, "red", "style2/level1/team0/base"},
        {2, "blue", "style2/level1/team2/base"},
        {2, nullptr, "town"},
        {3, "red", "style2/level1/team0/base"},
        {3, "blue", "town"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << ", " << (row.taker ? row.taker : "none"));
        restart(row.mode);
        city(1)->setSendtropsCount(4);
        city(1)->playerEnter(row.taker ? registry()->getBattlePlayer(row.taker) : blue, 0);
        if (row.taker == nullptr) {
            city(1)->onLeaveCity();
        }
        EXPECT_EQ(log.last("res"), row.picture);
        EXPECT_EQ(city(1)->getSendtropsCount(), 0);
    }

    // A new tower's picture is its "tower2", and a tower keeps its range.
    restart(2);
    CCity* tower = cityOfType(401, pb::CityDef::new_tower);
    log.calls.clear();
    tower->playerEnter(blue, 0);
    EXPECT_EQ(log.last("res"), "style2/level1/team2/tower2");
}

// A home city's pictures take the level of its character's quality (1
// below quality 3, else quality - 2): the storehouse its character's
// general makes it, and its base when a general stationed there leaves.
// A city that is no home city any more is back at level 1.
TEST_F(CityOwnerTest, AHomeCitysPicturesTakeTheLevelOfItsCharactersQuality)
{
    const struct {
        int quality;
        int level;
    } cases[] = {{2, 1}, {3, 1}, {5, 3}};
    for (const auto& row : cases) {
        suitLevel = row.quality;
        restart(2);
        city(1)->playerEnter(red, 0);
        city(1)->setMasterCity(true);
        const std::string level = "style2/level" + std::to_string(row.level) + "/team0/";
        EXPECT_EQ(log.last("res"), level + "storehouse") << row.quality;
        pb::BattlePlayerGeneralDef info;
        info.set_generalid("g");
        auto* general = new CBattleGeneral(info);
        general->setOwner(red);
        city(1)->generalEnter(general, true);
        log.calls.clear();
        city(1)->generalLeave();
        general->release();
        EXPECT_EQ(log.of("res"), std::vector<std::string>{level + "base"}) << row.quality;
        log.calls.clear();
        city(1)->setMasterCity(false);
        EXPECT_EQ(log.of("res"), std::vector<std::string>{"style2/level1/team0/base"}) << row.quality;
    }
}

// Whose side a city is on decides the background behind it: 7 none, 8 a
// held boss city, 0 the local player's, 9 a team-mate's, else the holder's
// team. A pit trap has none.
TEST_F(CityOwnerTest, TheBackgroundFollowsTheHoldersSide)
{
    CBattlePlayer* mate = registry()->addBattlePlayer(open_battle::playerDef("pink", 1));
    CCity* boss = cityOfType(402, pb::CityDef::boss);
    CCity* trap = cityOfType(403, pb::CityDef::tower_pitfall_no_cooldown);
    const struct {
        CCity* city;
        CBattlePlayer* taker;
        const char* background;
    } cases[] = {
        {city(1), red, "0"}, {city(2), blue, "2"}, {city(3), mate, "9"}, {boss, red, "8"}, {trap, red, ""},
    };
    for (const auto& row : cases) {
        log.calls.clear();
        row.city->playerEnter(row.taker, 0);
        EXPECT_EQ(log.last("back"), row.background) << row.city->getMapCityId();
    }
    log.calls.clear();
    city(1)->onLeaveCity();
    EXPECT_EQ(log.last("back"), "7");
}

// The garrison's number after a change of owner, by battle mode and holder:
// the local player's always shows; in the robot mode a city without holder
// shows too; a story battle leaves the others' as they were ("shown", the
// city's first dress) unless its script hides enemy numbers, which leaves a
// team-mate's alone.
TEST_F(CityOwnerTest, TheNumberShowsByTheHoldersSideAndTheBattleMode)
{
    const struct {
        int mode;
        bool hideEnemies;
        const char* own;
        const char* enemy;
        const char* none;
        const char* mate;
    } cases[] = {
        {battle::kModeStory, false, "shown", "", "shown", ""},
        {battle::kModeStory, true, "shown", "hidden", "hidden", ""},
        {2, false, "shown", "hidden", "hidden", "hidden"},
        {battle::kModeRobotSports, false, "shown", "hidden", "shown", "hidden"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << (row.hideEnemies ? ", enemies hidden" : ""));
        restart(row.mode);
        map->getSwitches().hideEnemySoldierNum = row.hideEnemies;
        city(1)->playerEnter(red, 0);
        EXPECT_EQ(log.last("num"), row.own);
        log.calls.clear();
        city(2)->playerEnter(blue, 0);
        EXPECT_EQ(log.last("num"), row.enemy);
        log.calls.clear();
        city(2)->onLeaveCity();
        EXPECT_EQ(log.last("num"), row.none);
        log.calls.clear();
        city(3)->playerEnter(registry()->addBattlePlayer(open_battle::playerDef("pink", 1)), 0);
        EXPECT_EQ(log.last("num"), row.mate);
    }
}

// A home city shows its character: a player's avatar by sex, an NPC's own
// head ("ico.png" on a boss city), its name and team; ending it takes the
// head away. A city without holder loses head and name.
TEST_F(CityOwnerTest, AHomeCityShowsItsCharactersHeadNameAndTeam)
{
    const struct {
        const char* who;
        bool npc;
        const char* npcHead;
        bool boss;
        const char* head;
        const char* team;
    } cases[] = {
        {"red", false, "", false, "Common/boy_avatar_ico.png", "0"},
        {"blue", false, "", false, "Common/girl_avatar_ico.png", "2"},
        {"blue", true, "king", false, "Common/kingico2.png", "2"},
        {"blue", true, "king", true, "Common/kingico.png", "2"},
        {"blue", true, "", false, "-", "2"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.head);
        npc = row.npc;
        npcHead = row.npcHead;
        restart(2);
        CCity* home = row.boss ? cityOfType(402, pb::CityDef::boss) : city(1);
        home->playerEnter(registry()->getBattlePlayer(row.who), 0);
        log.calls.clear();
        home->setMasterCity(true);
        EXPECT_EQ(log.of("head"), std::vector<std::string>{row.head});
        EXPECT_EQ(log.of("name"), std::vector<std::string>{std::string(row.who) + " name"});
        EXPECT_EQ(log.last("team"), row.team);
        log.calls.clear();
        home->setMasterCity(false);
        EXPECT_EQ(log.of("head"), std::vector<std::string>{"-"});
        log.calls.clear();
        home->onLeaveCity();
        EXPECT_EQ(log.of("name"), std::vector<std::string>{"-"});
        EXPECT_EQ(log.of("head"), std::vector<std::string>{"-"});
    }
}

// An NPC's leave trigger on its home city runs once the city has stopped
// being its home, and the head is gone by then.
TEST_F(CityOwnerTest, AnNpcLeavesAHomeCityThatIsNoLongerHome)
{
    npc = true;
    npcHead = "king";
    restart(2);
    CCity* home = city(1);
    CBattlePlayer* owner = registry()->getBattlePlayer("blue");
    home->playerEnter(owner, 0);
    home->setMasterCity(true);
    std::vector<bool> seen;
    home->addSkill(new LeaveProbe(&seen));
    log.calls.clear();
    home->setMasterCity(false);
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_FALSE(home->isMasterCity());
    EXPECT_EQ(owner->getEnterCity(), nullptr);
    EXPECT_EQ(log.of("head"), std::vector<std::string>{"-"});
}

// A city that falls neutral takes back its own maximum, not the one its
// holder's conscription gave it.
TEST_F(CityOwnerTest, ANeutralisedCityDropsItsHoldersMaximum)
{
    const double neutral = city(2)->getMaxSoldiers();
    city(1)->playerEnter(red, 0);
    ASSERT_NE(city(1)->getMaxSoldiers(), neutral);
    city(1)->setCurCityOwner(nullptr);
    EXPECT_DOUBLE_EQ(city(1)->getMaxSoldiers(), neutral);
}

// With the script's immediate sending every holder's avatar and name stand
// on each city it takes; a template that hides names hides them at every
// change.
TEST_F(CityOwnerTest, ImmediateSendingShowsTheHolderOnEveryCityItTakes)
{
    map->getSwitches().immediateSendtroops = true;
    city(2)->playerEnter(blue, 0);
    EXPECT_EQ(log.of("head"), std::vector<std::string>{"Common/girl_avatar_ico.png"});
    EXPECT_EQ(log.of("name"), std::vector<std::string>{"blue name"});

    pb::CityDef* def = registry()->getCityDefInfo(kCityTemplate);
    def->set_ishidenameui(true);
    log.calls.clear();
    city(2)->playerEnter(red, 0);
    city(2)->playerEnter(red, 0);  // its own holder again: the name is hidden all the same
    EXPECT_EQ(log.of("name"), (std::vector<std::string>{"hidden", "red name", "hidden"}));
}

// A boss city's attack skill (second type 10000) plays its attack and shakes
// the map by the battle's constants, unless its template forbids the shake;
// other skills and other cities do neither. A fallen boss plays its
// destruction each time it is told.
TEST_F(CityOwnerTest, ABossCitysAttackSkillPlaysItsAttackAndShakesTheMap)
{
    def.Conf_Shake_delaytime = 0.5f;
    def.Conf_Shake_shaketime = 0.3f;
    def.Conf_Shake_strenth = 6;
    CCity* boss = cityOfType(402, pb::CityDef::boss);
    pb::CityDef calm = *boss->getInfo();
    calm.set_cityid(404);
    calm.set_isdisableshakeeffect(true);
    registry()->addCityDefInfo(calm);
    CCity* calmBoss = CCity::create(map, 404, 404);
    calmBoss->init(600, 100);
    map->addCity(calmBoss);
    const struct {
        CCity* city;
        int secondType;
        std::vector<std::string> calls;
    } cases[] = {
        {boss, 10000, {"attack", "shake 5 3 6"}},
        {calmBoss, 10000, {"attack"}},
        {boss, 3, {}},
        {city(1), 10000, {}},
    };
    for (const auto& row : cases) {
        log.calls.clear();
        auto* skill = new TypedSkill(row.secondType);
        row.city->onTriggerSkill(skill);
        skill->release();
        EXPECT_EQ(log.calls, row.calls) << row.city->getMapCityId() << ", " << row.secondType;
    }

    boss->playerEnter(red, 0);
    log.calls.clear();
    boss->setBossCityDestroyState();
    EXPECT_EQ(log.of("destroy").size(), 2u);  // the first fall plays it twice
    boss->setBossCityDestroyState();
    EXPECT_EQ(log.of("destroy").size(), 3u);
    EXPECT_TRUE(boss->luaIsDestroyed());
}

}  // namespace
