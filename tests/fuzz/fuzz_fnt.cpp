// Parses arbitrary bytes as a bitmap-font description; every character the
// parse reports must have a glyph, and nothing may crash or leak. The parsed
// font then lays out a text of its own characters and line feeds: every
// glyph lands at a finite place inside the text. The layout is the part of
// the label's that needs no GL (a label's batch node needs a GL context,
// which the fuzz build has not).
#include "cocoa/VLAutoreleasePool.h"
#include "label_nodes/VLBMFontConfiguration.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// The font's UTF-16 characters, a line feed after every seventh, then the
// input's first bytes as characters too.
std::vector<unsigned short> textOf(const vela::VLBMFontConfiguration& font, const uint8_t* data, size_t size)
{
    std::vector<unsigned short> text;
    for (unsigned int code : *font.characterSet) {
        if (code <= 0xFFFF) {
            text.push_back(static_cast<unsigned short>(code));
        }
        if (text.size() % 8 == 7) {
            text.push_back('\n');
        }
    }
    for (size_t i = 0; i < size && i < 64; ++i) {
        text.push_back(data[i]);
    }
    return text;
}

void checkLayout(const vela::VLBMFontConfiguration& font, const std::vector<unsigned short>& text)
{
    const vela::VLBMTextLayout layout = font.layoutText(text.data(), text.size());
    check(std::isfinite(layout.size.width) && std::isfinite(layout.size.height));
    int previous = -1;
    for (const vela::VLBMGlyphPlacement& placed : layout.glyphs) {
        check(placed.index > previous && placed.index < static_cast<int>(text.size()));
        check(placed.glyph == font.fontDefForCharacter(text[placed.index]));
        check(std::isfinite(placed.centre.x) && std::isfinite(placed.centre.y));
        previous = placed.index;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string contents(reinterpret_cast<const char*>(data), size);
    auto* font = new vela::VLBMFontConfiguration();
    if (font->initWithContents(contents, "fonts/fuzz.fnt")) {
        for (unsigned int code : *font->characterSet) {
            check(font->fontDefForCharacter(code) != nullptr);
        }
        font->kerningAmount(65, 66);
        checkLayout(*font, textOf(*font, data, size));
    }
    font->release();
    // The page path is an autoreleased string.
    vela::VLPoolManager::sharedPoolManager()->pop();
    return 0;
}
