/*
 * Draws text as a row of equal cells from a character-map image, one quad a byte. The creation
 * paths end in the overload of initWithString that takes a texture, which checks the cell, sets up
 * the atlas node and calls setString. From then on setString makes room in the texture atlas, lets
 * updateAtlasValues write the quads, and sets the content size and the number of quads drawn. Cell
 * sizes are kept in points and turned back into pixels only for the texture coordinates.
 */
#include "label_nodes/VLLabelAtlas.h"

#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "textures/VLContentScale.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureAtlas.h"
#include "textures/VLTextureCache.h"

#include <cstring>

namespace vela {

namespace {

// The folder part of a path with its "/", or "" for a bare name.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // For "fonts/digits.plist" the slash is at 5 and the first six characters, "fonts/", are kept.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

VLLabelAtlas::VLLabelAtlas() = default;

VLLabelAtlas::~VLLabelAtlas() = default;

VLLabelAtlas* VLLabelAtlas::create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap)
{
    VLLabelAtlas* label = new VLLabelAtlas();
    return vlAutoreleasedIfInit(label, label->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap));
}

VLLabelAtlas* VLLabelAtlas::create(const char* string, const char* fntFile)
{
    VLLabelAtlas* label = new VLLabelAtlas();
    return vlAutoreleasedIfInit(label, label->initWithString(string, fntFile));
}

bool VLLabelAtlas::initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap)
{
    VL_RETURN_FALSE_IF(charMapFile == nullptr, "no character map");
    // A failed load is not checked here: the overload called next refuses a null texture.
    VLTexture2D* texture = VLTextureCache::sharedTextureCache()->addImage(charMapFile);
    return initWithString(string, texture, itemWidth, itemHeight, startCharMap);
}

bool VLLabelAtlas::initWithString(const char* string, VLTexture2D* texture, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap)
{
    VL_RETURN_FALSE_IF(texture == nullptr, "no character map texture");
    // An empty cell would divide by zero when the map is measured.
    VL_RETURN_FALSE_IF(itemWidth == 0 || itemHeight == 0, "character map cell %u x %u is empty", itemWidth, itemHeight);
    const char* text = string != nullptr ? string : "";
    // The text's byte count is the atlas's first capacity, so the setString below normally has no
    // need to grow it.
    if (!VLAtlasNode::initWithTexture(texture, itemWidth, itemHeight, static_cast<unsigned int>(std::strlen(text)))) {
        return false;
    }
    // No cell fits across the image: every character would divide by zero.
    VL_RETURN_FALSE_IF(itemsPerRow == 0, "character map cell %u wide is wider than its image", itemWidth);
    // Must precede setString, whose quads are computed from this first code.
    mapStartChar = startCharMap;
    setString(text);
    return true;
}

// Reads the map's description from a property list and passes it on to the texture overload. The
// list's pixel sizes are checked here, before the conversion to unsigned could turn a negative one
// into a huge cell.
bool VLLabelAtlas::initWithString(const char* string, const char* fntFile)
{
    VL_RETURN_FALSE_IF(fntFile == nullptr, "no character map configuration");
    const std::string path = VLFileUtils::sharedFileUtils()->fullPathForFilename(fntFile);
    VLDictionary* dict = VLDictionary::createWithContentsOfFile(path);
    VL_RETURN_FALSE_IF(dict == nullptr, "cannot read the character map configuration %s", path.c_str());

    const std::string textureName = dict->valueForKey("textureFilename")->getCString();
    const int width = dict->valueForKey("itemWidth")->intValue();
    const int height = dict->valueForKey("itemHeight")->intValue();
    const int first = dict->valueForKey("firstChar")->intValue();
    VL_RETURN_FALSE_IF(textureName.empty(), "%s names no texture", path.c_str());
    VL_RETURN_FALSE_IF(width <= 0 || height <= 0, "%s: cell %d x %d is empty", path.c_str(), width, height);

    const float scale = vlContentScaleFactor();
    // The image is looked up beside the resolved list, not relative to the name the caller gave.
    VLTexture2D* texture = VLTextureCache::sharedTextureCache()->addImage((folderOf(path) + textureName).c_str());
    // Pixels become points and the fraction is dropped: 24 at scale 2 gives 12, 13 gives 6. A size
    // of 1 at scale 2 becomes 0, which the overload refuses as an empty cell.
    return initWithString(string, texture, static_cast<unsigned int>(width / scale),
                          static_cast<unsigned int>(height / scale), static_cast<unsigned int>(first));
}

