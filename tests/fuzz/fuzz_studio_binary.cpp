// Opens arbitrary bytes as a binary export; a file that is accepted must be
// walkable to its last node, name and value without leaving the body.
#include "Reader/StudioLoader.h"

#include <cstdint>
#include <cstring>

namespace {

using vela::extension::stExpStudioNode;
using vela::extension::StudioLoader;

size_t walk(StudioLoader& loader, const stExpStudioNode* node)
{
    size_t length = std::strlen(node->GetName(&loader)) + std::strlen(node->GetValue(&loader));
    length += static_cast<size_t>(node->GetType(&loader));
    const stExpStudioNode* children = node->GetChildArray(&loader);
    for (int i = 0; i < node->GetChildNum(); ++i) {
        length += walk(loader, children + i);
    }
    return length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StudioLoader loader;
    if (loader.ReadStudioBinBuff(reinterpret_cast<const char*>(data), size)) {
        volatile size_t length = walk(loader, loader.GetRootStudioNode());
        (void)length;
    }
    return 0;
}
