/*
 * Parses the text of a bitmap font into two hash tables, one of glyphs by character and one of
 * kerning amounts by character pair, and lays text out from them. Loading runs from
 * FNTConfigLoadFile, which asks its cache first, through create and parseConfigFile to
 * parseConfigContents, which hands each line to parseLine and on to the parser for that kind of
 * line. The tables own their elements, and the purge methods free them. Lookups and layoutText
 * read the parsed data without changing it, so parsing has to come first.
 */
#include "label_nodes/VLBMFontConfiguration.h"

#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace vela {

namespace {

// Created by the first load and null again after FNTConfigRemoveCache, so a later load starts a
// new cache.
VLDictionary* s_configurations = nullptr;

// The predecessor of a line's first character in kerning lookups.
constexpr unsigned short kNoCharacter = 0xFFFF;

bool startsWith(const std::string& line, const char* prefix)
{
    // A line shorter than the prefix compares as different, so no length check is needed.
    return line.compare(0, std::strlen(prefix), prefix) == 0;
}

// The token of key: from just after the first occurrence of key in line up
// to the next space. False when the line lacks the key.
bool findValue(const std::string& line, const char* key, std::string* value)
{
    const size_t at = line.find(key);
    if (at == std::string::npos) {
        return false;
    }
    const size_t begin = at + std::strlen(key);
    // In "char id=65 x=10 y=4" the key "x=" is found at 11, the value begins at 13 and the next
    // space is at 15, which gives "10". For the last value on a line find returns npos; the count
    // is then huge and assign cuts it to what is left.
    value->assign(line, begin, line.find(' ', begin) - begin);
    return true;
}

// strtoll / strtoull / strtof over text; false when no number starts it or
// its value does not fit Number (a floating-point value must be finite).
template <typename Number>
bool parseNumber(const char* text, Number* out, const char** end = nullptr)
{
    char* stop = nullptr;
    // The strto functions set errno on failure but do not clear it on success, so an old ERANGE
    // would otherwise refuse a good number.
    errno = 0;
    bool fits = false;
    if constexpr (std::is_floating_point_v<Number>) {
        *out = std::strtof(text, &stop);
        // Overflow yields infinity and is refused here, as are the texts "inf" and "nan". Since
        // errno is not consulted, a value too small for a float is still accepted.
        fits = std::isfinite(*out);
    } else if constexpr (std::is_unsigned_v<Number>) {
        // A minus sign wraps strtoull's result to a huge value: refused too.
        const unsigned long long value = std::strtoull(text, &stop, 10);
        fits = errno == 0 && value <= std::numeric_limits<Number>::max();
        *out = static_cast<Number>(value);
    } else {
        const long long value = std::strtoll(text, &stop, 10);
        // Parsing in the widest type first lets the range be checked before narrowing: 40000 for a
        // short is refused instead of turning negative.
        fits = errno == 0 && value >= std::numeric_limits<Number>::min() && value <= std::numeric_limits<Number>::max();
        *out = static_cast<Number>(value);
    }
    if (end != nullptr) {
        *end = stop;
    }
    // Text after the number is no error, so a carriage return left at the end of a line does no
    // harm. The output is written even when the result is false, so callers must test the result
    // before using it.
    return stop != text && fits;
}

template <typename Number>
bool readValue(const std::string& line, const char* key, Number* out)
{
    std::string token;
    return findValue(line, key, &token) && parseNumber(token.c_str(), out);
}

// Values separated by commas, as in "1,2,3,4".
bool readList(const std::string& line, const char* key, int* values, int count)
{
    std::string token;
    if (!findValue(line, key, &token)) {
        return false;
    }
    const char* cursor = token.c_str();
    for (int i = 0; i < count; ++i) {
        // Each value but the first must follow a comma, which the increment steps over. "1,2,3"
        // with a count of 4 fails at the terminator after three values have been stored; values
        // beyond count are ignored.
        if ((i > 0 && *cursor++ != ',') || !parseNumber(cursor, &values[i], &cursor)) {
            return false;
        }
    }
    return true;
}

}  // namespace

VLBMFontConfiguration::VLBMFontConfiguration() = default;

