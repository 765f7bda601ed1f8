/*
 * Reads TMX text into a VLTMXMapInfo through a SAX parser that calls startElement, textHandler and
 * endElement. startElement passes each known tag to its start function, and openElements holds the
 * path of open tags by which those functions check their parent. Layer tiles are collected while a
 * data element is open and decoded in endData. A tileset with a source is read by a nested parse
 * into the same object, with openElements swapped out meanwhile. Once refuse has set its flag,
 * later elements are skipped and the init fails.
 */
#include "tilemap_parallax_nodes/VLTMXXMLParser.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "support/VLBase64.h"
#include "support/VLUtils.h"
#include "support/zip_support/ZipUtils.h"
#include "tilemap_parallax_nodes/VLTMXObjectGroup.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include <zlib.h>

namespace vela {

namespace {

// A GID in decimal: digits only, at most 32 bits.
bool parseGID(const std::string& text, uint32_t* gid)
{
    // The largest 32-bit value, 4294967295, has ten digits, so longer text is rejected first and
    // the 64-bit sum below cannot overflow. Leading zeros count towards the ten.
    if (text.empty() || text.size() > 10) {
        return false;
    }
    uint64_t value = 0;
    for (char c : text) {
        // isdigit is undefined for negative values, which a plain char can hold.
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    // Ten digits can still be too much: 4294967296 is refused here.
    if (value > 0xffffffffull) {
        return false;
    }
    *gid = static_cast<uint32_t>(value);
    return true;
}

std::string trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return "";
    }
    // For " \n7 " both searches stop at index 2, so the length is 2 - 2 + 1 = 1 and "7" is
    // returned.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A number from the file as an int, clamped (NaN as 0), so that sums and
// conversions of hostile values stay defined.
long long clampedInt(double value)
{
    // NaN is the one value that differs from itself. clamp would let it through, and converting it
    // to an integer is undefined.
    if (!(value == value)) {
        return 0;
    }
    // The cast cuts towards zero, so 3.9 becomes 3 and -3.9 becomes -3. The wide return type lets
    // callers add several results without overflow.
    return static_cast<long long>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// An opacity attribute within 0..1; an absent one is opaque.
double opacityAttribute(const std::string& text)
{
    // Text that is not a number reads as 0, which makes the layer fully transparent, not opaque.
    return text.empty() ? 1.0 : std::clamp(std::atof(text.c_str()), 0.0, 1.0);
}

// Layers and object groups sit in the map or in a group inside it.
bool holdsLayers(const std::string& element)
{
    return element == "map" || element == "group";
}

// Read as atoi reads (leading digits only), clamped to the int range.
long long intAttribute(const std::string& text)
{
    // An absent attribute reads as 0. strtoll saturates on overflow by itself, so a number of
    // twenty nines still ends at INT_MAX.
    return std::clamp(std::strtoll(text.c_str(), nullptr, 10), static_cast<long long>(INT_MIN),
                      static_cast<long long>(INT_MAX));
}

}  // namespace

// Attribute values by name; the first of two equal names wins and an absent
// one reads as "".
struct VLTMXMapInfo::Attributes {
    explicit Attributes(const char** atts)
    {
        // atts alternates names and values and ends with a null; it may be null itself. Both are
        // copied, so references handed out last as long as this object, even across the nested
        // parse in startTileset.
        for (int i = 0; atts && atts[i] && atts[i + 1]; i += 2) {
            values.emplace(atts[i], atts[i + 1]);
        }
    }
    const std::string& operator[](const char* name) const
    {
        // Static, because the caller gets a reference that must outlive this call.
        static const std::string empty;
        const auto found = values.find(name);
        return found == values.end() ? empty : found->second;
    }
    const char* c(const char* name) const { return (*this)[name].c_str(); }

