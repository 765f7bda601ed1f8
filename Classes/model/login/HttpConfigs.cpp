#include "model/login/HttpConfigs.h"

#include "common/ConfigManager.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "platform/VLCommon.h"
#include "support/VLJsonText.h"
#include "utils/JsonFields.h"

#include <rapidjson/document.h>

#include <algorithm>

using vela::extension::VLHttpClient;
using vela::extension::VLHttpRequest;
using vela::extension::VLHttpResponse;

bool HttpConfigs::init()
{
    ConfigManager* config = ConfigManager::getInstance();
    // The service takes the client version under "channel"; values go in as they are.
    const std::string url =
        config->getPublishUrl() + "/announcement?key=" + config->accessKey + "&channel=" + config->getClientVersion();
    auto* request = new VLHttpRequest();
    request->setRequestType(VLHttpRequest::kHttpGet);
    request->setUrl(url.c_str());
    request->setResponseCallback(this, VL_HTTPRESPONSE_SELECTOR(HttpConfigs::oAnnouncementRequestCompleted));
    VLHttpClient::getInstance()->send(request);
    request->release();
    return true;
}

void HttpConfigs::oAnnouncementRequestCompleted(VLHttpClient*, VLHttpResponse* response)
{
    VL_RETURN_IF(!response->isSucceed(), , "announcements: no reply (%d: %s)", response->getResponseCode(),
                 response->getErrorBuffer());
    readAnnouncements(*response->getResponseData());
    vela::VLLog("%d announcements held", static_cast<int>(announcements.size()));
}

void HttpConfigs::readAnnouncements(const std::vector<char>& body)
{
    rapidjson::Document root;
    if (body.empty() || !vela::json::parse(root, body.data(), body.size(), "announcements")) {
        return;
    }
    const rapidjson::SizeType count = JsonFields::arrayCount(root, "configs");
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        const rapidjson::Value* entry = JsonFields::arrayElement(root, "configs", i);
        if (entry && entry->IsObject()) {
            announcements.push_back({JsonFields::stringValue(*entry, "title", ""),
                                     JsonFields::stringValue(*entry, "content", ""),
                                     JsonFields::intValue(*entry, "order", 0)});
        }
    }
    std::stable_sort(announcements.begin(), announcements.end(), &HttpConfigs::sortItem);
}
