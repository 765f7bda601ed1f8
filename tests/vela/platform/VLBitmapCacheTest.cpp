/*
 * Proves that the bitmap cache changes no result. Each case first makes its pictures or texts with
 * the limit at 0 and keeps them as value snapshots, then makes the same again with the cache on
 * and compares. The cache is one shared object, so the fixture sets its limit before a case and
 * puts it back to 0 afterwards, and the cases move the limit themselves in between.
 */
#include "platform/VLBitmapCache.h"

#include "ImageEncoders.h"

#include "platform/VLImage.h"
#include "platform/VLImageCodec.h"

#include <gtest/gtest.h>
#include <png.h>

#include <numeric>
#include <ostream>
#include <string>
#include <vector>

// Pictures and texts made through VLImage with the cache on, compared with
// the same made with it off.
namespace vela {

namespace {

using Pixels = std::vector<uint8_t>;

// Snapshot of a finished image that outlives it, so results from different cache states can be
// compared field by field.
struct Made {
    bool ok = false;
    int width = 0;
    int height = 0;
    bool premultiplied = false;
    Pixels rgba;

    bool operator==(const Made& other) const
    {
        return ok == other.ok && width == other.width && height == other.height &&
               premultiplied == other.premultiplied && rgba == other.rgba;
    }
    // GoogleTest finds this by argument lookup when a comparison fails; the pixel sum stands in
    // for a full dump of the bytes.
    friend void PrintTo(const Made& made, std::ostream* out)
    {
        *out << (made.ok ? "made " : "refused ") << made.width << " x " << made.height
             << (made.premultiplied ? " premultiplied" : "") << ", pixel sum "
             << std::accumulate(made.rgba.begin(), made.rgba.end(), 0L);
    }
};

// Takes over the caller's reference: the image is read, then released here, so it must not be used
// afterwards.
Made madeBy(VLImage* image, bool ok)
{
    Made made{ok, image->getWidth(), image->getHeight(), image->isPremultipliedAlpha(), {}};
    // A refused image may have no pixels; rgba then stays empty. The length is scaled by four to
    // span the RGBA bytes.
    if (image->getData() != nullptr) {
        made.rgba.assign(image->getData(), image->getData() + image->getDataLen() * 4);
    }
    image->release();
    return made;
}

// The pixel limit is set before the bytes are handed over, because it has to apply to that very
// decoding. The cast is needed as the initialiser takes a non-const pointer.
Made decoded(const std::string& bytes, size_t maxPixels = kVLMaxImagePixels)
{
    auto* image = new VLImage();
    image->setMaxPixels(maxPixels);
    const bool ok = image->initWithImageData(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
    return madeBy(image, ok);
}

// One set of painting parameters. The defaults alone paint a plain text, so a variant states just
// what it changes.
struct Text {
    const char* name;
    const char* text = "Kept text";
    int width = 0;
    int height = 0;
    VLImage::ETextAlign align = VLImage::kAlignTopLeft;
    const char* font = "DejaVu Sans";
    int size = 16;
    float fill[3] = {1, 1, 1};
    bool shadow = false;
    float shadowDelta[2] = {0, 0};
    float blur = 0;
    bool stroke = false;
    float strokeColour[3] = {1, 1, 1};
    float strokeSize = 1;
};

// The argument between the shadow offset and the blur is fixed at 0, so no variant exercises it.
Made painted(const Text& t)
{
    auto* image = new VLImage();
    const bool ok = image->initWithStringShadowStroke(
        t.text, t.width, t.height, t.align, t.font, t.size, t.fill[0], t.fill[1], t.fill[2], t.shadow, t.shadowDelta[0],
        t.shadowDelta[1], 0, t.blur, t.stroke, t.strokeColour[0], t.strokeColour[1], t.strokeColour[2], t.strokeSize);
    return madeBy(image, ok);
}

// Encodes tightly packed RGBA rows, so rgba must hold width * height * 4 bytes: 8 for the 2 x 1
// pictures below.
std::string png(int width, int height, Pixels rgba)
{
    test::PngFixture fixture;
    fixture.width = width;
    fixture.height = height;
    fixture.colorType = PNG_COLOR_TYPE_RGBA;
    fixture.rows = std::move(rgba);
    return test::encodePng(fixture);
}

// The cache on for the case, and off (emptied) after it.
class VLBitmapCacheTest : public testing::Test {
protected:
    VLBitmapCacheTest() { VLBitmapCache::shared().setLimit(1 << 20); }
    ~VLBitmapCacheTest() override { VLBitmapCache::shared().setLimit(0); }
};

}  // namespace

TEST_F(VLBitmapCacheTest, APictureDecodedAgainIsAFreshCopyOfItsOwnBytesWithinTheImagesLimit)
{
    const std::string red = png(2, 1, {255, 0, 0, 255, 255, 0, 0, 128});
    const std::string blue = png(2, 1, {0, 0, 255, 255, 0, 0, 255, 128});
    // The fixture has already switched the cache on; the reference results must be made without
    // it.
    VLBitmapCache::shared().setLimit(0);
    const Made redAlone = decoded(red);
    const Made blueAlone = decoded(blue);
    VLBitmapCache::shared().setLimit(1 << 20);
    // Two refused pictures would compare equal, so the later comparisons mean something only if
    // this decoding worked.
    ASSERT_TRUE(redAlone.ok);

    EXPECT_EQ(decoded(red), redAlone);
    // What a user writes to its image's pixels stays its own.
    auto* scribbled = new VLImage();
    ASSERT_TRUE(scribbled->initWithImageData(const_cast<char*>(red.data()), static_cast<int>(red.size())));
    // Changes the first byte from 255 to 7. Were the pixels shared with the cache, the next
    // decoding of red would start with 7.
    scribbled->getData()[0] = 7;
    EXPECT_EQ(scribbled->pixels()[0], 7);
    scribbled->release();
    EXPECT_EQ(decoded(red), redAlone);
    // Other bytes (a file written again under the same name) decode as they are.
    EXPECT_EQ(decoded(blue), blueAlone);
    // An image allowed fewer pixels refuses a kept picture as it refuses the file.
    const Made refused = decoded(red, 1);
    // The picture has 2 x 1 = 2 pixels against an allowance of 1, so a kept copy must not get
    // round the limit.
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.width, 0);
    EXPECT_TRUE(refused.rgba.empty());
    // Room for one of the two: each keeps the place of the other in turn.
    VLBitmapCache::shared().setLimit(red.size() + blue.size());
    // In the second round red is asked for after blue has had its turn, so the change of places is
    // tested in both directions.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(decoded(red), redAlone);
        EXPECT_EQ(decoded(blue), blueAlone);
    }
    // Nothing is kept while the cache is off: it forgets when switched off.
    VLBitmapCache::shared().setLimit(0);
    EXPECT_EQ(decoded(red), redAlone);
}