// The length is counted in bytes, so a character of several UTF-8 bytes takes several cells.
void VLLabelAtlas::setString(const char* label)
{
    const char* text = label != nullptr ? label : "";
    const auto length = static_cast<unsigned int>(std::strlen(text));
    // Growing comes first, because updateAtlasValues writes a quad for every byte without checking
    // the capacity. When it fails, the old text and its quads stay as they were.
    if (length > textureAtlas->getCapacity()) {
        VL_RETURN_IF(!textureAtlas->resizeCapacity(length), , "no room for %u characters", length);
    }
    string = text;
    updateAtlasValues();
    // Three characters in cells of 12 x 32 points make a label of 36 x 32.
    setContentSize(VLSize(static_cast<float>(length * itemWidth), static_cast<float>(itemHeight)));
    // A shorter text leaves old quads in the atlas: going from "100" to "99" the atlas still
    // counts three, and this limit of two hides the last.
    quadsToDraw = length;
}

// Writes one quad for each byte of the stored text, placing cells side by side from x = 0. It
// relies on setString for the capacity and on the init check for an itemsPerRow that is not zero.
void VLLabelAtlas::updateAtlasValues()
{
    const auto length = static_cast<unsigned int>(string.size());
    VLTexture2D* texture = textureAtlas->getTexture();
    const auto textureWide = static_cast<float>(texture->getPixelsWide());
    const auto textureHigh = static_cast<float>(texture->getPixelsHigh());
    const float scale = ignoreContentScaleFactor ? 1.0f : vlContentScaleFactor();
    // Cell size in texture coordinates.
    const float cellWide = itemWidth * scale / textureWide;
    const float cellHigh = itemHeight * scale / textureHigh;
    // Opacity goes into alpha alone; the colour channels are not multiplied by it.
    const vlColor4B color = {displayedColor.r, displayedColor.g, displayedColor.b, displayedOpacity};

    // Fetched on each call and not kept, since growing the atlas may move its quads.
    vlV3F_C4B_T2F_Quad* quads = textureAtlas->getQuads();
    for (unsigned int i = 0; i < length; ++i) {
        // Codes below the first cell wrap around to the high cells.
        const auto cell = static_cast<uint8_t>(static_cast<unsigned char>(string[i]) - mapStartChar);
        // In a map starting at '0' (48), the character '5' (53) is cell 5. With 16 cells a row
        // that is column 5 of row 0, while cell 20 is column 4 of row 1.
        const float left = static_cast<float>(cell % itemsPerRow) * cellWide;
        const float top = static_cast<float>(cell / itemsPerRow) * cellHigh;
        const float right = left + cellWide;
        const float bottom = top + cellHigh;
        const auto x = static_cast<float>(i * itemWidth);
        const auto xEnd = static_cast<float>(i * itemWidth + itemWidth);
        const auto yEnd = static_cast<float>(itemHeight);

        vlV3F_C4B_T2F_Quad& quad = quads[i];
        // Texture rows run downwards and the label's y upwards, so the upper corners take the
        // cell's top.
        quad.tl = {vertex3(x, yEnd, 0), color, tex2(left, top)};
        quad.tr = {vertex3(xEnd, yEnd, 0), color, tex2(right, top)};
        quad.bl = {vertex3(x, 0, 0), color, tex2(left, bottom)};
        quad.br = {vertex3(xEnd, 0, 0), color, tex2(right, bottom)};
    }
    if (length > 0) {
        textureAtlas->setDirty(true);
        const unsigned int total = textureAtlas->getTotalQuads();
        // The atlas's count is only ever raised here; setString hides the surplus.
        if (length > total) {
            textureAtlas->increaseTotalQuadsWith(length - total);
        }
    }
}

}  // namespace vela
