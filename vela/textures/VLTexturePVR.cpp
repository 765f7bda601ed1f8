/*
 * Loads PVR version 2 and 3 files, plain or packed as .vlz or .gz, into a GL texture. The bytes go
 * through the version 2 parser and, if that refuses, the version 3 one; the parser that accepts
 * sets the size and format, and recordLevels() notes where each mipmap level lies.
 * createGLTexture() then uploads those levels. The recorded levels point into the file's buffer
 * rather than own copies, so the upload has to finish before the buffer is freed. GL calls need
 * the context current on the calling thread.
 */
#include "textures/VLTexturePVR.h"

#include "VLConfiguration.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "shaders/VLGLStateCache.h"
#include "support/zip_support/ZipUtils.h"
#include "textures/VLQuadBatch.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>

namespace vela {

namespace {

// Values are row numbers in kPixelFormats, used without a range check, so a new entry needs its
// row at the same position in that table.
enum Entry {
    kBGRA8888,
    kRGBA8888,
    kRGBA4444,
    kRGBA5551,
    kRGB565,
    kRGB888,
    kA8,
    kL8,
    kLA88,
    kPVRTC2RGB,
    kPVRTC2RGBA,
    kPVRTC4RGB,
    kPVRTC4RGBA,
};

// Indexed by Entry. The BGRA internal format is chosen at upload.
const VLPVRTexturePixelFormatInfo kPixelFormats[] = {
    {GL_RGBA, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 32, false, true, kVLTexture2DPixelFormat_RGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, true, kVLTexture2DPixelFormat_RGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, true, kVLTexture2DPixelFormat_RGBA4444},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, true, kVLTexture2DPixelFormat_RGB5A1},
    {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, false, kVLTexture2DPixelFormat_RGB565},
    {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, false, kVLTexture2DPixelFormat_RGB888},
    {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, false, kVLTexture2DPixelFormat_A8},
    {GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, false, kVLTexture2DPixelFormat_I8},
    {GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, true, kVLTexture2DPixelFormat_AI88},
    {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, 0, 0, 2, true, false, kVLTexture2DPixelFormat_PVRTC2},
    {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 0, 0, 2, true, true, kVLTexture2DPixelFormat_PVRTC2},
    {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, 0, 0, 4, true, false, kVLTexture2DPixelFormat_PVRTC4},
    {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 0, 0, 4, true, true, kVLTexture2DPixelFormat_PVRTC4},
};

// Version 2 flag codes and version 3 pixel formats, in search order.
const struct {
    uint32_t code;
    Entry entry;
} kV2Formats[] = {
    {0x1A, kBGRA8888}, {0x12, kRGBA8888}, {0x10, kRGBA4444}, {0x11, kRGBA5551},   {0x13, kRGB565},     {0x15, kRGB888},
    {0x1B, kA8},       {0x16, kL8},       {0x17, kLA88},     {0x18, kPVRTC2RGBA}, {0x19, kPVRTC4RGBA},
};

const struct {
    uint64_t code;
    Entry entry;
} kV3Formats[] = {
    {0x0808080861726762ull, kBGRA8888},
    {0x0808080861626772ull, kRGBA8888},
    {0x0404040461626772ull, kRGBA4444},
    {0x0105050561626772ull, kRGBA5551},
    {0x0005060500626772ull, kRGB565},
    {0x0008080800626772ull, kRGB888},
    {0x0000000800000061ull, kA8},
    {0x000000080000006Cull, kL8},
    {0x000008080000616Cull, kLA88},
    {0, kPVRTC2RGB},
    {1, kPVRTC2RGBA},
    {2, kPVRTC4RGB},
    {3, kPVRTC4RGBA},
};

// Both parsers refuse shorter data before reading a field, which keeps their furthest read, bytes
// 48 to 51, inside the buffer.
constexpr unsigned int kHeaderLength = 52;
constexpr uint32_t kV2Tag = 0x21525650;      // "PVR!"
constexpr uint32_t kV3Version = 0x03525650;  // "PVR" 3

// Little-endian, built byte by byte so that neither the offset's alignment nor the CPU's byte
// order matters: 50 56 52 21 gives 0x21525650. The caller checks that four bytes are there.
// Widening before the shift keeps a high top byte out of int's sign bit.
uint32_t readU32(const unsigned char* data, unsigned int offset)
{
    return static_cast<uint32_t>(data[offset]) | static_cast<uint32_t>(data[offset + 1]) << 8 |
           static_cast<uint32_t>(data[offset + 2]) << 16 | static_cast<uint32_t>(data[offset + 3]) << 24;
}

uint64_t readU64(const unsigned char* data, unsigned int offset)
{
    return static_cast<uint64_t>(readU32(data, offset)) | static_cast<uint64_t>(readU32(data, offset + 4)) << 32;
}

bool hasBGRA8888()
{
    VLConfiguration* conf = vlTextureGPUConfiguration();
    return conf->supportsBGRA8888() || conf->checkForGLExtension("GL_EXT_texture_format_BGRA8888") ||
           conf->checkForGLExtension("GL_APPLE_texture_format_BGRA8888");
}

// The EXT extension wants BGRA as the internal format too.
GLenum internalFormatOf(const VLPVRTexturePixelFormatInfo& info)
{
    VLConfiguration* conf = vlTextureGPUConfiguration();
    if (info.format == GL_BGRA_EXT && conf->checkForGLExtension("GL_EXT_texture_format_BGRA8888")) {
        return GL_BGRA_EXT;
    }
    // Where BGRA comes without the EXT extension, the table's GL_RGBA stays as the internal
    // format.
    return info.internalFormat;
}

// Null (with a log line) when the entry cannot be used on this GPU.
const VLPVRTexturePixelFormatInfo* usableEntry(Entry entry)
{
    const VLPVRTexturePixelFormatInfo* info = &kPixelFormats[entry];
    VL_RETURN_NULL_IF(info->compressed && !vlTextureGPUConfiguration()->supportsPVRTC(),
                      "PVRTC textures are not supported by this GPU");
    VL_RETURN_NULL_IF(entry == kBGRA8888 && !hasBGRA8888(), "BGRA8888 textures are not supported by this GPU");
    return info;
}

// Bytes of one level: PVRTC levels are made of at least 2 x 2 blocks of
// 8 bytes; uncompressed ones are exactly the pixels GL reads.
uint64_t levelSize(const VLPVRTexturePixelFormatInfo& info, unsigned int w, unsigned int h)
{
    if (!info.compressed) {
        // Widened first, so the product is formed in 64 bits. Rows carry no padding: 3 x 3 pixels
        // at 24 bits are 27 bytes.
        return static_cast<uint64_t>(w) * h * info.bpp / 8;
    }
    // A block is 8 x 4 pixels at 2 bits or 4 x 4 at 4 bits, 8 bytes either way. At 4 bits, 64 x 64
    // makes 16 x 16 blocks, 2048 bytes; 4 x 4 would be one block but is raised to 2 x 2, 32 bytes.
    const unsigned blockWidth = info.bpp == 2 ? 8 : 4;
    const uint64_t across = std::max(w / blockWidth, 2u);
    const uint64_t down = std::max(h / 4, 2u);
    return across * down * (blockWidth * 4 * info.bpp / 8);
}

bool isPowerOfTwo(unsigned int value)
{
    // The mask clears the lowest set bit, so only a single-bit value becomes 0: 64 & 63 is 0, 96 &
    // 95 is 64. Zero would pass that test and is excluded first.
    return value != 0 && (value & (value - 1)) == 0;
}

// GL keeps errors until they are read, so earlier ones are cleared here; otherwise the check after
// an upload could blame a level for another call's error.
void drainGLErrors()
{
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace

VLTexturePVR::VLTexturePVR() = default;

VLTexturePVR::~VLTexturePVR()
{
    // With retainName set the GL texture outlives this object, and deleting it falls to whoever
    // uses the name.
    if (name != 0 && !retainName) {
        vlGLDeleteTexture(name);
    }
}

// Forgets the parsed description but keeps the GL name, which createGLTexture() needs to delete
// the previous texture.
void VLTexturePVR::reset()
{
    numberOfMipmaps = 0;
    width = height = 0;
    format = kVLTexture2DPixelFormat_Default;
    pixelFormatInfo = nullptr;
}

// On failure, a null path included, the object releases itself. The caller's reference is then
// spent: after false it must neither use nor release the pointer.
bool VLTexturePVR::initWithContentsOfFile(const char* path)
{
    if (path != nullptr) {
        // The lower-cased copy serves only the suffix tests, so "MAP.PVR.GZ" is inflated too; the
        // readers get the path as passed, since file names can be case-sensitive.
        std::string lower = path;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        unsigned char* bytes = nullptr;
        long length = 0;
        if (lower.find(".vlz") != std::string::npos) {
            length = ZipUtils::vlInflateVLZFile(path, &bytes);
        } else if (lower.find(".gz") != std::string::npos) {
            length = ZipUtils::vlInflateGZipFile(path, &bytes);
        } else {
            unsigned long size = 0;
            bytes = VLFileUtils::sharedFileUtils()->getFileData(path, "rb", &size);
            length = static_cast<long>(size);
        }
        // Frees the buffer on either outcome. From then on the addresses in mipmaps are stale and
        // must not be read.
        const std::unique_ptr<unsigned char[]> owned(bytes);
        if (bytes != nullptr && length > 0 && loadBytes(bytes, static_cast<unsigned int>(length))) {
            return true;
        }
        VLLog("VLTexturePVR: cannot load %s", path);
    }
    release();
    return false;
}

bool VLTexturePVR::loadBytes(unsigned char* data, unsigned int length)
{
    reset();
    // Each parser returns false without logging when its own tag is absent, so trying them in turn
    // also detects the version. The upload runs only after one has accepted the data.
    return (unpackPVRv2Data(data, length) || unpackPVRv3Data(data, length)) && createGLTexture();
}

bool VLTexturePVR::acceptSize(unsigned int levelWidth, unsigned int levelHeight)
{
    const int maxSize = vlTextureGPUConfiguration()->getMaxTextureSize();
    VL_RETURN_FALSE_IF(levelWidth == 0 || levelHeight == 0 || levelWidth > static_cast<unsigned>(maxSize) ||
                           levelHeight > static_cast<unsigned>(maxSize),
                       "size %u x %u is outside 1 to %d", levelWidth, levelHeight, maxSize);
    return true;
}

bool VLTexturePVR::unpackPVRv2Data(unsigned char* data, unsigned int length)
{
    // The length test has to come first, as the tag is read from byte 44.
    if (length < kHeaderLength || readU32(data, 44) != kV2Tag) {
        return false;
    }
    const unsigned int levelHeight = readU32(data, 4);
    const unsigned int levelWidth = readU32(data, 8);
    // Only the low byte selects the format; the higher flag bits are ignored, so 0x0110 would
    // still select 0x10, kRGBA4444.
    const uint32_t code = readU32(data, 16) & 0xFF;
    const uint32_t dataLength = readU32(data, 20);
    VL_RETURN_FALSE_IF(
        !vlTextureGPUConfiguration()->supportsNPOT() && !(isPowerOfTwo(levelWidth) && isPowerOfTwo(levelHeight)),
        "%u x %u is not a power of two", levelWidth, levelHeight);
    const auto* found = std::find_if(std::begin(kV2Formats), std::end(kV2Formats),
                                     [code](const auto& entry) { return entry.code == code; });
    VL_RETURN_FALSE_IF(found == std::end(kV2Formats), "unknown pixel format 0x%02X", code);
    pixelFormatInfo = usableEntry(found->entry);
    if (pixelFormatInfo == nullptr || !acceptSize(levelWidth, levelHeight)) {
        return false;
    }
    // Compared by subtraction, which cannot go below zero after the length test above. Adding
    // could wrap in 32 bits: 0xFFFFFFFF + 52 would come out as 51.
    VL_RETURN_FALSE_IF(dataLength > length - kHeaderLength, "the header promises %u bytes of %u", dataLength,
                       length - kHeaderLength);
    format = pixelFormatInfo->pixelFormat;
    width = levelWidth;
    height = levelHeight;
    // A level count of 0 makes recordLevels() go by the data length. Bytes after the promised data
    // are not looked at.
    return recordLevels(data, kHeaderLength, kHeaderLength + static_cast<uint64_t>(dataLength), 0);
}

bool VLTexturePVR::unpackPVRv3Data(unsigned char* data, unsigned int length)
{
    if (length < kHeaderLength || readU32(data, 0) != kV3Version) {
        return false;
    }
    const uint64_t code = readU64(data, 8);
    const auto* found = std::find_if(std::begin(kV3Formats), std::end(kV3Formats),
                                     [code](const auto& entry) { return entry.code == code; });
    VL_RETURN_FALSE_IF(found == std::end(kV3Formats), "unknown pixel format 0x%016llX",
                       static_cast<unsigned long long>(code));
    const unsigned int levelHeight = readU32(data, 24);
    const unsigned int levelWidth = readU32(data, 28);
    pixelFormatInfo = usableEntry(found->entry);
    if (pixelFormatInfo == nullptr || !acceptSize(levelWidth, levelHeight)) {
        return false;
    }
    const unsigned int levels = readU32(data, 44);
    // The first level starts after the header and the metadata; the sum is made in 64 bits so that
    // a huge metadata length cannot wrap back into range.
    const uint64_t offset = kHeaderLength + static_cast<uint64_t>(readU32(data, 48));
    VL_RETURN_FALSE_IF(offset > length, "metadata runs past the end of the file");
    // Refused here because recordLevels() would take 0 as the version 2 way of counting.
    VL_RETURN_FALSE_IF(levels == 0, "no mipmap levels");
    format = pixelFormatInfo->pixelFormat;
    width = levelWidth;
    height = levelHeight;
    return recordLevels(data, offset, length, levels);
}

bool VLTexturePVR::recordLevels(const unsigned char* data, uint64_t offset, uint64_t end, unsigned int levels)
{
    numberOfMipmaps = 0;
    unsigned int w = width;
    unsigned int h = height;
    // Version 2 holds as many levels as its data, down to 1 x 1 at most.
    const bool counted = levels > 0;
    while (counted ? numberOfMipmaps < levels : offset < end) {
        // Checked before the store below, so the index stays inside mipmaps.
        VL_RETURN_FALSE_IF(numberOfMipmaps == kMaxMipmaps, "more than %u mipmap levels", kMaxMipmaps);
        const uint64_t size = levelSize(*pixelFormatInfo, w, h);
        // The subtraction cannot wrap: offset starts no higher than end and grows only by sizes
        // that passed this test. An offset equal to end fails here, as a level is never empty.
        VL_RETURN_FALSE_IF(end - offset < size, "level %u needs %llu bytes, the file has %llu", numberOfMipmaps,
                           static_cast<unsigned long long>(size), static_cast<unsigned long long>(end - offset));
        mipmaps[numberOfMipmaps++] = {data + offset, static_cast<unsigned int>(size)};
        offset += size;
        // Stops data left over after the last level from being taken as more 1 x 1 levels. A 4 x 2
        // RGBA8888 file gives 32, 8 and 4 bytes for 4 x 2, 2 x 1 and 1 x 1, then ends.
        if (!counted && w == 1 && h == 1) {
            break;
        }
        w = std::max(w / 2, 1u);
        h = std::max(h / 2, 1u);
    }
    // Reached with no level when a version 2 header promises 0 bytes, since the loop never runs.
    VL_RETURN_FALSE_IF(numberOfMipmaps == 0, "no mipmap levels");
    return true;
}

bool VLTexturePVR::createGLTexture()
{
    VL_RETURN_FALSE_IF(numberOfMipmaps == 0 || pixelFormatInfo == nullptr, "no mipmap levels to upload");
    const VLPVRTexturePixelFormatInfo& info = *pixelFormatInfo;
    VL_RETURN_FALSE_IF(info.compressed && !vlTextureGPUConfiguration()->supportsPVRTC(),
                       "PVRTC textures are not supported by this GPU");
    vlGLFlushQuadBatch();
    // Loading again into the same object replaces its earlier texture.
    if (name != 0) {
        vlGLDeleteTexture(name);
    }
    // Matches the unpadded rows levelSize() counts. With GL's default of 4, a 3-pixel RGB888 row
    // of 9 bytes would be read as 12, past the end of the level.
    VL_CHECK_GL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    VL_CHECK_GL(glGenTextures(1, &name));
    vlGLBindTexture2D(name);
    // A mipmap filter on a texture with just its base level would normally leave it incomplete,
    // and it would not sample properly.
    const GLint minFilter = numberOfMipmaps == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    VL_CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter));
    VL_CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    // OpenGL ES 2 without an extension samples sizes that are not powers of two only when clamped
    // to the edge.
    VL_CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    VL_CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));

    const GLenum internalFormat = internalFormatOf(info);
    unsigned int w = width;
    unsigned int h = height;
    drainGLErrors();
    for (unsigned int level = 0; level < numberOfMipmaps; ++level) {
        const VLPVRMipmap& mipmap = mipmaps[level];
        // Unchecked calls: the error is read right below.
        if (info.compressed) {
            glCompressedTexImage2D(GL_TEXTURE_2D, level, internalFormat, w, h, 0, mipmap.len, mipmap.address);
        } else {
            glTexImage2D(GL_TEXTURE_2D, level, internalFormat, w, h, 0, info.format, info.type, mipmap.address);
        }
        // Read after each level, so the log names the one that failed. The GL name stays set on
        // failure and the destructor deletes it.
        const GLenum error = glGetError();
        VL_RETURN_FALSE_IF(error != GL_NO_ERROR, "level %u (%u x %u) failed with GL error 0x%04X", level, w, h, error);
        // The same halving as in recordLevels(), so each size given to GL agrees with the byte
        // count recorded for that level.
        w = std::max(w / 2, 1u);
        h = std::max(h / 2, 1u);
    }
    return true;
}

}  // namespace vela