TEST_F(VLBitmapCacheTest, ATextPaintedAgainFollowsEachOfItsParameters)
{
    const Text base{"base"};
    std::vector<Text> variants = {base};
    // Starts from a fresh copy of base each time, so changes never pile up from one variant to the
    // next.
    auto add = [&](const char* name, auto change) {
        Text variant = base;
        variant.name = name;
        change(variant);
        variants.push_back(variant);
    };
    add("text", [](Text& t) { t.text = "Kept texts"; });
    add("box width", [](Text& t) { t.width = 150; });
    add("box height", [](Text& t) { t.height = 40; });
    // Shares its 150 wide box with the "box width" variant, so the alignment alone tells the two
    // apart.
    add("alignment", [](Text& t) {
        t.width = 150;
        t.align = VLImage::kAlignTopRight;
    });
    add("font", [](Text& t) { t.font = "DejaVu Serif"; });
    add("size", [](Text& t) { t.size = 17; });
    add("fill", [](Text& t) { t.fill[1] = 0.5f; });
    add("shadow", [](Text& t) {
        t.shadow = true;
        t.shadowDelta[0] = 2;
        t.shadowDelta[1] = -2;
    });
    // Differs from "shadow" only in the sign of the horizontal offset.
    add("shadow offset", [](Text& t) {
        t.shadow = true;
        t.shadowDelta[0] = -2;
        t.shadowDelta[1] = -2;
    });
    add("shadow blur", [](Text& t) {
        t.shadow = true;
        t.shadowDelta[0] = 2;
        t.shadowDelta[1] = -2;
        t.blur = 2;
    });
    add("stroke", [](Text& t) { t.stroke = true; });
    // The default stroke is white; with red at 0 this one differs from "stroke" in colour alone.
    add("stroke colour", [](Text& t) {
        t.stroke = true;
        t.strokeColour[0] = 0;
    });
    add("stroke size", [](Text& t) {
        t.stroke = true;
        t.strokeSize = 2;
    });
    VLBitmapCache::shared().setLimit(0);
    std::vector<Made> alone;
    for (const Text& variant : variants) {
        alone.push_back(painted(variant));
        ASSERT_TRUE(alone.back().ok) << variant.name;
        // Each variant shows its parameter: a key without it would answer with the base's bitmap.
        EXPECT_TRUE(alone.size() == 1 || !(alone.back() == alone.front())) << variant.name;
    }
    VLBitmapCache::shared().setLimit(1 << 20);
    // The first round can fill the cache and the second can be answered from it; both must match
    // the bitmaps painted without it.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < variants.size(); ++i) {
            EXPECT_EQ(painted(variants[i]), alone[i]) << variants[i].name << ", round " << round;
        }
    }
}

}  // namespace vela
