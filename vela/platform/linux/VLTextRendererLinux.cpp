/*
 * Lays out and draws text with FreeType. init must succeed first, as it picks the faces and the
 * pixel size that the other steps use. Text is split at newlines, decoded to code points and
 * wrapped; measure and draw share these steps, so both break lines by the same rules. draw gathers
 * glyphs in a fill and a stroke mask and then paints shadow, fill and stroke in that order. A
 * renderer holds the font library's mutex for its whole life.
 */
#include "platform/VLTextRenderer.h"

#include "platform/VLCommon.h"
#include "platform/VLTextRaster.h"
#include "platform/linux/VLFontLibrary.h"
#include "platform/linux/VLGlyphCache.h"

#include FT_GLYPH_H
#include FT_STROKER_H

#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace vela {

namespace {

// Shadows are black at a third of full opacity, as the platform draws them.
constexpr float kShadowAlpha = 1.0f / 3.0f;

// Malformed input never fails: a bad byte becomes U+FFFD and decoding resumes at the next byte.
// The bytes E4 BD A0 give 0x4, then 0x13D, then 0x4F60; if A0 is cut off, E4 and BD each become
// U+FFFD.
std::u32string decodeUtf8(const std::string& text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xe  ? 2
                          : (lead >> 3) == 0x1e ? 3
                                                : -1;
        char32_t c = extra == 0 ? lead : extra == 1 ? lead & 0x1f : extra == 2 ? lead & 0x0f : lead & 0x07;
        // Checks that the whole sequence lies inside the text before the loop reads its later
        // bytes.
        bool valid = extra >= 0 && i + extra < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xc0) == 0x80;
            c = (c << 6) | (next & 0x3f);
        }
        out += valid ? c : U'\uFFFD';
        i += valid ? extra + 1 : 1;
    }
    return out;
}

bool isSpace(char32_t c)
{
    return c == U' ' || c == U'\t';
}

// Ideographs, kana, Hangul and full-width forms: a line may break on either
// side of them.
bool isCjk(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11ff) || (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) ||
           (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef) || (c >= 0x20000 && c <= 0x3ffff);
}

// In "ab cd" the only break is before the c: a run of spaces stays with the word in front of it.
bool breaksBefore(char32_t previous, char32_t c)
{
    return (isSpace(previous) && !isSpace(c)) || isCjk(previous) || isCjk(c);
}

// Gives at least one paragraph, even for empty text. Empty ones are kept, so "a\n\nb" gives three
// and a trailing newline adds a blank line. Splitting before decoding works because a newline byte
// cannot occur inside a longer UTF-8 sequence.
std::vector<std::string> splitParagraphs(const std::string& text)
{
    std::vector<std::string> paragraphs;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        paragraphs.push_back(text.substr(start, end - start));
    }
    paragraphs.push_back(text.substr(start));
    return paragraphs;
}

// A half-open range of code points in one paragraph. The range may include trailing spaces, but
// width leaves them out.
struct Line {
    size_t begin;
    size_t end;
    float width;
};

// The face that supplied the glyph, since an index means nothing in another face. Index 0 is never
// drawn.
struct Glyph {
    FT_Face face;
    FT_UInt index;
    float advance;
};

}  // namespace

struct VLTextRenderer::Impl {
    // Held until the renderer is destroyed: init sets the pixel size on faces from the shared
    // library, and another renderer doing so meanwhile would change the glyphs under this one.
    std::unique_lock<std::mutex> lock{VLFontLibrary::shared().mutex()};
    FT_Face face = nullptr;
    FT_Face fallback = nullptr;
    int pixelSize = 0;
    float lineHeight = 0;
    float ascender = 0;
    // Valid for one pair of faces and one size, so init clears it.
    std::unordered_map<char32_t, Glyph> glyphs;

    const Glyph& glyph(char32_t c)
    {
        auto found = glyphs.find(c);
        if (found != glyphs.end()) {
            return found->second;
        }
        Glyph g = {face, 0, 0};
        // Control characters keep index 0 and no advance. A tab is one of them: it has no width
        // but still allows a line break.
        if (c >= 0x20) {
            g.index = FT_Get_Char_Index(face, c);
            // When neither face has the character, the main face's glyph 0 still supplies an
            // advance, which leaves a gap in the line.
            if (g.index == 0 && fallback != nullptr && fallback != face) {
                const FT_UInt other = FT_Get_Char_Index(fallback, c);
                g = other != 0 ? Glyph{fallback, other, 0} : g;
            }
            g.advance = VLGlyphCache::shared().glyph(g.face, pixelSize, g.index).advance;
        }
        // References into an unordered_map survive later insertions, so callers may hold this one
        // while looking up more glyphs.
        return glyphs.emplace(c, g).first->second;
    }

