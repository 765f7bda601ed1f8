/*
 * Turns a layer's GID array into quads of one texture atlas and keeps cells, quads and tile
 * sprites in agreement while cells are edited. Initialisation takes over the GIDs and sizes the
 * atlas; setupTiles then appends one quad per non-empty cell. Later edits turn a position into a
 * cell number, find the quad through the sorted index table, and change the GID, table entry and
 * quad together. Inserting or removing a quad also renumbers the tile sprites behind it. Once
 * releaseMap has freed the GIDs and the table, lookups and edits by cell are refused.
 */
#include "tilemap_parallax_nodes/VLTMXLayer.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLArrayStorage.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "platform/VLGL.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLContentScale.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureAtlas.h"
#include "textures/VLTextureCache.h"
#include "tilemap_parallax_nodes/VLTMXXMLParser.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vela {

namespace {

size_t cellAt(const _vlCArray* indexes, unsigned int i)
{
    // The table's pointer slots hold plain cell numbers and must never be dereferenced; cell 0 is
    // stored as a null pointer and is a valid entry.
    return static_cast<size_t>(reinterpret_cast<uintptr_t>(indexes->items[i]));
}

void* asValue(size_t z)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(z));
}

}  // namespace

VLTMXLayer::VLTMXLayer() = default;

VLTMXLayer::~VLTMXLayer()
{
    vlReleaseNull(tileSet);
    vlReleaseNull(spareTileSprite);
    vlReleaseNull(properties);
    if (atlasIndexes) {
        vlCArrayFree(atlasIndexes);
    }
    delete[] tiles;
}

VLTMXLayer* VLTMXLayer::create(VLTMXTilesetInfo* tilesetInfo, VLTMXLayerInfo* layerInfo, VLTMXMapInfo* mapInfo)
{
    auto* layer = new VLTMXLayer();
    return vlAutoreleasedIfInit(layer, layer->initWithTilesetInfo(tilesetInfo, layerInfo, mapInfo));
}

bool VLTMXLayer::initWithTilesetInfo(VLTMXTilesetInfo* tilesetInfo, VLTMXLayerInfo* layerInfo, VLTMXMapInfo* mapInfo)
{
    VL_RETURN_FALSE_IF(!layerInfo || !mapInfo, "no layer or map");
    const size_t cells = vlTMXCellCount(layerInfo->layerSize);
    // Cells are held only as far as the file gave data for them: a layer
    // without data stays empty (it has no tileset to draw from), whatever
    // size it declares.
    const size_t held = layerInfo->tiles ? cells : 0;
    size_t used = 0;
    for (size_t i = 0; i < held; ++i) {
        used += layerInfo->tiles[i] != 0 ? 1 : 0;
    }
    // Checked up front because appendTileForGID does not test whether its quad was accepted.
    VL_RETURN_FALSE_IF(used > VLTextureAtlas::kMaxQuads, "layer '%s' has %zu tiles, more than one draw takes (%u)",
                       layerInfo->name.c_str(), used, VLTextureAtlas::kMaxQuads);
    VLTexture2D* texture = nullptr;
    if (tilesetInfo) {
        texture = VLTextureCache::sharedTextureCache()->addImage(tilesetInfo->imagePath.c_str());
        VL_RETURN_FALSE_IF(!texture, "layer '%s': no tileset image %s", layerInfo->name.c_str(),
                           tilesetInfo->imagePath.c_str());
    } else {
        // An empty layer: a texture of no image, so that the batch node is whole.
        texture = new VLTexture2D();
        texture->autorelease();
    }
    // About a third of the cells; the atlas grows from there as needed.
    const auto capacity =
        static_cast<unsigned int>(std::min<double>(static_cast<double>(held) * 0.35 + 1, VLTextureAtlas::kMaxQuads));
    if (!initWithTexture(texture, capacity)) {
        return false;
    }
    layerName = layerInfo->name;
    // With a zero size, cellIndex refuses every position of a layer that has no cells.
    layerSize = cells > 0 ? layerInfo->layerSize : VLSizeZero;
    // The pointer is taken, not copied: this layer deletes the array in releaseMap or in its
    // destructor.
    tiles = layerInfo->tiles;
    minGID = layerInfo->minGID;
    maxGID = layerInfo->maxGID;
    opacity = layerInfo->opacity;
    setProperties(VLDictionary::createWithDictionary(layerInfo->getProperties()));
    // Stored once here because tileRectInPoints divides by it for every later tile too.
    scaleFactorAtInit = vlContentScaleFactor();
    setTileSet(tilesetInfo);
    // Tile size and orientation must be in place before calculateLayerOffset, which reads both.
    mapTileSize = mapInfo->getTileSize();
    layerOrientation = static_cast<uint32_t>(mapInfo->getOrientation());
    // Group offsets count y down, the node's position up.
    const VLPoint offset =
        calculateLayerOffset(layerInfo->offset) + VLPoint(layerInfo->pixelOffset.x, -layerInfo->pixelOffset.y);
    setPosition(vlPointPixelsToPoints(offset));
    // One entry per quad is enough, so the first capacity is bounded by the quad limit as well as
    // by the cell count.
    atlasIndexes = vlCArrayNew(static_cast<unsigned int>(std::min<size_t>(held, VLTextureAtlas::kMaxQuads)));
    setContentSize(
        vlSizePixelsToPoints(VLSize(layerSize.width * mapTileSize.width, layerSize.height * mapTileSize.height)));
    automaticVertexZ = false;
    fixedVertexZ = 0;
    return true;
}

