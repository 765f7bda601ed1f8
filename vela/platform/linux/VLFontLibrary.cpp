/*
 * Finds a FreeType face for a font name and keeps it for later calls. faceForName resolves an
 * alias, then tries a font file among the resources, then an installed font through fontconfig,
 * and last the default face. Results are kept in two maps: one from requested name to face,
 * cleared by setAlias, and one from file and index to face, so that different names for one file
 * share a face. A null face means that nothing could be opened, and it is remembered as well.
 */
#include "platform/linux/VLFontLibrary.h"

#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__ for address-sanitizer builds, while clang answers through
// __has_feature below.
#define VL_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VL_LEAK_CHECKED 1
#endif
#endif
#ifdef VL_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace vela {

namespace {

using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// Last path component without its extension: "fonts/Marker Felt.ttf" ->
// "Marker Felt".
std::string reduceFontName(const std::string& name)
{
    const size_t slash = name.find_last_of('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    // A leading dot does not start an extension: ".ttf" stays whole, while "a/b.c.ttf" gives
    // "b.c".
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

// Names compare without case, spaces, hyphens or underscores.
std::string normalise(const std::string& name)
{
    std::string out;
    for (char c : name) {
        if (c != ' ' && c != '-' && c != '_') {
            // The cast keeps bytes above 127, as in UTF-8 names, from reaching tolower as negative
            // values, which would be undefined.
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

bool isFontFileName(const std::string& name)
{
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) {
        return false;
    }
    // normalise lowers the case, so "Felt.TTF" counts as a font file.
    const std::string ext = normalise(name.substr(dot + 1));
    return ext == "ttf" || ext == "otf" || ext == "ttc";
}

bool isRegularFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool patternNames(FcPattern* match, const char* object, const std::string& wanted)
{
    FcChar8* value = nullptr;
    // A font can list several names, for example one per language; the loop ends at the first
    // index without a value. wanted must be normalised already.
    for (int i = 0; FcPatternGetString(match, object, i, &value) == FcResultMatch; ++i) {
        if (normalise(reinterpret_cast<const char*>(value)) == wanted) {
            return true;
        }
    }
    return false;
}

// fontconfig's best match for a pattern, or null.
PatternPtr matchPattern(FcPattern* pattern)
{
    // Both substitutions must come before FcFontMatch: they apply the configuration's rules and
    // fill in defaults that the matching relies on.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    return PatternPtr(FcFontMatch(nullptr, pattern, &result), FcPatternDestroy);
}

bool matchFile(FcPattern* match, std::string* path, int* index)
{
    FcChar8* file = nullptr;
    if (match == nullptr || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
        return false;
    }
    *path = reinterpret_cast<const char*>(file);
    *index = 0;
    // A pattern without an index leaves the 0 set above.
    FcPatternGetInteger(match, FC_INDEX, 0, index);
    return true;
}

// The file the search finds among the resources for a relative name, or a
// full path into the search folders; empty for any other, so that a name
// never reaches a file outside them.
std::string resourceFontPath(const std::string& name)
{
    VLFileUtils* files = VLFileUtils::sharedFileUtils();
    if (!files->isAbsolutePath(name)) {
        return files->fullPathForCheckedName(name);
    }
    return files->isNameInsideSearchPaths(name) ? name : std::string();
}

}  // namespace

VLFontLibrary& VLFontLibrary::shared()
{
    static VLFontLibrary library;
    return library;
}

VLFontLibrary::VLFontLibrary()
{
    if (FT_Init_FreeType(&freeType) != 0) {
        VLLog("VLFontLibrary: FreeType did not start");
        // openFace checks for null, so later opens fail with a log line instead of calling into
        // FreeType.
        freeType = nullptr;
    }
    {
#ifdef VL_LEAK_CHECKED
        // fontconfig loses a few bytes while it parses its configuration;
        // they are not ours to free, so leak checks look past them.
        __lsan::ScopedDisabler ignoreLibraryLeaks;
#endif
        FcInit();
    }
}

FT_Face VLFontLibrary::openFace(const std::string& path, int index)
{
    // A collection file holds several faces, so the index is part of the key.
    const std::string key = path + "#" + std::to_string(index);
    auto found = faces.find(key);
    if (found != faces.end()) {
        return found->second;
    }
    FT_Face face = nullptr;
    if (freeType == nullptr || FT_New_Face(freeType, path.c_str(), index, &face) != 0) {
        VLLog("VLFontLibrary: cannot open font %s", path.c_str());
        face = nullptr;
    }
    // Failures are stored as null, so a broken file is tried and logged once.
    faces[key] = face;
    return face;
}

FT_Face VLFontLibrary::faceForResourceFile(const std::string& fontName)
{
    if (!isFontFileName(fontName)) {
        return nullptr;
    }
    const std::string path = resourceFontPath(fontName);
    if (path.empty() || !isRegularFile(path)) {
        VLLog("VLFontLibrary: no font file \"%s\" among the resources", fontName.c_str());
        return nullptr;
    }
    // Index 0 is the first face, also in a collection.
    return openFace(path, 0);
}

FT_Face VLFontLibrary::faceForInstalledName(const std::string& name)
{
    const std::string wanted = normalise(name);
    if (wanted.empty()) {
        return nullptr;
    }
    PatternPtr pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    PatternPtr match = matchPattern(pattern.get());
    std::string path;
    int index = 0;
    // fontconfig always answers with something; only a real match counts.
    if (!matchFile(match.get(), &path, &index)) {
        return nullptr;
    }
    // A match whose family is "Marker Felt" passes for the request "marker-felt", as both
    // normalise to "markerfelt". A substitute with unrelated names gives null, which lets
    // faceForName go on to the default face.
    const bool named = patternNames(match.get(), FC_FAMILY, wanted) || patternNames(match.get(), FC_FULLNAME, wanted) ||
                       patternNames(match.get(), FC_POSTSCRIPT_NAME, wanted) ||
                       normalise(reduceFontName(path)) == wanted;
    return named ? openFace(path, index) : nullptr;
}

FT_Face VLFontLibrary::faceForName(const char* fontName)
{
    const std::string name = fontName != nullptr ? fontName : "";
    auto found = byName.find(name);
    if (found != byName.end()) {
        return found->second;
    }
    const auto alias = aliases.find(name);
    // Aliases are followed one step: the target is not itself looked up as an alias.
    const std::string& wanted = alias != aliases.end() ? alias->second : name;
    FT_Face face = faceForResourceFile(wanted);
    if (face == nullptr) {
        // Folder and extension are dropped here, so "fonts/Marker Felt.ttf" missing from the
        // resources can still select an installed "Marker Felt".
        face = faceForInstalledName(reduceFontName(wanted));
    }
    if (face == nullptr) {
        face = defaultFace();
    }
    // Stored under the requested name, not the alias target, and also when the default face was
    // chosen, so the search is not repeated until setAlias clears the map.
    byName[name] = face;
    return face;
}

void VLFontLibrary::setAlias(const std::string& name, const std::string& font)
{
    if (font.empty()) {
        aliases.erase(name);
    } else {
        aliases[name] = font;
    }
    byName.clear();  // names looked up before may now select another face
}

FT_Face VLFontLibrary::defaultFace()
{
    if (!defaultLooked) {
        // Set before the search, so a system without a usable font is searched only once.
        defaultLooked = true;
        PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn")), FcPatternDestroy);
        PatternPtr match = matchPattern(pattern.get());
        std::string path;
        int index = 0;
        // fontconfig's best match is taken whatever its name, unlike in faceForInstalledName,
        // since a substitute is what is wanted here.
        fallback = matchFile(match.get(), &path, &index) ? openFace(path, index) : nullptr;
        if (fallback == nullptr) {
            VLLog("VLFontLibrary: no font installed");
        }
    }
    return fallback;
}

}  // namespace vela
