/*
 * Fills an image with four bytes per pixel from an encoded file, raw pixels or painted text, and
 * writes it out as PNG or JPEG. A file load goes from name to full path to bytes and then branches
 * on the format; text is measured, then drawn. Success on each way ends in adopt or adoptShared,
 * which replace the pixels, size and flags together, so a load that fails leaves the previous
 * picture in place. The pixels are either the image's own array or a read-only one that
 * VLBitmapCache may hold too, and getData turns the second kind into the first.
 */
#include "platform/VLImage.h"

#include "platform/VLBitmapCache.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "platform/VLImageCodec.h"
#include "platform/VLTextRenderer.h"

#include <webp/decode.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>

namespace vela {

bool vlImageSizeAllowed(long width, long height)
{
    // The signs are tested before the casts, since a negative side would turn into a huge size_t.
    // The product is taken in size_t, where two allowed sides cannot overflow an int.
    return width > 0 && height > 0 && width <= VLImage::kMaxSide && height <= VLImage::kMaxSide &&
           size_t(width) * size_t(height) <= kVLMaxImagePixels;
}

namespace {

// A text bitmap holds at most about two screens of the client's design size
// (1280 x 720): a label shows no more, whatever its font size.
constexpr double kMaxTextPixels = 2048.0 * 1024.0;
// A line taller than the bitmap's rows shows nothing: such a font size is
// refused before a glyph is loaded, so that no size costs more work than
// the largest text a label shows.
constexpr int kMaxTextFontSize = 1024;

// Null when memory runs out, so callers test the result instead of catching an exception. The
// callers pass sizes that vlImageSizeAllowed has accepted. Text asks for zeroed memory because it
// is drawn onto a transparent ground; raw and WebP pixels are written over the whole array, so
// clearing it would be wasted work.
std::unique_ptr<unsigned char[]> allocatePixels(int width, int height, bool zeroed)
{
    const size_t bytes = size_t(width) * size_t(height) * 4;
    return std::unique_ptr<unsigned char[]>(zeroed ? new (std::nothrow) unsigned char[bytes]()
                                                   : new (std::nothrow) unsigned char[bytes]);
}

// The colours of premultiplied pixels divided back by their alpha, for
// file formats that store straight alpha.
std::unique_ptr<unsigned char[]> unpremultipliedCopy(const unsigned char* pixels, size_t count)
{
    std::unique_ptr<unsigned char[]> out(new (std::nothrow) unsigned char[count * 4]);
    for (size_t i = 0; out != nullptr && i < count; ++i) {
        const unsigned char* p = pixels + i * 4;
        unsigned char* q = out.get() + i * 4;
        const unsigned alpha = p[3];
        for (int c = 0; c < 3; ++c) {
            // Adding half the alpha rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) /
            // 128 = 128. A colour above its alpha, which true premultiplied data never has, is
            // clamped: 200 at alpha 100 gives 510, stored as 255. Alpha 0 is handled apart to
            // avoid dividing by zero.
            q[c] = alpha == 0 ? 0 : static_cast<unsigned char>(std::min(255u, (p[c] * 255u + alpha / 2) / alpha));
        }
        q[3] = p[3];
    }
    return out;
}

// Keeps the first three bytes of every four and leaves the colours as they are. Premultiplied
// pixels therefore come out as if laid over black. Null when the copy cannot be allocated.
std::unique_ptr<unsigned char[]> rgbCopy(const unsigned char* pixels, size_t count)
{
    std::unique_ptr<unsigned char[]> out(new (std::nothrow) unsigned char[count * 3]);
    for (size_t i = 0; out != nullptr && i < count; ++i) {
        std::memcpy(out.get() + i * 3, pixels + i * 4, 3);
    }
    return out;
}

// The low four bits of the alignment hold the horizontal part and the next four the vertical part,
// read by verticalStart. For example 0x32 is right-aligned (2) and vertically centred (3).
VLTextHAlign horizontalAlign(VLImage::ETextAlign align)
{
    switch (align & 0x0f) {
    case 2:
        return VLTextHAlign::kRight;
    case 3:
        return VLTextHAlign::kCenter;
    default:
        return VLTextHAlign::kLeft;
    }
}

// Rows above the text when the constraint is taller than the text.
int verticalStart(VLImage::ETextAlign align, float constraintHeight, float measuredHeight)
{
    // Also taken when no height was set (0), so the result is never negative.
    if (constraintHeight <= measuredHeight) {
        return 0;
    }
    // With a constraint of 100 and text 40 high, 1 starts at row 0, 3 at row 30 and every other
    // value at row 60, against the bottom.
    switch ((align >> 4) & 0x0f) {
    case 1:
        return 0;
    case 3:
        return static_cast<int>((constraintHeight - measuredHeight) * 0.5f);
    default:
        return static_cast<int>(constraintHeight - measuredHeight);
    }
}

// Everything a painted text follows from, as the bitmap cache's key.
std::string textKey(const std::string& faces, const char* text, int width, int height, VLImage::ETextAlign align,
                    int size, std::initializer_list<float> style)
{
    // The faces' names end at a NUL, so that no name can run into the numbers after it.
    std::string key = "text:" + faces + '\0';
    // Numbers go in as raw bytes of fixed width, so they need no separators. Their bytes may be
    // NUL, hence the append with an explicit length.
    for (int number : {width, height, static_cast<int>(align), size}) {
        key.append(reinterpret_cast<const char*>(&number), sizeof number);
    }
    // Floats are compared by their bits: 0.0 and -0.0 make different keys, which costs a second
    // painting but never a wrong picture.
    for (float number : style) {
        key.append(reinterpret_cast<const char*>(&number), sizeof number);
    }
    // The text comes last because its length varies; nothing after it could be mistaken for part
    // of it.
    return key.append(text);
}

}  // namespace

VLImage::VLImage() : maxPixels(kVLMaxImagePixels) {}

// Can lower the limit but not lift it above kVLMaxImagePixels. It counts for the WebP and platform
// decoders from the next load on; a picture already held is not touched.
void VLImage::setMaxPixels(size_t pixels)
{
    maxPixels = std::min(pixels, kVLMaxImagePixels);
}

VLImage::~VLImage() = default;

bool VLImage::initWithImageFile(const char* path, EImageFormat format)
{
    VL_RETURN_FALSE_IF(path == nullptr, "no path");
    // A name that no search path holds comes back unchanged, so a missing file is reported by the
    // read in initWithImageFileThreadSafe and not here.
    const std::string fullPath = VLFileUtils::sharedFileUtils()->fullPathForFilename(path);
    return initWithImageFileThreadSafe(fullPath.c_str(), format);
}

bool VLImage::initWithImageFileThreadSafe(const char* fullPath, EImageFormat format)
{
    VL_RETURN_FALSE_IF(fullPath == nullptr, "no path");
    unsigned long length = 0;
    // getFileData hands over an array to be freed with delete[], which this pointer does on every
    // return. The decoders below must therefore not hold on to the bytes.
    std::unique_ptr<unsigned char[]> bytes(VLFileUtils::sharedFileUtils()->getFileData(fullPath, "rb", &length));
    // The cap keeps the length within the decoders' int.
    static_assert(VLFileUtils::kMaxFileSize <= INT_MAX, "image files are read whole");
    VL_RETURN_FALSE_IF(bytes == nullptr || length == 0, "cannot read %s", fullPath);
    // The size and bit count matter to raw data alone. A file loaded as kFmtRawData is refused,
    // because 0 x 0 is not an allowed size.
    return initWithImageData(bytes.get(), static_cast<int>(length), format, 0, 0, 8);
}

bool VLImage::initWithImageData(void* bytes, int length, EImageFormat format, int width, int height,
                                int bitsPerComponent)
{
    VL_RETURN_FALSE_IF(bytes == nullptr || length < 1, "no image data");
    // The format singles out WebP and raw data. Any other value leads to the platform decoder,
    // which is not told which format the caller named.
    switch (format) {
    case kFmtWebp:
        return _initWithWebpData(bytes, length);
    case kFmtRawData:
        return _initWithRawData(bytes, length, width, height, bitsPerComponent, false);
    default:
        return _initWithPlatformData(bytes, length);
    }
}

bool VLImage::_initWithRawData(void* bytes, int length, int width, int height, int bitsPerComponent, bool)
{
    VL_RETURN_FALSE_IF(!vlImageSizeAllowed(width, height), "raw size %d x %d refused", width, height);
    const size_t needed = size_t(width) * size_t(height) * 4;
    // The sign is tested first, as a negative length cast to size_t would pass for a huge one.
    // Four bytes per pixel are needed whatever bitsPerComponent says: 2 x 2 takes 16 bytes, and
    // bytes beyond that are ignored.
    VL_RETURN_FALSE_IF(length < 0 || size_t(length) < needed, "raw data of %d bytes, %zu needed", length, needed);
    std::unique_ptr<unsigned char[]> pixels = allocatePixels(width, height, false);
    VL_RETURN_FALSE_IF(pixels == nullptr, "cannot allocate %zu bytes", needed);
    std::memcpy(pixels.get(), bytes, needed);
    // Raw pixels keep the premultiplied flag the image already had.
    adopt(std::move(pixels), width, height, premultiplied);
    // Has to follow adopt, which resets the count to 8.
    componentBits = bitsPerComponent;
    return true;
}

bool VLImage::_initWithWebpData(void* bytes, int length)
{
    WebPDecoderConfig config;
    VL_RETURN_FALSE_IF(!WebPInitDecoderConfig(&config), "WebP decoder version mismatch");
    const auto* data = static_cast<const uint8_t*>(bytes);
    // Reads just the header, so an oversized picture is refused before its pixels are allocated.
    VL_RETURN_FALSE_IF(WebPGetFeatures(data, length, &config.input) != VP8_STATUS_OK, "not a WebP image");
    const int width = config.input.width;
    const int height = config.input.height;
    VL_RETURN_FALSE_IF(!vlImageSizeAllowed(width, height) || size_t(width) * size_t(height) > maxPixels,
                       "WebP size %d x %d refused", width, height);
    std::unique_ptr<unsigned char[]> pixels = allocatePixels(width, height, false);
    VL_RETURN_FALSE_IF(pixels == nullptr, "cannot allocate pixels for %d x %d", width, height);

    // Straight (not premultiplied) RGBA decoded straight into our array.
    config.output.colorspace = MODE_RGBA;
    // Makes the decoder write into the caller's array within the given stride and size, and makes
    // WebPFreeDecBuffer leave that array alone. Rows are packed without gaps: a 10 x 10 picture
    // has a stride of 40 and a size of 400.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels.get();
    config.output.u.RGBA.stride = width * 4;
    config.output.u.RGBA.size = size_t(width) * height * 4;
    const VP8StatusCode status = WebPDecode(data, length, &config);
    WebPFreeDecBuffer(&config.output);
    // A failed decode leaves the image as it was.
    VL_RETURN_FALSE_IF(status != VP8_STATUS_OK, "corrupt WebP data (status %d)", status);
    adopt(std::move(pixels), width, height, false);
    return true;
}

bool VLImage::_initWithPlatformData(void* bytes, int length)
{
    VLBitmapCache& kept = VLBitmapCache::shared();
    // The key is the file's whole content, so equal files under different paths share one bitmap.
    // An empty key stands for a disabled cache, since the prefix keeps every real key non-empty.
    const std::string key = kept.enabled() ? "file:" + std::string(static_cast<const char*>(bytes), length) : "";
    // A kept bitmap may have been decoded for an image with a higher limit, so this image's own
    // limit goes along with the look-up.
    VLBitmapCache::Bitmap bitmap = key.empty() ? VLBitmapCache::Bitmap() : kept.find(key, maxPixels);
    if (bitmap.pixels == nullptr) {
        VLDecodedImage decoded;
        decoded.maxPixels = maxPixels;
        if (!vlDecodeImage(static_cast<const unsigned char*>(bytes), static_cast<size_t>(length), decoded)) {
            return false;
        }
        if (key.empty()) {
            // hasAlpha is passed on as the premultiplied flag. For a picture without alpha the
            // flag makes no difference to the colours, as dividing by full alpha changes nothing.
            adopt(std::move(decoded.pixels), decoded.width, decoded.height, decoded.hasAlpha);
            return true;
        }
        bitmap = {std::move(decoded.pixels), decoded.width, decoded.height, decoded.hasAlpha};
        kept.keep(key, bitmap);
    }
    adoptShared(bitmap.pixels, bitmap.width, bitmap.height, bitmap.hasAlpha);
    return true;
}

// Gives writable pixels. Shared ones are first copied, so that a caller's changes cannot reach the
// cache or other images; later calls return the same copy without copying again. The pointer holds
// until the next load replaces the pixels. Null for an empty image or when the copy cannot be
// allocated, in which case the shared pixels stay in place.
unsigned char* VLImage::getData()
{
    if (sharedPixels != nullptr) {
        const size_t bytes = size_t(imageWidth) * imageHeight * 4;
        std::unique_ptr<unsigned char[]> own(new (std::nothrow) unsigned char[bytes]);
        VL_RETURN_NULL_IF(own == nullptr, "cannot allocate a copy of %zu bytes of pixels", bytes);
        std::memcpy(own.get(), sharedPixels.get(), bytes);
        ownPixels = std::move(own);
        sharedPixels.reset();
    }
    return ownPixels.get();
}

void VLImage::adoptShared(std::shared_ptr<const unsigned char[]> pixels, int width, int height, bool preMulti)
{
    // Must run before the assignment below, because adopt drops the shared pixels.
    adopt(nullptr, width, height, preMulti);
    sharedPixels = std::move(pixels);
}

// At most one of ownPixels and sharedPixels is set afterwards. The sides are narrowed to unsigned
// short, so kMaxSide must not exceed 65535.
void VLImage::adopt(std::unique_ptr<unsigned char[]> pixels, int width, int height, bool preMulti)
{
    ownPixels = std::move(pixels);
    sharedPixels.reset();
    imageWidth = static_cast<unsigned short>(width);
    imageHeight = static_cast<unsigned short>(height);
    componentBits = 8;
    alphaChannel = true;
    premultiplied = preMulti;
}

bool VLImage::initWithString(const char* text, int width, int height, ETextAlign align, const char* fontName, int size)
{
    return initWithStringShadowStroke(text, width, height, align, fontName, size);
}

bool VLImage::initWithStringShadowStroke(const char* text, int width, int height, ETextAlign align,
                                         const char* fontName, int size, float textTintR, float textTintG,
                                         float textTintB, bool shadow, float shadowDeltaX, float shadowDeltaY,
                                         float /*shadowOpacity*/, float shadowBlur, bool stroke, float strokeR,
                                         float strokeG, float strokeB, float strokeSize)
{
    VL_RETURN_FALSE_IF(text == nullptr, "no text");
    VL_RETURN_FALSE_IF(size > kMaxTextFontSize, "font size %d refused, a label shows at most %d", size,
                       kMaxTextFontSize);
    VLTextRenderer renderer;
    // Comes before the cache look-up because the key uses the face the renderer reports, not the
    // font name asked for.
    if (!renderer.init(fontName, size)) {
        return false;
    }
    VLBitmapCache& kept = VLBitmapCache::shared();
    std::string key;
    if (kept.enabled()) {
        // Whatever changes the painted picture has to be in the key; a style value left out would
        // let two different labels share one bitmap.
        key = textKey(renderer.faceName(), text, width, height, align, size,
                      {textTintR, textTintG, textTintB, shadow ? 1.0f : 0.0f, shadowDeltaX, shadowDeltaY, shadowBlur,
                       stroke ? 1.0f : 0.0f, strokeR, strokeG, strokeB, strokeSize});
        const VLBitmapCache::Bitmap painted = kept.find(key, kVLMaxImagePixels);
        if (painted.pixels != nullptr) {
            adoptShared(painted.pixels, painted.width, painted.height, true);
            return true;
        }
    }
    const auto constraintWidth = static_cast<float>(width);
    const auto constraintHeight = static_cast<float>(height);
    // Room for the stroke on every side and for the shadow on its side.
    float marginX = stroke ? std::ceil(strokeSize) : 0;
    float marginY = marginX;
    // Stroke and shadow share the margin, so the larger one counts, not their sum: a strokeSize of
    // 1.5 gives 2, a shadowDeltaX of -3.7 gives 3, and marginX becomes 3.
    if (shadow) {
        marginX = std::max(marginX, std::fabs(std::trunc(shadowDeltaX)));
        marginY = std::max(marginY, std::fabs(std::trunc(shadowDeltaY)));
    }
    float measuredWidth = 0;
    float measuredHeight = 0;
    renderer.measure(text, constraintWidth, constraintHeight, &measuredWidth, &measuredHeight);
    // The box grows to fit the text but never shrinks below the constraint: width 100 with text
    // 130 wide gives 130, and width 0 takes the measured width.
    const float boxWidth = width != 0 ? std::max(constraintWidth, measuredWidth) : measuredWidth;
    const float boxHeight = height != 0 ? std::max(constraintHeight, measuredHeight) : measuredHeight;
    // An empty text, or blanks alone, with no width set: an empty label, not a fault.
    if (boxWidth <= 0 || boxHeight <= 0) {
        return false;
    }
    // Refused once measured, before anything is drawn.
    const double area = double(boxWidth + marginX) * double(boxHeight + marginY);
    // The limit is 2097152 pixels: 1280 x 720 makes 921600 and passes, 2000 x 1100 makes 2200000
    // and is refused.
    VL_RETURN_FALSE_IF(area > kMaxTextPixels, "text of %.0f pixels refused, a label shows at most %.0f", area,
                       kMaxTextPixels);
    const int startY = verticalStart(align, constraintHeight, measuredHeight);
    const float bitmapWidth = boxWidth + marginX;
    const float bitmapHeight = boxHeight + marginY;
    // The casts drop fractions just as those below do, so a bitmap less than one pixel high counts
    // as 0 and is refused here.
    VL_RETURN_FALSE_IF(!vlImageSizeAllowed(static_cast<long>(bitmapWidth), static_cast<long>(bitmapHeight)),
                       "text bitmap %.0f x %.0f refused", bitmapWidth, bitmapHeight);
    const int pixelsWide = static_cast<int>(bitmapWidth);
    const int pixelsHigh = static_cast<int>(bitmapHeight);
    std::unique_ptr<unsigned char[]> pixels = allocatePixels(pixelsWide, pixelsHigh, true);
    VL_RETURN_FALSE_IF(pixels == nullptr, "cannot allocate a %d x %d text bitmap", pixelsWide, pixelsHigh);

    VLTextStyle style;
    style.fillR = textTintR;
    style.fillG = textTintG;
    style.fillB = textTintB;
    style.stroke = stroke;
    style.strokeR = strokeR;
    style.strokeG = strokeG;
    style.strokeB = strokeB;
    style.strokeSize = strokeSize;
    style.shadow = shadow;
    style.shadowDeltaX = shadowDeltaX;
    style.shadowDeltaY = shadowDeltaY;
    style.shadowBlur = shadowBlur;
    // The text moves away from the side its shadow falls on; the bitmap's
    // extra rows are at the bottom and its extra columns at the right.
    const float x = shadowDeltaX < 0 ? marginX : 0;
    // With startY 10, no stroke, shadowDeltaX -3 and shadowDeltaY 2, the text is drawn at x 3 and
    // y 12. A positive shadowDeltaY moves the text down, a negative shadowDeltaX moves it right.
    const float y = static_cast<float>(startY) + (shadowDeltaY > 0 ? marginY : 0);
    // Alignment works within the box, without the margins, while the last two sizes describe the
    // whole bitmap.
    renderer.draw(text, x, y, boxWidth, boxHeight, horizontalAlign(align), style, pixels.get(), pixelsWide, pixelsHigh);
    if (key.empty()) {
        adopt(std::move(pixels), pixelsWide, pixelsHigh, true);
        return true;
    }
    // The array moves into the shared bitmap, so from here on it is reached through painted alone
    // and is read-only.
    const VLBitmapCache::Bitmap painted{std::move(pixels), pixelsWide, pixelsHigh, true};
    kept.keep(key, painted);
    adoptShared(painted.pixels, pixelsWide, pixelsHigh, true);
    return true;
}

bool VLImage::saveToFile(const char* path, bool isToRGB)
{
    VL_RETURN_FALSE_IF(path == nullptr, "no path");
    VL_RETURN_FALSE_IF(pixels() == nullptr, "empty image, nothing to write to %s", path);
    // Looks for ".png" anywhere in the path and in lower case; every other path is written as
    // JPEG.
    const bool png = std::strstr(path, ".png") != nullptr;
    const size_t count = size_t(imageWidth) * imageHeight;
    // A PNG with alpha stores straight colour (premultiplied pixels are
    // divided back, straight ones written as they are); everything else
    // drops alpha.
    const bool withAlpha = png && alphaChannel && !isToRGB;
    std::unique_ptr<unsigned char[]> copy;
    if (!withAlpha) {
        copy = rgbCopy(pixels(), count);
    } else if (premultiplied) {
        copy = unpremultipliedCopy(pixels(), count);
    }
    // Tells a copy that was not needed from one that failed, as the pointer is null in both cases.
    const bool copied = !withAlpha || premultiplied;
    VL_RETURN_FALSE_IF(copied && copy == nullptr, "cannot allocate a copy of %zu pixels", count);
    return vlWriteImageFile(path, copied ? copy.get() : pixels(), imageWidth, imageHeight, withAlpha ? 4 : 3,
                            png ? VLImageFileType::kPng : VLImageFileType::kJpeg);
}

}  // namespace vela
