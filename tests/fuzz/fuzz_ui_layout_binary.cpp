// Reads arbitrary bytes as a binary layout export through the UI file reader
// down to the widget tree, and plays its animations.
#include "FuzzUILayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vela::fuzz::readLayout(
        data, size, ".csb",
        [](vela::extension::GUIReader* reader, const char* path) { return reader->widgetFromBinaryFile(path); },
        vela::fuzz::binaryAnimationNames);
    return 0;
}