VLBMFontConfiguration::~VLBMFontConfiguration()
{
    purgeFontDefDictionary();
    purgeKerningDictionary();
    atlasName.clear();
    delete characterSet;
}

VLBMFontConfiguration* VLBMFontConfiguration::create(const char* fntFile)
{
    VLBMFontConfiguration* configuration = new VLBMFontConfiguration();
    if (configuration->initWithFNTfile(fntFile)) {
        // Only a parsed configuration goes to the autorelease pool; a failed one has no other
        // holder and is deleted directly.
        configuration->autorelease();
        return configuration;
    }
    delete configuration;
    return nullptr;
}

bool VLBMFontConfiguration::initWithFNTfile(const char* fntFile)
{
    delete characterSet;
    characterSet = parseConfigFile(fntFile);
    return characterSet != nullptr;
}

bool VLBMFontConfiguration::initWithContents(const std::string& contents, const char* fntFile)
{
    delete characterSet;
    characterSet = parseConfigContents(contents, fntFile);
    return characterSet != nullptr;
}

const _BMFontDef* VLBMFontConfiguration::fontDefForCharacter(unsigned int charID) const
{
    tVLFontDefHashElement* element = nullptr;
    // The result points into the table's element. addFontDef overwrites that element in place, so
    // the pointer holds until the table is purged.
    HASH_FIND_INT(fontDefDictionary, &charID, element);
    return element != nullptr ? &element->fontDef : nullptr;
}

int VLBMFontConfiguration::kerningAmount(unsigned int first, unsigned int second) const
{
    const uint64_t key = kerningKey(first, second);
    tVLKerningHashElement* element = nullptr;
    // The key is hashed and compared as raw bytes, which works because a 64-bit integer has no
    // padding. The pair 65, 86 has the key 65 * 2^32 + 86, while 86, 65 has another, so order
    // matters.
    HASH_FIND(hh, kerningDictionary, &key, sizeof(key), element);
    return element != nullptr ? element->amount : 0;
}

VLBMTextLayout VLBMFontConfiguration::layoutText(const unsigned short* text, size_t length) const
{
    VLBMTextLayout layout;
    // A placement stores its character index as an int, so a longer text could not be numbered.
    VL_RETURN_IF(length > INT_MAX, layout, "refused to lay out %zu characters", length);
    if (length == 0) {
        return layout;
    }
    const double lineHeight = commonHeight;
    // A final line feed starts no line.
    const size_t lines = 1 + static_cast<size_t>(std::count(text, text + length - 1, kLineFeed));
    size_t line = 0;
    double nextX = 0;
    double longestLine = 0;
    unsigned short previous = kNoCharacter;
    const _BMFontDef* lastGlyph = nullptr;
    for (size_t i = 0; i < length; ++i) {
        const unsigned short c = text[i];
        if (c == kLineFeed) {
            ++line;
            nextX = 0;
            previous = kNoCharacter;  // no kerning across lines
            continue;
        }
        const _BMFontDef* glyph = fontDefForCharacter(c);
        if (glyph == nullptr) {
            // The previous character is left as it was, so the neighbours of a character without a
            // glyph are kerned against each other.
            continue;
        }
        const double kerning = kerningAmount(previous, c);
        // The y axis points up, and this value is the line's lower edge: with two lines of height
        // 32 the first one gets 32 and the second 0. A final line feed raises line to lines, but
        // no glyph follows it, so the unsigned subtraction does not wrap.
        const double lineTop = static_cast<double>(lines - 1 - line) * lineHeight;
        // The placement is the glyph's centre, hence the half sizes. With the pen at 10, offset 1,
        // width 12 and kerning -2, x is 10 + 1 + 6 - 2 = 15; an advance of 14 then moves the pen
        // to 22.
        const double x = nextX + glyph->xOffset + glyph->rect.size.width * 0.5 + kerning;
        const double y = lineTop + (lineHeight - glyph->yOffset) - glyph->rect.size.height * 0.5;
        layout.glyphs.push_back({static_cast<int>(i), glyph, VLPoint(static_cast<float>(x), static_cast<float>(y))});
        nextX += glyph->xAdvance + kerning;
        longestLine = std::max(longestLine, nextX);
        previous = c;
        lastGlyph = glyph;
    }
    // Keep the last glyph's image inside the box when it reaches past its advance.
    if (lastGlyph != nullptr && lastGlyph->xAdvance < lastGlyph->rect.size.width) {
        longestLine += lastGlyph->rect.size.width - lastGlyph->xAdvance;
    }
    layout.size = VLSize(static_cast<float>(longestLine), static_cast<float>(lines * lineHeight));
    return layout;
}