void VLTMXLayer::setTileSet(VLTMXTilesetInfo* value)
{
    vlSetRetained(tileSet, value);
}

void VLTMXLayer::setProperties(VLDictionary* value)
{
    vlSetRetained(properties, value);
}

void VLTMXLayer::releaseMap()
{
    delete[] tiles;
    // Both pointers are nulled because the destructor frees them again and cellIndex tests them to
    // refuse later access.
    tiles = nullptr;
    if (atlasIndexes) {
        vlCArrayFree(atlasIndexes);
        atlasIndexes = nullptr;
    }
}

VLString* VLTMXLayer::propertyNamed(const char* name)
{
    return name && properties ? dynamic_cast<VLString*>(properties->objectForKey(name)) : nullptr;
}

// ---- set-up ----

void VLTMXLayer::setupTiles()
{
    // Without GIDs the count is 0, so the range test and the loop below never touch the null
    // pointer.
    const size_t cells = tiles ? vlTMXCellCount(layerSize) : 0;
    if (!tileSet) {
        // Nothing can be drawn without a tileset: the layer stays empty.
        // Its cells are emptied so that they agree with the (empty) atlas.
        if (std::any_of(tiles, tiles + cells, [](uint32_t gid) { return gid != 0; })) {
            VLLog("VLTMXLayer: layer '%s': its GIDs match no tileset; it is left empty", layerName.c_str());
            std::memset(tiles, 0, cells * sizeof(uint32_t));
        }
        return;
    }
    tileSet->imageSize = textureAtlas->getTexture()->getContentSizeInPixels();
    // Neighbouring tiles must not bleed into each other.
    textureAtlas->getTexture()->setAliasTexParameters();
    // Comes before the loop because each tile's vertex Z depends on the mode these properties
    // choose.
    parseInternalProperties();
    const auto width = static_cast<size_t>(layerSize.width);
    for (size_t i = 0; i < cells; ++i) {
        const uint32_t gid = tiles[i];
        if (gid != 0) {
            // Row-major order: with a width of 10, i = 23 is column 3, row 2. Walking i upwards
            // also leaves the index table sorted without a search.
            appendTileForGID(gid, VLPoint(static_cast<float>(i % width), static_cast<float>(i / width)));
            minGID = std::min(gid, minGID);
            maxGID = std::max(gid, maxGID);
        }
    }
}

// Reads how the layer is placed in depth. The value "automatic" gives a Z per cell and switches to
// the alpha-test shader, with a threshold of 0 if none is given; another value is read as one
// integer Z for the whole layer. Without the property nothing changes.
void VLTMXLayer::parseInternalProperties()
{
    VLString* vertexZ = propertyNamed("vl_vertexz");
    if (!vertexZ) {
        return;
    }
    if (vertexZ->compare("automatic") == 0) {
        automaticVertexZ = true;
        VLString* alphaFunc = propertyNamed("vl_alpha_func");
        const float threshold = alphaFunc ? alphaFunc->floatValue() : 0.0f;
        // Transparent texels are discarded so that they do not hide, under
        // depth testing, what lies behind them.
        VLGLProgram* program =
            VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColorAlphaTest);
        setShaderProgram(program);
        if (program) {
            // A GL uniform is set on the program in use, so the program is bound first.
            program->use();
            program->setUniformLocationWith1f(glGetUniformLocation(program->getProgram(), kVLUniformAlphaTestValue),
                                              threshold);
        }
    } else {
        fixedVertexZ = vertexZ->intValue();
    }
}

