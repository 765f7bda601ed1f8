#include "model/templates/TableFile.h"

#include "manager/DataManager.h"
#include "platform/VLCommon.h"

#include <memory>

bool readTableFile(const std::string& prefix, const char* name,
                   const std::function<void(const rapidjson::Value& document)>& read)
{
    std::unique_ptr<rapidjson::Document> document(DataManager::parseJsonDocument(prefix + name));
    if (!document) {
        vela::VLLog("read json file[%s] error!", name);
        return false;
    }
    read(*document);
    return true;
}