std::set<unsigned int>* VLBMFontConfiguration::parseConfigFile(const char* fntFile)
{
    VL_RETURN_NULL_IF(fntFile == nullptr, "no font file");
    const std::string path = VLFileUtils::sharedFileUtils()->fullPathForFilename(fntFile);
    VLString* contents = VLString::createWithContentsOfFile(path);
    VL_RETURN_NULL_IF(contents == nullptr, "cannot read the font file %s", path.c_str());
    return parseConfigContents(contents->getCString(), fntFile);
}

std::set<unsigned int>* VLBMFontConfiguration::parseConfigContents(const std::string& contents, const char* fntFile)
{
    VL_RETURN_NULL_IF(fntFile == nullptr, "no font file");
    // The set is returned even when no line defines a glyph, so empty contents count as a
    // successful parse.
    auto* validChars = new std::set<unsigned int>();
    size_t begin = 0;
    while (begin < contents.size()) {
        size_t end = contents.find('\n', begin);
        // The last line may lack its line feed. Begin then becomes one more than the size, which
        // ends the loop.
        if (end == std::string::npos) {
            end = contents.size();
        }
        parseLine(contents.substr(begin, end - begin), fntFile, validChars);
        begin = end + 1;
    }
    return validChars;
}

void VLBMFontConfiguration::parseLine(const std::string& line, const char* fntFile, std::set<unsigned int>* validChars)
{
    // The order of the tests matters: "chars count=" also starts with "char", so it must be caught
    // earlier or it would be logged as a broken glyph line. A "kernings count=" line matches no
    // prefix and is passed over.
    if (startsWith(line, "info face")) {
        parseInfoArguments(line);
    } else if (startsWith(line, "common lineHeight")) {
        parseCommonArguments(line);
    } else if (startsWith(line, "page id")) {
        parseImageFileName(line, fntFile);
    } else if (startsWith(line, "chars c")) {
        // The glyph count: the table grows as the glyph lines come.
    } else if (startsWith(line, "char")) {
        // Left uninitialised, since it is used only after every field has been read.
        _BMFontDef definition;
        if (parseCharacterDefinition(line, &definition)) {
            addFontDef(definition);
            validChars->insert(definition.charID);
        }
    } else if (startsWith(line, "kerning first")) {
        parseKerningEntry(line);
    }
}

void VLBMFontConfiguration::parseInfoArguments(const std::string& line)
{
    int values[4];
    // Values are read into a local array because readList may fail halfway. The list runs top,
    // right, bottom, left, which is not the order of the struct's fields. The empty macro argument
    // is the return value of a void method.
    VL_RETURN_IF(!readList(line, "padding=", values, 4), , "info line without padding, padding kept");
    padding.top = values[0];
    padding.right = values[1];
    padding.bottom = values[2];
    padding.left = values[3];
}

void VLBMFontConfiguration::parseCommonArguments(const std::string& line)
{
    // The page size ("scaleW=", "scaleH=") and the page count are not needed:
    // the page loads through the texture cache whatever its size.
    short height = 0;
    VL_RETURN_IF(!readValue(line, "lineHeight=", &height), , "common line without a usable lineHeight, skipped");
    commonHeight = height;
}

void VLBMFontConfiguration::parseImageFileName(const std::string& line, const char* fntFile)
{
    // The page number is not used: a font has one page.
    const size_t open = line.find('"');
    // Passing npos on when the first quote is missing lets one check cover both quotes. Quotes,
    // unlike findValue, also allow spaces in the name.
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    VL_RETURN_IF(close == std::string::npos, , "page line without a quoted file name, skipped");
    const std::string imageFile = line.substr(open + 1, close - open - 1);
    const char* path = VLFileUtils::sharedFileUtils()->fullPathFromRelativeFile(imageFile.c_str(), fntFile);
    // Assigning a null pointer to a std::string is undefined, so null becomes the empty name.
    atlasName = path != nullptr ? path : "";
}

