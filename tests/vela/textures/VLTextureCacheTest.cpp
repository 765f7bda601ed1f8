/*
 * Exercises the shared texture cache through image files written for each test, covering
 * synchronous loads, removal, ownership and asynchronous requests. An asynchronous request names a
 * receiver that collects the textures along with the frame each arrived on; the fixture pumps
 * frames until nothing is pending. Image sizes are chosen so that a texture's width tells which
 * file it came from. Retain counts are checked throughout, since they show whether the cache, the
 * scheduler or a pending request still holds on to something.
 */
#include "textures/VLTextureCache.h"

#include "VLDirector.h"
#include "VLScheduler.h"
#include "platform/VLImage.h"
#include "textures/VLTexture2D.h"

#include "FramePump.h"
#include "ImageEncoders.h"
#include "ScopedFileUtils.h"
#include "TextureDrawTest.h"
#include "TextureFixtures.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>
#include <vector>

namespace vela {
namespace {

// Records what the cache hands back and on which frame.
class Receiver : public VLObject {
public:
    void loaded(VLObject* texture)
    {
        // The pointer is kept without a retain, so it stays usable only while the cache holds the
        // texture.
        textures.push_back(static_cast<VLTexture2D*>(texture));
        frames.push_back(frame);
    }
    std::vector<VLTexture2D*> textures;
    std::vector<int> frames;
    int frame = 0;
};

class VLTextureCacheTest : public test::TextureDrawTest {
protected:
    // The shared cache is fetched anew on each call because a purge ends the old instance; a
    // stored pointer would still lead to that one.
    VLTextureCache* cache() { return VLTextureCache::sharedTextureCache(); }

    // A PNG of one colour, w x h.
    std::string png(const std::string& name, int w = 2, int h = 2)
    {
        test::PngFixture image;
        image.width = w;
        image.height = h;
        image.colorType = PNG_COLOR_TYPE_RGBA;
        // Every byte is 200, alpha included, so the picture is slightly translucent. The returned
        // path lets a test delete the file later.
        image.rows.assign(static_cast<size_t>(w) * h * 4, 200);
        return files.resource(name, test::encodePng(image));
    }

    // The callback may run inside this call: a file already cached is handed over at once, while
    // others arrive on later frames.
    void request(const char* name) { cache()->addImageAsync(name, &receiver, VL_CALLFUNCO_SELECTOR(Receiver::loaded)); }

    // Pumps frames, counting them, until nothing is pending; false at the time-out.
    bool deliverAll()
    {
        return test::repeatUntil(
            [this] {
                // The counter goes up before the frame runs, so a texture delivered during that
                // frame is recorded with its number.
                ++receiver.frame;
                test::pumpFrame();
            },
            [this] { return cache()->pendingAsyncCount() == 0; });
    }

    test::ScopedFileUtils files;
    // The receiver is a member of the fixture and not allocated with new, so its retain count has
    // to return to its initial 1 after the requests are done.
    Receiver receiver;
};

TEST_F(VLTextureCacheTest, AddImageSharesOneTexturePerFileAndLoadsAnyCaseOfExtension)
{
    const std::string path = png("icon.PNG", 4, 2);
    VLTexture2D* first = cache()->addImage("icon.PNG");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 4u);
    // With the file gone, the next addImage can succeed only from the cache.
    std::remove(path.c_str());
    EXPECT_EQ(cache()->addImage("icon.PNG"), first) << "the second call reads nothing";
    EXPECT_EQ(cache()->textureForKey("icon.PNG"), first);

