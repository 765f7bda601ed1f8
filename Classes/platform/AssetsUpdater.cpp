/*
 * Hands one package to an AssetsManager and registers itself as its delegate, so what update()
 * starts comes back through onError, onProgress and onSuccess. Each of these forwards to its
 * callback if one is set at that moment; a report that finds none is not kept for later.
 */
#include "platform/AssetsUpdater.h"

#include "platform/VLCommon.h"

using vela::VLLog;
using vela::extension::AssetsManager;

AssetsUpdater::AssetsUpdater(const std::string& packageName, const std::string& packageUrl, const std::string& version,
                             const std::string& storagePath)
    : updater(std::make_unique<AssetsManager>(packageUrl.c_str(), version.c_str(), storagePath.c_str())),
      name(packageName)
{
    updater->setResKey(name);
    updater->setDelegate(this);
    updater->setConnectionTimeout(kConnectionTimeout);
}

AssetsUpdater::~AssetsUpdater() = default;

void AssetsUpdater::update()
{
    updater->update();
}

void AssetsUpdater::onError(AssetsManager::ErrorCode code)
{
    // Codes index this table directly, so the null entry fills slot 0, which the range check below
    // keeps out: code 2 logs "no new version" and reaches the callback as 2.0.
    static const char* const kLines[] = {nullptr, "network error", "no new version", "uncompress"};
    if (code >= 1 && code <= 3) {
        VLLog("%s", kLines[code]);
    }
    if (error) {
        // The copy keeps the running function alive even if the call replaces the stored callback.
        const ErrorCallback call = error;
        call(static_cast<float>(code));
    }
}

void AssetsUpdater::onProgress(double downloaded, double total)
{
    if (!progress) {
        return;
    }
    auto info = std::make_unique<TransmitDataInfo>();
    info->downloaded = downloaded;
    info->total = total;
    const ProgressCallback call = progress;
    call(std::move(info));
}

void AssetsUpdater::onSuccess()
{
    VLLog("download ok");
    if (succeed) {
        // A copy: the call may destroy this updater.
        const SucceedCallback call = succeed;
        call();
    }
}