// Converts an offset counted in tiles to pixels with y up. For (2, 3), 32x32 orthogonal tiles give
// (64, -96), and 64x32 isometric tiles give (-32, -80). Other orientations, hexagonal included,
// ignore the offset.
VLPoint VLTMXLayer::calculateLayerOffset(const VLPoint& offset)
{
    switch (layerOrientation) {
    case VLTMXOrientationOrtho:
        return VLPoint(offset.x * mapTileSize.width, -offset.y * mapTileSize.height);
    case VLTMXOrientationIso:
        return VLPoint(mapTileSize.width / 2 * (offset.x - offset.y), mapTileSize.height / 2 * (-offset.x - offset.y));
    default:
        return VLPointZero;
    }
}

// ---- quads ----

VLRect VLTMXLayer::tileRectInPoints(uint32_t gid)
{
    // By the factor the layer was built with, so that every quad agrees.
    const VLRect r = tileSet->rectForGID(gid);
    const float f = scaleFactorAtInit;
    return VLRect(r.origin.x / f, r.origin.y / f, r.size.width / f, r.size.height / f);
}

// Adds a quad at the end during set-up. Cells must arrive in ascending order, or the binary search
// over the table would miss them. The GID is already in the array, so it is not written here.
void VLTMXLayer::appendTileForGID(uint32_t gid, const VLPoint& pos)
{
    const size_t z = cellNumber(pos);
    VLSprite* tile = reusedTileWithRect(tileRectInPoints(gid));
    setupTileSprite(tile, pos, gid);
    const unsigned int index = atlasIndexes->count;
    insertQuadFromSprite(tile, index);
    vlCArrayInsertValueAtIndex(atlasIndexes, asValue(z), index);
}

// Fills a cell that was empty. Its quad goes between those of the lower and higher cells, and
// later quads move up by one.
void VLTMXLayer::insertTileForGID(uint32_t gid, const VLPoint& pos)
{
    const size_t z = cellNumber(pos);
    VLSprite* tile = reusedTileWithRect(tileRectInPoints(gid));
    setupTileSprite(tile, pos, gid);
    const unsigned int index = atlasIndexForNewZ(z);
    // The quad goes in first because it is the step that can fail; the table, the sprites and the
    // GID are touched only after it succeeds.
    if (!insertQuadFromSprite(tile, index)) {
        return;  // the atlas is full: the cell stays empty
    }
    vlCArrayInsertValueAtIndex(atlasIndexes, asValue(z), index);
    shiftChildAtlasIndexes(index, 1);
    tiles[z] = gid;
}

void VLTMXLayer::updateTileForGID(uint32_t gid, const VLPoint& pos)
{
    const size_t z = cellNumber(pos);
    VLSprite* tile = reusedTileWithRect(tileRectInPoints(gid));
    setupTileSprite(tile, pos, gid);
    // The spare sprite is aimed at the quad the cell already has, so the table and the other
    // sprites keep their indexes.
    tile->setAtlasIndex(atlasIndexForExistantZ(z));
    tile->setDirty(true);
    tile->updateTransform();
    tiles[z] = gid;
}

// Keeps tile sprites pointing at their own quads after an insertion or removal. With from = 4 and
// delta = 1, sprites at 4 and 6 go to 5 and 7, while one at 3 stays.
void VLTMXLayer::shiftChildAtlasIndexes(unsigned int from, int delta)
{
    for (VLObject* object : *children) {
        auto* sprite = static_cast<VLSprite*>(object);
        if (sprite->getAtlasIndex() >= from) {
            // Signed 64-bit arithmetic lets a delta of -1 subtract as intended from the unsigned
            // index.
            sprite->setAtlasIndex(static_cast<uint32_t>(static_cast<int64_t>(sprite->getAtlasIndex()) + delta));
        }
    }
}

