/*
 * Checks which images, plists and armature files CBattleResourceLoader lists for a battle, and how
 * its progress and completion follow the caches that deliver them. A test fills the start message,
 * the map and the tables, calls load to build the lists, then startLoad to request the files.
 * Delivery runs on pumped frames, so tests that wait for it pump until the texture cache is idle
 * and the loader is done. Templates, battle data and caches are shared by the whole process, so
 * the fixture clears them after each test.
 */
#include "battle/net/BattleResourceLoader.h"

#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleTemplates.h"
#include "battle/net/BattleLoadingNotices.h"
#include "pb/battle.pb.h"
#include "pb/skill.pb.h"
#include "pb/soldier.pb.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTextureCache.h"

#include "ArmatureFixtures.h"
#include "FramePump.h"
#include "ImageEncoders.h"
#include "ScopedFileUtils.h"
#include "TextureDrawTest.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

using namespace vela;

namespace {

// The skill, state and soldier tables of a test, by id.
class TableTemplates : public BattleTemplates {
public:
    // An id with no row gives nullptr and adds nothing to the table, so a test can name a missing
    // record simply by not making it.
    const pb::SkillDef* getSkill(int id) const override { return find(skills, id); }
    const pb::SkillStateDef* getSkillState(int id) const override { return find(states, id); }
    const pb::SoldierTemplateDef* getSoldierTemplate(int id) const override { return find(soldiers, id); }

    // Finds the row or makes it on first use, and writes the key into the record so the two agree.
    // std::map keeps its nodes in place, so a reference held by a test stays valid while more rows
    // are added.
    pb::SkillDef& skill(int id)
    {
        pb::SkillDef& skill = skills[id];
        skill.set_skillid(id);
        return skill;
    }
    pb::SkillStateDef& state(int id)
    {
        pb::SkillStateDef& state = states[id];
        state.set_skillstateid(id);
        return state;
    }
    // Only the resource is filled; the record's own id stays unset, so the row is known by its map
    // key alone.
    void soldier(int id, const std::string& resource) { soldiers[id].set_resource(resource); }

private:
    template <typename T>
    static const T* find(const std::map<int, T>& table, int id)
    {
        auto it = table.find(id);
        return it == table.end() ? nullptr : &it->second;
    }
    std::map<int, pb::SkillDef> skills;
    std::map<int, pb::SkillStateDef> states;
    std::map<int, pb::SoldierTemplateDef> soldiers;
};

// Records the loader's calls in the order they arrive, so a test can compare them after the frames
// have run.
class Listener : public CBattleResourceLoader::Listener {
public:
    void loadingProgressValue(int percent) override { progress.push_back(percent); }
    void loadingComplete() override { ++completions; }
    void cacheSoldierAnims(const std::string& name, int copies) override
    {
        // Name and copy count share one string: "archer" with 10 copies is compared as
        // "archerx10".
        cached.push_back(name + "x" + std::to_string(copies));
    }
    std::vector<int> progress;
    int completions = 0;
    std::vector<std::string> cached;
};

class BattleResourceLoaderTest : public test::TextureDrawTest {
protected:
    void SetUp() override
    {
        TextureDrawTest::SetUp();
        // The tables and the listener are members handed over by address. TearDown runs before the
        // members are destroyed, so it is the place to let go of them.
        BattleTemplates::install(&templates);
        loader = new CBattleResourceLoader();
        loader->setListener(&listener);
    }
    void TearDown() override
    {
        // The loader goes first, while the tables, battle data and caches it worked with still
        // exist. The purges keep one test's city definitions, textures and "spark" armature from
        // being found by the next.
        loader->release();
        BattleTemplates::install(nullptr);
        CBattleDataManager::purgeSharedBattleDataManager();
        extension::VLArmatureDataManager::purge();
        VLSpriteFrameCache::purgeSharedSpriteFrameCache();
        TextureDrawTest::TearDown();
    }

