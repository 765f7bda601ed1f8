/*
 * Writes small JSON and XML tables to test storage, has the shared configuration object load them
 * and compares the records that arrive in the shared data manager field by field. A typical test
 * ships its files, calls a load method, checks the bool it returns and then looks records up by
 * id. Both objects are singletons that outlive a test, so tests that expect an id to be absent use
 * ids of their own, and settings put into the configuration are taken out again. Later tests read
 * map files, the debug battle and frame animations straight into messages or fields, and the last
 * two load the tables of res/ and build battle maps from them.
 */
#include "battle/config/BattleConfig.h"

#include "battle/BattleAchievement.h"
#include "battle/BattleDataManager.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/map/MapLayer.h"
#include "battle/utils/algorithm/PathFinder.h"
#include "cocoa/VLKeepAlive.h"

#include "CommaLocale.h"
#include "DataFiles.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "manager/DataManager.h"
#include "manager/TemplateLoaderRegistry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The registry lives as long as the process, and the fixture's SetUp resets just the constants
// record. A check that an id is absent therefore needs an id that no other test registers, such as
// 401 or 8801.
CBattleDataManager* registry()
{
    return CBattleDataManager::sharedBattleDataManager();
}

// Also shared between tests: fields such as lastMapId, battleMode and selfPlayer keep what an
// earlier test left in them, so a test that checks them sets them first.
CBattleConfig* config()
{
    return CBattleConfig::sharedBattleConfigManager();
}

constexpr const char* kConstantsFile = "battle/config/T_BattleDef.xml";

// Wraps rows in the object the JSON readers expect: a root object whose "Items" is an array.
// Several rows are passed as one text with commas between them.
std::string table(const std::string& rows)
{
    return "{\"Items\": [" + rows + "]}";
}

// Keeps the achievement rows the configuration hands to the battle-mode
// model; installed while it lives.
class RecordedAchievements : public BattleAchievementModel {
public:
    RecordedAchievements() { install(this); }
    // Copies the row, so a test can look at it after the load has returned.
    void addAchievementConfig(const AchievementConfigs& row) override { rows.push_back(row); }
    std::vector<AchievementConfigs> rows;
};

// The start-up tables of a small battle, shipped scrambled as the game ships them.
class BattleConfigTest : public testing::Test {
protected:
    // Without this reset, a constants record left by an earlier test would satisfy the non-null
    // checks and break those that expect null after a failed load.
    void SetUp() override { registry()->setBattleDef(nullptr); }

    // Each child of the root is one set, whatever its element name. With several sets the last one
    // counts, as ConstantsConvertAndSaturate shows.
    void shipConstants(const std::string& sets) const
    {
        files.ship(kConstantsFile, "<BattleDefs>" + sets + "</BattleDefs>");
    }

    // Writes the whole group of files anew on each call. Tests rely on that: they call it to mend
    // what the previous step broke, and then overwrite the one file they want to fail.
    void shipStartUpTables() const
    {
        // Row 101 fills in the columns, while 102 and 103 leave many out or give odd values. The
        // -1 in IsConscribe and the 2 in IsCanEnterGeneral show that a flag is not simply "not
        // zero": -1 reads as false, 2 as true.
        files.ship("dbc/city.json", table(R"(
            {"TemplateId": 101, "Name": "Red Keep", "Type": 1, "Resource": "cities/static/style1/city_big.png",
             "UiOffset": 12, "NormalFrameCount": 4, "AttackFrameCount": 5, "DestroyFrameCount": 6,
             "DefSoldiers": 20, "MaxSoldiers": 80, "MaxAttackSoldierNum": 7, "MaxSoldierAttackNum": 8,
             "BulletId": 0, "AttackRadius": 0, "AttackTargetForce": 8, "FireInterval": 0, "FireSound": "",
             "FireOffset": 3, "IsNeutralStateAttack": 0, "IsConscribe": 1, "IsCanEnterGeneral": 2,
             "Attack": 30, "Defence": 20, "ConscribeSpeed": 5, "WalkSpeed": 40, "Hit": 11, "Evade": 9,
             "CityAttachStateId": 0, "SoldierAttachStateId": 0, "CityAttachSkillId": 0, "SendtroopsCount": 2,
             "AttackXPos": -5, "AttackYPos": 6, "IsDisableShakeEffect": 0, "IsShowBossUI": 0, "IsHideNameUI": 0,
             "IsHideHalo": 1, "AttackNotStateIds": "3,5"},
            {"TemplateId": 102, "Name": "Blue Keep", "Type": 22, "Resource": "cities/static/style1/city_big.png",
             "IsConscribe": -1, "AttackNotStateIds": ""},
            {"TemplateId": 103, "Name": "Watchtower", "Type": 6, "Resource": "tower.png", "BulletId": 7,
             "AttackRadius": 150, "FireInterval": 2, "FireSound": "sound/fire.mp3", "IsNeutralStateAttack": 1})"));
        // Bullet 8 needs its Speed of 1, because a row without a positive speed is not registered.
        // Its other columns are absent to show the defaults.
        files.ship("dbc/bullet.json", table(R"(
            {"BulletId": 7, "FlyResource": "arrow", "HitResource": "spark", "HitSound": "hit.mp3", "Speed": 300,
             "IsFollowTarget": 2, "AttackType": 1, "AttackRadius": 20, "ExtraHarm": 15, "FromHarmRate": 50,
             "AttachStateId": 4, "FlyParam1": 0.1, "FlyParam2": 2, "FlyParam3": -1.5, "NeutralCityHarmRate": 30},
            {"BulletId": 8, "Speed": 1, "IsFollowTarget": -1})"));
        shipConstants(
            "<Set><Conf_AttackModulus>1</Conf_AttackModulus><Conf_CalcLevelFuncParam>10"
            "</Conf_CalcLevelFuncParam></Set>");
        // The doubled comma in "3,,7" is deliberate: the empty part is dropped, so the list reads
        // as 3 and 7. The empty text of map 5002 gives an empty list and not a list holding 0.
        files.ship("dbc/pvp_map.json", table(R"(
            {"MapId": 5001, "Name": "Three Fords", "Desc": "two keeps and a tower", "BgPath": "map/bg1.jpg",
             "ConfigPath": "battle/map/three_fords.xml", "Difficulty": 2, "MaxPlayers": 2,
             "StartPosInfo": "[[1],[2]]", "Style": 3, "HasCloud": -1, "OccupyTargetCitys": "3,,7"},
            {"MapId": 5002, "HasCloud": 2, "OccupyTargetCitys": ""})"));
        files.ship("battle/config/citybase.xml", R"(<root><bases>
            <base><id>31</id><name>Ford</name><systemName>ford</systemName><category>river</category>
                  <resource>tiles/ford.png</resource><description>shallow water</description></base>
            <other><id>32</id></other></bases></root>)");
        // No test checks these numbers, but the table has to parse: an empty one makes
        // loadXmlConfig fail before it reaches the general-city tables and the achievements.
        files.ship("dbc/char_level.json", table(R"({"Level": 1, "LevelExp": 100, "Harm": 3, "Recover": 0.5})"));
        files.ship("dbc/achievement_item.json",
                   table(R"({"AchievementId": 9, "AchievementType": 22, "Title": "Taker", "TargetValue": 3,
                             "Description": "take three cities"})"));
        files.ship("dbc/attack_general_city.json", table(R"({"CityId": 7})"));
        files.ship("dbc/conscribe_general_city.json", table(R"({"CityId": 7})"));
        files.ship("dbc/synthesize_general_city.json", table(R"({"CityId": 7})"));
    }

    // gtest builds a new fixture for each test, so each test writes through a DataFiles of its
    // own.
    vela::test::DataFiles files;
};

// The full path through loadXmlConfig: one successful load has to fill the city, bullet,
// constants, PVP map and city base records and hand the achievement to the installed model. The
// recorder must exist before the load, or the row would not reach it.
TEST_F(BattleConfigTest, StartUpTablesReachTheRegistryFieldByField)
{
    shipStartUpTables();
    RecordedAchievements achievements;
    ASSERT_TRUE(config()->loadXmlConfig());

    const pb::CityDef* red = registry()->getCityDefInfo(101);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->cityname(), "Red Keep");
    EXPECT_EQ(red->citytype(), pb::CityDef::common_ultra_large);
    // What is kept of a resource path depends on the city type. Type 1 keeps what follows the last
    // slash, so "cities/static/style1/city_big.png" becomes "city_big.png"; type 22 keeps the
    // folder before it too and gives "style1/city_big.png". Row 103's "tower.png" has no slash and
    // gives an empty text.
    EXPECT_EQ(red->resource(), "city_big.png");
    EXPECT_EQ(red->uioffset(), 12);
    EXPECT_EQ(red->normalframecount(), 4);
    EXPECT_EQ(red->attackframecount(), 5);
    EXPECT_EQ(red->destroyframecount(), 6);
    EXPECT_EQ(red->defsoldiers(), 20);
    EXPECT_EQ(red->maxsoldiers(), 80);
    EXPECT_EQ(red->maxattacknum(), 7);
    EXPECT_EQ(red->maxbeattacknum(), 8);
    EXPECT_EQ(red->attacktargetforce(), 8);
    // The single FireOffset column fills the vertical offset. The horizontal one stays unset,
    // which has_fireoffsetx tells apart from a stored 0.
    EXPECT_EQ(red->fireoffsety(), 3);
    EXPECT_FALSE(red->has_fireoffsetx());
    EXPECT_FALSE(red->isneutralstatefire());
    EXPECT_TRUE(red->iscanconscribe());
    EXPECT_TRUE(red->iscanentergeneral());
    // Row 101 has no columns for crit and anticrit, so those two places in the list are 0. The
    // other six values come from the row.
    const pb::BaseBattlePropertyDef& property = red->battleproperty();
    EXPECT_EQ(std::vector<int>({property.attack(), property.defence(), property.conscribe(), property.walkspeed(),
                                property.crit(), property.anticrit(), property.hit(), property.evade()}),
              std::vector<int>({30, 20, 5, 40, 0, 0, 11, 9}));
    EXPECT_EQ(red->sendtroopscount(), 2);
    EXPECT_EQ(red->attackxpos(), -5);
    EXPECT_EQ(red->attackypos(), 6);
    EXPECT_TRUE(red->ishidehalo());
    EXPECT_FALSE(red->isshowbossui());
    // The field is a repeated one, yet a row adds a single entry: the number at the head of the
    // text. "3,5" gives 3, and the empty text of row 102 gives an entry of 0.
    ASSERT_EQ(red->attacktargetnothavestateid_size(), 1);
    EXPECT_EQ(red->attacktargetnothavestateid(0), 3);

    const pb::CityDef* blue = registry()->getCityDefInfo(102);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->resource(), "style1/city_big.png");
    EXPECT_FALSE(blue->iscanconscribe());
    EXPECT_EQ(blue->attacktargetnothavestateid(0), 0);
    const pb::CityDef* tower = registry()->getCityDefInfo(103);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->resource(), "");
    EXPECT_EQ(tower->bulletid(), 7);
    EXPECT_EQ(tower->attackradius(), 150);
    EXPECT_EQ(tower->firesound(), "sound/fire.mp3");
    EXPECT_TRUE(tower->isneutralstatefire());

