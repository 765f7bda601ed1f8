// Loads arbitrary bytes as an armature file of this format into the data
// manager, then unloads everything again.
#include "Armature/utils/VLArmatureDataManager.h"
#include "Armature/utils/VLDataReaderHelper.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vela::extension;
    const std::string content(reinterpret_cast<const char*>(data), size);
    _DataInfo info;
    info.configFilePath = "armature/hero.ExportJson";
    info.basePath = "armature/";
    VLDataReaderHelper::addDataFromJsonCache(content.c_str(), content.size(), &info);
    VLArmatureDataManager::purge();
    return 0;
}
