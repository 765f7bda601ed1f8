// Arbitrary bytes through VLImage::initWithImageData. The first byte picks
// the format (raw data takes its size from the next two bytes).
#include "platform/VLImage.h"

#include <climits>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using vela::VLImage;
    if (size < 3 || size > INT_MAX) {
        return 0;
    }
    const auto format = static_cast<VLImage::EImageFormat>(data[0] % (VLImage::kFmtUnKnown + 1));
    const int width = data[1];
    const int height = data[2];
    std::vector<unsigned char> input(data + 3, data + size);
    if (input.empty()) {
        return 0;
    }
    VLImage* image = new VLImage();
    if (image->initWithImageData(input.data(), static_cast<int>(input.size()), format, width, height, 8)) {
        // Touch every pixel so that a short buffer shows up.
        volatile unsigned sum = 0;
        for (int i = 0; i < image->getDataLen() * 4; ++i) {
            sum = sum + image->getData()[i];
        }
    }
    image->release();
    return 0;
}