    std::map<std::string, std::string> values;
};

// The number of cells in a layer of this size, or 0 when the size is not whole, is below one cell
// or is over the limit. Callers take 0 as a layer that cannot hold tiles.
size_t vlTMXCellCount(const VLSize& size)
{
    // A GID takes four bytes, so this is the number of cells whose data just fits the global
    // inflate limit.
    constexpr double kMaxCells = ZipUtils::kMaxInflatedLength / 4;
    // Multiplied as double because a float cannot hold every product: 4097 x 4097 is 16785409,
    // which float would round.
    const double cells = static_cast<double>(size.width) * size.height;
    // The range test is a negated conjunction so that a NaN size, which fails every comparison, is
    // refused too. The floor tests catch sizes such as 2.5 x 4, whose product is whole although
    // the width is not.
    if (!(size.width >= 1 && size.height >= 1 && cells <= kMaxCells) || size.width != std::floor(size.width) ||
        size.height != std::floor(size.height)) {
        return 0;
    }
    return static_cast<size_t>(cells);
}

// --- VLTMXLayerInfo ---

VLTMXLayerInfo::VLTMXLayerInfo() : properties(new VLDictionary()) {}

VLTMXLayerInfo::~VLTMXLayerInfo()
{
    vlReleaseNull(properties);
    // The flag is cleared once a layer node has taken the array over; deleting it here as well
    // would free it twice.
    if (ownsTiles) {
        delete[] tiles;
    }
}

void VLTMXLayerInfo::setProperties(VLDictionary* value)
{
    vlSetRetained(properties, value);
}

// --- VLTMXTilesetInfo ---

VLRect VLTMXTilesetInfo::rectForGID(uint32_t gid)
{
    // Drops the flip flags and turns the GID into an index from 0 within this tileset. The GID
    // must not be below firstGID, since the subtraction is unsigned.
    gid = (gid & kVLFlippedMask) - firstGID;
    // A row of n tiles has n - 1 gaps, so one extra spacing is added to make the division exact.
    // An image 136 wide with margin 1, spacing 2 and tiles of 32 gives (136 - 2 + 2) / 34 = 4.
    const float across = (imageSize.width - 2.0f * static_cast<float>(margin) + static_cast<float>(spacing)) /
                         (tileSize.width + static_cast<float>(spacing));
    // No whole tile fits across the image (or it is not loaded yet, or the
    // tile has no width): there is no rectangle to give.
    if (!(across >= 1.0f) || !(tileSize.width + static_cast<float>(spacing) > 0.0f)) {
        return VLRectZero;
    }
    // The fraction, a partly visible tile, is cut off. The cap keeps a huge or infinite quotient
    // from overflowing the conversion.
    const auto columns = across < 65536.0f ? static_cast<uint32_t>(across) : 65536u;
    VLRect rect;
    rect.size = tileSize;
    // With those four columns, firstGID 1 and GID 6, the index is 5: column 1, row 1, so x is 1 *
    // 34 + 1 = 35.
    rect.origin.x =
        static_cast<float>(gid % columns) * (tileSize.width + static_cast<float>(spacing)) + static_cast<float>(margin);
    rect.origin.y = static_cast<float>(gid / columns) * (tileSize.height + static_cast<float>(spacing)) +
                    static_cast<float>(margin);
    return rect;
}

// --- VLTMXMapInfo ---

VLTMXMapInfo::VLTMXMapInfo() = default;

VLTMXMapInfo::~VLTMXMapInfo()
{
    vlReleaseNull(tilesets);
    vlReleaseNull(layers);
    vlReleaseNull(properties);
    vlReleaseNull(tileProperties);
    vlReleaseNull(objectGroups);
}

// The whole parse happens in this call. The result is autoreleased, so a caller that needs it
// beyond the current pool has to retain it.
VLTMXMapInfo* VLTMXMapInfo::formatWithTMXFile(const char* tmxFile)
{
    auto* info = new VLTMXMapInfo();
    if (info->initWithTMXFile(tmxFile)) {
        info->autorelease();
        return info;
    }
    delete info;
    return nullptr;
}

VLTMXMapInfo* VLTMXMapInfo::formatWithXML(const char* tmxString, const char* resourcePath)
{
    auto* info = new VLTMXMapInfo();
    if (info->initWithXML(tmxString, resourcePath)) {
        info->autorelease();
        return info;
    }
    delete info;
    return nullptr;
}

// Has to run before a parse, because the start functions use these collections without testing
// them for null. The setters retain what the create functions return autoreleased.
void VLTMXMapInfo::internalInit(const char* tmxFile, const char* resource)
{
    setTilesets(VLArray::createWithCapacity(4));
    setLayers(VLArray::createWithCapacity(4));
    if (tmxFile) {
        TMXFileName = VLFileUtils::sharedFileUtils()->fullPathForFilename(tmxFile);
    }
    if (resource) {
        resourcePath = resource;
    }
    setObjectGroups(VLArray::createWithCapacity(4));
    setProperties(VLDictionary::create());
    setTileProperties(VLDictionary::create());
    currentString.clear();
    storingCharacters = false;
    layerAttribs = TMXLayerAttribNone;
    parentElement = TMXPropertyNone;
    pendingFirstGID = 0;
}

bool VLTMXMapInfo::initWithTMXFile(const char* tmxFile)
{
    VL_RETURN_FALSE_IF(!tmxFile || !*tmxFile, "no map file");
    internalInit(tmxFile, nullptr);
    // hasMap is asked only after a successful parse, so a failed one does not also log a missing
    // map.
    return parseXMLFile(TMXFileName.c_str()) && hasMap();
}

bool VLTMXMapInfo::initWithXML(const char* tmxString, const char* resource)
{
    internalInit(nullptr, resource);
    return parseXMLString(tmxString) && hasMap();
}

// A well-formed document with another root, such as a tileset file opened as a map, has its
// elements ignored but is not refused, so sawMap has to be tested separately.
bool VLTMXMapInfo::hasMap() const
{
    VL_RETURN_FALSE_IF(!sawMap, "TMX: the document holds no map");
    return true;
}

// Serves the map file and, called again from startTileset while the outer parse is still running,
// each external tileset file. Every call has its own parser but reports to this same object.
bool VLTMXMapInfo::parseXMLFile(const char* xmlFilename)
{
    VLSAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(this);
    const std::string path = VLFileUtils::sharedFileUtils()->fullPathForFilename(xmlFilename);
    const bool parsed = parser.parse(path.c_str());
    if (!parsed) {
        VLLog("TMX: cannot read or parse %s", path.c_str());
    }
    // The parser's result covers reading and XML syntax; refused carries the verdict of the
    // handlers, which do not stop the parser.
    return parsed && !refused;
}

bool VLTMXMapInfo::parseXMLString(const char* xmlString)
{
    if (!xmlString || !*xmlString) {
        return false;
    }
    VLSAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(this);
    const bool parsed = parser.parse(xmlString, static_cast<unsigned int>(std::strlen(xmlString)));
    if (!parsed) {
        VLLog("TMX: the map text does not parse");
    }
    return parsed && !refused;
}

void VLTMXMapInfo::setLayers(VLArray* value)
{
    vlSetRetained(layers, value);
}

void VLTMXMapInfo::setTilesets(VLArray* value)
{
    vlSetRetained(tilesets, value);
}

void VLTMXMapInfo::setObjectGroups(VLArray* value)
{
    vlSetRetained(objectGroups, value);
}

void VLTMXMapInfo::setProperties(VLDictionary* value)
{
    vlSetRetained(properties, value);
}

void VLTMXMapInfo::setTileProperties(VLDictionary* value)
{
    vlSetRetained(tileProperties, value);
}

// The parent of an element being started, since startElement pushes the new one only after its
// handler has run. At the root of a document nothing is open and the result is empty, which is
// what isInside("") tests.
const std::string& VLTMXMapInfo::enclosingElement() const
{
    static const std::string root;
    return openElements.empty() ? root : openElements.back();
}

bool VLTMXMapInfo::isInside(const char* element) const
{
    return enclosingElement() == element;
}

// Only the first reason is logged, as later ones may just follow from it. Parsing runs on to the
// end with its events skipped.
void VLTMXMapInfo::refuse(const char* why, const char* detail)
{
    if (!refused) {
        VLLog("TMX: map refused: %s%s", why, detail);
    }
    refused = true;
}

std::string VLTMXMapInfo::pathBeside(const std::string& name) const
{
    // The name is appended directly to the directory, so vlDirectoryOf has to return it with its
    // closing slash. Maps given as text have no file name and use resourcePath, where the slash is
    // added.
    if (TMXFileName.find('/') != std::string::npos) {
        return vlDirectoryOf(TMXFileName) + name;
    }
    // A slash before the name would look for it at the root of the file system.
    if (resourcePath.empty()) {
        return name;
    }
    return resourcePath + "/" + name;
}

// --- element start ---

void VLTMXMapInfo::startElement(void* /*ctx*/, const char* name, const char** atts)
{
    const Attributes a(atts);
    const std::string element = name;
    // Elements without a branch below stay accepted. This matters for "properties", which must be
    // pushed under its plain name for startProperty to find it.
    bool accepted = true;
    // After a refusal the handlers are skipped but the push below is not, because endElement pops
    // one entry per end tag.
    if (!refused) {
        if (element == "map") {
            accepted = startMap(a);
        } else if (element == "tileset") {
            accepted = startTileset(a);
        } else if (element == "tile") {
            accepted = startTile(a);
        } else if (element == "layer") {
            accepted = startLayer(a);
        } else if (element == "group") {
            accepted = startGroup(a);
        } else if (element == "objectgroup") {
            accepted = startObjectGroup(a);
        } else if (element == "image") {
            accepted = startImage(a);
        } else if (element == "data") {
            accepted = startData(a);
        } else if (element == "chunk") {
            refuse("infinite maps (layer data in chunks) are not supported", "");
        } else if (element == "object") {
            accepted = startObject(a);
        } else if (element == "property") {
            accepted = startProperty(a);
        } else if (element == "polygon") {
            accepted = startPolygon(a);
        }
        // "polyline" and everything else: not used.
    }
    // An ignored element is no parent of what it holds.
    openElements.push_back(accepted ? element : "(ignored) " + element);
}

bool VLTMXMapInfo::startMap(const Attributes& a)
{
    // The stack is also empty at the root of a tileset file, so the flag is needed to tell that
    // root from the map's own.
    VL_RETURN_FALSE_IF(!isInside("") || insideExternalTileset, "TMX: a map element inside another element is ignored");
    if (a["infinite"] == "1") {
        refuse("infinite maps are not supported", "");
        return false;
    }
    const std::string& kind = a["orientation"];
    if (kind == "orthogonal") {
        orientation = VLTMXOrientationOrtho;
    } else if (kind == "isometric") {
        orientation = VLTMXOrientationIso;
    } else if (kind == "hexagonal") {
        orientation = VLTMXOrientationHex;
    } else {
        // Not a refusal: the map info is still completed, and it is VLTMXTiledMap that turns such
        // a map down.
        VLLog("TMX: orientation '%s' is not supported", kind.c_str());
    }
    mapSize = VLSize(static_cast<float>(std::atof(a.c("width"))), static_cast<float>(std::atof(a.c("height"))));
    tileSize =
        VLSize(static_cast<float>(std::atof(a.c("tilewidth"))), static_cast<float>(std::atof(a.c("tileheight"))));
    parentElement = TMXPropertyMap;
    sawMap = true;
    return true;
}

bool VLTMXMapInfo::startTileset(const Attributes& a)
{
    // A tileset is accepted in two places: as a child of the map, or as the root of a tileset file
    // that the map refers to.
    const bool externalRoot = insideExternalTileset && isInside("");
    VL_RETURN_FALSE_IF(!externalRoot && !isInside("map"), "TMX: a tileset outside the map is ignored");
    const std::string& source = a["source"];
    if (!source.empty()) {
        // One level of reference is followed. This also stops a tileset file that names itself
        // from recursing without end.
        if (insideExternalTileset) {
            refuse("a tileset file refers to another tileset file: ", source.c_str());
            return false;
        }
        // Counts references, not distinct files, before each is opened; exactly
        // kMaxExternalTilesets of them are allowed.
        if (++externalTilesetsRead > kMaxExternalTilesets) {
            refuse("too many tileset files", "");
            return false;
        }
        const std::string path = VLFileUtils::sharedFileUtils()->fullPathForFilename(pathBeside(source).c_str());
        // The first GID stands in the map and not in the tileset file, so it is left here for the
        // nested startTileset call to pick up.
        pendingFirstGID = static_cast<uint32_t>(intAttribute(a["firstgid"]));
        // The tileset file is read into this map info; its root tileset
        // element is checked as the root of a document of its own.
        std::vector<std::string> outer;
        // Leaves openElements empty for the nested parse; the swap after it restores the path of
        // the map document.
        outer.swap(openElements);
        insideExternalTileset = true;
        externalTilesetDirectory = vlDirectoryOf(path);
        // Compared after the parse to notice a file that is valid XML but adds no tileset.
        const unsigned int before = tilesets->count();
        const bool parsed = parseXMLFile(path.c_str());
        insideExternalTileset = false;
        externalTilesetDirectory.clear();
        openElements.swap(outer);
        // The nested tileset normally uses this up. If the file held none, a leftover value would
        // go to the next tileset.
        pendingFirstGID = 0;
        if (!parsed) {
            refuse("cannot read the tileset file ", path.c_str());
        } else if (tilesets->count() == before) {
            refuse("no tileset in the tileset file ", path.c_str());
        }
        return !refused;
    }
    auto* tileset = new VLTMXTilesetInfo();
    tileset->name = a["name"];
    // 0 means that nothing is pending. A reference without a firstgid therefore falls back to the
    // attribute in the tileset file.
    if (pendingFirstGID == 0) {
        tileset->firstGID = static_cast<uint32_t>(intAttribute(a["firstgid"]));
    } else {
        tileset->firstGID = pendingFirstGID;
        pendingFirstGID = 0;
    }
    tileset->spacing = static_cast<uint32_t>(intAttribute(a["spacing"]));
    tileset->margin = static_cast<uint32_t>(intAttribute(a["margin"]));
    tileset->tileSize =
        VLSize(static_cast<float>(std::atof(a.c("tilewidth"))), static_cast<float>(std::atof(a.c("tileheight"))));
    // The array keeps its own reference, so the one from new is given up. Being last in the array
    // marks this tileset as the one that following image and tile elements belong to.
    tilesets->addObject(tileset);
    tileset->release();
    return true;
}

// One tag with two meanings: inside data it is a cell of the layer, inside a tileset it describes
// a tile and opens its property dictionary.
bool VLTMXMapInfo::startTile(const Attributes& a)
{
    if (isInside("data")) {
        // One cell of layer data written as elements; an absent gid is an empty cell.
        uint32_t gid = 0;
        // A bad gid still adds a 0 to the list, but the flag makes endData drop the whole layer.
        if (!a["gid"].empty() && !parseGID(a["gid"], &gid)) {
            xmlGIDsValid = false;
        }
        xmlGIDs.push_back(gid);
        return true;
    }
    VL_RETURN_FALSE_IF(!isInside("tileset") || tilesets->count() == 0, "TMX: a tile outside a tileset is ignored");
    auto* tileset = static_cast<VLTMXTilesetInfo*>(tilesets->lastObject());
    // The file numbers tiles from 0 within their tileset: id 4 in a tileset starting at 101 is GID
    // 105. startProperty uses parentGID to find the dictionary stored here.
    parentGID = tileset->firstGID + static_cast<uint32_t>(intAttribute(a["id"]));
    tileProperties->setObject(VLDictionary::create(), static_cast<intptr_t>(parentGID));
    parentElement = TMXPropertyTile;
    return true;
}

// Without a group the values are neutral: full opacity, visible, no offset.
VLTMXMapInfo::Group VLTMXMapInfo::enclosingGroup() const
{
    return openGroups.empty() ? Group{1.0, true, VLPointZero} : openGroups.back();
}

bool VLTMXMapInfo::startGroup(const Attributes& a)
{
    VL_RETURN_FALSE_IF(!holdsLayers(enclosingElement()), "TMX: a group outside the map is ignored");
    const Group outer = enclosingGroup();
    const VLPoint offset(static_cast<float>(std::atof(a.c("offsetx"))), static_cast<float>(std::atof(a.c("offsety"))));
    // Each entry already combines all groups around it, so readers need only the last one: opacity
    // 0.5 inside 0.5 is stored as 0.25. An ignored group adds no entry, and endElement removes
    // none for it.
    openGroups.push_back(
        {outer.opacity * opacityAttribute(a["opacity"]), outer.visible && a["visible"] != "0", outer.offset + offset});
    return true;
}

bool VLTMXMapInfo::startLayer(const Attributes& a)
{
    VL_RETURN_FALSE_IF(!holdsLayers(enclosingElement()), "TMX: a layer outside the map is ignored");
    auto* layer = new VLTMXLayerInfo();
    layer->name = a["name"];
    layer->layerSize =
        VLSize(static_cast<float>(std::atof(a.c("width"))), static_cast<float>(std::atof(a.c("height"))));
    // A layer shows as the groups around it do.
    const Group group = enclosingGroup();
    // Anything but "0" counts as visible, including an absent attribute, but a hidden group hides
    // all its layers.
    layer->visible = group.visible && a["visible"] != "0";
    // The fraction is cut, so half opacity gives 127.5 and then 127.
    layer->opacity = static_cast<uint8_t>(clampedInt(opacityAttribute(a["opacity"]) * group.opacity * 255.0));
    // offset keeps the layer's x and y as written, while pixelOffset holds the summed offsets of
    // the groups around it.
    layer->offset = VLPoint(static_cast<float>(std::atof(a.c("x"))), static_cast<float>(std::atof(a.c("y"))));
    layer->pixelOffset = group.offset;
    layers->addObject(layer);
    layer->release();
    parentElement = TMXPropertyLayer;
    return true;
}

bool VLTMXMapInfo::startObjectGroup(const Attributes& a)
{
    VL_RETURN_FALSE_IF(!holdsLayers(enclosingElement()), "TMX: an object group outside the map is ignored");
    auto* group = new VLTMXObjectGroup();
    group->setGroupName(a.c("name"));
    // x and y count tiles and group offsets count pixels, so the first are scaled: x 2 with tiles
    // of 32 inside a group offset by 10 gives 74. tileSize is already set, because only elements
    // inside an accepted map get this far.
    group->setPositionOffset(VLPoint(static_cast<float>(std::atof(a.c("x"))) * tileSize.width,
                                     static_cast<float>(std::atof(a.c("y"))) * tileSize.height) +
                             enclosingGroup().offset);
    objectGroups->addObject(group);
    group->release();
    parentElement = TMXPropertyObjectGroup;
    return true;
}

bool VLTMXMapInfo::startImage(const Attributes& a)
{
    // An image within a tile element has "tile" as its parent and is ignored, so it cannot replace
    // the path of the tileset's own image.
    VL_RETURN_FALSE_IF(!isInside("tileset") || tilesets->count() == 0, "TMX: an image outside a tileset is ignored");
    auto* tileset = static_cast<VLTMXTilesetInfo*>(tilesets->lastObject());
    // The image of a tileset file is named relative to that file.
    tileset->imagePath = insideExternalTileset ? externalTilesetDirectory + a["source"] : pathBeside(a["source"]);
    return true;
}

bool VLTMXMapInfo::startData(const Attributes& a)
{
    VL_RETURN_FALSE_IF(!isInside("layer") || layers->count() == 0, "TMX: data outside a layer is ignored");
    const std::string& encoding = a["encoding"];
    const std::string& compression = a["compression"];
    // Every data element is decoded by its own attributes.
    layerAttribs = TMXLayerAttribNone;
    currentString.clear();
    xmlGIDs.clear();
    xmlGIDsValid = true;
    // Compression is accepted with base64 alone, and an unknown combination refuses the whole map
    // instead of leaving one layer empty.
    if (encoding == "base64") {
        layerAttribs |= TMXLayerAttribBase64;
        if (compression == "gzip") {
            layerAttribs |= TMXLayerAttribGzip;
        } else if (compression == "zlib") {
            layerAttribs |= TMXLayerAttribZlib;
        } else if (!compression.empty()) {
            refuse("unsupported layer data compression: ", compression.c_str());
            return false;
        }
    } else if (encoding != "csv" && !encoding.empty()) {
        refuse("unsupported layer data encoding: ", encoding.c_str());
        return false;
    } else if (!compression.empty()) {
        refuse("compressed layer data must be base64: ", compression.c_str());
        return false;
    }
    // A non-empty dataEncoding also marks a data element as open for endElement, so data written
    // as tile elements needs a name of its own.
    dataEncoding = encoding.empty() ? "xml" : encoding;
    // Tile elements fill xmlGIDs through startTile; the text between them is only layout and is
    // not collected.
    storingCharacters = dataEncoding != "xml";
    return true;
}

bool VLTMXMapInfo::startObject(const Attributes& a)
{
    VL_RETURN_FALSE_IF(!isInside("objectgroup") || objectGroups->count() == 0,
                       "TMX: an object outside an object group is ignored");
    auto* group = static_cast<VLTMXObjectGroup*>(objectGroups->lastObject());
    VLDictionary* object = VLDictionary::create();
    // Copied as written. An absent attribute becomes an empty string, so these keys exist on every
    // object.
    for (const char* key : {"name", "type", "width", "height", "gid"}) {
        object->setObject(VLString::create(a[key]), key);
    }
    const VLPoint& offset = group->getPositionOffset();
    // Sums are made in long long, so clamped int values cannot overflow them. In a map 10 tiles of
    // 32 high, an object at y 64 with height 32 and no offset gets 320 - 64 - 32 = 224, its lower
    // edge measured from the bottom.
    const long long x = intAttribute(a["x"]) + clampedInt(offset.x);
    // The file counts y down from the top, the engine up from the bottom.
    const long long y = clampedInt(static_cast<double>(mapSize.height) * tileSize.height) -
                        (intAttribute(a["y"]) + clampedInt(offset.y)) - intAttribute(a["height"]);
    object->setObject(VLString::createWithFormat("%lld", x), "x");
    object->setObject(VLString::createWithFormat("%lld", y), "y");
    group->getObjects()->addObject(object);
    parentElement = TMXPropertyObject;
    return true;
}

bool VLTMXMapInfo::startProperty(const Attributes& a)
{
    // Properties sit in a "properties" element inside the element they
    // describe, which is the one they go to, wherever the last map, layer,
    // group, object or tile element was.
    VL_RETURN_FALSE_IF(!isInside("properties") || openElements.size() < 2,
                       "TMX: a property outside a properties element is ignored");
    // The property itself is not pushed yet. For a path of map, layer, properties, the owner is
    // "layer" and its parent is "map".
    const std::string& owner = openElements[openElements.size() - 2];
    // The parent separates a tile in a tileset from a cell in layer data. It also shows that the
    // owner was accepted where it stood, so the last entry of the matching collection is that
    // owner.
    const std::string& ownerParent = openElements.size() >= 3 ? openElements[openElements.size() - 3] : "";
    VLDictionary* target = nullptr;
    if (owner == "map") {
        target = properties;
    } else if (owner == "layer" && holdsLayers(ownerParent)) {
        target = static_cast<VLTMXLayerInfo*>(layers->lastObject())->getProperties();
    } else if (owner == "objectgroup" && holdsLayers(ownerParent)) {
        target = static_cast<VLTMXObjectGroup*>(objectGroups->lastObject())->getProperties();
    } else if (owner == "object" && ownerParent == "objectgroup") {
        target = static_cast<VLDictionary*>(
            static_cast<VLTMXObjectGroup*>(objectGroups->lastObject())->getObjects()->lastObject());
    } else if (owner == "tile" && ownerParent == "tileset") {
        target = static_cast<VLDictionary*>(tileProperties->objectForKey(static_cast<intptr_t>(parentGID)));
    }
    // Other owners, such as a group or a tileset, have no target and their properties are dropped
    // without a message.
    if (target) {
        target->setObject(VLString::create(a["value"]), a["name"]);
    }
    return true;
}

bool VLTMXMapInfo::startPolygon(const Attributes& a)
{
    VL_RETURN_FALSE_IF(!isInside("object") || objectGroups->count() == 0,
                       "TMX: a polygon outside an object is ignored");
    auto* group = static_cast<VLTMXObjectGroup*>(objectGroups->lastObject());
    auto* object = static_cast<VLDictionary*>(group->getObjects()->lastObject());
    if (!object) {
        return false;
    }
    const VLPoint& offset = group->getPositionOffset();
    VLArray* points = VLArray::create();
    // Points are written as "x,y" pairs with blanks between them, which the stream extraction
    // splits on.
    std::istringstream words(a["points"]);
    std::string word;
    while (words >> word) {
        VLDictionary* point = VLDictionary::create();
        const size_t comma = word.find(',');
        // Fractions are cut off. With a group offset of 10 across, "32,-16" becomes x 42 and y
        // -16; unlike the y of the object, this one keeps the downward direction of the file. A
        // word without a comma gives a point with x alone.
        point->setObject(VLString::createWithFormat("%lld", intAttribute(word.substr(0, comma)) + clampedInt(offset.x)),
                         "x");
        if (comma != std::string::npos) {
            point->setObject(
                VLString::createWithFormat("%lld", intAttribute(word.substr(comma + 1)) + clampedInt(offset.y)), "y");
        }
        points->addObject(point);
    }
    object->setObject(points, "points");
    return true;
}

// --- element end and text ---

void VLTMXMapInfo::endElement(void* /*ctx*/, const char* name)
{
    if (openElements.empty()) {
        return;
    }
    // The end of an ignored element ends nothing.
    const std::string element = openElements.back();
    // Popped before any test so that the stack stays in step with the document even after a
    // refusal.
    openElements.pop_back();
    // The names differ for an ignored element, whose entry carries the "(ignored)" prefix.
    if (refused || element != name) {
        return;
    }
    if (element == "data") {
        if (!dataEncoding.empty()) {
            endData();
        }
    } else if (element == "map" || element == "layer" || element == "objectgroup" || element == "object") {
        parentElement = TMXPropertyNone;
    } else if (element == "group") {
        // startGroup pushed exactly one entry for each accepted group.
        openGroups.pop_back();
    }
}

void VLTMXMapInfo::textHandler(void* /*ctx*/, const char* s, int len)
{
    // Only the text directly in the data element: not that of elements inside it.
    if (storingCharacters && !refused && s && len > 0 && isInside("data")) {
        // The parser may deliver one text in several pieces, so they are joined here and decoded
        // only at the end tag. The length is needed because s need not end in a null.
        currentString.append(s, static_cast<size_t>(len));
    }
}

// Needs at least one layer, which startData has checked before any data is accepted.
size_t VLTMXMapInfo::cellsOfLastLayer() const
{
    const VLSize& size = static_cast<VLTMXLayerInfo*>(layers->lastObject())->layerSize;
    const size_t cells = vlTMXCellCount(size);
    if (cells == 0) {
        VLLog("TMX: layer size %g x %g cannot hold tiles", size.width, size.height);
    }
    return cells;
}

void VLTMXMapInfo::endData()
{
    auto* layer = static_cast<VLTMXLayerInfo*>(layers->lastObject());
    // The state is copied and cleared before decoding, so every early return below leaves no data
    // element marked as open.
    const std::string encoding = dataEncoding;
    dataEncoding.clear();
    storingCharacters = false;
    const size_t cells = cellsOfLastLayer();
    std::vector<uint32_t> gids;
    bool decoded = false;
    if (cells > 0) {
        if (encoding == "base64") {
            decoded = decodeBase64(gids, cells);
        } else if (encoding == "csv") {
            decoded = decodeCSV(gids);
        } else {
            // The cells were parsed as they arrived, so only the verdict and the list remain to be
            // taken over.
            decoded = xmlGIDsValid;
            gids.swap(xmlGIDs);
            if (!decoded) {
                VLLog("TMX: layer '%s': a tile element has no valid gid", layer->name.c_str());
            }
        }
    }
    currentString.clear();
    xmlGIDs.clear();
    // Bad data costs the layer its tiles but does not refuse the map here.
    if (!decoded) {
        return;
    }
    // The tiles of a layer are exactly one GID per cell, or none.
    if (gids.size() != cells) {
        VLLog("TMX: layer '%s' has %zu tiles for %zu cells; its data is dropped", layer->name.c_str(), gids.size(),
              cells);
        return;
    }
    // A layer may hold several data elements; the last valid one replaces the array of an earlier
    // one.
    if (layer->ownsTiles) {
        delete[] layer->tiles;
    }
    // Owned by the layer info until VLTMXTiledMap hands it to a layer node and clears ownsTiles.
    layer->tiles = new uint32_t[cells];
    std::memcpy(layer->tiles, gids.data(), cells * sizeof(uint32_t));
    layer->ownsTiles = true;
}

// Appends nothing unless all steps succeed. The buffers from the decoder and the inflater are
// new[] arrays owned here, so every way out has to delete them.
bool VLTMXMapInfo::decodeBase64(std::vector<uint32_t>& gids, size_t cells)
{
    unsigned char* decoded = nullptr;
    const int decodedLength = base64Decode(reinterpret_cast<const unsigned char*>(currentString.data()),
                                           static_cast<unsigned int>(currentString.size()), &decoded);
    if (decodedLength <= 0 || !decoded) {
        delete[] decoded;  // an empty decoding may still come with a buffer
        VLLog("TMX: layer data is not base64");
        return false;
    }
    unsigned char* bytes = decoded;
    int length = decodedLength;
    if (layerAttribs & (TMXLayerAttribGzip | TMXLayerAttribZlib)) {
        // A layer holds one GID per cell: a stream that inflates to more is
        // refused when it passes that size, not at the global limit.
        const auto layerBytes = static_cast<unsigned int>(cells * 4);
        unsigned char* inflated = nullptr;
        unsigned int inflatedLength = 0;
        // layerBytes is passed both as the hint and as the limit: 100 cells give 400 for each. The
        // product stays within kMaxInflatedLength because vlTMXCellCount capped cells.
        const int err = ZipUtils::vlInflateMemoryWithHint(decoded, static_cast<unsigned int>(decodedLength), &inflated,
                                                          &inflatedLength, layerBytes, layerBytes);
        // The compressed bytes are finished with whether or not inflating worked, so they are
        // freed ahead of the error test.
        delete[] decoded;
        if (err != Z_OK || !inflated) {
            delete[] inflated;
            VLLog("TMX: layer data does not inflate to at most %u bytes for its %zu cells; it is dropped", layerBytes,
                  cells);
            return false;
        }
        // From here bytes is the one live buffer, compressed or not, and a single delete[] covers
        // both cases.
        bytes = inflated;
        length = static_cast<int>(inflatedLength);
    }
    // A stream that is too short but still whole GIDs passes here and is caught by the cell count
    // in endData.
    if (length % 4 != 0) {
        delete[] bytes;
        VLLog("TMX: layer data of %d bytes is not whole GIDs", length);
        return false;
    }
    // Little-endian, row by row from the top row.
    gids.resize(static_cast<size_t>(length) / 4);
    // Built byte by byte, so neither the byte order of the machine nor the alignment of the buffer
    // matters. The bytes 05 00 00 80 give 0x80000005; each is widened before its shift so that the
    // top one does not run into a sign bit.
    for (size_t i = 0; i < gids.size(); ++i) {
        const unsigned char* p = bytes + i * 4;
        gids[i] = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                  static_cast<uint32_t>(p[3]) << 24;
    }
    delete[] bytes;
    return true;
}

bool VLTMXMapInfo::decodeCSV(std::vector<uint32_t>& gids)
{
    std::istringstream cells(currentString);
    std::string cell;
    // Line breaks between rows stay attached to a cell and are trimmed: "5,0,\n7" gives 5, 0 and
    // 7. A comma followed by nothing but a line break leaves a blank last cell, which fails. Empty
    // text yields no GIDs and succeeds, leaving endData to notice the wrong count.
    while (std::getline(cells, cell, ',')) {
        uint32_t gid = 0;
        VL_RETURN_FALSE_IF(!parseGID(trimmed(cell), &gid), "TMX: CSV layer data holds '%s'", trimmed(cell).c_str());
        gids.push_back(gid);
    }
    return true;
}

}  // namespace vela