    const pb::BulletDef* arrow = registry()->getBulletDefInfo(7);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->flyresource(), "arrow");
    EXPECT_EQ(arrow->hitresource(), "spark");
    EXPECT_EQ(arrow->hitsound(), "hit.mp3");
    EXPECT_EQ(arrow->flyspeed(), 300);
    EXPECT_TRUE(arrow->isfollow());
    EXPECT_EQ(arrow->attacktarget(), 1);
    EXPECT_EQ(arrow->harmradius(), 20);
    EXPECT_EQ(arrow->harm(), 15);
    EXPECT_EQ(arrow->towerharmmultiply(), 50);
    EXPECT_EQ(arrow->attachstateid(), 4);
    EXPECT_EQ(arrow->flyparam1(), static_cast<double>(0.1f));  // read in single precision
    // 2 and -1.5 are exact in single precision, so they compare equal as they stand. 0.1 is not:
    // widened from float it differs from the double 0.1, hence the cast in the check before.
    EXPECT_EQ(arrow->flyparam2(), 2.0);
    EXPECT_EQ(arrow->flyparam3(), -1.5);
    EXPECT_EQ(arrow->neutralcityharmrate(), 30);
    const pb::BulletDef* plain = registry()->getBulletDefInfo(8);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isfollow());
    // An absent column leaves the field unset and does not store a 0, although the getter returns
    // 0 in both cases.
    EXPECT_FALSE(plain->has_neutralcityharmrate());
    EXPECT_EQ(plain->neutralcityharmrate(), 0);

    ASSERT_NE(registry()->getBattleDef(), nullptr);
    EXPECT_EQ(registry()->getBattleDef()->Conf_CalcLevelFuncParam, 10.0);

    const _GamePvpMap* fords = registry()->getGamePvpMap(5001);
    ASSERT_NE(fords, nullptr);
    EXPECT_EQ(fords->Name, "Three Fords");
    EXPECT_EQ(fords->Desc, "two keeps and a tower");
    EXPECT_EQ(fords->BgPath, "map/bg1.jpg");
    EXPECT_EQ(fords->ConfigPath, "battle/map/three_fords.xml");
    EXPECT_EQ(fords->Difficulty, 2);
    EXPECT_EQ(fords->MaxPlayers, 2);
    EXPECT_EQ(fords->StartPosInfo, "[[1],[2]]");
    EXPECT_EQ(fords->Style, 3);
    EXPECT_FALSE(fords->HasCloud);
    // Parts are split at commas and empty ones skipped, so "3,,7" yields two ids and no 0 between
    // them.
    EXPECT_EQ(fords->OccupyTargetCitys, (std::vector<int>{3, 7}));
    ASSERT_NE(registry()->getGamePvpMap(5002), nullptr);
    EXPECT_TRUE(registry()->getGamePvpMap(5002)->HasCloud);
    EXPECT_TRUE(registry()->getGamePvpMap(5002)->OccupyTargetCitys.empty());

    const _CityBase* ford = registry()->getCityBaseInfo(31);
    ASSERT_NE(ford, nullptr);
    EXPECT_EQ(ford->name, "Ford");
    EXPECT_EQ(ford->systemName, "ford");
    EXPECT_EQ(ford->category, "river");
    EXPECT_EQ(ford->resource, "tiles/ford.png");
    EXPECT_EQ(ford->description, "shallow water");
    ASSERT_NE(registry()->getCityBaseInfo(32), nullptr);  // any element name is a base
    EXPECT_EQ(registry()->getCityBaseInfo(32)->name, "");

    ASSERT_EQ(achievements.rows.size(), 1u);
    EXPECT_EQ(achievements.rows[0].AchievementId, 9);
    EXPECT_EQ(achievements.rows[0].AchievementType, 22);
    EXPECT_EQ(achievements.rows[0].Title, "Taker");
    EXPECT_EQ(achievements.rows[0].TargetValue, 3);
    EXPECT_EQ(achievements.rows[0].Description, "take three cities");
}

