// Reads arbitrary bytes as a layout file (JSON, either format, with its
// animation member) through the UI file reader, and plays its animations.
#include "FuzzUILayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vela::fuzz::readLayout(
        data, size, ".json",
        [](vela::extension::GUIReader* reader, const char* path) { return reader->widgetFromJsonFile(path); },
        vela::fuzz::jsonAnimationNames);
    return 0;
}
