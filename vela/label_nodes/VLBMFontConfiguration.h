#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"

#include <uthash.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace vela {

// One glyph of a bitmap font, in pixels of the page image.
struct _BMFontDef {
    unsigned int charID;  // a UTF-16 unit
    VLRect rect;          // where the glyph lies in the page image
    short xOffset;        // from the pen position to the glyph's left edge
    short yOffset;        // from the line top to the glyph's top edge
    short xAdvance;       // pen advance after the glyph
};

struct _BMFontPadding {
    int left;
    int top;
    int right;
    int bottom;
};

typedef struct _FontDefHashElement {
    unsigned int key;  // the charID
    _BMFontDef fontDef;
    UT_hash_handle hh;
} tVLFontDefHashElement;

typedef struct _KerningHashElement {
    uint64_t key;  // (first << 32) | second
    int amount;    // pixels
    UT_hash_handle hh;
} tVLKerningHashElement;

// Where one glyph of a laid-out text goes.
struct VLBMGlyphPlacement {
    int index;                // of the character in the text
    const _BMFontDef* glyph;  // owned by the configuration
    VLPoint centre;           // pixels, from the bottom-left corner of the text's box
};

// A text laid out in a font: every character with a glyph, and the box.
struct VLBMTextLayout {
    std::vector<VLBMGlyphPlacement> glyphs;
    VLSize size;  // pixels
};

// The parsed form of one .fnt text file: the glyphs of one page image, the
// line height and the kerning pairs. Bitmap-font labels share one
// configuration per file name through FNTConfigLoadFile.
//
// The file is read line by line; a line is recognised by how it starts
// ("info face", "common lineHeight", "page id", "chars c", "char",
// "kerning first") and its values are found by key ("id=", "x=", ...)
// anywhere in the line. A recognised line that lacks a value it needs, or a
// page line without a quoted file name, is logged and skipped; everything
// else in the file still loads. So is a line with a value out of its range:
// integers must fit their field, the line height and kerning amounts a
// 16-bit signed value (as glyph offsets and advances do), and rectangle
// values must be finite. A glyph or kerning pair defined twice keeps the
// later definition.
class VLBMFontConfiguration : public VLObject {
public:
    VLBMFontConfiguration();
    ~VLBMFontConfiguration() override;

    // Parses the file found for fntFile; autoreleased, null when the file
    // cannot be read.
    static VLBMFontConfiguration* create(const char* fntFile);

    bool initWithFNTfile(const char* fntFile);
    // Parses the text of a .fnt file; fntFile is the name the page image is
    // found relative to. False only for null arguments.
    bool initWithContents(const std::string& contents, const char* fntFile);

    // The glyph of a character code, or null.
    const _BMFontDef* fontDefForCharacter(unsigned int charID) const;
    // The kerning for the pair, 0 when there is none.
    int kerningAmount(unsigned int first, unsigned int second) const;
    static uint64_t kerningKey(unsigned int first, unsigned int second)
    {
        return (static_cast<uint64_t>(first) << 32) | second;
    }
    static constexpr unsigned short kLineFeed = '\n';
    // Lays out `length` UTF-16 units (a line feed starts a line; more than
    // INT_MAX are refused, logged, as an empty layout) by the line
    // height, glyph offsets, advances and kerning, with no GL; characters
    // without a glyph take no room. Computed in floating point, so no font
    // value can overflow it.
    VLBMTextLayout layoutText(const unsigned short* text, size_t length) const;

    tVLFontDefHashElement* fontDefDictionary = nullptr;
    int commonHeight = 0;
    _BMFontPadding padding = {0, 0, 0, 0};
    std::string atlasName;
    tVLKerningHashElement* kerningDictionary = nullptr;
    // Every charID defined; owned.
    std::set<unsigned int>* characterSet = nullptr;

private:
    VLBMFontConfiguration(const VLBMFontConfiguration&) = delete;

    // A new character set, or null when the file cannot be read.
    std::set<unsigned int>* parseConfigFile(const char* fntFile);
    std::set<unsigned int>* parseConfigContents(const std::string& contents, const char* fntFile);
    void parseLine(const std::string& line, const char* fntFile, std::set<unsigned int>* validChars);
    void parseInfoArguments(const std::string& line);
    void parseCommonArguments(const std::string& line);
    void parseImageFileName(const std::string& line, const char* fntFile);
    bool parseCharacterDefinition(const std::string& line, _BMFontDef* definition);
    void parseKerningEntry(const std::string& line);

    void addFontDef(const _BMFontDef& definition);
    void purgeFontDefDictionary();
    void purgeKerningDictionary();
};

// The shared configuration of a file name (cached under the name exactly as
// given), parsed on first use; null when it cannot be parsed, which caches
// nothing. The caller does not own the result.
VLBMFontConfiguration* FNTConfigLoadFile(const char* fntFile);
// Releases every cached configuration.
void FNTConfigRemoveCache();

}  // namespace vela
