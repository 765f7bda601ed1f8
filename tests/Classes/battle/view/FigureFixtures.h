#pragma once

// What the figures' tests build on: armatures registered by name, city
// templates and a map with cities the battle's figures draw.
#include "Armature/utils/VLArmatureDataManager.h"
#include "Armature/utils/VLDataReaderHelper.h"
#include "ViewStage.h"
#include "battle/BattleDataManager.h"
#include "battle/city/City.h"
#include "battle/map/MapLayer.h"
#include "battle/view/BattleFigures.h"
#include "cocoa/VLAutoreleasePool.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "pb/battle.pb.h"

#include <gtest/gtest.h>

#include <string>

namespace figures_test {

// One movement of an armature of one bone without a picture, for
// registerArmatureWith.
inline std::string movementJson(const char* id, int frames, bool loop)
{
    return std::string(R"({"name": ")") + id + R"(", "dr": )" + std::to_string(frames) + R"(, "to": 0, "drTW": )" +
           std::to_string(frames) + R"(, "lp": )" + (loop ? "true" : "false") +
           R"(, "mov_bone_data": [{"name": "body", "frame_data": [{"fi": 0, "dI": -1}, {"fi": )" +
           std::to_string(frames - 1) + R"(, "dI": -1, "x": 4}]}]})";
}

// An armature of one bone without a picture with those movements (joined
// movementJson), registered by name.
inline void registerArmatureWith(const std::string& name, const std::string& movements)
{
    const std::string json = R"({"content_scale": 1.0, "armature_data": [{"name": ")" + name +
                             R"(", "version": 1.1, "bone_data": [{"name": "body", "parent": ""}]}],
        "animation_data": [{"name": ")" +
                             name + R"(", "mov_data": [)" + movements + R"(]}], "texture_data": []})";
    vela::extension::_DataInfo info;
    info.configFilePath = name + ".ExportJson";
    vela::extension::VLDataReaderHelper::addDataFromJsonCache(json.data(), json.size(), &info);
}

// A soldier kind's armature: its run ("run1", 6 frames, looping), attack
// ("attack1") and death ("death1", 4 frames each, once), and with `anger`
// the "run2" and "death2" variants but no "attack2".
inline void registerArmature(const std::string& name, bool anger = false)
{
    std::string movements = movementJson("run1", 6, true) + "," + movementJson("attack1", 4, false) + "," +
                            movementJson("death1", 4, false);
    if (anger) {
        movements += "," + movementJson("run2", 6, true) + "," + movementJson("death2", 4, false);
    }
    registerArmatureWith(name, movements);
}

// Registers a city template of that id and type with the picture `resource`.
inline void addCityTemplate(int id, pb::CityDef::CityType type, const char* resource)
{
    pb::CityDef def;
    def.set_cityid(id);
    def.set_cityname("city");
    def.set_citytype(type);
    def.set_resource(resource);
    def.set_uioffset(0);
    def.set_defsoldiers(10);
    def.set_maxsoldiers(50);
    def.set_maxattacknum(5);
    def.set_maxbeattacknum(5);
    def.mutable_battleproperty();
    CBattleDataManager::sharedBattleDataManager()->addCityDefInfo(def);
}

// A map of the battle's logic (120 x 72) and the node of its picture on the
// stage's scene; showCity() puts a city on both, which the installed
// figures draw until the test ends.
class CityMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage.scene()->addChild(mapLayer);
        pb::MapDef mapDef;
        mapDef.set_mapwidth(120);
        mapDef.set_mapheight(72);
        world = CMapLayer::create(2, mapDef);
        world->retain();
    }
    void TearDown() override
    {
        if (BattleFigures* figures = BattleFigures::installed()) {
            figures->showOn(nullptr);
        }
        world->finish();
        world->release();
        vela::VLPoolManager::sharedPoolManager()->pop();
    }

    // The picture of shownCity, a new city of that template (registered
    // before) at map-data (191, 365), (300, 200) on the map, drawn by the
    // installed figures on mapLayer; null without them.
    CCityGraphic* showCity(unsigned int templateId)
    {
        BattleFigures* figures = BattleFigures::installed();
        if (figures == nullptr) {
            return nullptr;
        }
        figures->showOn(mapLayer);
        shownCity = CCity::create(world, 1, templateId);
        world->addCity(shownCity);
        shownCity->init(191, 365);
        return BattleFigures::graphicOf(*shownCity);
    }

    vela::test::ViewStage stage;
    vela::VLNode* mapLayer = vela::VLNode::create();
    CMapLayer* world = nullptr;
    CCity* shownCity = nullptr;
};

}  // namespace figures_test