    files.resource("photo.JPG", test::encodeJpeg(2, 2, 3, std::vector<uint8_t>(12, 90)));
    EXPECT_NE(cache()->addImage("photo.JPG"), nullptr);
}

TEST_F(VLTextureCacheTest, AddImageOfAMissingOrBadFileIsNullAndCachesNothing)
{
    EXPECT_EQ(cache()->addImage("nowhere.png"), nullptr);
    files.resource("broken.png", "not an image");
    EXPECT_EQ(cache()->addImage("broken.png"), nullptr);
    EXPECT_EQ(cache()->textureForKey("broken.png"), nullptr);
    // The count of zero shows that neither failure left an entry behind, not even an empty one
    // under its name.
    EXPECT_STREQ(cache()->description(), "<VLTextureCache | Number of textures = 0>");
}

// A kept picture is found by the path its name was found at, without a look
// on disk; once it is gone, or the search paths changed, the name is looked
// up again, with its links checked.
TEST_F(VLTextureCacheTest, AKeptPictureIsFoundByItsNameUntilItGoesOrTheSearchPathsChange)
{
    png("ui/a.png", 2, 2);
    png("big/a.png", 4, 4);
    // The target of the later link is a good PNG, so the null expected through that link comes
    // from the refusal and not from a broken picture.
    files.dir.write("out/a.png", test::readFile(files.root() + "big/a.png"));
    files.utils->addSearchPath("ui");
    VLTexture2D* kept = cache()->addImage("a.png");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getPixelsWide(), 2u);

    std::filesystem::remove_all(files.root() + "ui");
    // The directory the picture was found in is replaced by a link to "out". The same path still
    // leads to a readable file, but no longer to the one that was loaded.
    ASSERT_EQ(symlink(files.dir.file("out").c_str(), (files.root() + "ui").c_str()), 0);
    EXPECT_EQ(cache()->addImage("a.png"), kept) << "nothing read";
    cache()->removeTexture(kept);
    EXPECT_EQ(cache()->addImage("a.png"), nullptr) << "the link out is refused";

    // The two files share the name a.png, and their widths tell them apart: 2 under "ui" and 4
    // under "big".
    files.utils->setSearchPaths({"big"});
    VLTexture2D* other = cache()->addImage("a.png");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getPixelsWide(), 4u);
}

TEST_F(VLTextureCacheTest, RemovalsDropEntriesAndUnusedOnesGo)
{
    png("kept.png");
    png("unused.png");
    VLTexture2D* kept = cache()->addImage("kept.png");
    kept->retain();  // as a sprite would
    cache()->addImage("unused.png");
    // An entry counts as unused when the cache is its only owner. The extra retain lifts
    // "kept.png" to 2, so it stays, while "unused.png" at 1 goes.
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->textureForKey("kept.png"), kept);
    EXPECT_EQ(cache()->textureForKey("unused.png"), nullptr);

    cache()->removeTexture(kept);
    EXPECT_EQ(cache()->textureForKey("kept.png"), nullptr);
    // Removal gives up only the cache's reference; the test's own keeps the texture alive until
    // the release below.
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();

    cache()->addImage("unused.png");
    cache()->removeTextureForKey("unused.png");
    cache()->removeTextureForKey(nullptr);
    EXPECT_EQ(cache()->textureForKey("unused.png"), nullptr);
}

TEST_F(VLTextureCacheTest, AddUIImageCachesUnderAKeyOrHandsOverTheReference)
{
    std::vector<uint8_t> pixels(4 * 4, 255);
    VLImage* image = new VLImage();
    ASSERT_TRUE(image->initWithImageData(pixels.data(), 16, VLImage::kFmtRawData, 2, 2));
    VLTexture2D* keyed = cache()->addUIImage(image, "snapshot");
    ASSERT_NE(keyed, nullptr);
    // A second add under a known key returns the existing texture and makes no new one.
    EXPECT_EQ(cache()->addUIImage(image, "snapshot"), keyed);
    EXPECT_EQ(cache()->textureForKey("snapshot"), keyed);

    // Without a key there is no entry to find the texture by, so the caller receives the only
    // reference and must release it.
    VLTexture2D* owned = cache()->addUIImage(image, nullptr);
    ASSERT_NE(owned, nullptr);
    EXPECT_NE(owned, keyed);
    EXPECT_EQ(owned->retainCount(), 1u);
    owned->release();
    image->release();

    EXPECT_EQ(cache()->addUIImage(nullptr, "empty"), nullptr);
    EXPECT_EQ(cache()->textureForKey("empty"), nullptr);
}

