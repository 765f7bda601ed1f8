/*
 * Brings the game's resources up to the server's version. update asks the version service, and
 * checkUpdateInfoCallback sorts the reply into failure, nothing to do, a new client to fetch by
 * address, or packages to load. Packages wait in packageUrls and run one at a time: download
 * starts the front one, and downloadSuccess removes it and calls download again until the queue is
 * empty. checkUpdateDone then posts the completion notice. A failure shows an alert whose answer
 * closes the game.
 */
#include "platform/UpdateManager.h"

#include "VLDirector.h"
#include "VLScheduler.h"
#include "cocoa/VLKeepAlive.h"
#include "common/ConfigManager.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "platform/HttpDownloader.h"
#include "platform/PlatformManager.h"
#include "platform/PlatformNotices.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "support/VLJsonText.h"
#include "tips/TipsManager.h"

#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace vela;

namespace {

// The value as a query parameter: unreserved characters as they are, every other byte %XX.
std::string queryValue(const std::string& value)
{
    // Keeps a & or = inside a value from splitting the query: a&b becomes a%26b, its digits taken
    // from the high and low half of byte 0x26.
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

// Resolves links and dot segments; empty when the path does not resolve. The trailing slash makes
// the prefix test in deletableFile compare whole folder names, so /data/app2/ does not pass as
// lying in /data/app/.
std::string realFolder(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) + "/" : std::string();
}

// The writable folder's regular file of the name, or "" when the name or
// the place it resolves to lies outside the folder or is no regular file.
std::string deletableFile(const std::string& folder, const rapidjson::Value& entry)
{
    if (!entry.IsString() || !VLFileUtils::isSafeRelativeName(entry.GetString())) {
        return "";
    }
    const std::string path = folder + entry.GetString();
    // Only the parent is resolved, because lstat below must see the entry itself: a symbolic link
    // is then no regular file and is left alone, rather than its target being judged.
    const std::string parent = realFolder(path.substr(0, path.rfind('/')));
    const std::string root = realFolder(folder);
    struct stat info {};
    if (root.empty() || parent.compare(0, root.size(), root) != 0 || lstat(path.c_str(), &info) != 0 ||
        !S_ISREG(info.st_mode)) {
        return "";
    }
    return path;
}

}  // namespace

// The timer and the version request both call back into this object, so they are stopped before it
// goes.
UpdateManager::~UpdateManager()
{
    if (VLDirector* director = VLDirector::existingDirector()) {
        director->getScheduler()->unscheduleAllForTarget(this);
    }
    if (versionGetter) {
        versionGetter->cancel();
        versionGetter->release();
    }
}

std::string UpdateManager::checkUrl()
{
    ConfigManager* config = ConfigManager::getInstance();
    const std::string version = queryValue(config->getClientVersion());
    const std::string key = queryValue(config->accessKey);
    if (config->isBetaVersion()) {
        return config->getCheckUpdateUrl() + "?version=" + version +
               "&channel=" + queryValue(config->getChannelName()) + "&system=ios&key=" + key;
    }
    return config->getCheckUpdateUrl() + "?version=" + version + "&key=" + key + "&system=windows&channel=beta";
}

void UpdateManager::update()
{
    // versionGetter stays set after the reply, so a second call is refused even once the first
    // check has ended.
    VL_RETURN_IF(versionGetter, , "the version check already runs");
    versionGetter = new HttpDownloader(
        checkUrl(), kVersionCheckAttempts,
        [this](bool ok, int code, std::vector<char>* data) { checkUpdateInfoCallback(ok, code, data); });
}

void UpdateManager::showFailure(const std::string& text)
{
    TipsManager::showAlertBox(text, this, confirmBoxMember(this, CONFIRM_BOX_SELECTOR(UpdateManager::restartGame)),
                              TipsManager::kConfirmCaption, false, TipsManager::kCancelCaption, nullptr);
}

