#pragma once

// What the figures' tests build on: armatures registered by name, and city
// templates.
#include "Armature/utils/VLArmatureDataManager.h"
#include "Armature/utils/VLDataReaderHelper.h"
#include "battle/BattleDataManager.h"
#include "pb/battle.pb.h"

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

}  // namespace figures_test
