// Parses arbitrary bytes as a bitmap-font description; every character the
// parse reports must have a glyph, and nothing may crash or leak.
#include "cocoa/VLAutoreleasePool.h"
#include "label_nodes/VLBMFontConfiguration.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string contents(reinterpret_cast<const char*>(data), size);
    auto* font = new vela::VLBMFontConfiguration();
    if (font->initWithContents(contents, "fonts/fuzz.fnt")) {
        for (unsigned int code : *font->characterSet) {
            if (font->fontDefForCharacter(code) == nullptr) {
                std::abort();
            }
        }
        font->kerningAmount(65, 66);
    }
    font->release();
    // The page path is an autoreleased string.
    vela::VLPoolManager::sharedPoolManager()->pop();
    return 0;
}
