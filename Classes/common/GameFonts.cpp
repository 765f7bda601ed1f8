/*
 * Registers both layout typeface names as text renderer aliases of one font.
 */
#include "common/GameFonts.h"

#include "platform/VLTextRenderer.h"

void GameFonts::mapLayoutFonts(const std::string& cjkFont)
{
    vela::VLTextRenderer::setFontAlias(kLayoutFont, cjkFont);
    vela::VLTextRenderer::setFontAlias(kLayoutFontGbk, cjkFont);
}
