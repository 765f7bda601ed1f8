// Loads arbitrary bytes as an armature file of this format into the data
// manager, creates every armature it added and plays each movement for 120
// frames, then unloads everything again.
#include "FuzzArmature.h"

#include "Armature/utils/VLArmatureDataManager.h"
#include "Armature/utils/VLDataReaderHelper.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vela::extension;
    const std::string content(reinterpret_cast<const char*>(data), size);
    _DataInfo info;
    info.configFilePath = "armature/hero.csb";
    info.basePath = "armature/";
    VLDataReaderHelper::addDataFromBinaryCache(content.c_str(), content.size(), &info);
    vela::fuzz::playEveryArmature(info.configFilePath.c_str());
    VLArmatureDataManager::purge();
    return 0;
}
