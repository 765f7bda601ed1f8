#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"

#include <string>

namespace vela {

class VLArray;
class VLDictionary;
class VLString;

// One object layer of a TMX map, kept for game logic and never drawn: a
// name, properties, and one dictionary of VLStrings per object ("name",
// "type", "x", "y" from the bottom of the map, "width", "height", "gid", and
// "points" for polygons).
//
//     VLDictionary* spawn = map->objectGroupNamed("spawns")->objectNamed("hero");
class VLTMXObjectGroup : public VLObject {
public:
    VLTMXObjectGroup();
    ~VLTMXObjectGroup() override;

    virtual const VLPoint& getPositionOffset() { return positionOffset; }
    virtual void setPositionOffset(const VLPoint& value) { positionOffset = value; }
    virtual VLDictionary* getProperties() { return properties; }
    virtual void setProperties(VLDictionary* value);
    virtual VLArray* getObjects() { return objects; }
    virtual void setObjects(VLArray* value);

    const char* getGroupName() const { return groupName.c_str(); }
    void setGroupName(const char* name) { groupName = name ? name : ""; }

    // The first object whose "name" is `name`, or null.
    VLDictionary* objectNamed(const char* name);
    // The group property under `name`, or null.
    VLString* propertyNamed(const char* name);

private:
    VLPoint positionOffset;
    std::string groupName;
    VLDictionary* properties = nullptr;
    VLArray* objects = nullptr;
};

}  // namespace vela