    float width(const std::u32string& text, size_t begin, size_t end)
    {
        while (end > begin && isSpace(text[end - 1])) {
            --end;
        }
        float sum = 0;
        for (size_t i = begin; i < end; ++i) {
            sum += glyph(text[i]).advance;
        }
        return sum;
    }

    // Greedy filling: spaces may hang past the limit, a line breaks at the
    // last opportunity before the character that does not fit, or before
    // that character when the line has none. Wrapped lines drop their
    // leading spaces.
    std::vector<Line> wrap(const std::u32string& text, float limit)
    {
        // With a limit of 50 and 10 per character, "ab cd ef" overflows at the e. The last
        // opportunity is there too, so the first line is "ab cd " with width 50, and "ef" follows
        // with width 20. The do loop gives an empty paragraph one empty line.
        std::vector<Line> lines;
        size_t begin = 0;
        do {
            size_t opportunity = std::u32string::npos;
            float used = 0;
            size_t i = begin;
            for (; i < text.size(); ++i) {
                if (i > begin && breaksBefore(text[i - 1], text[i])) {
                    opportunity = i;
                }
                const float advance = glyph(text[i]).advance;
                // The first character is accepted whatever its width, so a limit narrower than one
                // glyph still moves forward.
                if (i > begin && !isSpace(text[i]) && used + advance > limit) {
                    break;
                }
                used += advance;
            }
            const size_t end = i == text.size() || opportunity == std::u32string::npos ? i : opportunity;
            lines.push_back({begin, end, width(text, begin, end)});
            begin = end;
            while (begin < text.size() && isSpace(text[begin])) {
                ++begin;
            }
        } while (begin < text.size());
        return lines;
    }

    void rasterise(const Glyph& g, int penX, int baseline, FT_Stroker stroker, VLTextMask& fill, VLTextMask& stroke)
    {
        if (g.index == 0) {
            return;
        }
        if (stroker != nullptr) {
            addStroke(g, penX, baseline, stroker, stroke);
        }
        if (FT_BitmapGlyph bitmap = VLGlyphCache::shared().glyph(g.face, pixelSize, g.index).bitmap) {
            fill.add(bitmap, penX, baseline);
        }
    }

    // The stroke's band depends on the stroke's width, so it is made from the outline each time.
    static void addStroke(const Glyph& g, int penX, int baseline, FT_Stroker stroker, VLTextMask& stroke)
    {
        // The stroker and the renderer replace band and free the old glyph when they succeed, and
        // leave it alone when they fail, so one FT_Done_Glyph is right on each path. Glyphs
        // without an outline get no stroke.
        FT_Glyph band = nullptr;
        if (FT_Load_Glyph(g.face, g.index, FT_LOAD_DEFAULT) != 0 || FT_Get_Glyph(g.face->glyph, &band) != 0) {
            return;
        }
        if (band->format == FT_GLYPH_FORMAT_OUTLINE && FT_Glyph_Stroke(&band, stroker, 1) == 0 &&
            FT_Glyph_To_Bitmap(&band, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
            stroke.add(reinterpret_cast<FT_BitmapGlyph>(band), penX, baseline);
        }
        FT_Done_Glyph(band);
    }
};

VLTextRenderer::VLTextRenderer() : impl(std::make_unique<Impl>()) {}

VLTextRenderer::~VLTextRenderer() = default;

void VLTextRenderer::setFontAlias(const std::string& name, const std::string& font)
{
    VLFontLibrary& fonts = VLFontLibrary::shared();
    // The mutex is not recursive: calling this on a thread that has a live renderer would lock it
    // twice.
    std::lock_guard<std::mutex> lock{fonts.mutex()};
    fonts.setAlias(name, font);
}

bool VLTextRenderer::init(const char* fontName, int size)
{
    VL_RETURN_FALSE_IF(size <= 0, "font size %d", size);
    VLFontLibrary& fonts = VLFontLibrary::shared();
    impl->face = fonts.faceForName(fontName);
    impl->fallback = fonts.defaultFace();
    VL_RETURN_FALSE_IF(impl->face == nullptr, "no font for %s", fontName != nullptr ? fontName : "(none)");
    VL_RETURN_FALSE_IF(FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(size)) != 0, "font size %d", size);
    // Losing the fallback is not an error; characters the main face lacks then stay undrawn.
    if (impl->fallback != nullptr && FT_Set_Pixel_Sizes(impl->fallback, 0, static_cast<FT_UInt>(size)) != 0) {
        impl->fallback = nullptr;
    }
    // FreeType gives these in 64ths of a pixel: a height of 1216 is 19 pixels.
    const FT_Size_Metrics& metrics = impl->face->size->metrics;
    // A font without line metrics still gets lines one size apart.
    impl->lineHeight = metrics.height > 0 ? static_cast<float>(metrics.height) / 64.0f : static_cast<float>(size);
    impl->ascender = static_cast<float>(metrics.ascender) / 64.0f;
    impl->pixelSize = size;
    impl->glyphs.clear();
    return true;
}

