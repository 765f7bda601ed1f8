#pragma once

#include "StudioBinaryWriter.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace vela::test {

// Scene files for the scene reader: a JSON scene text, and the same scene
// as the binary export, whose readers take children by position. The
// binary layout puts each key at its position and fills the others with
// null "padN" members; a key the JSON object lacks stays a null pad, so the
// node keeps its own value there.
class SceneBinaryLayout {
public:
    // The binary export of a JSON scene text (root object).
    static std::string write(const std::string& sceneJson, bool compressed = false)
    {
        rapidjson::Document scene;
        scene.Parse(sceneJson.c_str());
        rapidjson::Document laid;
        laid.CopyFrom(object(scene, kRoot, laid.GetAllocator()), laid.GetAllocator());
        return stamped(StudioBinaryWriter().write(laid, compressed));
    }

    // The export's leading version text: a file whose first byte is 0 is no scene.
    static std::string stamped(std::string file)
    {
        file.replace(0, 7, "1.2.0.0");
        return file;
    }

private:
    using Allocator = rapidjson::Document::AllocatorType;

    // Positions: the root has its game objects at 11, triggers at 13 and
    // components at 15; an object its class name at 1, children at 12 and
    // components at 13; both the properties at 2 to 9.
    static inline const std::vector<std::string> kRoot = {
        "classname", "name",     "x",     "y",           "visible", "objecttag", "zorder", "scalex",
        "scaley",    "rotation", "pad10", "gameobjects", "pad12",   "Triggers",  "pad14",  "components"};
    static inline const std::vector<std::string> kObject = {
        "name",   "classname", "x",        "y",     "visible", "objecttag",   "zorder",
        "scalex", "scaley",    "rotation", "pad10", "pad11",   "gameobjects", "components"};

    // The component's own layout: 1 class name, 2 name, 3 the attribute
    // file, 4 the file of render and audio, 5 loop, 6 the armature movement.
    static rapidjson::Value component(const rapidjson::Value& json, Allocator& allocator)
    {
        const std::string className = json.HasMember("classname") ? json["classname"].GetString() : "";
        const bool attribute = className == "VLComAttribute";
        std::vector<std::string> keys = {
            "pad0", "classname",         "name", attribute ? "fileData" : "pad3", attribute ? "pad4" : "fileData",
            "loop", "selectedactionname"};
        rapidjson::Value out(rapidjson::kObjectType);
        for (const std::string& key : keys) {
            rapidjson::Value value;
            if (json.HasMember(key.c_str())) {
                value = key == "fileData" ? fileData(json[key.c_str()], allocator)
                                          : rapidjson::Value(json[key.c_str()], allocator);
            }
            out.AddMember(rapidjson::Value(key.c_str(), allocator), value, allocator);
        }
        return out;
    }

    // 0 path, 1 plist, 2 resource type.
    static rapidjson::Value fileData(const rapidjson::Value& json, Allocator& allocator)
    {
        rapidjson::Value out(rapidjson::kObjectType);
        for (const char* key : {"path", "plistFile", "resourceType"}) {
            rapidjson::Value value;
            if (json.IsObject() && json.HasMember(key)) {
                value.CopyFrom(json[key], allocator);
            }
            out.AddMember(rapidjson::Value(key, allocator), value, allocator);
        }
        return out;
    }

    static rapidjson::Value object(const rapidjson::Value& json, const std::vector<std::string>& keys,
                                   Allocator& allocator)
    {
        rapidjson::Value out(rapidjson::kObjectType);
        for (const std::string& key : keys) {
            rapidjson::Value value;
            if (json.HasMember(key.c_str())) {
                const rapidjson::Value& source = json[key.c_str()];
                if (key == "gameobjects") {
                    value.SetArray();
                    for (const rapidjson::Value& child : source.GetArray()) {
                        value.PushBack(object(child, kObject, allocator), allocator);
                    }
                } else if (key == "components") {
                    value.SetArray();
                    for (const rapidjson::Value& entry : source.GetArray()) {
                        value.PushBack(component(entry, allocator), allocator);
                    }
                } else {
                    value.CopyFrom(source, allocator);
                }
            }
            out.AddMember(rapidjson::Value(key.c_str(), allocator), value, allocator);
        }
        return out;
    }
};

}  // namespace vela::test
