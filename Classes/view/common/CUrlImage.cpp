/*
 * Shows a remote picture in one of two ways: from the file saved earlier, or by a download when
 * that file cannot be used. init picks the way by comparing the URL stored for the key with the
 * one asked for. Both ways end in show, which swaps the child sprite. A download also writes the
 * file and then the stored URL, in that order, so a matching URL vouches for the file. Failures of
 * the download path meet in fail, which takes the node off its parent.
 */
#include "view/common/CUrlImage.h"

#include "cocoa/VLKeepAlive.h"
#include "network/HttpClient.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "platform/VLImage.h"
#include "sprite_nodes/VLSprite.h"
#include "support/user_default/VLUserDefault.h"
#include "textures/VLTexture2D.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

using namespace vela;
using namespace vela::extension;

namespace {

// FNV-1a over the key: a stable name of fixed form for any key.
std::string hashOf(const std::string& text)
{
    // The bytes are read as unsigned char, so one above 127 is not sign-extended into the upper
    // bits of the hash.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    // 64 bits make 16 hex digits, zero-padded by the format, and the 17th char is the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

bool isFetchable(const std::string& url)
{
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

CUrlImage* CUrlImage::create(const char* key, const char* url, float width, float height)
{
    auto* image = new CUrlImage();
    return vlAutoreleasedIfInit(image, image->init(key, url, width, height));
}

bool CUrlImage::init(const char* key, const char* url, float width, float height)
{
    if (!VLNode::init()) {
        return false;
    }
    this->key = key ? key : "";
    this->url = url ? url : "";
    this->width = width;
    this->height = height;
    const std::string stored = VLUserDefault::sharedUserDefault()->getStringForKey(getURLKey().c_str());
    // The URL is compared first, so a file left from an earlier URL of the same key is not shown.
    // A file that is missing or does not decode also leads to a new request.
    if (stored != this->url || !showFile()) {
        requestImage();
    }
    return true;
}

std::string CUrlImage::getURLKey() const
{
    return hashOf(key) + "_head_img";
}

std::string CUrlImage::getSaveDirectory() const
{
    std::string path = VLFileUtils::sharedFileUtils()->getWritablePath();
    // Drops one trailing slash, so "/data/files/" and "/data/files" both give
    // "/data/files/user_head".
    if (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    return path + "/user_head";
}

std::string CUrlImage::getImagePath() const
{
    return getSaveDirectory() + "/" + getURLKey() + ".jpg";
}

bool CUrlImage::createSaveDirectory() const
{
    // The umask is cleared so that mkdir applies the mode 0777 in full. It belongs to the whole
    // process, so it is put back at once, and errno is copied before that.
    const mode_t previous = umask(0);
    const int made = mkdir(getSaveDirectory().c_str(), 0777);
    const int error = errno;
    umask(previous);
    return made == 0 || error == EEXIST;
}

void CUrlImage::requestImage()
{
    if (!isFetchable(url)) {
        fail("not an http or https address");
        return;
    }
    // The new request starts with one reference, owned here; the release at the end gives it up
    // after the client has been handed the request.
    auto* request = new VLHttpRequest();
    request->setRequestType(VLHttpRequest::kHttpGet);
    request->setUrl(url.c_str());
    request->setMaxResponseBytes(kMaxImageBytes);
    request->setResponseCallback(
        this, [this](VLHttpClient* client, VLHttpResponse* response) { onHttpRequestImage(client, response); });
    VLHttpClient::getInstance()->send(request);
    request->release();
}

void CUrlImage::onHttpRequestImage(VLHttpClient* client, VLHttpResponse* response)
{
    if (!client || !response) {
        return;
    }
    if (!response->isSucceed()) {
        fail(response->getErrorBuffer());
        return;
    }
    // A reference, not a copy: the body stays the response's and is read only during this call.
    std::vector<char>& body = *response->getResponseData();
    VLImage* image = new VLImage();
    // The cap has to be set before the decoding below, which is where it is applied.
    image->setMaxPixels(kMaxImagePixels);
    VLTexture2D* texture = new VLTexture2D();
    // The texture is tried only when the image decoded. Either failure releases both objects,
    // since each was made here with a reference of its own.
    if (!image->initWithImageData(body.data(), static_cast<int>(body.size())) || !texture->initWithImage(image)) {
        texture->release();
        image->release();
        fail("the body is no image");
        return;
    }
    // Shown before it is saved, so a full disk costs only another download next time, not the
    // picture.
    show(texture);
    texture->release();
    // The URL is stored only once the file is written. The other way round, a failed save could
    // pair the new URL with the old picture, and init would accept it.
    if (createSaveDirectory() && image->saveToFile(getImagePath().c_str(), true)) {
        VLUserDefault* settings = VLUserDefault::sharedUserDefault();
        settings->setStringForKey(getURLKey().c_str(), url);
        settings->flush();
    }
    image->release();
}

bool CUrlImage::showFile()
{
    const std::string path = getImagePath();
    if (!VLFileUtils::sharedFileUtils()->isFileExist(path)) {
        return false;
    }
    VLImage* image = new VLImage();
    VLTexture2D* texture = new VLTexture2D();
    const bool read =
        image->initWithImageFileThreadSafe(path.c_str(), VLImage::kFmtJpg) && texture->initWithImage(image);
    if (read) {
        show(texture);
    }
    texture->release();
    image->release();
    return read;
}

// When no sprite can be made, the method returns before touching the picture already on show.
void CUrlImage::show(VLTexture2D* texture)
{
    VLSprite* sprite = VLSprite::createWithTexture(texture);
    if (!sprite) {
        return;
    }
    const VLSize size = sprite->getContentSize();
    // The axes are scaled separately, so the picture fills the box exactly and may be stretched:
    // 200 x 400 in a box of 100 x 100 gets scales 0.5 and 0.25. The size checks also prevent a
    // division by zero.
    if (width > 0 && height > 0 && size.width > 0 && size.height > 0) {
        sprite->setScaleX(width / size.width);
        sprite->setScaleY(height / size.height);
    }
    if (shown) {
        shown->removeFromParent();
    }
    shown = sprite;
    addChild(sprite);
}

void CUrlImage::fail(const char* why)
{
    VLLog("head image %s of %s not shown: %s", url.c_str(), getURLKey().c_str(), why);
    // init can get here through requestImage and still return true. The scheduled call enters this
    // method again, by then with a parent, and so logs a second line.
    if (!getParent()) {
        // Refused while being made: the caller adds the node after, so it leaves at its first frame on the scene.
        scheduleOnce([this](float) { fail("refused before it was shown"); }, 0, "leave");
        return;
    }
    // The parent may hold the last reference, so the node is kept alive until this method is done
    // with it.
    VLKeepAlive alive(this);
    removeFromParent();
}
