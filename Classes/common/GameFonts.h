#pragma once

#include <string>

// The typeface the layouts and the views name for their text is a font of
// another platform, named in UTF-8 and, in older layouts, by the same name
// in GBK bytes. Both names select one configured CJK font (ConfigManager's
// cjkFont), so every text of the game draws in the same face.
namespace GameFonts {
inline constexpr const char* kLayoutFont = "微软雅黑";
inline constexpr const char* kLayoutFontGbk = "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA";

// Points both names at `cjkFont`; the start-up calls it once.
void mapLayoutFonts(const std::string& cjkFont);
}  // namespace GameFonts
