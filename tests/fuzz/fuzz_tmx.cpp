// Feeds arbitrary bytes to the TMX reader as map text: nothing may crash or
// leak, and every layer it keeps holds either no tiles or exactly one GID
// per cell (read in full here, so that a short array shows under the
// address sanitizer), and every tile rectangle can be computed.
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "tilemap_parallax_nodes/VLTMXXMLParser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace vela;

void checkLayers(VLTMXMapInfo* info)
{
    for (VLObject* object : *info->getLayers()) {
        auto* layer = static_cast<VLTMXLayerInfo*>(object);
        if (!layer->tiles) {
            continue;
        }
        const size_t cells = vlTMXCellCount(layer->layerSize);
        if (cells == 0) {
            std::abort();
        }
        uint32_t all = 0;
        for (size_t i = 0; i < cells; ++i) {
            all |= layer->tiles[i];
        }
        for (VLObject* item : *info->getTilesets()) {
            auto* tileset = static_cast<VLTMXTilesetInfo*>(item);
            tileset->imageSize = VLSize(64, 64);
            tileset->rectForGID(all);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // No resource path: tileset files named by the input are looked up
    // relative to the working directory and normally are not there.
    if (VLTMXMapInfo* info = VLTMXMapInfo::formatWithXML(text.c_str(), "")) {
        checkLayers(info);
    }
    VLPoolManager::sharedPoolManager()->pop();
    return 0;
}