// Pins the order of the start-up load by breaking one table at a time and looking at what came
// after it: cities before bullets and constants, character levels before the general-city tables,
// and those before the achievements.
TEST_F(BattleConfigTest, StartUpStopsAtTheFirstTableThatFails)
{
    shipStartUpTables();
    // An array as root is refused, so the city table fails. Bullet 8801 is then a probe: had the
    // load gone on, this valid row would be in the registry.
    files.ship("dbc/city.json", "[]");
    files.ship("dbc/bullet.json", table(R"({"BulletId": 8801, "Speed": 5})"));
    EXPECT_FALSE(config()->loadXmlConfig());
    EXPECT_EQ(registry()->getBulletDefInfo(8801), nullptr);
    EXPECT_EQ(registry()->getBattleDef(), nullptr);

    shipStartUpTables();
    files.ship("dbc/char_level.json", "");
    std::vector<bool> loaders;
    // Stands in for a general-city reader. Each call adds an entry that is true if the directory
    // prefix was "dbc/", so the size of the list counts the calls and its values check the
    // argument.
    auto loader = [&](const std::string& prefix) {
        loaders.push_back(prefix == "dbc/");
        return true;
    };
    config()->setGeneralCityLoaders(loader, loader, loader);
    RecordedAchievements achievements;
    EXPECT_FALSE(config()->loadXmlConfig());
    EXPECT_TRUE(loaders.empty());
    EXPECT_TRUE(achievements.rows.empty());

    // A failing general-city table stops the load before the achievements;
    // the achievement table's own failure does not count.
    shipStartUpTables();
    // The first loader runs and adds an entry, the second refuses and the third is not reached.
    // That is why the count below is 1 and not 2.
    config()->setGeneralCityLoaders(
        loader, [](const std::string&) { return false; }, loader);
    EXPECT_FALSE(config()->loadXmlConfig());
    EXPECT_EQ(loaders.size(), 1u);
    config()->setGeneralCityLoaders(loader, loader, loader);
    // A lone brace is no valid JSON, so the achievement table cannot be read, but loadXmlConfig
    // still returns true.
    files.ship("dbc/achievement_item.json", "{");
    EXPECT_TRUE(config()->loadXmlConfig());
    // One entry from the load that stopped at the second loader plus three from this one make
    // four. The list is not cleared in between.
    EXPECT_EQ(loaders, std::vector<bool>(4, true));
    EXPECT_TRUE(achievements.rows.empty());
    // The loaders capture the local list by reference, and the configuration outlives this test.
    // Left in place, they would write to a dead vector at the next start-up load.
    config()->setGeneralCityLoaders(nullptr, nullptr, nullptr);
}

// Calls the three general-city readers directly with a directory prefix; each adds its own fixed
// file name to it. Rows go to three separate registries, keyed by CityId.
TEST_F(BattleConfigTest, GeneralCityTablesRegisterEveryRowByItsCityId)
{
    files.ship("tables/attack_general_city.json", table(R"(
        {"CityId": 5, "Resource": "a/first.png", "BulletId": 1},
        {"CityId": 5, "Resource": "cities/general/tower.png", "BulletId": 3, "AttackRadius": 260,
         "FireIntervalTime": 1500, "FireSound": "boom.mp3", "FireOffsetX": -4, "FireOffsetY": 40,
         "AttackTargetForce": 2, "BulletHarm": 9},
        {"Resource": "/lead.png"})"));
    files.ship("tables/conscribe_general_city.json",
               table(R"({"CityId": 6, "Resource": "barracks", "ConscribeSpeed": 50, "CityMaxSoldier": 20})"));
    files.ship("tables/synthesize_general_city.json", table(R"(
        {"CityId": 8, "Resource": "x/y/mill.png", "Attack": 1, "Defence": 2, "Conscribe": 3, "WalkSpeed": 4,
         "Crit": 5, "AntiCrit": 6, "Hit": 7, "Evade": 8})"));
    ASSERT_TRUE(config()->loadAttackGeneralCityData("tables/"));
    ASSERT_TRUE(config()->loadConscribeGeneralCityDef("tables/"));
    ASSERT_TRUE(config()->loadSynthesizeGeneralCityDef("tables/"));

    // The later row of an id wins; a row without an id registers under 0.
    const AttackGeneralCityDef* attack = registry()->getAttackGeneralCity(5);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->Resource, "tower.png");
    EXPECT_EQ(attack->BulletId, 3);
    EXPECT_EQ(attack->AttackRadius, 260);
    EXPECT_EQ(attack->FireIntervalTime, 1500);
    EXPECT_EQ(attack->FireSound, "boom.mp3");
    EXPECT_EQ(attack->FireOffsetX, -4);
    EXPECT_EQ(attack->FireOffsetY, 40);
    EXPECT_EQ(attack->AttackTargetForce, 2);
    EXPECT_EQ(attack->BulletHarm, 9);
    ASSERT_NE(registry()->getAttackGeneralCity(0), nullptr);
    // "/lead.png" has nothing before its slash, and such a path reads as empty, as does a path
    // without a slash, like "barracks" below. Only the part after a later slash is taken:
    // "x/y/mill.png" gives "mill.png".
    EXPECT_EQ(registry()->getAttackGeneralCity(0)->Resource, "");
    EXPECT_EQ(registry()->getAttackGeneralCity(0)->BulletId, 0);

    const ConscribeGeneralCityDef* conscribe = registry()->getConscribeGeneralCity(6);
    ASSERT_NE(conscribe, nullptr);
    EXPECT_EQ(conscribe->Resource, "");
    EXPECT_EQ(conscribe->ConscribeSpeed, 50);
    EXPECT_EQ(conscribe->CityMaxSoldier, 20);

    const SynthesizeGeneralCityDef* synthesize = registry()->getSynthesizeGeneralCity(8);
    ASSERT_NE(synthesize, nullptr);
    EXPECT_EQ(synthesize->Resource, "mill.png");
    const int bonuses[] = {synthesize->Attack, synthesize->Defence,  synthesize->Conscribe, synthesize->WalkSpeed,
                           synthesize->Crit,   synthesize->AntiCrit, synthesize->Hit,       synthesize->Evade};
    // The columns were given the values 1 to 8 in this order, so a bonus stored in the wrong field
    // shows up as a wrong number.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(bonuses[i], i + 1);
    }
    // Id 8 was registered as a synthesize city. The conscribe registry must not know it, as the
    // same id may mean different cities in the two tables.
    EXPECT_EQ(registry()->getConscribeGeneralCity(8), nullptr);

    // A missing or malformed table registers nothing.
    EXPECT_FALSE(config()->loadConscribeGeneralCityDef("missing/"));
    // The first row is valid and the second is a number. The whole table is refused, so id 31 must
    // not have been registered on the way to the bad row.
    files.ship("bad/synthesize_general_city.json", "{\"Items\": [{\"CityId\": 31}, 4]}");
    EXPECT_FALSE(config()->loadSynthesizeGeneralCityDef("bad/"));
    EXPECT_EQ(registry()->getSynthesizeGeneralCity(31), nullptr);
}

