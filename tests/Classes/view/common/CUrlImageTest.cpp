// Head images fetched from the local HTTP peer (tools/http_peer.py).
#include "view/common/CUrlImage.h"

#include "ImageEncoders.h"
#include "LocalPeer.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "ViewStage.h"

#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/VLFileUtils.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vela::test {
namespace {

// The members' order matters: peer is started with root.path(), so root has to be declared before
// it. Destruction runs the other way round, so the peer goes before the folder it serves and the
// stage goes last.
class CUrlImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.started());
        // The picture is 4 x 2 pixels with three channels, so the default 80 x 40 box of place()
        // stretches it by 20 on both axes.
        root.write("head.jpg", encodeJpeg(4, 2, 3, std::vector<uint8_t>(4 * 2 * 3, 200)));
    }

    // A head image on the scene, as a caller puts one over its placeholder.
    CUrlImage* place(const std::string& key, const std::string& url, float width = 80, float height = 40)
    {
        // create() can give null, which is handed back without touching the scene, so a test has
        // to check the result before it uses it.
        CUrlImage* image = CUrlImage::create(key.c_str(), url.c_str(), width, height);
        if (image) {
            stage.scene()->addChild(image);
        }
        return image;
    }

    // Steps frames until the image shows a picture or has left the scene.
    void settle(CUrlImage* image)
    {
        // A failed fetch takes the image off the scene, which could free it while the condition
        // below still reads it. The retain prevents that, and autorelease gives it back later than
        // release() would, so the caller can still look at the image just after this returns.
        image->retain();
        // Both outcomes end the wait: a picture means success, a lost parent means failure.
        // Waiting for the picture alone would run on after a refused fetch.
        stage.stepUntil([image] { return image->picture() || !image->getParent(); });
        image->autorelease();
    }

    static std::string storedUrl(const CUrlImage* image)
    {
        // Reads the URL saved under the image's own key. The failure tests expect an empty string
        // here, as nothing was stored.
        return VLUserDefault::sharedUserDefault()->getStringForKey(image->getURLKey().c_str());
    }

    ViewStage stage;
    TempDir root;
    LocalPeer peer{{python(), sourceDir() + "/tools/http_peer.py", root.path()}};
};

TEST_F(CUrlImageTest, AFetchedPictureIsShownStretchedSavedAndThenReadWithoutARequest)
{
    const std::string url = peer.url("/head.jpg");
    CUrlImage* image = place("42", url);
    ASSERT_NE(image, nullptr);
    // No frame has been stepped since the image was placed, so the fetch cannot have delivered
    // yet.
    EXPECT_EQ(image->picture(), nullptr);
    settle(image);
    ASSERT_NE(image->picture(), nullptr);
    EXPECT_FLOAT_EQ(image->picture()->getScaleX(), 20);
    EXPECT_FLOAT_EQ(image->picture()->getScaleY(), 20);
    EXPECT_TRUE(std::filesystem::exists(image->getImagePath()));
    EXPECT_EQ(storedUrl(image), url);

    peer.stop();  // the same key and URL now come from the file alone
    // The picture must be there without settle(), because a stored file is read while the image is
    // being made. Height 80 is still given, but only the width is checked here.
    CUrlImage* again = place("42", url, 0, 80);
    ASSERT_NE(again->picture(), nullptr);
    EXPECT_FLOAT_EQ(again->picture()->getScaleX(), 1) << "width 0 keeps the picture's own size";
    EXPECT_FLOAT_EQ(again->picture()->getContentSize().width, 4);
}

