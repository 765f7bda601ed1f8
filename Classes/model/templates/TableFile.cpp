/*
 * Reads a table file either whole, as one parsed document, or row by row through a text window.
 */
#include "model/templates/TableFile.h"

#include "manager/DataManager.h"
#include "model/templates/TableText.h"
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
    // The document is freed on return, so `read` must not keep references into it.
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
    const std::string path = prefix + name;
    DataFileReader file(path);
    if (file.isOpen()) {
        TableText text(file);
        // Tested before the walk, which would also fail on an empty text but report
        // TO_BE_READ_WHOLE.
        if (!text.blank()) {
            // A third row that does not parse gives false after `each` ran twice.
            return streamTemplateRows(text, name, each) ? TableStream::STREAMED : TableStream::TO_BE_READ_WHOLE;
        }
        vela::VLLog("%s is missing or empty", path.c_str());
    }
    logUnread(name);
    return TableStream::UNREAD;
}
