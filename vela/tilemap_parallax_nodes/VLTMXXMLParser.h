#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"
#include "platform/VLSAXParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads a TMX map (a file, or TMX text in memory) into plain data: the
// map's tilesets, tile layers with their decoded GIDs, object groups and
// property dictionaries. VLTMXTiledMap turns the result into nodes.
//
// Layer data is read as base64 (plain, zlib or gzip), as CSV, or as one
// <tile gid="..."/> element per cell. A map the reader cannot represent
// faithfully (an infinite map of chunks, an unknown encoding or compression)
// is refused as a whole; a layer whose data does not hold exactly one GID per
// cell keeps no tiles. Layers and object groups inside group elements are
// read in document order, each layer with the visibility and opacity of the
// groups around it, moved by their offsets. Elements
// found outside the element they belong in are ignored. Everything refused
// is logged.
//
//     VLTMXMapInfo* info = VLTMXMapInfo::formatWithTMXFile("maps/level1.tmx");
//     if (info) { VLTMXLayerInfo* ground = (VLTMXLayerInfo*)info->getLayers()->objectAtIndex(0); }

namespace vela {

class VLArray;
class VLDictionary;

enum {
    VLTMXOrientationOrtho = 0,
    VLTMXOrientationHex = 1,
    VLTMXOrientationIso = 2,
};

// Encoding and compression bits of the layer data being read.
enum {
    TMXLayerAttribNone = 1 << 0,
    TMXLayerAttribBase64 = 1 << 1,
    TMXLayerAttribGzip = 1 << 2,
    TMXLayerAttribZlib = 1 << 3,
};

// The element that receives property elements.
enum {
    TMXPropertyNone,
    TMXPropertyMap,
    TMXPropertyLayer,
    TMXPropertyObjectGroup,
    TMXPropertyObject,
    TMXPropertyTile,
};

// The top three bits of a stored GID flip and rotate the tile.
typedef enum vlTMXTileFlags_ {
    kVLTMXTileHorizontalFlag = 0x80000000u,
    kVLTMXTileVerticalFlag = 0x40000000u,
    kVLTMXTileDiagonalFlag = 0x20000000u,
    kVLFlipedAll = (kVLTMXTileHorizontalFlag | kVLTMXTileVerticalFlag | kVLTMXTileDiagonalFlag),
    kVLFlippedMask = ~(kVLFlipedAll),
} vlTMXTileFlags;

// The cells of a layer of that size, or 0 for a size that cannot hold tiles
// (not whole, below 1, or more cells than the inflater's output cap holds).
size_t vlTMXCellCount(const VLSize& layerSize);

// One tile layer: its attributes and GIDs, row-major from the top row.
class VLTMXLayerInfo : public VLObject {
public:
    VLTMXLayerInfo();
    ~VLTMXLayerInfo() override;

    virtual VLDictionary* getProperties() { return properties; }
    virtual void setProperties(VLDictionary* value);

    std::string name;
    VLSize layerSize;
    // new[]-allocated, layerSize.width x layerSize.height entries, or null.
    uint32_t* tiles = nullptr;
    bool visible = true;
    uint8_t opacity = 255;
    bool ownsTiles = true;
    uint32_t minGID = 100000;
    uint32_t maxGID = 0;
    // In tiles, from the layer's x and y.
    VLPoint offset;
    // In pixels, y down: the offsets of the groups around the layer.
    VLPoint pixelOffset;

private:
    VLDictionary* properties = nullptr;
};

// One tileset: tiles of tileSize cut from one image with a margin around
// them and spacing between them.
class VLTMXTilesetInfo : public VLObject {
public:
    // The tile's rectangle in the image, in pixels. Flag bits are ignored; an
    // image too narrow for one tile gives the zero rectangle.
    VLRect rectForGID(uint32_t gid);

    std::string name;
    uint32_t firstGID = 0;
    VLSize tileSize;
    uint32_t spacing = 0;
    uint32_t margin = 0;
    std::string imagePath;
    // Set from the loaded texture when the layer is built.
    VLSize imageSize;
};

// The whole map, and the SAX delegate that fills it.
class VLTMXMapInfo : public VLObject, public VLSAXDelegator {
public:
    VLTMXMapInfo();
    ~VLTMXMapInfo() override;

    // Autoreleased; null when the file cannot be read, does not parse or is refused.
    static VLTMXMapInfo* formatWithTMXFile(const char* tmxFile);
    // Image and tileset paths are taken relative to resourcePath.
    static VLTMXMapInfo* formatWithXML(const char* tmxString, const char* resourcePath);

    bool initWithTMXFile(const char* tmxFile);
    bool initWithXML(const char* tmxString, const char* resourcePath);
    bool parseXMLFile(const char* xmlFilename);
    bool parseXMLString(const char* xmlString);

