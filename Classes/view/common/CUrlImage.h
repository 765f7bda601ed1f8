#pragma once

#include "base_nodes/VLNode.h"

#include <cstdint>
#include <string>

namespace vela {
class VLTexture2D;
}
namespace vela::extension {
class VLHttpClient;
class VLHttpResponse;
}  // namespace vela::extension

// A player's head picture fetched from a URL the server names. It is
// fetched once per key and URL, kept as a JPEG in the writable folder
// "user_head" and read from there while the key comes with the same URL.
// Only http and https are fetched, through the engine's HTTP client, with a
// body cap of kMaxImageBytes and a picture of at most kMaxImagePixels
// (refused from its header, before its pixels are allocated). The file and
// the stored URL are named by a hash of the key, so no key reaches outside
// that folder. A fetch that fails in any way (refused scheme, transfer,
// status, caps, a body that is no image) removes the node, so the caller's
// default picture under it stays on show. Main thread only.
class CUrlImage : public vela::VLNode {
public:
    static constexpr uint64_t kMaxImageBytes = 1u << 20;
    // A head picture's most pixels (1024 x 1024): a small body may declare a huge picture.
    static constexpr size_t kMaxImagePixels = size_t(1) << 20;

    // Width or height 0 or less keeps the picture's own size; null only when the node cannot be made.
    static CUrlImage* create(const char* key, const char* url, float width, float height);
    using vela::VLNode::init;
    bool init(const char* key, const char* url, float width, float height);

    // The hash of the key followed by "_head_img": the stored URL's key and the file's name.
    std::string getURLKey() const;
    std::string getSaveDirectory() const;
    std::string getImagePath() const;
    // True when the folder exists or was made.
    bool createSaveDirectory() const;
    void requestImage();
    void onHttpRequestImage(vela::extension::VLHttpClient* client, vela::extension::VLHttpResponse* response);

    // The picture on show; null while there is none.
    vela::VLNode* picture() const { return shown; }

private:
    bool showFile();
    void show(vela::VLTexture2D* texture);
    void fail(const char* why);

    std::string key;
    std::string url;
    float width = 0;
    float height = 0;
    vela::VLNode* shown = nullptr;  // a child
};
