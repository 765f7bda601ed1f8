// Arbitrary bytes as a PVR file: they must parse and upload or be refused
// cleanly. Uploads go to a headless GL context made once; without one the
// GPU limits are zero and every file is refused at the size check.
#include "platform/linux/VLGLViewHeadless.h"
#include "textures/VLTexturePVR.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

bool makeContext()
{
    vela::VLGLViewOptions options;
    options.backend = vela::VLGLViewOptions::kBackendHeadless;
    options.width = 4;
    options.height = 4;
    static std::unique_ptr<vela::VLGLViewHeadless> view = vela::VLGLViewHeadless::create(options);
    return view && view->makeCurrent();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool hasContext = makeContext();
    (void)hasContext;
    std::vector<unsigned char> bytes(data, data + size);
    auto* pvr = new vela::VLTexturePVR();
    const auto length = static_cast<unsigned int>(bytes.size());
    if (pvr->unpackPVRv2Data(bytes.data(), length) || pvr->unpackPVRv3Data(bytes.data(), length)) {
        pvr->createGLTexture();
    }
    pvr->release();
    return 0;
}