// Counted from what the textures hold, a power-of-two size included, and
// gone with the texture.
TEST_F(VLTextureCacheTest, DecodedBytesAreTheCachedTexturesPixels)
{
    EXPECT_EQ(cache()->decodedBytes(), 0u);
    png("wide.png", 4, 2);
    png("odd.png", 3, 3);
    VLTexture2D* wide = cache()->addImage("wide.png");
    VLTexture2D* odd = cache()->addImage("odd.png");
    ASSERT_TRUE(wide && odd);
    // The sums below multiply by 4 bytes per pixel, which holds only at 32 bits.
    ASSERT_EQ(wide->bitsPerPixelForFormat(), 32u);
    // The wide picture accounts for 4 * 2 * 4 = 32 bytes. The 3 x 3 one is measured from its
    // texture because its size may be rounded up: 36 bytes as it is, or 64 if stored as 4 x 4.
    EXPECT_EQ(cache()->decodedBytes(), 4u * 2 * 4 + odd->getPixelsWide() * odd->getPixelsHigh() * 4ull);
    cache()->removeTextureForKey("wide.png");
    EXPECT_EQ(cache()->decodedBytes(), odd->getPixelsWide() * odd->getPixelsHigh() * 4ull);
}

// Every add leaves the cache the texture's one owner: nothing waits in the
// autorelease pool, so the texture outlives a drain while cached and goes
// (its GL name with it) as soon as it is removed, drained or not.
TEST_F(VLTextureCacheTest, EveryAddLeavesTheCacheTheOnlyOwner)
{
    constexpr uint64_t kV3RGBA8888 = 0x0808080861626772ull;
    const std::string pvrPath = files.resource("one.pvr", test::pvrV3(kV3RGBA8888, 1, 1, 1, std::string(4, '\xff')));
    png("one.png");
    VLImage* image = new VLImage();
    std::vector<uint8_t> pixels(4 * 4, 255);
    ASSERT_TRUE(image->initWithImageData(pixels.data(), 16, VLImage::kFmtRawData, 2, 2));
    struct Case {
        const char* what;
        std::function<VLTexture2D*()> add;
    };
    const Case cases[] = {
        {"image file", [this] { return cache()->addImage("one.png"); }},
        {"PVR file by name", [this] { return cache()->addImage("one.pvr"); }},
        {"PVR file", [&] { return cache()->addPVRImage(pvrPath.c_str()); }},
        {"image under a key", [&] { return cache()->addUIImage(image, "snapshot"); }},
    };
    for (const Case& c : cases) {
        // Each round ends by removing the texture, so the next starts with no entry and really
        // loads again, even where two cases use the same PVR file.
        for (bool drained : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (drained ? ", drained" : ", not drained"));
            VLTexture2D* texture = c.add();
            ASSERT_NE(texture, nullptr);
            // The GL name is saved now because removing the texture below destroys the object,
            // after which it may not be asked.
            const GLuint name = texture->getName();
            if (drained) {
                // Emptying the pool would carry out any release still waiting there, and a texture
                // the cache did not own would die here.
                VLPoolManager::sharedPoolManager()->getCurrentPool()->clear();
                EXPECT_EQ(c.add(), texture);
                EXPECT_TRUE(glIsTexture(name));
            }
            // In the undrained round, a reference parked in the pool would have to show up here as
            // a second one, and would keep the GL name alive after the removal.
            EXPECT_EQ(texture->retainCount(), 1u);
            cache()->removeTexture(texture);
            EXPECT_FALSE(glIsTexture(name));
        }
    }
    image->release();

    const std::string etcPath = files.resource("one.pkm");
    EXPECT_EQ(cache()->addETCImage(etcPath.c_str()), nullptr);
    EXPECT_STREQ(cache()->description(), "<VLTextureCache | Number of textures = 0>");
}

