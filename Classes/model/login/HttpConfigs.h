#pragma once

#include "cocoa/VLObject.h"
#include "seams/Singleton.h"

#include <string>
#include <vector>

namespace vela::extension {
class VLHttpClient;
class VLHttpResponse;
}  // namespace vela::extension

// One news text of the announcement panel; smaller orders come first.
struct AnnouncementData {
    std::string title;
    std::string content;
    int order = 0;
};

// The announcements, fetched once at start-up over HTTP:
// GET <publishUrl>/announcement?key=<access key>&channel=<client version>,
// answered by JSON {"configs": [{"title", "content", "order"}]}. Each reply
// that succeeded adds its entries (a body that is no JSON adds none) and the
// whole list is sorted by order again. Nothing is posted: the announcement
// panel reads the list when it is built. Main thread only.
//
//     HttpConfigs::getInstance()->init();
//     for (const AnnouncementData& entry : HttpConfigs::getInstance()->announcements) ...
class HttpConfigs : public vela::VLObject, public Singleton<HttpConfigs> {
    friend Singleton<HttpConfigs>;

public:
    bool init();
    void oAnnouncementRequestCompleted(vela::extension::VLHttpClient* client,
                                       vela::extension::VLHttpResponse* response);
    static bool sortItem(const AnnouncementData& first, const AnnouncementData& second)
    {
        return first.order < second.order;
    }

    std::vector<AnnouncementData> announcements;

private:
    HttpConfigs() = default;
    void readAnnouncements(const std::vector<char>& body);
};