// Loading is all or nothing per table. Each text with a row uses id 401, so if a reader stored
// rows before it had checked the whole table, the lookup at the end of the loop would find it.
TEST_F(BattleConfigTest, MalformedTablesCountAsAbsentAndStoreNothing)
{
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"not JSON", "{\"Items\": [{\"TemplateId\": 401,"},
        {"root is an array", "[{\"TemplateId\": 401, \"Type\": 1}]"},
        {"no Items", "{\"Rows\": [{\"TemplateId\": 401, \"Type\": 1}]}"},
        {"Items is an object", "{\"Items\": {\"TemplateId\": 401, \"Type\": 1}}"},
        {"a row is no object", "{\"Items\": [{\"TemplateId\": 401, \"Type\": 1}, 5]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* file : {"dbc/city.json", "dbc/bullet.json", "dbc/pvp_map.json", "dbc/char_level.json"}) {
            files.ship(file, c.text);
        }
        EXPECT_FALSE(config()->loadCityXml());
        EXPECT_FALSE(config()->loadBulletXml());
        EXPECT_FALSE(config()->loadPvpXml());
        EXPECT_FALSE(config()->parseCharacterLevel());
        EXPECT_EQ(registry()->getCityDefInfo(401), nullptr);
    }
    // The city base file needs a root element that is closed. An empty file is refused here,
    // unlike an empty constants file, which counts as read.
    for (const char* text : {"", "<root>", "<!-- only a comment -->"}) {
        files.ship("battle/config/citybase.xml", text);
        EXPECT_FALSE(config()->loadCityBaseXml()) << text;
    }
}

// Unlike a malformed table, a row with a bad value does not fail the load: an unknown type drops
// that row alone, and a value of the wrong kind reads as the default of its field.
TEST_F(BattleConfigTest, CityRowsOfAnUnknownTypeOrWrongKindsAreHandledRowByRow)
{
    files.ship("dbc/city.json", table(R"({"TemplateId": 402, "Type": 14, "Name": "no such type"},
        {"TemplateId": 403, "Type": 2, "Name": 7, "MaxSoldiers": 1.5, "Resource": "/top.png"},
        {"TemplateId": 403, "Type": 3, "Name": "second", "Resource": "a/b/c/d.png"},
        {"TemplateId": 404, "Type": 27, "Resource": "a/b/c/d.png"},
        {"TemplateId": 405, "Type": 12, "Resource": "c/d.png"})"));
    ASSERT_TRUE(config()->loadCityXml());
    EXPECT_EQ(registry()->getCityDefInfo(402), nullptr);
    const pb::CityDef* second = registry()->getCityDefInfo(403);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->cityname(), "second");  // the later row of an id wins
    EXPECT_EQ(second->resource(), "d.png");
    // Types 27 and 12 are the two sides of the path rule: 27 cuts "a/b/c/d.png" to "d.png", while
    // 12 keeps the last folder as well, so "c/d.png" stays whole.
    EXPECT_EQ(registry()->getCityDefInfo(404)->resource(), "d.png");
    EXPECT_EQ(registry()->getCityDefInfo(405)->resource(), "c/d.png");

    // The wrong kinds need a row with an id of its own: the first row of 403 had them too, but the
    // later row of that id replaced it. The number 7 is no text and 1.5 no integer, so they read
    // as an empty name and 0 soldiers.
    files.ship("dbc/city.json", table(R"({"TemplateId": 406, "Type": 2, "Name": 7, "MaxSoldiers": 1.5,
        "Resource": "/top.png"})"));
    ASSERT_TRUE(config()->loadCityXml());
    const pb::CityDef* wrongKinds = registry()->getCityDefInfo(406);
    ASSERT_NE(wrongKinds, nullptr);
    EXPECT_EQ(wrongKinds->cityname(), "");
    EXPECT_EQ(wrongKinds->maxsoldiers(), 0);
    EXPECT_EQ(wrongKinds->resource(), "");
}