// Not a readable name: it identifies the pair of faces by address, so it has meaning only within
// this run.
std::string VLTextRenderer::faceName() const
{
    char name[48];
    std::snprintf(name, sizeof name, "%p,%p", static_cast<void*>(impl->face), static_cast<void*>(impl->fallback));
    return name;
}

void VLTextRenderer::measure(const std::string& text, float constraintWidth, float constraintHeight, float* width,
                             float* height)
{
    constexpr float kUnlimited = 2147483648.0f;
    const float limitWidth = constraintWidth > 0 ? constraintWidth : kUnlimited;
    const float limitHeight = constraintHeight > 0 ? constraintHeight : kUnlimited;
    // Whole lines that fit, applied to each paragraph: a limit of 50 with lines of 20 gives 2, and
    // a limit of 10 is raised to one line.
    const size_t fitting = static_cast<size_t>(std::max(1.0f, std::floor(limitHeight / impl->lineHeight)));
    float widest = 0;
    float total = 0;
    for (const std::string& paragraph : splitParagraphs(text)) {
        const std::vector<Line> lines = impl->wrap(decodeUtf8(paragraph), limitWidth);
        const size_t count = std::min(lines.size(), fitting);
        for (size_t i = 0; i < count; ++i) {
            widest = std::max(widest, lines[i].width);
        }
        total += static_cast<float>(count) * impl->lineHeight;
    }
    *width = std::ceil(widest);
    *height = std::ceil(total);
}

float VLTextRenderer::advance(char32_t character)
{
    return impl->glyph(character).advance;
}

void VLTextRenderer::draw(const std::string& text, float x, float y, float boxWidth, float boxHeight,
                          VLTextHAlign align, const VLTextStyle& style, unsigned char* pixels, int bitmapWidth,
                          int bitmapHeight)
{
    VLTextMask fill(bitmapWidth, bitmapHeight);
    VLTextMask stroke(bitmapWidth, bitmapHeight);
    FT_Stroker stroker = nullptr;
    if (style.stroke && FT_Stroker_New(VLFontLibrary::shared().library(), &stroker) == 0) {
        // FreeType wants the radius in 64ths of a pixel, so half the width times 64: a strokeSize
        // of 3 gives 96, or 1.5 pixels to each side.
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(style.strokeSize * 32.0f), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
    }
    size_t lineIndex = 0;
    for (const std::string& paragraph : splitParagraphs(text)) {
        const std::u32string chars = decodeUtf8(paragraph);
        // Unlike in measure, a width of zero does not mean unlimited here.
        for (const Line& line : impl->wrap(chars, boxWidth)) {
            const float top = static_cast<float>(lineIndex) * impl->lineHeight;
            // The first line is drawn whatever the height, and half a pixel of overflow is
            // allowed. The break leaves only this paragraph, but lineIndex stays put, so later
            // paragraphs stop at their first line too.
            if (lineIndex > 0 && top + impl->lineHeight > boxHeight + 0.5f) {
                break;
            }
            // A line of 60 in a box of 100 leaves 40: right alignment moves it by 40, centring by
            // 20.
            const float slack = boxWidth - line.width;
            const float offset = align == VLTextHAlign::kRight ? slack : align == VLTextHAlign::kCenter ? slack / 2 : 0;
            int pen = static_cast<int>(std::lround(x + offset));
            const int baseline = static_cast<int>(std::lround(y + top + impl->ascender));
            for (size_t i = line.begin; i < line.end; ++i) {
                const Glyph& g = impl->glyph(chars[i]);
                impl->rasterise(g, pen, baseline, stroker, fill, stroke);
                // The pen moves in whole pixels, while line widths add up the unrounded advances.
                pen += static_cast<int>(std::lround(g.advance));
            }
            ++lineIndex;
        }
    }
    if (stroker != nullptr) {
        FT_Stroker_Done(stroker);
    }

    if (style.shadow) {
        // Built from both masks so that the shadow follows the stroked shape, and painted first so
        // that the text covers it. The y offset is negated because rows here run downwards.
        VLTextMask shadow = VLTextMask::unionOf(fill, stroke);
        shadow.shift(static_cast<int>(std::lround(style.shadowDeltaX)),
                     static_cast<int>(std::lround(-style.shadowDeltaY)));
        shadow.blur(style.shadowBlur);
        shadow.paint(pixels, 0, 0, 0, kShadowAlpha);
    }
    fill.paint(pixels, style.fillR, style.fillG, style.fillB, 1.0f);
    if (style.stroke) {
        stroke.paint(pixels, style.strokeR, style.strokeG, style.strokeB, 1.0f);
    }
}

}  // namespace vela