TEST_F(VLTextureCacheTest, AsyncRequestsArriveOnePerFrameInOrderThenTheCallbackStops)
{
    // The three pictures are 1, 2 and 3 pixels wide, so request i must deliver width i + 1.
    png("a.png", 1, 1);
    png("b.PNG", 2, 1);
    files.resource("c.JPG", test::encodeJpeg(3, 1, 3, std::vector<uint8_t>(9, 90)));
    request("a.png");
    request("b.PNG");
    request("c.JPG");
    EXPECT_EQ(cache()->pendingAsyncCount(), 3u);
    EXPECT_GT(receiver.retainCount(), 1u) << "the target is held while its request is pending";
    ASSERT_TRUE(deliverAll());

    ASSERT_EQ(receiver.textures.size(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(receiver.textures[i]->getPixelsWide(), i + 1) << "request order";
    }
    EXPECT_LT(receiver.frames[0], receiver.frames[1]) << "one texture per frame";
    EXPECT_LT(receiver.frames[1], receiver.frames[2]);
    EXPECT_EQ(cache()->textureForKey("b.PNG"), receiver.textures[1]);
    EXPECT_EQ(receiver.retainCount(), 1u);
    // The scheduler holds its target while a callback is scheduled, so a count of 1 shows that the
    // cache unscheduled itself after the last delivery.
    EXPECT_EQ(cache()->retainCount(), 1u) << "the scheduler let go of the cache";

    // A cached file is handed over at once and schedules nothing.
    request("a.png");
    EXPECT_EQ(receiver.textures.size(), 4u);
    EXPECT_EQ(cache()->pendingAsyncCount(), 0u);
}

TEST_F(VLTextureCacheTest, AFailedAsyncRequestReleasesItsTargetWithoutACall)
{
    files.resource("broken.png", "not an image");
    request("missing.png");
    request("broken.png");
    // This ends before the time-out only if a failed load also lowers the pending count; the
    // callback itself never runs.
    ASSERT_TRUE(deliverAll());
    EXPECT_TRUE(receiver.textures.empty());
    EXPECT_EQ(receiver.retainCount(), 1u);
    EXPECT_EQ(cache()->retainCount(), 1u) << "the callback is unscheduled";
}

TEST_F(VLTextureCacheTest, PurgeDropsPendingRequestsAndANewCacheLoadsAgain)
{
    png("a.png");
    png("b.png");
    VLTextureCache* held = cache();
    held->retain();  // the purge stops the loader even while someone holds the cache
    request("a.png");
    request("b.png");
    VLTextureCache::purgeSharedTextureCache();
    // The purge releases the targets itself, before any further frame has run.
    EXPECT_EQ(receiver.retainCount(), 1u);
    EXPECT_EQ(held->pendingAsyncCount(), 0u);
    test::pumpFrame();  // nothing scheduled is left behind
    EXPECT_TRUE(receiver.textures.empty());
    held->release();

    // This goes to a newly created cache, whose loader has to start afresh after the old one was
    // stopped.
    request("b.png");
    ASSERT_TRUE(deliverAll());
    ASSERT_EQ(receiver.textures.size(), 1u);
    EXPECT_EQ(cache()->textureForKey("b.png"), receiver.textures[0]);
}

TEST_F(VLTextureCacheTest, ARequestAfterTheMainSchedulerChangedIsDeliveredByTheNewOne)
{
    png("a.png");
    png("b.png");
    // Completing one load under the first scheduler puts the cache through a full cycle of
    // scheduling and unscheduling before the switch.
    request("a.png");
    ASSERT_TRUE(deliverAll());

    VLScheduler* original = VLScheduler::getMainScheduler();
    VLScheduler* replacement = new VLScheduler();
    VLScheduler::setMainScheduler(replacement);
    request("b.png");
    // Only the replacement is updated here, so the second texture can arrive only if the cache
    // scheduled its callback there. The size is 2 because the first request has already delivered
    // one.
    const bool delivered = test::waitUntil([&] {
        replacement->update(1.0f / 60);
        return receiver.textures.size() == 2;
    });
    // The original scheduler goes back before the replacement is released and before the result is
    // checked, so that a failure cannot leave later tests with the temporary one.
    VLScheduler::setMainScheduler(original);
    replacement->release();
    EXPECT_TRUE(delivered);
}

}  // namespace
}  // namespace vela