// The limit lies between 0 and 1: speeds of 0 and -1 are refused, and so is a missing one, while 1
// is accepted. Refused rows are skipped without failing the table, so 504, the last row, still
// arrives.
TEST_F(BattleConfigTest, BulletRowsThatCannotFlyAreLeftOut)
{
    files.ship("dbc/bullet.json", table(R"({"BulletId": 501, "Speed": 0}, {"BulletId": 502, "Speed": -1},
        {"BulletId": 503}, {"BulletId": 504, "Speed": 1})"));
    ASSERT_TRUE(config()->loadBulletXml());
    for (unsigned int refused : {501u, 502u, 503u}) {
        EXPECT_EQ(registry()->getBulletDefInfo(refused), nullptr) << refused;
    }
    ASSERT_NE(registry()->getBulletDefInfo(504), nullptr);
    EXPECT_EQ(registry()->getBulletDefInfo(504)->flyspeed(), 1);
}

// Shows how texts become numbers for each field type. The value is parsed as a number first and
// then fitted to the field, so out-of-range input ends at the limit of the type and does not wrap
// round.
TEST_F(BattleConfigTest, ConstantsConvertAndSaturate)
{
    shipConstants(R"(<First><Conf_AttackModulus>9</Conf_AttackModulus></First>
        <Second>
            <Conf_AttackModulus> 1.5e1 </Conf_AttackModulus>
            <conf_DefenseModulus>4</conf_DefenseModulus>
            <Conf_HitModulus>12abc</Conf_HitModulus>
            <Conf_EvadeModulus>abc</Conf_EvadeModulus>
            <Conf_CritModulus>nan</Conf_CritModulus>
            <Conf_AntiCritModulus>-inf</Conf_AntiCritModulus>
            <Conf_City1_ConscribeRate>2.9</Conf_City1_ConscribeRate>
            <Conf_City2_ConscribeRate>-3</Conf_City2_ConscribeRate>
            <Conf_City3_ConscribeRate>nan</Conf_City3_ConscribeRate>
            <Conf_City4_ConscribeRate>1e20</Conf_City4_ConscribeRate>
            <Conf_City1_FixTime>7.9</Conf_City1_FixTime>
            <Conf_City2_FixTime>-99999999999</Conf_City2_FixTime>
            <Conf_City3_FixTime>99999999999</Conf_City3_FixTime>
            <Conf_Climate6StateId>  -12 </Conf_Climate6StateId>
            <Conf_MoraleMaxValue>0.1</Conf_MoraleMaxValue>
            <Conf_InitMoraleValue>1e300</Conf_InitMoraleValue>
            <Conf_MoraleRecoverValue>-1e300</Conf_MoraleRecoverValue>
            <Conf_MoraleRecoverInterval>nan</Conf_MoraleRecoverInterval>
            <Conf_TriggerSkillConsumeMoraleValue></Conf_TriggerSkillConsumeMoraleValue>
            <Conf_Unknown>5</Conf_Unknown>
        </Second>)");
    ASSERT_TRUE(config()->loadBattleDefXml());
    const BattleDef* def = registry()->getBattleDef();
    ASSERT_NE(def, nullptr);
    // The first set said 9; the second set's " 1.5e1 " wins, with its spaces ignored and its
    // exponent applied: 15.
    EXPECT_EQ(def->Conf_AttackModulus, 15.0);
    EXPECT_EQ(def->Conf_DefenseModulus, 0.0);  // names are case-sensitive
    // Reading stops at the first character that does not belong to the number: "12abc" gives 12
    // and "abc" gives 0. "nan" also becomes 0, and "-inf" the lowest finite double.
    EXPECT_EQ(def->Conf_HitModulus, 12.0);
    EXPECT_EQ(def->Conf_EvadeModulus, 0.0);
    EXPECT_EQ(def->Conf_CritModulus, 0.0);
    EXPECT_EQ(def->Conf_AntiCritModulus, -DBL_MAX);
    // Unsigned fields drop the fraction (2.9 gives 2), raise negative values to 0, turn nan into 0
    // and cap 1e20 at UINT_MAX.
    EXPECT_EQ(def->Conf_City1_ConscribeRate, 2u);
    EXPECT_EQ(def->Conf_City2_ConscribeRate, 0u);
    EXPECT_EQ(def->Conf_City3_ConscribeRate, 0u);
    EXPECT_EQ(def->Conf_City4_ConscribeRate, UINT_MAX);
    // Signed fields cut towards zero, 7.9 to 7, and 99999999999 with either sign is beyond 32
    // bits, so it stops at INT_MAX or INT_MIN.
    EXPECT_EQ(def->Conf_City1_FixTime, 7);
    EXPECT_EQ(def->Conf_City2_FixTime, INT_MIN);
    EXPECT_EQ(def->Conf_City3_FixTime, INT_MAX);
    EXPECT_EQ(def->Conf_Climate6StateId, -12);
    // Float fields are compared with float constants, since 0.1 differs between the two
    // precisions. 1e300 does not fit a float and is held at FLT_MAX, so no infinity gets into the
    // record.
    EXPECT_EQ(def->Conf_MoraleMaxValue, 0.1f);
    EXPECT_EQ(def->Conf_InitMoraleValue, FLT_MAX);
    EXPECT_EQ(def->Conf_MoraleRecoverValue, -FLT_MAX);
    EXPECT_EQ(def->Conf_MoraleRecoverInterval, 0.0f);
    EXPECT_EQ(def->Conf_TriggerSkillConsumeMoraleValue, 0.0f);
}

// A constants file without a set is read and changes nothing; one that is
// missing or does not parse is refused. Either way the record in force stays.
TEST_F(BattleConfigTest, AConstantsFileWithoutASetKeepsTheRecordInForce)
{
    shipConstants("<Set><Conf_AttackModulus>3</Conf_AttackModulus></Set>");
    ASSERT_TRUE(config()->loadBattleDefXml());
    // The address is kept to compare identity: after each case the registry must still return this
    // very record, not a new one with equal values.
    const BattleDef* def = registry()->getBattleDef();
    const struct {
        const char* what;
        const char* text;  // null: no file
        bool read;
    } cases[] = {
        {"no bytes", "", true},
        {"white space alone", " \r\n\t ", true},
        {"a root alone", "<BattleDefs/>", true},
        {"a root holding text", "<BattleDefs> none </BattleDefs>", true},
        {"no root element", "<!-- none -->", false},
        {"not XML", "<a><b>", false},
        {"no file", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is shipped even for the case that wants none, because ship returns the path
        // that is then removed. This also clears away the text of the case before.
        const std::string path = files.ship(kConstantsFile, c.text != nullptr ? c.text : "");
        if (c.text == nullptr) {
            std::filesystem::remove(path);
        }
        EXPECT_EQ(config()->loadBattleDefXml(), c.read);
        EXPECT_EQ(registry()->getBattleDef(), def);
    }

    // Nor does an empty file stop the start-up tables after it.
    registry()->setBattleDef(nullptr);
    shipStartUpTables();
    files.ship(kConstantsFile, "");
    // The general-city loaders run after the constants, so three calls prove that the load went
    // past the empty file.
    int cityLoaders = 0;
    auto loader = [&](const std::string&) {
        ++cityLoaders;
        return true;
    };
    config()->setGeneralCityLoaders(loader, loader, loader);
    EXPECT_TRUE(config()->loadXmlConfig());
    config()->setGeneralCityLoaders(nullptr, nullptr, nullptr);
    EXPECT_EQ(cityLoaders, 3);
    // A successful load does not mean that there are constants: loadXmlConfig returned true and
    // the record is still null. Callers have to ask for the record itself.
    EXPECT_EQ(registry()->getBattleDef(), nullptr);
}

// A locale with a decimal comma (CommaLocale.h).
TEST_F(BattleConfigTest, NumbersReadTheSameInAnyLocale)
{
    vela::test::CommaLocale comma;
    if (!comma.skipReason().empty()) {
        GTEST_SKIP() << comma.skipReason();
    }
    ASSERT_TRUE(comma.switched()) << "localedef gave no usable locale";
    // The library's own reading of "1.5" stops at the point now: the reader must not.
    const double libraryRead = std::atof("1.5");
    // Writing and loading happen while the comma locale is in force, and the checks wait until it
    // has been restored. The results are kept in locals until then.
    shipConstants("<Set><Conf_AttackModulus>1.5</Conf_AttackModulus></Set>");
    const bool loaded = config()->loadBattleDefXml();
    comma.restore();
    // Proves that the switch had an effect. If atof still gave 1.5, the last check would pass
    // without telling anything about the locale.
    EXPECT_EQ(libraryRead, 1.0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(registry()->getBattleDef()->Conf_AttackModulus, 1.5);
}

// The start-up step of the template loading says when the tables failed, and
// whether the constants are missing, which the battle set-up asks for.
TEST_F(BattleConfigTest, TheStartUpStepReportsATableThatFailed)
{
    TemplateLoaderRegistry loaders;
    registerBattleTableLoaders(loaders);
    // The two flags are independent: an empty constants file loads, so no table failed, yet there
    // is no record. That case must log the second message without the first.
    struct Case {
        const char* what;
        const char* constants;  // null: no file
        bool tablesLoaded;
        bool constantsLoaded;
    } cases[] = {
        {"a set", "<Set><Conf_AttackModulus>2</Conf_AttackModulus></Set>", true, true},
        {"no set", "", true, false},
        {"no file", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        registry()->setBattleDef(nullptr);
        shipStartUpTables();
        if (c.constants != nullptr) {
            shipConstants(c.constants);
        } else {
            // shipStartUpTables has just written a constants file of its own, so leaving out the
            // call to shipConstants would not be enough; the file has to be deleted.
            std::filesystem::remove(files.files.root() + kConstantsFile);
        }
        testing::internal::CaptureStdout();
        loaders.runAll("dbc/");
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_EQ(registry()->hasBattleDef(), c.constantsLoaded);
        // Compares two bools: the message must be there when a table failed and must be missing
        // when none did, so a message logged without cause fails as well.
        EXPECT_EQ(logged.find("did not all load") != std::string::npos, !c.tablesLoaded) << logged;
        EXPECT_EQ(logged.find("no battle can start") != std::string::npos, !c.constantsLoaded) << logged;
    }
}

// The map file of a 600 x 200 battle: two keeps of the two sides and a neutral tower.
const char* const kThreeCityMap = R"(<map>
    <id>5001</id>
    <name>Three Fords</name>
    <width>600</width>
    <height>200</height>
    <blockInfo>0,0,1,1;0,1,1,0;0,0,0,0</blockInfo>
    <backgroundMusic>music/ford.mp3</backgroundMusic>
    <cityInfo>1,101,100,100|2,102,500,100|3,103,300,150</cityInfo>
    <cityBaseInfo>31,300,40|31,320,60,9</cityBaseInfo>
    <animationInfo>anim/water.json|anim/birds.json</animationInfo>
</map>)";

// One entry of a map's city list, in the order of the file's four parts: "2,102,500,100" is city 2
// of the map, template 102, at 500,100. The comparison lets whole lists be checked with one
// EXPECT_EQ.
struct MapCity {
    int mapCityId, cityId, x, y;
    bool operator==(const MapCity& o) const
    {
        return mapCityId == o.mapCityId && cityId == o.cityId && x == o.x && y == o.y;
    }
};

// Keeps the order of the message, which is the order of the file, so the checks cover order as
// well as content.
std::vector<MapCity> citiesOf(const pb::MapDef& map)
{
    std::vector<MapCity> cities;
    for (const pb::MapCityDef& city : map.citys()) {
        cities.push_back({city.mapcityid(), city.cityid(), city.x(), city.y()});
    }
    return cities;
}

TEST_F(BattleConfigTest, AThreeCityMapFileReadsFieldByField)
{
    const std::string path = files.files.resource("battle/map/three_fords.xml", kThreeCityMap);
    pb::MapDef pve;
    ASSERT_TRUE(config()->loadPveMap(path, "map/bg1.jpg", &pve));
    EXPECT_EQ(pve.mapid(), 5001);
    EXPECT_EQ(pve.mapname(), "Three Fords");
    EXPECT_EQ(pve.mapwidth(), 600);
    EXPECT_EQ(pve.mapheight(), 200);
    EXPECT_EQ(pve.mapblockdata(), "0,0,1,1;0,1,1,0;0,0,0,0");
    EXPECT_EQ(pve.bgmusic(), "music/ford.mp3");
    EXPECT_EQ(citiesOf(pve), (std::vector<MapCity>{{1, 101, 100, 100}, {2, 102, 500, 100}, {3, 103, 300, 150}}));
    // "31,300,40|31,320,60,9" gives two tiles; the same base may occur twice, and the fourth part
    // of the second is ignored. A tile holds the id and the position, and its resource stays
    // empty.
    ASSERT_EQ(pve.maptiles_size(), 2);
    EXPECT_EQ(pve.maptiles(1).titleid(), 31);
    EXPECT_EQ(pve.maptiles(1).x(), 320);
    EXPECT_EQ(pve.maptiles(1).y(), 60);
    EXPECT_EQ(pve.maptiles(1).resource(), "");
    // The animation list is handed on as one text, with its separator, and not split like the
    // cities.
    EXPECT_EQ(pve.mapanimation(), "anim/water.json|anim/birds.json");
    EXPECT_EQ(pve.bgresource(), "map/bg1.jpg");
    EXPECT_EQ(pve.config(), path);
    EXPECT_EQ(config()->lastMapId, 5001);

    // The same file read for PVP gives cities and background but leaves out tiles, animations and
    // the path in config.
    pb::MapDef pvp;
    ASSERT_TRUE(config()->loadPvpMap(path, "map/bg2.jpg", &pvp));
    EXPECT_EQ(citiesOf(pvp).size(), 3u);
    EXPECT_EQ(pvp.maptiles_size(), 0);
    EXPECT_EQ(pvp.mapanimation(), "");
    EXPECT_FALSE(pvp.has_config());
    EXPECT_EQ(pvp.bgresource(), "map/bg2.jpg");

    // A second file appends its cities.
    ASSERT_TRUE(config()->loadPvpMap(path, "map/bg2.jpg", &pvp));
    EXPECT_EQ(citiesOf(pvp).size(), 6u);
}

// As with strtok, neighbouring separators count as one and those at the ends are skipped, so an
// empty part does not hold its place: in ",,4,,5" the 4 is the first value and the 5 the second.
// Missing parts are 0, a fifth is ignored, and a part that is no number, like the x in "3,x,5",
// reads as 0 but keeps its place.
TEST_F(BattleConfigTest, CityListsSplitByStrtokRules)
{
    const struct {
        const char* text;
        std::vector<MapCity> cities;
    } cases[] = {
        {"1,101,200,300|2,102,400,500", {{1, 101, 200, 300}, {2, 102, 400, 500}}},
        {"|1,101,200,300||", {{1, 101, 200, 300}}},
        {"7,101", {{7, 101, 0, 0}}},
        {"1,101,200,300,9", {{1, 101, 200, 300}}},
        {"3,x,5", {{3, 0, 5, 0}}},
        {",,4,,5", {{4, 5, 0, 0}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const std::string path =
            files.files.resource("map.xml", std::string("<map><id>8</id><cityInfo>") + c.text + "</cityInfo></map>");
        pb::MapDef map;
        ASSERT_TRUE(config()->loadPvpMap(path, "", &map)) << c.text;
        EXPECT_EQ(citiesOf(map), c.cities) << c.text;
    }
}

TEST_F(BattleConfigTest, AnUnreadableMapFileLeavesTheMapUntouched)
{
    // A marker: the broken file below carries id 9 and another is missing altogether, and
    // lastMapId must still be 77 at the end. It changes only when a map has been read.
    config()->lastMapId = 77;
    for (const char* text : {"<map><id>9</id>", "just text"}) {
        const std::string path = files.files.resource("broken.xml", text);
        pb::MapDef map;
        map.set_mapname("kept");
        EXPECT_FALSE(config()->loadPveMap(path, "bg", &map)) << text;
        EXPECT_EQ(map.mapname(), "kept");
        EXPECT_FALSE(map.has_bgresource());
    }
    pb::MapDef map;
    EXPECT_FALSE(config()->loadPvpMap(files.files.root() + "missing.xml", "bg", &map));
    EXPECT_EQ(config()->lastMapId, 77);
}

// The list of generals mixes what counts and what does not. A child counts if it has an id,
// whatever its element name, so foo gives g2; the note and the general without an id are skipped.
// %ENEMY% is replaced by debugFile.
const char* const kDebugBattle = R"(<debug>
    <battleId>12</battleId><battleMode>2</battleMode><charId>dbg-self</charId>
    <battleStory>story/1.lua</battleStory><mapFolder>map/dbg</mapFolder><pveStartPoint>1</pveStartPoint>
    <npcInfo>5,6</npcInfo><mapFolderXML>battle/map/dbg.xml</mapFolderXML><mapStyle>4</mapStyle>
    <self>
        <charId>dbg-self</charId><charName>Tester</charName><level>30</level><sex>2</sex><team>1</team>
        <skillId>77</skillId><fashionSuitLevel>3</fashionSuitLevel>
        <base_attack>1</base_attack><base_defence>2</base_defence><base_conscribe>3</base_conscribe>
        <base_walkspeed>4</base_walkspeed><base_crit>5</base_crit><base_anticrit>6</base_anticrit>
        <base_hit>7</base_hit><base_evade>8</base_evade><war_soldier_template_id>900</war_soldier_template_id>
        <war_generals>
            <note>before the first general</note>
            <general><id>g1</id><name>Ana</name><templateId>11</templateId><resource>ana</resource>
                     <skillId>21</skillId><innateSkillId>31</innateSkillId></general>
            <foo><id>g2</id></foo>
            <general><name>no id</name></general>
            <general><id>g3</id></general>
        </war_generals>
    </self>
    %ENEMY%
</debug>)";

// The lengths 13 and 7 are those of "<battleMode>2" and "%ENEMY%". Both texts must occur in the
// template: if find fails, replace throws because the position is out of range.
std::string debugFile(const std::string& mode, const std::string& enemy)
{
    std::string text = kDebugBattle;
    text.replace(text.find("<battleMode>2"), 13, "<battleMode>" + mode);
    text.replace(text.find("%ENEMY%"), 7, enemy);
    return text;
}

std::vector<std::string> generalIds(const pb::BattlePlayerDef& player)
{
    std::vector<std::string> ids;
    for (const pb::BattlePlayerGeneralDef& general : player.wargenerals()) {
        ids.push_back(general.generalid());
    }
    return ids;
}

TEST_F(BattleConfigTest, DebugBattleSettingsAndPlayers)
{
    CBattleConfig* debug = config();
    // The players are fields of the shared configuration and a read appends to them, so generals
    // left from before would spoil the lists checked below.
    debug->selfPlayer.Clear();
    debug->enemyPlayer.Clear();
    debug->battleMode = 0;
    EXPECT_FALSE(debug->loadDebugInfo());

    files.files.resource("battle/debug.xml", debugFile("2", "<enemy><charId>dbg-enemy</charId></enemy>"));
    ASSERT_TRUE(debug->loadDebugInfo());
    EXPECT_EQ(debug->battleId, 12);
    EXPECT_EQ(debug->battleMode, 2);
    EXPECT_EQ(registry()->getSelfCharId(), "dbg-self");
    EXPECT_EQ(debug->battleStory, "story/1.lua");
    EXPECT_EQ(debug->mapFolder, "map/dbg");
    EXPECT_EQ(debug->startPoint, "1");
    EXPECT_EQ(debug->npcInfo, "5,6");
    EXPECT_EQ(debug->mapFolderXml, "battle/map/dbg.xml");
    EXPECT_EQ(debug->mapStyle, 4);

    const pb::BattlePlayerDef& self = debug->selfPlayer;
    EXPECT_EQ(self.charid(), "dbg-self");
    EXPECT_EQ(self.charname(), "Tester");
    EXPECT_EQ(self.level(), 30);
    EXPECT_EQ(self.sex(), 2);
    EXPECT_EQ(self.team(), 1);
    EXPECT_EQ(self.skillid(), 77);
    EXPECT_EQ(self.suitlevel(), 3);
    const pb::BaseBattlePropertyDef& p = self.property();
    EXPECT_EQ(std::vector<int>(
                  {p.attack(), p.defence(), p.conscribe(), p.walkspeed(), p.crit(), p.anticrit(), p.hit(), p.evade()}),
              std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(self.warsoldiertemplateid(), 900);
    EXPECT_EQ(generalIds(self), (std::vector<std::string>{"g1", "g2", "g3"}));
    const pb::BattlePlayerGeneralDef& ana = self.wargenerals(0);
    EXPECT_EQ(ana.generalname(), "Ana");
    EXPECT_EQ(ana.templateid(), 11);
    EXPECT_EQ(ana.resource(), "ana");
    EXPECT_EQ(ana.skillid(), 21);
    // The file has no elements for a general's level and stars, so they are 0. The 30 is the
    // player's level and is not passed on to the generals.
    EXPECT_EQ(ana.level(), 0);
    EXPECT_EQ(ana.starlevel(), 0);
    // The single innateSkillId becomes a list of one. A general without the element gets a list
    // holding 0 and not an empty list, as g3 shows, so readers of the list meet 0 as an id.
    EXPECT_EQ(std::vector<int>(ana.innateabilityids().begin(), ana.innateabilityids().end()), std::vector<int>{31});
    EXPECT_EQ(
        std::vector<int>(self.wargenerals(2).innateabilityids().begin(), self.wargenerals(2).innateabilityids().end()),
        std::vector<int>{0});
    EXPECT_EQ(debug->enemyPlayer.charid(), "dbg-enemy");
    EXPECT_TRUE(debug->enemyPlayer.isnpc());

    // Mode 5 keeps the mode in force; without "enemy" the enemy stays as it
    // was; a second read appends the generals again.
    debug->enemyPlayer.set_isnpc(false);
    files.files.resource("battle/debug.xml", debugFile("5", ""));
    ASSERT_TRUE(debug->loadDebugInfo());
    EXPECT_EQ(debug->battleMode, 2);
    EXPECT_EQ(debug->enemyPlayer.charid(), "dbg-enemy");
    EXPECT_FALSE(debug->enemyPlayer.isnpc());
    // self is a reference to the configuration's own player, so it shows the second read too. The
    // generals are appended again and the ids are not checked for duplicates.
    EXPECT_EQ(generalIds(self), (std::vector<std::string>{"g1", "g2", "g3", "g1", "g2", "g3"}));
    EXPECT_FALSE(debug->parseSelfInfo(nullptr, &debug->enemyPlayer));
    registry()->clearBattlePlayer();
}

TEST(BattleFrameAnimTableTest, FrameAnimationsAreReadHalvedAndByName)
{
    vela::test::DataFiles files(false);
    EXPECT_FALSE(config()->loadFrameAnimXmlConfig());
    files.files.resource("battle/skill/skill.xml", R"(<anims root="skill/">
        <anim name="fire"><frameW>100</frameW><frameH>64.5</frameH><originX>10</originX><originY>-4</originY>
              <rate>0.1</rate><frames>1,,2,3x,</frames></anim>
        <plain><frameW>8</frameW></plain>
        <anim id="ice"><frameW>20</frameW><scale>2.5</scale><frames></frames></anim>
        <anim name="fire"><frameW>300</frameW></anim>
    </anims>)");
    ASSERT_TRUE(config()->loadFrameAnimXmlConfig());
    const auto& anims = registry()->getFrameAnimConfigs();
    // Two entries remain of four elements: plain is not registered, ice is named by its id
    // attribute, and the two called fire share one place.
    ASSERT_EQ(anims.size(), 2u);
    const _FrameAnimConfig& fire = anims.at("fire");
    // The texture path is put together from the root attribute, the name and ".png": "skill/" and
    // "fire" give "skill/fire.png". The root has to bring its own slash.
    EXPECT_EQ(fire.texturePath, "skill/fire.png");
    EXPECT_EQ(fire.frameW, 150);  // the second entry of the name replaced the first
    // The later entry replaces the earlier one as a whole and is not merged with it: the first
    // fire had a height of 64.5 and some frames, and nothing of them is left. Its width is 300
    // halved.
    EXPECT_EQ(fire.frameH, 0);
    EXPECT_EQ(fire.scale, 1.0);
    EXPECT_TRUE(fire.frames.empty());
    const _FrameAnimConfig& ice = anims.at("ice");
    EXPECT_EQ(ice.frameW, 10);
    // Scale is not halved as the sizes are: the width of 20 became 10, while 2.5 stays. Without
    // the element it is 1, as for fire.
    EXPECT_EQ(ice.scale, 2.5);

    files.files.resource("battle/skill/skill.xml", R"(<anims root="skill/"><anim name="x">)");
    EXPECT_FALSE(config()->loadFrameAnimXmlConfig());
    // A file that does not parse is refused before it changes anything, so the two animations of
    // the earlier load are still there.
    EXPECT_EQ(registry()->getFrameAnimConfigs().size(), 2u);
}

TEST(BattleFrameAnimTableTest, FrameAnimationFieldsReadInFull)
{
    vela::test::DataFiles files(false);
    files.files.resource("battle/skill/skill.xml", R"(<anims root="fx/">
        <anim name="smoke"><frameW>100</frameW><frameH>64.5</frameH><originX>10</originX><originY>-4</originY>
              <rate>0.1</rate><frames>1,,2,3x,</frames></anim></anims>)");
    ASSERT_TRUE(config()->loadFrameAnimXmlConfig());
    const _FrameAnimConfig& smoke = registry()->getFrameAnimConfigs().at("smoke");
    EXPECT_EQ(smoke.name, "smoke");
    EXPECT_EQ(smoke.frameW, 50);
    // Sizes and origins are halved without rounding: 64.5 becomes 32.25, and the negative origin
    // -4 becomes -2.
    EXPECT_EQ(smoke.frameH, 32.25);
    EXPECT_EQ(smoke.originX, 5);
    EXPECT_EQ(smoke.originY, -2);
    // The rate is not halved and is read in double precision, so it equals 0.1 itself, unlike a
    // bullet's FlyParam1.
    EXPECT_EQ(smoke.rate, 0.1);
    // "1,,2,3x," loses its empty parts, and "3x" is read up to the letter, which leaves 1, 2 and
    // 3.
    EXPECT_EQ(smoke.frames, (std::vector<int>{1, 2, 3}));
}

// The battle's tables of res/, loaded as the start-up loads them (the
// achievement rows go to the model installed); what the loading logged.
std::string loadShippedTables()
{
    // The switch is static and affects every later read, so its value is saved and put back. It is
    // off during the load because the files of res/ are read as they lie there.
    const bool savedSwitch = FileIOUtil::m_bFileIsSecret;
    FileIOUtil::m_bFileIsSecret = false;
    DataManager manager;
    registerBattleTableLoaders(manager.templateLoaders());
    // Capture starts after the registration, so the returned text holds just what the loading
    // printed. The manager may end with this function: the tests look at the shared registry, not
    // at the manager.
    testing::internal::CaptureStdout();
    manager.parseAllTemplateData();
    FileIOUtil::m_bFileIsSecret = savedSwitch;
    return testing::internal::GetCapturedStdout();
}

// The samples of res/ load through the last two steps of the start-up
// template loading, and the PVP map's file reads.
TEST(BattleShippedTablesTest, TheSamplesLoadAtStartUp)
{
    vela::test::ScopedFileUtils files;
    files.utils->setResourceRoot(vela::test::sourceDir() + "/res");
    RecordedAchievements achievements;
    const std::string logged = loadShippedTables();
    // The log is searched for file names: neither a battle/ path nor a .json file may be
    // mentioned. The whole log is printed if one is.
    EXPECT_EQ(logged.find("battle/"), std::string::npos) << logged;
    EXPECT_EQ(logged.find(".json"), std::string::npos) << logged;

    EXPECT_EQ(registry()->getFrameAnimConfigs().count("fire"), 1u);
    EXPECT_NE(registry()->getCityDefInfo(106), nullptr);
    EXPECT_NE(registry()->getBulletDefInfo(1), nullptr);
    EXPECT_NE(registry()->getCityBaseInfo(1), nullptr);
    ASSERT_NE(registry()->getBattleDef(), nullptr);
    EXPECT_EQ(registry()->getBattleDef()->Conf_PVP_FIGHT_TIME, 300.0f);
    EXPECT_EQ(achievements.rows.size(), 1u);
    const _GamePvpMap* row = registry()->getGamePvpMap(5001);
    ASSERT_NE(row, nullptr);
    pb::MapDef map;
    // The path comes from the registered row, so this also checks that the table and the map file
    // belong together.
    ASSERT_TRUE(config()->loadPvpMap(row->ConfigPath, row->BgPath, &map));
    EXPECT_EQ(map.mapwidth(), 1200);
    EXPECT_EQ(map.citys_size(), 6);
    // The keep between the sides: who holds it wins.
    EXPECT_EQ(row->OccupyTargetCitys, std::vector<int>{3});
}

// Every shipped map, its cities built and placed as a battle places them:
// each stands on an open cell of the map's path grid, and an army finds a
// way from each city to every other.
TEST(BattleShippedTablesTest, EveryShippedMapsCitiesStandOnItsPathGridAndReachEachOther)
{
    vela::test::ScopedFileUtils files;
    files.utils->setResourceRoot(vela::test::sourceDir() + "/res");
    RecordedAchievements achievements;
    loadShippedTables();
    // Counts the maps read. With empty folders the loops would pass without checking anything,
    // which the minimum at the end rules out.
    int maps = 0;
    for (const char* folder : {"battle/map", "battle/pvp_maps"}) {
        for (const auto& entry : std::filesystem::directory_iterator(vela::test::sourceDir() + "/res/" + folder)) {
            // Two forms of the same path are in play: the directory is listed under the source
            // tree, while the loader gets the path relative to the resource root set above.
            const std::string path = std::string(folder) + "/" + entry.path().filename().string();
            SCOPED_TRACE(path);
            pb::MapDef def;
            // The story reader is used for the PVP folder as well, since it reads the same format
            // and takes in more of the file.
            ASSERT_TRUE(config()->loadPveMap(path, "", &def));
            ++maps;
            CMapLayer* map = CMapLayer::create(pb::STORY, def);
            // Declared before the next ASSERT, which returns from the test when it fails; the
            // holder is then still destroyed properly.
            vela::VLKeepAlive alive(map);
            ASSERT_TRUE(map->initialize(def));
            const std::vector<CCity*>& cities = map->getCitys();
            EXPECT_EQ(cities.size(), static_cast<size_t>(def.citys_size()));
            PathFinder* paths = map->getAStar();
            for (CCity* city : cities) {
                // Dividing by the cell width and cutting the fraction turns a position into a
                // cell. The same width serves both directions.
                const int column = static_cast<int>(city->getXPos() / GLOBE_GRIDE_WIDTH);
                const int row = static_cast<int>(city->getYPos() / GLOBE_GRIDE_WIDTH);
                // The bounds come first so that isBlocked is asked only about cells inside the
                // grid. A city outside fails the check instead of reading past the grid.
                EXPECT_TRUE(column >= 0 && column < paths->getColumns() && row >= 0 && row < paths->getRows() &&
                            !paths->isBlocked(column, row))
                    << "city " << city->getMapCityId() << " at " << city->getXPos() << "," << city->getYPos();
                // Both directions of each pair are searched, so a map with 6 cities takes 30
                // searches. An empty path means that no way was found.
                for (CCity* other : cities) {
                    if (other != city) {
                        EXPECT_FALSE(
                            paths->findPath(city->getXPos(), city->getYPos(), other->getXPos(), other->getYPos(), true)
                                ->empty())
                            << city->getMapCityId() << " to " << other->getMapCityId();
                    }
                }
            }
            // The sync manager is shared by the maps, so this one is finished and the manager
            // emptied before the next map is built.
            map->finish();
            CSyncManager::sharedSyncManager()->clear();
        }
    }
    EXPECT_GE(maps, 5);
}

}  // namespace