void UpdateManager::checkUpdateInfoCallback(bool ok, int, std::vector<char>* data)
{
    // An alert or a notice sent from here may lead to the release of this manager; the guard holds
    // it until the function returns.
    VLKeepAlive alive(this);
    if (!ok) {
        showFailure(LanguageManager::translate("REQUEST_UPDATE_INFO_FAILED"));
        return;
    }
    const std::string body = data ? std::string(data->begin(), data->end()) : std::string();
    rapidjson::Document reply;
    if (body == "failed" || json::parse(reply, body.data(), body.size(), "the version reply").IsError() ||
        !reply.IsObject()) {
        VLLog("UpdateManager: the version service answered no version");
        showFailure(LanguageManager::translate("GET_VERSION_FAILED"));
        return;
    }
    // A reply without a version member counts as up to date, not as a failure.
    if (!reply.HasMember("version")) {
        checkUpdateDone(0);
        return;
    }
    const rapidjson::Value& version = reply["version"];
    const bool upgrade = reply.HasMember("iosUpgradeUrl");
    // Types are checked first because rapidjson's GetString requires a string. The upgrade address
    // is checked even when the versions turn out equal.
    if (!version.IsString() || (upgrade && !reply["iosUpgradeUrl"].IsString())) {
        showFailure(LanguageManager::translate("GET_VERSION_FAILED"));
        return;
    }
    serverVersion = version.GetString();
    if (serverVersion == ConfigManager::getInstance()->getClientVersion()) {
        checkUpdateDone(0);
        return;
    }
    // A new client goes before packages: updatePackageUrl is not read in this case, and no
    // completion notice follows, so the flow ends with the alert.
    if (upgrade) {
        upgradeUrl = reply["iosUpgradeUrl"].GetString();
        TipsManager::showAlertBox(LanguageManager::translate("IOS_UPGRADE_TIP"), this,
                                  confirmBoxMember(this, CONFIRM_BOX_SELECTOR(UpdateManager::iosUpdateNewVersion)),
                                  TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
        return;
    }
    if (queuePackages(reply)) {
        download();
    }
}

bool UpdateManager::queuePackages(const rapidjson::Value& reply)
{
    packageVersion = PlatformManager::createUUID();
    const rapidjson::Value* urls = reply.HasMember("updatePackageUrl") ? &reply["updatePackageUrl"] : nullptr;
    const rapidjson::SizeType count = urls && urls->IsArray() ? urls->Size() : 0;
    if (urls && !urls->IsArray()) {
        showFailure(LanguageManager::translate("GET_VERSION_FAILED"));
        return false;
    }
    if (count > static_cast<rapidjson::SizeType>(kMaxPackages)) {
        VLLog("UpdateManager: the reply names %u packages, more than %d", count, kMaxPackages);
        showFailure(LanguageManager::translate("GET_VERSION_FAILED"));
        return false;
    }
    // The queue is filled from the front, so the address listed last is loaded first: A, B is
    // loaded as B, A. Empty entries are not queued but still become lastPackageUrl, which download
    // consults at the end. One bad entry empties the queue, so no part of such a list is applied.
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        const rapidjson::Value& entry = (*urls)[i];
        const std::string url = entry.IsString() ? entry.GetString() : "";
        // The package updater does nothing with an address without ".zip": no answer would ever come.
        if (!entry.IsString() || (!url.empty() && url.find(".zip") == std::string::npos)) {
            VLLog("UpdateManager: entry %u of the reply is no package address", i);
            packageUrls.clear();
            showFailure("bad package address.");
            return false;
        }
        lastPackageUrl = url;
        if (!url.empty()) {
            packageUrls.push_front(url);
        }
    }
    currentPackage = 1;
    packageCount = static_cast<int>(packageUrls.size());
    return true;
}

void UpdateManager::download()
{
    if (packageUrls.empty()) {
        current.reset();  // the last one's work is done
        // An empty last entry, as in A followed by an empty string, leaves the recorded version
        // and the remove list alone even though A was loaded.
        if (!lastPackageUrl.empty()) {
            ConfigManager::getInstance()->writeVersionNameToFile(serverVersion);
            remove_invalid_files(VLFileUtils::sharedFileUtils()->getWritablePath() + "remove_list");
        }
        // Repeats each second until checkUpdateDone finds the assets extracted and unschedules it.
        VLDirector::sharedDirector()->getScheduler()->scheduleSelector(
            static_cast<SEL_SCHEDULE>(&UpdateManager::checkUpdateDone), this, 1.0f, kVLTimerRepeatForever, 0, false);
        return;
    }
    PlatformNotices::kUpdatingAssets.post();
    // Made on its turn: an updater schedules itself every frame while it lives.
    const std::string& url = packageUrls.front();
    // The local pointer keeps the updater alive through update(): a callback made during that call
    // may reach download again and put another updater in current.
    const std::shared_ptr<AssetsUpdater> package = std::make_shared<AssetsUpdater>(
        parseFileNameFromUrl(url) + ".res", url, packageVersion, VLFileUtils::sharedFileUtils()->getWritablePath());
    current = package;
    package->addUpdateProgressCallback(
        [this](std::unique_ptr<TransmitDataInfo> info) { downloadProgress(std::move(info)); });
    package->addUpdateSucceedCallback([this] { downloadSuccess(); });
    package->addUpdateErrorCallback([this](float code) { downloadError(code); });
    package->update();
}

