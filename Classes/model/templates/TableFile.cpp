#include "model/templates/TableFile.h"

#include "manager/DataManager.h"
#include "platform/VLCommon.h"

bool readTableFile(const std::string& prefix, const char* name,
                   const std::function<void(const rapidjson::Value& document)>& read)
{
    if (!DataManager::useJsonDocument(prefix + name, read)) {
        vela::VLLog("read json file[%s] error!", name);
        return false;
    }
    return true;
}
