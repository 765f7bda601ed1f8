/*
 * Sends client reports over HTTP and remembers how far the install has been reported. reportRemain
 * compares a point with the stored one, reportLog wraps it in a JSON body built from the player
 * record, PlatformManager's device fields and the configuration, and httpPost hands the request to
 * the HTTP client. A true result means no more than that handover: onHttpComplete runs later and
 * only logs, so a failed transfer does not lower the stored point.
 */
#include "platform/PostLogManager.h"

#include "common/ConfigManager.h"
#include "model/data/PlayerInfoData.h"
#include "network/HttpClient.h"
#include "platform/PlatformManager.h"
#include "platform/VLCommon.h"
#include "support/user_default/VLUserDefault.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

using namespace vela;
using namespace vela::extension;

namespace {

PostLogManager* s_postLog = nullptr;

}  // namespace

PostLogManager* PostLogManager::getInstance()
{
    if (!s_postLog) {
        s_postLog = new PostLogManager();
    }
    return s_postLog;
}

void PostLogManager::destroyInstance()
{
    vlReleaseNull(s_postLog);
}

std::string PostLogManager::reportBody(const std::string& reportType, const std::string& reportInfo) const
{
    const PlayerInfoData* player = PlayerInfoData::getInstance();
    const pb::CharDef& character = player->getCharDef();
    const PlatformManager* platform = PlatformManager::getInstance();
    ConfigManager* config = ConfigManager::getInstance();
    // Every value is text, numbers included, and the members are written in the order of this
    // table. Fields that were not filled, such as mac on a fresh PlatformManager, go out as empty
    // strings.
    const std::pair<const char*, std::string> members[] = {
        {"key", kReportKey},
        {"appkey", kReportAppKey},
        {"charId", character.charid()},
        {"level", std::to_string(character.level())},
        {"zoneId", std::to_string(character.zoneid())},
        {"uid", player->getUserDef().userid()},
        {"deviceId", platform->deviceId},
        {"line1Number", platform->line1Number},
        {"network", platform->network},
        {"mac", platform->mac},
        {"deviceModel", platform->deviceModel},
        {"systemVersion", platform->systemVersion},
        {"channel", config->getChannelName()},
        {"version", config->getClientVersion()},
        {"reportType", reportType},
        {"reportInfo", reportInfo},
    };
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : members) {
        writer.Key(key);
        writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    }
    writer.EndObject();
    return buffer.GetString();
}

bool PostLogManager::reportLog(const std::string& reportType, const std::string& reportInfo)
{
    return httpPost("/client_report", reportBody(reportType, reportInfo));
}

bool PostLogManager::httpPost(const std::string& path, const std::string& body, std::vector<std::string> headers)
{
    const std::string base = ConfigManager::getInstance()->host().reportUrl();
    if (base.empty()) {
        return false;
    }
    VLHttpRequest* request = new VLHttpRequest();
    request->setTag(path.c_str());
    request->setRequestType(VLHttpRequest::kHttpPost);
    request->setUrl((base + path).c_str());
    request->setResponseCallback(this, VL_HTTPRESPONSE_SELECTOR(PostLogManager::onHttpComplete));
    request->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
    request->setHeaders(std::move(headers));
    VLHttpClient::getInstance()->send(request);
    // Drops the reference that new gave this function; request must not be used after this.
    request->release();
    return true;
}

bool PostLogManager::reportRemain(int point)
{
    VLUserDefault* settings = VLUserDefault::sharedUserDefault();
    // With 16 stored, 11 and 16 are turned down and 20 goes on. The default of 0 also stops point
    // 0, which the two lookup functions below return for places without a point.
    if (point <= settings->getIntegerForKey(kRemainPointKey, 0)) {
        return false;
    }
    // A point not sent stays to be reported by the next call that can send it.
    if (!reportLog("10", std::to_string(point))) {
        return false;
    }
    settings->setIntegerForKey(kRemainPointKey, point);
    settings->flush();
    return true;
}

int PostLogManager::getRemainPoint(int chapter, int section)
{
    if (chapter == 100 && section == 100) {
        return 5;
    }
    // Section 2 reads index 1, which is 16. The points rise with the sections and lie between the
    // 10 and 35 of getRemainPointByChapter; keep that order when adding one, since reportRemain
    // drops a point that is not above the stored one.
    static const int kChapterOne[] = {11, 16, 20, 23, 26, 29, 32};
    if (chapter == 1 && section >= 1 && section <= 7) {
        return kChapterOne[section - 1];
    }
    return 0;
}

int PostLogManager::getRemainPointByChapter(int chapter)
{
    return chapter == 1 ? 10 : chapter == 2 ? 35 : 0;
}

void PostLogManager::onHttpComplete(VLHttpClient*, VLHttpResponse* response)
{
    if (!response) {
        return;
    }
    const char* tag = response->getHttpRequest()->getTag();
    // The tag is the path that httpPost set, such as /client_report.
    if (tag[0] != '\0') {
        VLLog("%s completed", tag);
    }
    VLLog("response code: %d", response->getResponseCode());
    if (response->isSucceed()) {
        const std::vector<char>* data = response->getResponseData();
        // The vector need not end in a zero byte, so the size bounds what is printed.
        VLLog(" buffer:%.*s", static_cast<int>(data->size()), data->data());
    } else {
        VLLog("response failed");
        VLLog("error buffer:%s", response->getErrorBuffer());
    }
}