int UpdateManager::percentOf(const TransmitDataInfo& info)
{
    const double percent = info.downloaded / info.total * 100;
    // Written as a negation so that a NaN total is caught too; a total of 0 or less gives 0
    // percent. Otherwise the value is cut, not rounded: 99.9 gives 99, and anything above 100
    // gives 100.
    if (!(info.total > 0) || std::isnan(percent) || percent < 0) {
        return 0;
    }
    return percent > 100 ? 100 : static_cast<int>(percent);
}

void UpdateManager::downloadProgress(std::unique_ptr<TransmitDataInfo> info)
{
    lastProgress = std::move(info);
    AssetsUpdateProgressInfo progress;
    progress.percent = percentOf(*lastProgress);
    progress.currentPackage = currentPackage;
    progress.packageCount = packageCount;
    VLKeepAlive alive(this);
    // progress lives in this stack frame, so an observer must copy what it wants to keep.
    PlatformNotices::kAssetsUpdateProgress.post(&progress);
}

void UpdateManager::downloadSuccess()
{
    VLKeepAlive alive(this);
    packageUrls.pop_front();
    ++currentPackage;
    download();
}

void UpdateManager::downloadError(float code)
{
    static const char* const kTexts[] = {"storage insufficient.", "bad network.", "no new version.",
                                         "uncompress error."};
    const int number = static_cast<int>(code);
    // A code of no known meaning still fails the update rather than leave it waiting.
    showFailure(number >= 0 && number <= 3 ? kTexts[number] : "update failed.");
}

void UpdateManager::checkUpdateDone(float)
{
    VLKeepAlive alive(this);
    if (PlatformManager::isExtratAssetsSucceed()) {
        VLDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            static_cast<SEL_SCHEDULE>(&UpdateManager::checkUpdateDone), this);
        PlatformNotices::kAssetsUpdateCompleted.post();
    } else {
        PlatformNotices::kFirstInstallExtractResources.post();
    }
}

void UpdateManager::restartGame(VLObject*, ConfirmBoxResultType)
{
    PlatformManager::getInstance()->closeGame(1);
}

void UpdateManager::iosUpdateNewVersion(VLObject*, ConfirmBoxResultType)
{
    PlatformManager::getInstance()->openUrl(upgradeUrl);
    upgradeUrl.clear();
}

std::string UpdateManager::parseFileNameFromUrl(const std::string& url)
{
    const long slash = static_cast<long>(url.rfind('/'));
    // A missing character gives npos, which becomes -1 here, so a name without a slash starts at
    // 0. For x/pack.zip slash is 1 and dot is 6, giving pack; a dot before the last slash belongs
    // to the host or a folder and is ignored.
    const long dot = static_cast<long>(url.rfind('.'));
    const size_t start = static_cast<size_t>(slash + 1);
    return dot > slash ? url.substr(start, static_cast<size_t>(dot - slash - 1)) : url.substr(start);
}

void UpdateManager::remove_invalid_files(const std::string& path)
{
    VLFileUtils* files = VLFileUtils::sharedFileUtils();
    if (!files->isFileExist(path)) {
        return;
    }
    std::unique_ptr<rapidjson::Document> list(DataManager::parseJsonDocument(path));
    // A list that does not read stays on disk, whereas one that reads is deleted at the end even
    // if entries were skipped, so it is applied once.
    VL_RETURN_IF(!list || !list->IsObject(), , "%s does not read: nothing removed", path.c_str());
    const std::string folder = files->getWritablePath();
    if (list->HasMember("list") && (*list)["list"].IsArray()) {
        for (const rapidjson::Value& entry : (*list)["list"].GetArray()) {
            const std::string file = deletableFile(folder, entry);
            if (file.empty()) {
                VLLog("UpdateManager: a remove-list entry outside the writable folder, or no file, skipped");
            } else {
                std::remove(file.c_str());
            }
        }
    }
    std::remove(path.c_str());
}
