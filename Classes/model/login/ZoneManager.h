#pragma once

#include "cocoa/VLObject.h"
#include "seams/Singleton.h"

#include <memory>
#include <string>
#include <vector>

namespace vela::extension {
class VLHttpClient;
class VLHttpResponse;
}  // namespace vela::extension

// One zone (a game server) of the zone list; a new one is all zeros and empty texts.
struct Zone {
    int zoneId = 0;
    std::string zoneName;
    std::string serverIP;  // host and port of the zone's game connection
    int serverPort = 0;
    int maxNum = 0;
    std::string status;  // "new", "normal", "hot" or "repair" ("closed" zones are not kept)
    std::string createTime;
    int createTime2 = 0;  // the opening time in seconds since 1970
    std::string closeTime;

    int getZoneId() const { return zoneId; }
    std::string getZoneName() const { return zoneName; }
    bool isRecommend() const { return status == "new"; }
};

// The game's zones, fetched over HTTP from the configuration's HTTP server:
// GET http://<httpServerIP>:<httpServerPort>/zones?channel=<channel>&key=<access key>,
// answered by JSON {"ServerTime": text, "Zones": [{"ZoneId", "ZoneName", ...}]}.
// Each init() sends one request. A reply that did not succeed changes
// nothing; any other replaces the list (a body that is no JSON gives an empty
// one), logs "zone list: N zones from host:port" and posts
// ModelNotices::kUpdateZoneList. Main thread only (the client delivers there).
//
//     ZoneManager::getInstance()->init();
//     ... after kUpdateZoneList: getZoneByIndex(0)->serverIP
class ZoneManager : public vela::VLObject, public Singleton<ZoneManager> {
    friend Singleton<ZoneManager>;

public:
    bool init();
    void onHttpRequestCompleted(vela::extension::VLHttpClient* client, vela::extension::VLHttpResponse* response);

    // A reply has arrived once (and stays so).
    bool isSyncZoneListOk() const { return syncOk; }
    int getZoneCount() const { return static_cast<int>(zones.size()); }
    // Null for an index outside the list.
    std::shared_ptr<Zone> getZoneByIndex(int index) const;
    std::string getServerTime() const { return serverTime; }

    // The first zone of status "new", else the first zone; null for an empty list.
    std::shared_ptr<Zone> getRecommendZone() const;
    // The first zone with the id, else the recommended one.
    std::shared_ptr<Zone> getZone(unsigned int zoneId) const;
    // The earliest opening time of the listed zones (seconds since 1970); 0 for none.
    int getFirstZoneOpenTime() const;

    // Records a zone as the one entered last: the recent zones keep one entry per id, oldest first.
    void addLoginZone(std::shared_ptr<Zone> zone);
    std::vector<std::shared_ptr<Zone>> getAllLoginZones() const { return loginZones; }

private:
    ZoneManager() = default;
    // Replaces the list from the reply's body; false (the list kept) when it is no JSON object.
    bool readZones(const std::vector<char>& body);

    std::vector<std::shared_ptr<Zone>> zones;
    std::vector<std::shared_ptr<Zone>> loginZones;
    bool syncOk = false;
    std::string serverTime;
};
