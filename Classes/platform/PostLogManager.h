#pragma once

#include "cocoa/VLObject.h"

#include <string>
#include <vector>

namespace vela::extension {
class VLHttpClient;
class VLHttpResponse;
}  // namespace vela::extension

// The client's reports of how far an install has come through the game's
// first steps: numbered funnel points, each reported once per install and
// only in rising order. A report is one compact JSON object posted to the
// report server's "/client_report" (the configuration's report address,
// ConfigHost::reportUrl); its answer is only logged. The highest point sent
// is kept in the user default "remainPoint", which moves only when a
// report was actually handed to the HTTP client. Main thread only.
//
//     PostLogManager::getInstance()->reportRemain(PostLogManager::getRemainPoint(1, 2));
class PostLogManager : public vela::VLObject {
public:
    static PostLogManager* getInstance();
    // Deletes the instance (tests); the next call makes a fresh one.
    static void destroyInstance();

    // False when there is no report address to post to.
    bool reportLog(const std::string& reportType, const std::string& reportInfo);
    // headers: complete header lines sent with the body.
    bool httpPost(const std::string& path, const std::string& body, std::vector<std::string> headers = {});
    // Reports the point when it is above the stored one, and then stores it;
    // true when a report was sent.
    bool reportRemain(int point);
    // The report body of the type and text, from the player's record and the device.
    std::string reportBody(const std::string& reportType, const std::string& reportInfo) const;

    // The funnel point of a story battle's section, or 0.
    static int getRemainPoint(int chapter, int section);
    // The funnel point of opening a chapter in the story-mode view, or 0.
    static int getRemainPointByChapter(int chapter);

    void onHttpComplete(vela::extension::VLHttpClient* client, vela::extension::VLHttpResponse* response);

    static constexpr const char* kRemainPointKey = "remainPoint";
    // The keys the report server expects (settings).
    static constexpr const char* kReportKey = "5d0c8e2a7b4f4193a6e1c3b5d7f90a2e";
    static constexpr const char* kReportAppKey = "velg";
};
