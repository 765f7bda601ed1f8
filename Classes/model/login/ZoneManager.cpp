/*
 * Fetches the zone list over HTTP and answers lookups in it. init() sends a request and returns;
 * the client later calls onHttpRequestCompleted, which hands the body to readZones and posts one
 * notice for success or failure. The lookups read the fetched list, so until the first good reply
 * they find nothing. The zones entered lately are held in a second list that a new reply leaves
 * alone; it shares ownership of its Zone objects, so a recorded zone stays valid after the fetched
 * list has dropped it.
 */
#include "model/login/ZoneManager.h"

#include "common/ConfigManager.h"
#include "model/ModelNotices.h"
#include "model/login/LoginPlatform.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "platform/VLCommon.h"
#include "support/VLJsonText.h"
#include "utils/JsonFields.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>

using vela::extension::VLHttpClient;
using vela::extension::VLHttpRequest;
using vela::extension::VLHttpResponse;

namespace {

// The leading decimal digits of the text as a number; 0 when there are none.
int leadingNumber(const std::string& text)
{
    // strtol stops at the first character that does not fit a number: "1500abc" gives 1500 and
    // "abc" gives 0.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

std::shared_ptr<Zone> zoneFrom(const rapidjson::Value& entry)
{
    auto zone = std::make_shared<Zone>();
    zone->zoneId = JsonFields::intValue(entry, "ZoneId", 0);
    zone->zoneName = JsonFields::stringValue(entry, "ZoneName", "");
    zone->maxNum = JsonFields::intValue(entry, "MaxNum", 0);
    zone->serverIP = JsonFields::stringValue(entry, "ServerIP", "");
    zone->serverPort = JsonFields::intValue(entry, "ServerPort", 0);
    zone->status = JsonFields::stringValue(entry, "Status", "");
    zone->createTime = JsonFields::stringValue(entry, "CreateTime", "");
    // This number arrives as text, unlike the other numbers of the entry; with the field absent
    // the default "0" gives 0.
    zone->createTime2 = leadingNumber(JsonFields::stringValue(entry, "CreateTime2", "0"));
    zone->closeTime = JsonFields::stringValue(entry, "CloseTime", "");
    return zone;
}

}  // namespace

bool ZoneManager::init()
{
    ConfigManager* config = ConfigManager::getInstance();
    const std::string server = config->getHttpServerIp() + ":" + std::to_string(config->getHttpServerPort());
    // The channel goes into the query as it is: the configuration holds no characters that need escaping.
    const std::string url =
        "http://" + server + "/zones?channel=" + config->getChannelName() + "&key=" + config->accessKey;
    auto* request = new VLHttpRequest();
    request->setRequestType(VLHttpRequest::kHttpGet);
    request->setUrl(url.c_str());
    request->setTag(server.c_str());  // for the log of the reply
    request->setResponseCallback(this, VL_HTTPRESPONSE_SELECTOR(ZoneManager::onHttpRequestCompleted));
    VLHttpClient::getInstance()->send(request);
    request->release();
    // True says that the request was handed over, not that zones have arrived; wait for one of the
    // two notices.
    return true;
}

void ZoneManager::onHttpRequestCompleted(VLHttpClient*, VLHttpResponse* response)
{
    const char* server = response->getHttpRequest()->getTag();
    if (!response->isSucceed()) {
        vela::VLLog("zone list: no reply from %s (%d: %s)", server, response->getResponseCode(),
                    response->getErrorBuffer());
        ModelNotices::kZoneListFailed.post();
        return;
    }
    if (!readZones(*response->getResponseData())) {
        vela::VLLog("zone list: the reply of %zu bytes from %s is no zone list", response->getResponseData()->size(),
                    server);
        ModelNotices::kZoneListFailed.post();
        return;
    }
    // Set after the list is filled and before the notice, so an observer of kUpdateZoneList finds
    // both the new zones and isSyncZoneListOk() true. A later failure does not reset it.
    syncOk = true;
    vela::VLLog("zone list: %d zones from %s", getZoneCount(), server);
    ModelNotices::kUpdateZoneList.post();
}

bool ZoneManager::readZones(const std::vector<char>& body)
{
    rapidjson::Document root;
    if (body.empty() || !vela::json::parse(root, body.data(), body.size(), "zone list") || !root.IsObject()) {
        return false;
    }
    // Cleared after the body has proved to be a JSON object; clearing earlier would lose the held
    // zones to a bad reply. An object that yields no zones still succeeds and leaves an empty
    // list.
    zones.clear();
    serverTime = JsonFields::stringValue(root, "ServerTime", "");
    // A debug version lists the closed zones too, each name marked.
    const bool debugVersion = LoginPlatform::current().isDebugVersion();
    const rapidjson::SizeType count = JsonFields::arrayCount(root, "Zones");
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        const rapidjson::Value* entry = JsonFields::arrayElement(root, "Zones", i);
        if (!entry || !entry->IsObject()) {
            // Skipped entries leave no gap, so an index in the list can be lower than the entry's
            // index in the reply.
            continue;
        }
        if (debugVersion) {
            zones.push_back(zoneFrom(*entry));
            zones.back()->zoneName += "_Close";
        } else if (JsonFields::stringValue(*entry, "Status", "") != "closed") {
            zones.push_back(zoneFrom(*entry));
        }
    }
    return true;
}

std::shared_ptr<Zone> ZoneManager::getZoneByIndex(int index) const
{
    return index >= 0 && index < getZoneCount() ? zones[static_cast<size_t>(index)] : nullptr;
}

std::shared_ptr<Zone> ZoneManager::getRecommendZone() const
{
    const auto fresh = std::find_if(zones.begin(), zones.end(), [](const auto& zone) { return zone->isRecommend(); });
    if (fresh != zones.end()) {
        return *fresh;
    }
    return zones.empty() ? nullptr : zones.front();
}

// A result that is not null does not prove that the id is listed, since the recommended zone
// stands in for a missing one. Compare the zoneId of the result where that matters.
std::shared_ptr<Zone> ZoneManager::getZone(unsigned int zoneId) const
{
    const auto found = std::find_if(zones.begin(), zones.end(), [zoneId](const auto& zone) {
        return static_cast<unsigned int>(zone->zoneId) == zoneId;
    });
    return found != zones.end() ? *found : getRecommendZone();
}

int ZoneManager::getFirstZoneOpenTime() const
{
    int first = 0;
    for (const auto& zone : zones) {
        // A first of 0 means that no time has been taken yet. With the times 500, 300, 400 it
        // becomes 500, then 300, and stays 300.
        if (first == 0 || first > zone->createTime2) {
            first = zone->createTime2;
        }
    }
    return first;
}

void ZoneManager::addLoginZone(std::shared_ptr<Zone> zone)
{
    VL_RETURN_IF(!zone, , "zone list: no zone to record as entered");
    const int zoneId = zone->zoneId;
    // Erasing the older entry before appending moves a zone entered again to the end: with ids 1,
    // 2, 3 held, entering 1 gives 2, 3, 1. The comparison dereferences the held pointers, so the
    // null check above also protects later calls.
    loginZones.erase(std::remove_if(loginZones.begin(), loginZones.end(),
                                    [zoneId](const auto& entered) { return entered->zoneId == zoneId; }),
                     loginZones.end());
    loginZones.push_back(std::move(zone));
}