// Lends out one sprite, created on first use, for building quads. The next call overwrites it, so
// a caller must finish its quad first and must not keep the pointer. It is not a child, so index
// shifts do not reach it.
VLSprite* VLTMXLayer::reusedTileWithRect(const VLRect& rect)
{
    if (!spareTileSprite) {
        spareTileSprite = new VLSprite();
        spareTileSprite->initWithTexture(textureAtlas->getTexture(), rect, false);
    } else {
        spareTileSprite->setBatchNode(nullptr);
        spareTileSprite->setTextureRect(rect, false, rect.size);
    }
    spareTileSprite->setBatchNode(this);
    return spareTileSprite;
}

void VLTMXLayer::setupTileSprite(VLSprite* sprite, const VLPoint& pos, uint32_t gid)
{
    sprite->setPosition(positionAt(pos));
    sprite->setVertexZ(static_cast<float>(vertexZForPos(pos)));
    // The sprite may still carry the anchor, flips and rotation of the previous tile, so they are
    // reset before this tile's flags are applied.
    sprite->setAnchorPoint(VLPointZero);
    sprite->setOpacity(opacity);
    sprite->setFlipX(false);
    sprite->setFlipY(false);
    sprite->setRotation(0.0f);
    if (gid & kVLTMXTileDiagonalFlag) {
        // A diagonal flip is a rotation about the centre plus a mirror.
        const VLSize& size = sprite->getContentSize();
        sprite->setAnchorPoint(vlp(0.5f, 0.5f));
        // A quarter turn swaps the tile's sides, so the centre lies half a height across and half
        // a width up. A 32x64 tile gets its centre at (32, 16) from the cell's corner.
        sprite->setPosition(vlp(positionAt(pos).x + size.height / 2, positionAt(pos).y + size.width / 2));
        const uint32_t flags = gid & (kVLTMXTileHorizontalFlag | kVLTMXTileVerticalFlag);
        if (flags == kVLTMXTileHorizontalFlag) {
            sprite->setRotation(90.0f);
        } else if (flags == kVLTMXTileVerticalFlag) {
            sprite->setRotation(270.0f);
        } else if (flags == (kVLTMXTileVerticalFlag | kVLTMXTileHorizontalFlag)) {
            sprite->setRotation(90.0f);
            sprite->setFlipX(true);
        } else {
            sprite->setRotation(270.0f);
            sprite->setFlipX(true);
        }
    } else {
        sprite->setFlipX((gid & kVLTMXTileHorizontalFlag) != 0);
        sprite->setFlipY((gid & kVLTMXTileVerticalFlag) != 0);
    }
}

// ---- positions ----

VLPoint VLTMXLayer::positionAt(const VLPoint& pos)
{
    VLPoint ret;
    switch (layerOrientation) {
    case VLTMXOrientationOrtho:
        ret = positionForOrthoAt(pos);
        break;
    case VLTMXOrientationIso:
        ret = positionForIsoAt(pos);
        break;
    case VLTMXOrientationHex:
        ret = positionForHexAt(pos);
        break;
    default:
        break;
    }
    return vlPointPixelsToPoints(ret);
}

VLPoint VLTMXLayer::positionForOrthoAt(const VLPoint& pos)
{
    // Rows count from the top but y grows upwards, hence the reversal: with 10 rows of 32 pixels,
    // row 0 sits at 288 and row 9 at 0.
    return VLPoint(pos.x * mapTileSize.width, (layerSize.height - pos.y - 1) * mapTileSize.height);
}

VLPoint VLTMXLayer::positionForIsoAt(const VLPoint& pos)
{
    // In a 10x10 layer of 64x32 tiles, cell (0, 0) lands at (288, 288) and cell (9, 9) at (288,
    // 0), so both are in the middle column with the last one at the bottom.
    return VLPoint(mapTileSize.width * 0.5f * (layerSize.width + pos.x - pos.y - 1),
                   mapTileSize.height * 0.5f * (layerSize.height * 2 - pos.x - pos.y - 2));
}