    virtual int getOrientation() { return orientation; }
    virtual void setOrientation(int value) { orientation = value; }
    virtual const VLSize& getMapSize() { return mapSize; }
    virtual void setMapSize(const VLSize& value) { mapSize = value; }
    virtual const VLSize& getTileSize() { return tileSize; }
    virtual void setTileSize(const VLSize& value) { tileSize = value; }
    virtual VLArray* getLayers() { return layers; }
    virtual void setLayers(VLArray* value);
    virtual VLArray* getTilesets() { return tilesets; }
    virtual void setTilesets(VLArray* value);
    virtual VLArray* getObjectGroups() { return objectGroups; }
    virtual void setObjectGroups(VLArray* value);
    virtual int getParentElement() { return parentElement; }
    virtual void setParentElement(int value) { parentElement = value; }
    virtual uint32_t getParentGID() { return parentGID; }
    virtual void setParentGID(uint32_t value) { parentGID = value; }
    virtual int getLayerAttribs() { return layerAttribs; }
    virtual void setLayerAttribs(int value) { layerAttribs = value; }
    virtual bool getStoringCharacters() { return storingCharacters; }
    virtual void setStoringCharacters(bool value) { storingCharacters = value; }
    virtual VLDictionary* getProperties() { return properties; }
    virtual void setProperties(VLDictionary* value);

    // VLSAXDelegator.
    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

    // GID (integer key) -> VLDictionary of that tile's properties.
    VLDictionary* getTileProperties() { return tileProperties; }
    void setTileProperties(VLDictionary* value);
    const std::string& getCurrentString() const { return currentString; }
    void setCurrentString(const char* value) { currentString = value ? value : ""; }
    const std::string& getTMXFileName() const { return TMXFileName; }
    void setTMXFileName(const char* value) { TMXFileName = value ? value : ""; }

    // External tileset files read from one map; more is taken for a loop.
    static constexpr int kMaxExternalTilesets = 64;

protected:
    void internalInit(const char* tmxFile, const char* resourcePath);

private:
    struct Attributes;
    // What an open group element passes to the layers inside it: its
    // opacity times those of the groups around it, whether all show, and
    // the sum of their offsets (pixels, y down).
    struct Group {
        double opacity;
        bool visible;
        VLPoint offset;
    };
    // Each false when the element is ignored (outside the element it belongs in).
    // The element that the one being started sits in ("" at the root).
    const std::string& enclosingElement() const;
    bool isInside(const char* element) const;
    // False (logged) when no map element was read.
    bool hasMap() const;
    // Logs once and ignores the rest of the document.
    void refuse(const char* why, const char* detail);

    bool startMap(const Attributes& a);
    bool startTileset(const Attributes& a);
    bool startTile(const Attributes& a);
    bool startGroup(const Attributes& a);
    bool startLayer(const Attributes& a);
    bool startObjectGroup(const Attributes& a);
    bool startImage(const Attributes& a);
    bool startData(const Attributes& a);
    bool startObject(const Attributes& a);
    bool startProperty(const Attributes& a);
    bool startPolygon(const Attributes& a);
    // The directory part of TMXFileName, else the resource path, before name;
    // a bare name without either, left to the search paths.
    std::string pathBeside(const std::string& name) const;
    // The innermost open group, or an opaque, visible one outside every group.
    Group enclosingGroup() const;
    // Cells of the last layer, or 0 (with a log line) when it is too large.
    size_t cellsOfLastLayer() const;

    void endData();
    // The decoded layer data; false (logged) when there is none.
    bool decodeBase64(std::vector<uint32_t>& gids, size_t cells);
    bool decodeCSV(std::vector<uint32_t>& gids);

    int orientation = -1;
    VLSize mapSize;
    VLSize tileSize;
    VLArray* layers = nullptr;
    VLArray* tilesets = nullptr;
    VLArray* objectGroups = nullptr;
    int parentElement = TMXPropertyNone;
    uint32_t parentGID = 0;
    int layerAttribs = TMXLayerAttribNone;
    bool storingCharacters = false;
    VLDictionary* properties = nullptr;
    std::string TMXFileName;
    std::string resourcePath;
    std::string currentString;
    VLDictionary* tileProperties = nullptr;
    uint32_t pendingFirstGID = 0;

    // The encoding of the data element being read: base64, csv, or per-tile
    // elements (xml), and the GIDs the latter gave so far.
    std::string dataEncoding;
    std::vector<uint32_t> xmlGIDs;
    bool xmlGIDsValid = true;
    // Names of the open elements, outermost first.
    std::vector<std::string> openElements;
    std::vector<Group> openGroups;
    bool insideExternalTileset = false;
    // The folder of the tileset file being read (ending in "/").
    std::string externalTilesetDirectory;
    int externalTilesetsRead = 0;
    bool refused = false;
    bool sawMap = false;
};

}  // namespace vela