    // Makes both halves of a city, tied by the id: the definition goes into the shared battle
    // data, the placement into the map. A placement alone adds no files, as entry 99 in the order
    // test shows. Skill and state default to 0, an id for which no test here makes a row.
    void city(int id, pb::CityDef::CityType type, const std::string& resource, int skill = 0, int state = 0)
    {
        pb::CityDef def;
        def.set_cityid(id);
        def.set_citytype(type);
        def.set_resource(resource);
        def.set_cityattachskillid(skill);
        def.set_cityattachstateid(state);
        CBattleDataManager::sharedBattleDataManager()->addCityDefInfo(def);
        pb::MapCityDef* entry = map.add_citys();
        entry->set_cityid(id);
    }
    // The count is read after add_players, so the first player is "p1". The returned pointer
    // belongs to the start message and must not be used after clear_players.
    pb::BattlePlayerDef* player(int soldierTemplate, int skill = 0)
    {
        pb::BattlePlayerDef* player = start.add_players();
        player->set_charid("p" + std::to_string(start.players_size()));
        player->set_warsoldiertemplateid(soldierTemplate);
        player->set_skillid(skill);
        return player;
    }
    std::string png(const std::string& name)
    {
        test::PngFixture image;
        image.width = 2;
        image.height = 2;
        image.colorType = PNG_COLOR_TYPE_RGBA;
        // Two by two pixels of four channels make 16 bytes, so this size has to change along with
        // the width, height or colour type.
        image.rows.assign(16, 200);
        return files.resource(name, test::encodePng(image));
    }
    // Pumps frames until both caches have delivered everything.
    bool deliverAll()
    {
        // Two waits are needed because the pending count covers textures only, while the loader
        // also waits for armatures. If the first wait returns false, && skips the second and the
        // caller gets false.
        return test::pumpUntil([] { return VLTextureCache::sharedTextureCache()->pendingAsyncCount() == 0; }) &&
               test::pumpUntil([this] { return loader->isComplete(); });
    }
    static int count(const std::vector<std::string>& names, const std::string& name)
    {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    test::ScopedFileUtils files;
    TableTemplates templates;
    Listener listener;
    CBattleResourceLoader* loader = nullptr;
    // The start message and the map go into each load; a test may change them in between, and the
    // next load reads them anew.
    pb::msg_BattleLoadingStartBro start;
    pb::MapDef map;
};

// The map has a plain city, which brings no file of its own, a walk-speed city, which brings a
// dynamic sheet with its plist, and a boss, which brings an armature. Comparing whole vectors pins
// the order and the duplicates too: citybases_1.png is expected twice.
TEST_F(BattleResourceLoaderTest, LoadListsTheMapsCitiesAndThePlayersSoldiersInOrder)
{
    map.set_bgresource("battle/maps/bg_1.png");
    map.set_style(3);
    city(1, pb::CityDef::common_large, "plain");
    city(2, pb::CityDef::dynamic_walkspeed_city, "wheel");
    city(3, pb::CityDef::boss2, "dragon");
    map.add_citys()->set_cityid(99);  // no definition: skipped
    // Four spellings show how a name is cut: "soldiers/archer" gives "archer", "spear" stays
    // whole, "/lone" keeps its leading slash, and an empty resource gives no entry.
    templates.soldier(1, "soldiers/archer");
    templates.soldier(2, "spear");
    templates.soldier(3, "/lone");
    templates.soldier(4, "");
    player(1);
    player(2);
    player(3);
    player(4);
    player(5);  // no template: the rest still loads
    ASSERT_TRUE(loader->load(start, map));

    EXPECT_EQ(loader->getImageNames(),
              (std::vector<std::string>{
                  "ui/common/ico/exp.png", "ui/common/ico/prestige.png", "ui/common/ico/box_ico.png",
                  "battle/cities/citybases/citybases_1.png", "battle/cities/citybases/citybases_1.png",
                  "battle/maps/bg_1.png", "battle/cities/static/style3/style3_1.png",
                  "battle/cities/static/style3/style3_2.png", "battle/cities/static/style3/style3_3.png",
                  "battle/cities/dynamic/wheel.png", "battle/cities/static/static_1.png"}));
    EXPECT_EQ(loader->getPlistNames(),
              (std::vector<std::string>{
                  "battle/cities/citybases/citybases_1.plist", "battle/cities/static/style3/style3_1.plist",
                  "battle/cities/static/style3/style3_2.plist", "battle/cities/static/style3/style3_3.plist",
                  "battle/cities/dynamic/wheel.plist"}));
    EXPECT_EQ(
        loader->getAnimFileNames(),
        (std::vector<std::string>{
            "Animation/dazhaohuo/dazhaohuo.ExportJson", "battle/soldiers/saicheshou/saicheshou.ExportJson",
            "battle/cities/dynamic/dragon.ExportJson", "battle/soldiers/archer/archer.ExportJson",
            "battle/soldiers/spear/spear.ExportJson", "battle/soldiers//lone//lone.ExportJson",
            "Animation/jinengfadongcg/jinengfadongcg.ExportJson", "Animation/baisaonongzi/baisaonongzi.ExportJson",
            "Animation/battle_skill/shiqi/shiqi.ExportJson", "battle/soldiers/soldierdeath/youling.ExportJson"}));
    EXPECT_EQ(loader->getSoldierAnimNames(), (std::vector<std::string>{"archer", "spear", "/lone"}));

    // A second load starts over; style 0 adds no static sheets.
    map.set_style(0);
    map.clear_citys();
    start.clear_players();
    loader->load(start, map);
    // Of the eleven images, the three style sheets and wheel.png are gone, which leaves 7; of the
    // five plists only citybases_1.plist stays. The background is still listed because only the
    // style, cities and players were changed.
    EXPECT_EQ(loader->getImageNames().size(), 7u);
    EXPECT_EQ(loader->getPlistNames().size(), 1u);
    EXPECT_TRUE(loader->getSoldierAnimNames().empty());
}

TEST_F(BattleResourceLoaderTest, SkillsAddTheirAnimationsAndFollowEachStateOnce)
{
    pb::SkillDef& skill = templates.skill(10);
    skill.set_castanim("fire/blast");
    skill.set_durationanim("aura#ring");
    skill.set_triggeranim("bolt/zap");
    // "hit" and ".png" become entries but "dir/" does not, unlike the "end/" of state 2 below.
    skill.set_targetanims("hit#.png#dir/");
    // State 1 has already come in through the city by the time this act is read, so no second
    // entry is expected for it.
    skill.set_castact("harm 5;astate 1");
    skill.set_triggeract("astate#astate#3");
    skill.set_pauseanim("astate 4");
    // States 1 and 2 add each other: each is followed once.
    templates.state(1).set_castanim("one");
    // City 1 starts at state 2, whose cast act leads to state 1, and this act leads back to 2.
    // Without a note of the states already followed, the walk would not end.
    templates.state(1).set_triggeract("astate 2");
    // A bare ".png" as a state's duration gives no entry, while the same piece among the skill's
    // targets does.
    templates.state(2).set_durationanim(".png");
    templates.state(2).set_targetanims("end/");
    templates.state(2).set_castact("astate 1");
    templates.state(3).set_triggeranim("three");
    city(1, pb::CityDef::common_small_sized, "plain", 0, 2);
    // Soldier template 0 has no row, so this player adds files through the skill alone.
    player(0, 10);
    pb::BattlePlayerGeneralDef* general = start.mutable_players(0)->add_wargenerals();
    general->set_skillid(404);  // no such skill: nothing
    loader->load(start, map);

    const std::vector<std::string>& anims = loader->getAnimFileNames();
    const std::vector<std::string> expected = {
        "Animation/dazhaohuo/dazhaohuo.ExportJson",
        // City 1's state 2, its target piece ending with "/", then state 1 it adds.
        "battle/skill/end//.ExportJson", "battle/skill/one/one.ExportJson",
        // The player's skill 10: duration, cast and trigger fields, target pieces.
        "battle/skill/aura/aura.ExportJson", "battle/skill/ring/ring.ExportJson",
        "battle/skill/fire/blast/blast.ExportJson", "battle/skill/bolt/zap/zap.ExportJson",
        "battle/skill/hit/hit.ExportJson", "battle/skill/.png/.png.ExportJson",
        // Its trigger acts name state 3 (after an "astate" read as id 0); state 4 is no record.
        "battle/skill/three/three.ExportJson",
        // A trigger animation with a "/" is listed again.
        "battle/skill/bolt/zap/zap.ExportJson"};
    // The size is asserted first because the iterator range below would run past the end of a
    // shorter list. The 11 expected entries and the 4 fixed ones make 15.
    ASSERT_GE(anims.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(anims.begin(), anims.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(anims.size(), expected.size() + 4) << "then only the four fixed armatures";
}

// A state id past int's range reads as the battle's tables read numbers: held at INT_MAX.
TEST_F(BattleResourceLoaderTest, AStateIdPastTheIntRangeSaturates)
{
    templates.skill(10).set_castact("astate 99999999999");
    // The row sits at 2147483647, so it is found only if the id is clamped. Cut to 32 bits,
    // 99999999999 would become 1215752191, which has no row.
    templates.state(INT_MAX).set_castanim("far");
    city(1, pb::CityDef::common_small_sized, "plain", 0, 2);
    player(0, 10);
    loader->load(start, map);

    const std::vector<std::string>& anims = loader->getAnimFileNames();
    EXPECT_NE(std::find(anims.begin(), anims.end(), "battle/skill/far/far.ExportJson"), anims.end());
}

TEST_F(BattleResourceLoaderTest, RealFilesLoadAndMissingOnesCountAsDoneCompletingOnce)
{
    // One citybases_1.png file answers both of its entries in the image list, while most other
    // listed files do not exist and have to be counted without a result.
    png("ui/common/ico/exp.png");
    png("battle/cities/citybases/citybases_1.png");
    files.resource("Animation/dazhaohuo/dazhaohuo.ExportJson", test::kSparkJson);
    map.set_bgresource("battle/maps/missing.png");
    std::vector<int> posted;
    int starts = 0;
    // The counters are declared before the observers that capture them by reference, so they are
    // still alive when the observers go out of scope.
    auto startSeen = BattleLoadingNotices::kStartLoadBattle.observe([&] { ++starts; });
    auto progressSeen = BattleLoadingNotices::kUpdateFightingLoadingProgress.observe(
        [&](VLInteger* value) { posted.push_back(value->getValue()); });

    loader->load(start, map);
    loader->startLoad(true);
    // No frame has been pumped yet, so startLoad itself has to send the start notice.
    EXPECT_EQ(starts, 1);
    ASSERT_TRUE(deliverAll());
    EXPECT_EQ(listener.completions, 1);
    EXPECT_DOUBLE_EQ(loader->getProgress(), 1.0);
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), 100);
    // Equal neighbours pass is_sorted, so a percentage may be posted twice but must not fall.
    EXPECT_TRUE(std::is_sorted(posted.begin(), posted.end()));
    EXPECT_NE(VLTextureCache::sharedTextureCache()->textureForKey("ui/common/ico/exp.png"), nullptr);
    // The armature is looked up by the name "spark", not by the path of the file that held it.
    EXPECT_NE(extension::VLArmatureDataManager::sharedArmatureDataManager()->getArmatureData("spark"), nullptr);

    // Late callbacks after completion change nothing.
    loader->loadImageCallback(nullptr);
    loader->loadAnimCallback(1.0f);
    EXPECT_EQ(listener.completions, 1);

    // unload removes the textures and armatures; twice is harmless, the lists stay.
    const size_t listed = loader->getImageNames().size();
    loader->unload();
    loader->unload();
    EXPECT_EQ(VLTextureCache::sharedTextureCache()->textureForKey("ui/common/ico/exp.png"), nullptr);
    EXPECT_EQ(extension::VLArmatureDataManager::sharedArmatureDataManager()->getArmatureData("spark"), nullptr);
    EXPECT_EQ(loader->getImageNames().size(), listed);
}

TEST_F(BattleResourceLoaderTest, CallbacksOfAnUnloadedBattleCountForNothing)
{
    png("ui/common/ico/exp.png");
    files.resource("Animation/dazhaohuo/dazhaohuo.ExportJson", test::kSparkJson);
    loader->load(start, map);
    loader->startLoad(true);
    // No frame is pumped between startLoad and unload, so the callbacks are still to come when the
    // battle is dropped.
    loader->unload();
    ASSERT_TRUE(test::pumpUntil([] { return VLTextureCache::sharedTextureCache()->pendingAsyncCount() == 0; }));
    // The pending count says nothing about armatures. Twenty more frames give their callbacks time
    // to arrive, so the zeros below mean ignored rather than late.
    for (int i = 0; i < 20; ++i) {
        test::pumpFrame();
    }
    EXPECT_EQ(listener.completions, 0);
    EXPECT_TRUE(listener.progress.empty());
    EXPECT_DOUBLE_EQ(loader->getProgress(), 0.0);

    // The next battle's load, started while nothing of the first is pending, completes once.
    loader->load(start, map);
    loader->startLoad(true);
    ASSERT_TRUE(deliverAll());
    // The listener counts across both loads: the dropped one added 0, so this 1 belongs to the
    // second.
    EXPECT_EQ(listener.completions, 1);
}

TEST_F(BattleResourceLoaderTest, ALoadWhoseFilesAreAllCachedCompletesInStartLoad)
{
    templates.soldier(1, "troop/archer");
    player(1);
    loader->load(start, map);
    // The names come from the loader's own lists, so load has to run before the caches can be
    // filled.
    for (const std::string& name : loader->getImageNames()) {
        png(name);
        VLTextureCache::sharedTextureCache()->addImage(name.c_str());
    }
    for (const std::string& name : loader->getAnimFileNames()) {
        files.resource(name, test::kSparkJson);
        extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(name.c_str());
    }
    loader->startLoad(true);
    // No frame is pumped after startLoad, so completion and the soldier's caching must both happen
    // inside that call.
    EXPECT_EQ(listener.completions, 1);
    EXPECT_EQ(listener.cached, std::vector<std::string>{"archerx10"});
    EXPECT_DOUBLE_EQ(loader->getProgress(), 1.0);

    // Without callbacks the loader never hears of its requests.
    loader->load(start, map);
    loader->startLoad(false);
    // The 1 is left from the first round. Although the files are cached, isComplete is false,
    // because the new load started the count again.
    EXPECT_EQ(listener.completions, 1);
    EXPECT_FALSE(loader->isComplete());
}

}  // namespace