VLPoint VLTMXLayer::positionForHexAt(const VLPoint& pos)
{
    // Odd columns sit half a tile lower.
    const float down = static_cast<int>(pos.x) % 2 == 1 ? -mapTileSize.height * 0.5f : 0.0f;
    // Columns overlap by a quarter of a tile: with 64 pixel wide tiles, column 1 starts at 48.
    return VLPoint(pos.x * mapTileSize.width * 3 * 0.25f, (layerSize.height - pos.y - 1) * mapTileSize.height + down);
}

int VLTMXLayer::vertexZForPos(const VLPoint& pos)
{
    if (!automaticVertexZ) {
        return fixedVertexZ;
    }
    switch (layerOrientation) {
    case VLTMXOrientationIso: {
        // Cells further down the diamond get a higher Z. In a 10x10 layer, cell (0, 0) gets -20
        // and cell (9, 9) gets -2.
        const auto maxVal = static_cast<unsigned int>(layerSize.width + layerSize.height);
        return static_cast<int>(-(static_cast<float>(maxVal) - (pos.x + pos.y)));
    }
    case VLTMXOrientationOrtho:
        // Rises by one per row: with 10 rows, the top row gets -10 and the bottom row -1.
        return static_cast<int>(-(layerSize.height - pos.y));
    default:
        return 0;
    }
}

// ---- cells ----

size_t VLTMXLayer::cellNumber(const VLPoint& pos) const
{
    // In integers: a float sum is inexact above 2^24 cells.
    return static_cast<size_t>(pos.x) + static_cast<size_t>(pos.y) * static_cast<size_t>(layerSize.width);
}

bool VLTMXLayer::cellIndex(const VLPoint& pos, size_t* z)
{
    VL_RETURN_FALSE_IF(!tiles || !atlasIndexes, "layer '%s' holds no cells (no data, or the map was released)",
                       layerName.c_str());
    // Written so that NaN fails the check.
    VL_RETURN_FALSE_IF(!(pos.x >= 0 && pos.y >= 0 && pos.x < layerSize.width && pos.y < layerSize.height),
                       "layer '%s': no cell (%g, %g)", layerName.c_str(), pos.x, pos.y);
    *z = cellNumber(pos);
    return true;
}

// The cell must have a quad, since a missing one is not reported. In the table [2, 5, 9], cell 5
// gives 1, but cell 6 gives 2, which is the quad of cell 9.
unsigned int VLTMXLayer::atlasIndexForExistantZ(size_t z)
{
    void** first = atlasIndexes->items;
    void** last = first + atlasIndexes->count;
    void** found = std::lower_bound(first, last, z, [](void* value, size_t cell) {
        return static_cast<size_t>(reinterpret_cast<uintptr_t>(value)) < cell;
    });
    return static_cast<unsigned int>(found - first);
}

unsigned int VLTMXLayer::atlasIndexForNewZ(size_t z)
{
    unsigned int i = 0;
    // In the table [2, 5, 9], a new cell 6 stops at index 2, and a cell above 9 runs to the end
    // and gives 3.
    while (i < atlasIndexes->count && cellAt(atlasIndexes, i) <= z) {
        ++i;
    }
    return i;
}

uint32_t VLTMXLayer::tileGIDAt(const VLPoint& pos)
{
    size_t z = 0;
    // Zero stands for both an empty cell and a refused position, so tileAt and removeTileAt need
    // only one test.
    return cellIndex(pos, &z) ? (tiles[z] & kVLFlippedMask) : 0;
}

VLSprite* VLTMXLayer::tileAt(const VLPoint& pos)
{
    const uint32_t gid = tileGIDAt(pos);
    if (gid == 0) {
        return nullptr;
    }
    size_t z = 0;
    // The result needs no check: a non-zero GID has shown that the position is valid.
    cellIndex(pos, &z);
    if (auto* existing = static_cast<VLSprite*>(getChildByTag(static_cast<int>(z)))) {
        return existing;
    }
    auto* tile = new VLSprite();
    tile->initWithTexture(textureAtlas->getTexture(), tileRectInPoints(gid));
    tile->setBatchNode(this);
    tile->setPosition(positionAt(pos));
    tile->setVertexZ(static_cast<float>(vertexZForPos(pos)));
    tile->setAnchorPoint(VLPointZero);
    tile->setOpacity(opacity);
    // The cell's quad already exists, so the sprite is attached to that quad's index and no new
    // one is inserted.
    addSpriteWithoutQuad(tile, atlasIndexForExistantZ(z), static_cast<int>(z));
    // Gives up the reference from new; the sprite returned below lives on as a child of the layer.
    tile->release();
    return tile;
}

