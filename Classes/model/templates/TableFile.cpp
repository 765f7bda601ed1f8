#include "model/templates/TableFile.h"

#include "manager/DataManager.h"
#include "platform/VLCommon.h"

#include <memory>

namespace {

void logUnread(const char* name)
{
    vela::VLLog("read json file[%s] error!", name);
}

}  // namespace

bool readTableFile(const std::string& prefix, const char* name,
                   const std::function<void(const rapidjson::Value& document)>& read)
{
    std::unique_ptr<rapidjson::Document> document(DataManager::parseJsonDocument(prefix + name));
    if (!document) {
        logUnread(name);
        return false;
    }
    read(*document);
    return true;
}

TableStream streamTableFile(const std::string& prefix, const char* name, const std::function<void(TemplateRow&)>& each)
{
    const DataManager::JsonText text = DataManager::readJsonText(prefix + name);
    if (!text.text) {
        logUnread(name);
        return TableStream::UNREAD;
    }
    return streamTemplateRows(text.text.get(), name, each) ? TableStream::STREAMED : TableStream::TO_BE_READ_WHOLE;
}
