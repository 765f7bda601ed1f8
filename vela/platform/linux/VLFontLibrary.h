#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <mutex>
#include <string>

namespace vela {

// The process's FreeType library and the faces opened from it, found by
// name through fontconfig. Faces stay open for the life of the process.
// Callers hold mutex() while they use the library or any face.
class VLFontLibrary {
public:
    static VLFontLibrary& shared();

    std::mutex& mutex() { return facesMutex; }
    FT_Library library() const { return freeType; }

    // The face for a font name: a font file among the resources when the
    // name is one (never a file outside them), else the installed font whose
    // family, full or PostScript name (or file name) matches the name's last
    // path component without extension; otherwise the default face. Null
    // when there is no font.
    FT_Face faceForName(const char* fontName);
    // faceForName(name) answers as faceForName(font) from now on; an empty font removes the alias.
    void setAlias(const std::string& name, const std::string& font);
    // A sans-serif face that covers Chinese, for unknown names and for
    // characters the chosen face lacks. Null when there is no font.
    FT_Face defaultFace();

private:
    VLFontLibrary();
    FT_Face openFace(const std::string& path, int index);
    FT_Face faceForResourceFile(const std::string& fontName);
    FT_Face faceForInstalledName(const std::string& name);

    std::mutex facesMutex;
    FT_Library freeType = nullptr;
    // "path#index" -> face; null entries remember files that did not open.
    std::map<std::string, FT_Face> faces;
    std::map<std::string, FT_Face> byName;
    std::map<std::string, std::string> aliases;
    bool defaultLooked = false;
    FT_Face fallback = nullptr;
};

}  // namespace vela