bool VLBMFontConfiguration::parseCharacterDefinition(const std::string& line, _BMFontDef* definition)
{
    // The equals sign belongs to each key, which keeps "x=" from matching inside "xoffset=" or
    // "xadvance=". Reading stops at the first value that fails.
    const bool complete =
        readValue(line, "id=", &definition->charID) && readValue(line, "x=", &definition->rect.origin.x) &&
        readValue(line, "y=", &definition->rect.origin.y) && readValue(line, "width=", &definition->rect.size.width) &&
        readValue(line, "height=", &definition->rect.size.height) &&
        readValue(line, "xoffset=", &definition->xOffset) && readValue(line, "yoffset=", &definition->yOffset) &&
        readValue(line, "xadvance=", &definition->xAdvance);
    VL_RETURN_FALSE_IF(!complete, "char line with a missing or unreadable value, skipped");
    return true;
}

void VLBMFontConfiguration::parseKerningEntry(const std::string& line)
{
    int first = 0;
    int second = 0;
    short amount = 0;
    const bool complete =
        readValue(line, "first=", &first) && readValue(line, "second=", &second) && readValue(line, "amount=", &amount);
    VL_RETURN_IF(!complete, , "kerning line with a missing or unreadable value, skipped");
    const uint64_t key = kerningKey(static_cast<unsigned int>(first), static_cast<unsigned int>(second));
    tVLKerningHashElement* element = nullptr;
    HASH_FIND(hh, kerningDictionary, &key, sizeof(key), element);
    // HASH_ADD does not look for duplicates, so a pair already present must be found first and
    // have just its amount replaced.
    if (element == nullptr) {
        element = new tVLKerningHashElement();
        element->key = key;
        HASH_ADD(hh, kerningDictionary, key, sizeof(key), element);
    }
    element->amount = amount;
}

void VLBMFontConfiguration::addFontDef(const _BMFontDef& definition)
{
    tVLFontDefHashElement* element = nullptr;
    HASH_FIND_INT(fontDefDictionary, &definition.charID, element);
    if (element == nullptr) {
        element = new tVLFontDefHashElement();
        // The key must be set before the element is added, because its hash is computed at that
        // point.
        element->key = definition.charID;
        HASH_ADD_INT(fontDefDictionary, key, element);
    }
    element->fontDef = definition;
}

void VLBMFontConfiguration::purgeFontDefDictionary()
{
    tVLFontDefHashElement* element = nullptr;
    tVLFontDefHashElement* next = nullptr;
    // HASH_ITER fetches the next element before the body runs, so the current one may be deleted.
    // Removing the last element sets the table pointer back to null.
    HASH_ITER(hh, fontDefDictionary, element, next)
    {
        HASH_DEL(fontDefDictionary, element);
        delete element;
    }
}

void VLBMFontConfiguration::purgeKerningDictionary()
{
    tVLKerningHashElement* element = nullptr;
    tVLKerningHashElement* next = nullptr;
    HASH_ITER(hh, kerningDictionary, element, next)
    {
        HASH_DEL(kerningDictionary, element);
        delete element;
    }
}

VLBMFontConfiguration* FNTConfigLoadFile(const char* fntFile)
{
    VL_RETURN_NULL_IF(fntFile == nullptr, "no font file");
    if (s_configurations == nullptr) {
        s_configurations = new VLDictionary();
    }
    auto* cached = static_cast<VLBMFontConfiguration*>(s_configurations->objectForKey(fntFile));
    if (cached != nullptr) {
        return cached;
    }
    VLBMFontConfiguration* configuration = VLBMFontConfiguration::create(fntFile);
    // A failure is not remembered, so the next call with the same name tries the file again.
    if (configuration != nullptr) {
        s_configurations->setObject(configuration, fntFile);
    }
    return configuration;
}

void FNTConfigRemoveCache()
{
    if (s_configurations != nullptr) {
        s_configurations->removeAllObjects();
        // The pointer has to end up null, because FNTConfigLoadFile tests it to decide whether to
        // create a cache.
        vlReleaseNull(s_configurations);
    }
}

}  // namespace vela