void VLTMXLayer::setTileGID(uint32_t gid, const VLPoint& pos)
{
    setTileGID(gid, pos, 0);
}

// Chooses between removing, inserting and updating by comparing the old cell with the request. The
// GID is expected without flag bits, which go in the separate argument.
void VLTMXLayer::setTileGID(uint32_t gid, const VLPoint& pos, uint32_t flags)
{
    size_t z = 0;
    if (!cellIndex(pos, &z)) {
        return;
    }
    const uint32_t current = tiles[z];
    // Flags count as part of the value: a cell holding 7 with a horizontal flip is not skipped
    // when 7 without flips is asked for.
    if ((current & kVLFlippedMask) == gid && (current & kVLFlipedAll) == flags) {
        return;
    }
    if (gid == 0) {
        removeTileAt(pos);
        return;
    }
    VL_RETURN_IF(!tileSet, , "layer '%s' has no tileset to draw GID %u from", layerName.c_str(), gid);
    if ((current & kVLFlippedMask) == 0) {
        insertTileForGID(gid | flags, pos);
        return;
    }
    // A cell with its own sprite is changed through that sprite, since it drives the quad;
    // otherwise the spare sprite rewrites the quad.
    if (auto* sprite = static_cast<VLSprite*>(getChildByTag(static_cast<int>(z)))) {
        const VLRect rect = tileRectInPoints(gid);
        sprite->setTextureRect(rect, false, rect.size);
        if (flags != 0) {
            setupTileSprite(sprite, pos, gid | flags);
        }
        tiles[z] = gid | flags;
        return;
    }
    updateTileForGID(gid | flags, pos);
}

void VLTMXLayer::removeTileAt(const VLPoint& pos)
{
    if (tileGIDAt(pos) == 0) {
        return;
    }
    size_t z = 0;
    cellIndex(pos, &z);
    // Looked up before the table entry is removed, because afterwards the search would land on the
    // next cell's quad.
    const unsigned int atlasIndex = atlasIndexForExistantZ(z);
    tiles[z] = 0;
    vlCArrayRemoveValueAtIndex(atlasIndexes, atlasIndex);
    if (VLNode* sprite = getChildByTag(static_cast<int>(z))) {
        // Calls the base version on purpose: this class's removeChild would look up the sprite's
        // index in the already shortened table and clear another cell.
        VLSpriteBatchNode::removeChild(sprite, true);
        return;
    }
    textureAtlas->removeQuadAtIndex(atlasIndex);
    // Only needed when the cell had no sprite of its own; the quads behind the removed one have
    // moved down by one.
    shiftChildAtlasIndexes(atlasIndex, -1);
}

// ---- children ----

void VLTMXLayer::addChild(VLNode* /*child*/, int /*zOrder*/, int /*tag*/)
{
    VLLog("VLTMXLayer: children cannot be added to a tile layer");
}

void VLTMXLayer::removeChild(VLNode* child, bool cleanup)
{
    // Membership is tested before the cast, so a node that is not a child of this layer is
    // ignored.
    if (!child || !children->containsObject(child)) {
        return;
    }
    auto* sprite = static_cast<VLSprite*>(child);
    const unsigned int atlasIndex = sprite->getAtlasIndex();
    if (atlasIndexes && atlasIndex < atlasIndexes->count) {
        if (tiles) {
            // The table leads from the sprite's quad back to its cell, so the GID must be cleared
            // before the entry is removed. After releaseMap there is no table and only the sprite
            // and its quad are left to handle.
            tiles[cellAt(atlasIndexes, atlasIndex)] = 0;
        }
        vlCArrayRemoveValueAtIndex(atlasIndexes, atlasIndex);
    }
    VLSpriteBatchNode::removeChild(sprite, cleanup);
}

void VLTMXLayer::removeAllChildrenWithCleanup(bool cleanup)
{
    while (children && children->count() > 0) {
        // Goes through this class's removeChild one sprite at a time so that each sprite's GID and
        // table entry are cleared along with it.
        removeChild(static_cast<VLNode*>(children->lastObject()), cleanup);
    }
}

}  // namespace vela
