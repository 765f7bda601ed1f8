/*
 * Turns a parsed map description into a node with layer children. Both create functions run an
 * init that has VLTMXMapInfo parse the source, and buildWithMapInfo then copies the sizes, retains
 * the groups and properties, and builds a child for each visible layer, which takes over that
 * layer's GID array. The map info itself is not kept; the lookups work on the children and the
 * retained collections.
 */
#include "tilemap_parallax_nodes/VLTMXTiledMap.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "tilemap_parallax_nodes/VLTMXLayer.h"
#include "tilemap_parallax_nodes/VLTMXObjectGroup.h"
#include "tilemap_parallax_nodes/VLTMXXMLParser.h"

#include <algorithm>
#include <cstring>

namespace vela {

VLTMXTiledMap::VLTMXTiledMap() = default;

VLTMXTiledMap::~VLTMXTiledMap()
{
    vlReleaseNull(properties);
    vlReleaseNull(objectGroups);
    vlReleaseNull(tileProperties);
}

VLTMXTiledMap* VLTMXTiledMap::create(const char* tmxFile)
{
    // The map is autoreleased once it is complete; a failed one was never in the pool, so it is
    // deleted directly.
    auto* map = new VLTMXTiledMap();
    if (map->initWithTMXFile(tmxFile)) {
        map->autorelease();
        return map;
    }
    delete map;
    return nullptr;
}

VLTMXTiledMap* VLTMXTiledMap::createWithXML(const char* tmxString, const char* resourcePath)
{
    auto* map = new VLTMXTiledMap();
    if (map->initWithXML(tmxString, resourcePath)) {
        map->autorelease();
        return map;
    }
    delete map;
    return nullptr;
}

bool VLTMXTiledMap::initWithTMXFile(const char* tmxFile)
{
    // buildWithMapInfo grows the content size from its current value, so it has to start at zero.
    setContentSize(VLSizeZero);
    VLTMXMapInfo* mapInfo = VLTMXMapInfo::formatWithTMXFile(tmxFile);
    return mapInfo && buildWithMapInfo(mapInfo);
}

bool VLTMXTiledMap::initWithXML(const char* tmxString, const char* resourcePath)
{
    setContentSize(VLSizeZero);
    VLTMXMapInfo* mapInfo = VLTMXMapInfo::formatWithXML(tmxString, resourcePath);
    return mapInfo && buildWithMapInfo(mapInfo);
}

void VLTMXTiledMap::setObjectGroups(VLArray* value)
{
    vlSetRetained(objectGroups, value);
}

void VLTMXTiledMap::setProperties(VLDictionary* value)
{
    vlSetRetained(properties, value);
}

bool VLTMXTiledMap::buildWithMapInfo(VLTMXMapInfo* mapInfo)
{
    const int orientation = mapInfo->getOrientation();
    // The parser logs an unknown orientation and carries on, so such a map is turned down here,
    // before sizes or groups are copied.
    VL_RETURN_FALSE_IF(orientation != VLTMXOrientationOrtho && orientation != VLTMXOrientationIso &&
                           orientation != VLTMXOrientationHex,
                       "the map has no orientation tiles can be placed by");
    mapSize = mapInfo->getMapSize();
    tileSize = mapInfo->getTileSize();
    mapOrientation = orientation;
    // mapInfo is autoreleased and will drop its own references, so the map takes one to each
    // collection.
    setObjectGroups(mapInfo->getObjectGroups());
    setProperties(mapInfo->getProperties());
    vlSetRetained(tileProperties, mapInfo->getTileProperties());

    int idx = 0;
    for (VLObject* object : *mapInfo->getLayers()) {
        auto* layerInfo = static_cast<VLTMXLayerInfo*>(object);
        if (!layerInfo->visible) {
            continue;
        }
        VLTMXLayer* layer = parseLayer(layerInfo, mapInfo);
        VL_RETURN_FALSE_IF(!layer, "layer '%s' cannot be built", layerInfo->name.c_str());
        addChild(layer, idx, idx);
        const VLSize& size = layer->getContentSize();
        const VLSize& current = getContentSize();
        // Width and height are maximised separately: layers of 320 x 160 and 160 x 320 give 320 x
        // 320.
        setContentSize(VLSize(std::max(current.width, size.width), std::max(current.height, size.height)));
        ++idx;
    }
    return true;
}

VLTMXLayer* VLTMXTiledMap::parseLayer(VLTMXLayerInfo* layerInfo, VLTMXMapInfo* mapInfo)
{
    VLTMXTilesetInfo* tileset = tilesetForLayer(layerInfo, mapInfo);
    VLTMXLayer* layer = VLTMXLayer::create(tileset, layerInfo, mapInfo);
    // ownsTiles is still set here, so layerInfo frees the array itself.
    if (!layer) {
        return nullptr;
    }
    // The layer now owns the GID array.
    layerInfo->ownsTiles = false;
    layer->setupTiles();
    return layer;
}

VLTMXTilesetInfo* VLTMXTiledMap::tilesetForLayer(VLTMXLayerInfo* layerInfo, VLTMXMapInfo* mapInfo)
{
    VLArray* tilesets = mapInfo->getTilesets();
    const size_t cells = vlTMXCellCount(layerInfo->layerSize);
    if (!tilesets || !layerInfo->tiles || cells == 0) {
        return nullptr;
    }
    // Going from the last tileset down takes firstGID as rising with file order. With tilesets
    // starting at 1 and 101, GIDs 5 and 120 select the second for the whole layer. Testing i
    // before the decrement keeps the unsigned index from wrapping at zero.
    for (unsigned int i = tilesets->count(); i-- > 0;) {
        auto* tileset = static_cast<VLTMXTilesetInfo*>(tilesets->objectAtIndex(i));
        for (size_t cell = 0; cell < cells; ++cell) {
            // Flip flags sit in the high bits of a GID and would make it look larger than it is; 0
            // is an empty cell.
            const uint32_t gid = layerInfo->tiles[cell] & kVLFlippedMask;
            if (gid != 0 && gid >= tileset->firstGID) {
                return tileset;
            }
        }
    }
    return nullptr;
}

VLTMXLayer* VLTMXTiledMap::layerNamed(const char* name)
{
    if (!name || !children) {
        return nullptr;
    }
    for (VLObject* child : *children) {
        // Other nodes may have been added as children, so the type is checked.
        auto* layer = dynamic_cast<VLTMXLayer*>(child);
        if (layer && std::strcmp(layer->getLayerName(), name) == 0) {
            return layer;
        }
    }
    return nullptr;
}

VLTMXObjectGroup* VLTMXTiledMap::objectGroupNamed(const char* name)
{
    if (!name || !objectGroups) {
        return nullptr;
    }
    for (VLObject* object : *objectGroups) {
        auto* group = static_cast<VLTMXObjectGroup*>(object);
        if (std::strcmp(group->getGroupName(), name) == 0) {
            return group;
        }
    }
    return nullptr;
}

VLString* VLTMXTiledMap::propertyNamed(const char* name)
{
    return name && properties ? dynamic_cast<VLString*>(properties->objectForKey(name)) : nullptr;
}

VLDictionary* VLTMXTiledMap::propertiesForGID(int gid)
{
    return tileProperties ? dynamic_cast<VLDictionary*>(tileProperties->objectForKey(static_cast<intptr_t>(gid)))
                          : nullptr;
}

}  // namespace vela
