#pragma once

#include "base_nodes/VLNode.h"

#include <cstdint>

namespace vela {

class VLArray;
class VLDictionary;
class VLString;
class VLTMXLayer;
class VLTMXLayerInfo;
class VLTMXMapInfo;
class VLTMXObjectGroup;
class VLTMXTilesetInfo;

// A node that shows a TMX map: one VLTMXLayer child per visible tile layer
// (tag and z-order count the visible layers from 0 in file order), and the
// map's object groups and properties for game logic. Each layer draws from
// the one tileset that holds its largest GIDs.
//
//     VLTMXTiledMap* map = VLTMXTiledMap::create("maps/level1.tmx");
//     VLTMXLayer* walls = map->layerNamed("walls");
class VLTMXTiledMap : public VLNode {
public:
    VLTMXTiledMap();
    ~VLTMXTiledMap() override;

    // Autoreleased; null when the map cannot be read, is refused or a layer
    // cannot be built.
    static VLTMXTiledMap* create(const char* tmxFile);
    // The same for TMX text; image and tileset paths are relative to resourcePath.
    static VLTMXTiledMap* createWithXML(const char* tmxString, const char* resourcePath);

    bool initWithTMXFile(const char* tmxFile);
    bool initWithXML(const char* tmxString, const char* resourcePath);

    // The first layer child with that name, or null.
    VLTMXLayer* layerNamed(const char* name);
    VLTMXObjectGroup* objectGroupNamed(const char* name);
    VLString* propertyNamed(const char* name);
    // The properties of the tile with that GID (flag bits cleared), or null.
    VLDictionary* propertiesForGID(int gid);

    virtual const VLSize& getMapSize() { return mapSize; }
    virtual void setMapSize(const VLSize& value) { mapSize = value; }
    virtual const VLSize& getTileSize() { return tileSize; }
    virtual void setTileSize(const VLSize& value) { tileSize = value; }
    virtual int getMapOrientation() { return mapOrientation; }
    virtual void setMapOrientation(int value) { mapOrientation = value; }
    virtual VLArray* getObjectGroups() { return objectGroups; }
    virtual void setObjectGroups(VLArray* value);
    virtual VLDictionary* getProperties() { return properties; }
    virtual void setProperties(VLDictionary* value);

private:
    // False (logged) when a layer cannot be built.
    bool buildWithMapInfo(VLTMXMapInfo* mapInfo);
    VLTMXLayer* parseLayer(VLTMXLayerInfo* layerInfo, VLTMXMapInfo* mapInfo);
    VLTMXTilesetInfo* tilesetForLayer(VLTMXLayerInfo* layerInfo, VLTMXMapInfo* mapInfo);

    VLSize mapSize;
    VLSize tileSize;
    int mapOrientation = -1;
    VLArray* objectGroups = nullptr;
    VLDictionary* properties = nullptr;
    VLDictionary* tileProperties = nullptr;
};

}  // namespace vela