TEST_F(CUrlImageTest, AnotherUrlOrAMissingFileFetchesAgainAndOverwrites)
{
    root.write("other.jpg", encodeJpeg(8, 8, 3, std::vector<uint8_t>(8 * 8 * 3, 90)));
    CUrlImage* first = place("7", peer.url("/head.jpg"));
    settle(first);
    ASSERT_NE(first->picture(), nullptr);

    // The key is the same but the URL differs from the stored one, so the saved file must not be
    // used. Size 0 x 0 leaves the picture unscaled, and its width of 8 tells it from head.jpg,
    // which is 4 wide.
    CUrlImage* changed = place("7", peer.url("/other.jpg"), 0, 0);
    EXPECT_EQ(changed->picture(), nullptr) << "a new URL is fetched, not read from the old file";
    settle(changed);
    ASSERT_NE(changed->picture(), nullptr);
    EXPECT_FLOAT_EQ(changed->picture()->getContentSize().width, 8);
    EXPECT_EQ(storedUrl(changed), peer.url("/other.jpg"));

    // The stored URL still matches now and only the file is gone, so a matching URL alone must not
    // count as a saved picture.
    std::filesystem::remove(changed->getImagePath());
    CUrlImage* deleted = place("7", peer.url("/other.jpg"));
    EXPECT_EQ(deleted->picture(), nullptr);
    settle(deleted);
    EXPECT_NE(deleted->picture(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(deleted->getImagePath()));
}

TEST_F(CUrlImageTest, AFailedFetchLeavesTheSceneAndWritesNothing)
{
    // One byte over the limit, the smallest body that has to be refused for its length.
    root.write("big.jpg", std::string(CUrlImage::kMaxImageBytes + 1, 'x'));
    root.write("text", "not a picture");
    // A few kilobytes of body that declare 2048 x 1024 pixels, twice the cap.
    PngFixture wide;
    wide.width = 2048;
    wide.height = 1024;
    wide.colorType = 0;  // grey
    // 2048 * 1024 gives 2,097,152 equal bytes, which compress to very little. The assertion below
    // keeps the body under the byte limit, so the refusal can only come from the picture's
    // dimensions.
    wide.rows.assign(size_t(wide.width) * wide.height, 0);
    const std::string widePng = encodePng(wide);
    ASSERT_LT(widePng.size(), CUrlImage::kMaxImageBytes);
    root.write("wide.png", widePng);
    const std::string refused[] = {peer.url("/status/404"), peer.url("/big.jpg"), peer.url("/text"),
                                   peer.url("/status/500"), peer.url("/wide.png")};
    int key = 0;
    for (const std::string& url : refused) {
        // Each URL gets a key of its own, "1" to "5", so a file or stored URL left by one case
        // cannot affect the checks of the next.
        CUrlImage* image = place(std::to_string(++key), url);
        image->retain();
        settle(image);
        EXPECT_EQ(image->getParent(), nullptr) << url;
        EXPECT_EQ(image->picture(), nullptr) << url;
        EXPECT_FALSE(std::filesystem::exists(image->getImagePath())) << url;
        EXPECT_EQ(storedUrl(image), "") << url;
        image->release();
    }
}

TEST_F(CUrlImageTest, OnlyHttpAndHttpsAreFetched)
{
    root.write("local.jpg", encodeJpeg(4, 2, 3, std::vector<uint8_t>(4 * 2 * 3, 10)));
    // The file exists and could be decoded, so its refusal comes from the scheme and not from a
    // missing picture.
    const std::string refused[] = {"file://" + root.file("local.jpg"), "ftp://127.0.0.1/head.jpg", ""};
    for (const std::string& url : refused) {
        CUrlImage* image = CUrlImage::create("k", url.c_str(), 10, 10);
        ASSERT_NE(image, nullptr);
        VLKeepAlive alive(image);
        stage.scene()->addChild(image);
        stage.step(3);
        EXPECT_EQ(image->picture(), nullptr) << url;
        EXPECT_EQ(image->getParent(), nullptr) << url << ": refused as it was made, it leaves the caller's default";
        EXPECT_EQ(storedUrl(image), "") << url;
    }
}

TEST_F(CUrlImageTest, AKeyWithParentStepsStaysInsideTheFolder)
{
    // Joined unchanged to the save directory, this key would climb two levels, which is the folder
    // the search below starts from.
    CUrlImage* image = place("../../escaped", peer.url("/head.jpg"));
    settle(image);
    ASSERT_NE(image->picture(), nullptr);
    const std::filesystem::path saved = image->getImagePath();
    EXPECT_EQ(saved.parent_path(), std::filesystem::path(image->getSaveDirectory()));
    EXPECT_EQ(saved.filename().string().find(".."), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(saved));
    // The stage's writable folder and its neighbours hold no other picture.
    const std::filesystem::path top = std::filesystem::path(image->getSaveDirectory()).parent_path().parent_path();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
        if (entry.path().extension() == ".jpg") {
            EXPECT_EQ(entry.path(), saved);
        }
    }
}

}  // namespace
}  // namespace vela::test
