#pragma once

#include "cocoa/VLObject.h"
#include "manager/WealthSeams.h"
#include "platform/AssetsUpdater.h"

#include <rapidjson/document.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

class HttpDownloader;

// The resource update of every start: asks the version service whether a
// newer resource version exists, installs the packages it names (the last
// named first, one after another), deletes the files the new version's
// remove list names, records the new version and then posts
// "AssetsUpdateCompleted" (PlatformNotices.h). Any failure ends in an alert
// whose every button closes the game with a failure status: the update is
// all or nothing. Made and released by the update scene. Main thread only.
//
// Beyond the version service's plain answers, a reply that is not a JSON
// object, a "version", "iosUpgradeUrl" or package entry that is not a text,
// a package address without ".zip" and an error code of no known meaning
// each end in that alert too, never in a wait without end, and so does a
// reply naming more than kMaxPackages packages; a stalled
// download fails the package updater (its low-speed limit) as a network
// error. The remove list deletes only regular files inside the writable
// folder: names that are absolute, hold "..", or lead through a link out
// of the folder are skipped.
//
//     manager = new UpdateManager();
//     manager->update();
//     ...
//     manager->release();   // cancels whatever still runs
class UpdateManager : public vela::VLObject {
public:
    UpdateManager() = default;
    ~UpdateManager() override;

    // Starts the version check. The scheduler's update(float) stays as it is.
    void update();
    using vela::VLObject::update;
    // The version service's address with the query of this client.
    static std::string checkUrl();
    void checkUpdateInfoCallback(bool ok, int code, std::vector<char>* data);
    void download();
    void downloadProgress(std::unique_ptr<TransmitDataInfo> info);
    void downloadSuccess();
    void downloadError(float code);
    void checkUpdateDone(float elapsed);
    void restartGame(vela::VLObject* sender, ConfirmBoxResultType result);
    void iosUpdateNewVersion(vela::VLObject* sender, ConfirmBoxResultType result);

    // The package name of an address: its last part without what follows its last dot.
    static std::string parseFileNameFromUrl(const std::string& url);
    // Deletes the files the remove list at `path` names, then the list.
    static void remove_invalid_files(const std::string& path);
    // The percent of a progress report, 0 to 100: 0 for a total of 0, below 0 or not a number.
    static int percentOf(const TransmitDataInfo& info);

    const TransmitDataInfo* getTransmitDataInfo() const { return lastProgress.get(); }

    static constexpr int kVersionCheckAttempts = 3;
    // More packages in one reply fail the update as a bad reply.
    static constexpr int kMaxPackages = 256;

private:
    // An alert whose one button closes the game with a failure status.
    void showFailure(const std::string& text);
    // Queues the packages of the reply; false (after the alert) when an entry is no package address.
    bool queuePackages(const rapidjson::Value& reply);

    std::string serverVersion;
    std::string lastPackageUrl;
    std::string upgradeUrl;
    HttpDownloader* versionGetter = nullptr;
    // The addresses still to install, in their order; the updater of the first, once made.
    std::list<std::string> packageUrls;
    std::shared_ptr<AssetsUpdater> current;
    std::string packageVersion;
    int currentPackage = 0;
    int packageCount = 0;
    std::unique_ptr<TransmitDataInfo> lastProgress;
};
