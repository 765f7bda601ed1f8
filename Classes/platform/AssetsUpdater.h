#pragma once

#include "AssetsManager/AssetsManager.h"

#include <functional>
#include <memory>
#include <string>

// One progress report of a package: the bytes downloaded so far and the
// package's total.
struct TransmitDataInfo {
    double downloaded = 0;
    double reserved1 = 0;
    double total = 0;
    double reserved2 = 0;
};

// Installs one resource package through its own package updater and turns
// the updater's delegate calls into the three callbacks that the update
// manager sets: each progress report (a new record whose ownership passes
// to the callback; none is made without one), the success and the error
// code. The success callback may destroy this updater. Main thread only.
//
//     auto package = std::make_shared<AssetsUpdater>("res_1.0.2.res", url, version, storage);
//     package->addUpdateSucceedCallback([this] { ... });
//     package->update();
class AssetsUpdater : public vela::extension::AssetsManagerDelegateProtocol {
public:
    using ProgressCallback = std::function<void(std::unique_ptr<TransmitDataInfo>)>;
    using SucceedCallback = std::function<void()>;
    using ErrorCallback = std::function<void(float code)>;

    AssetsUpdater(const std::string& name, const std::string& packageUrl, const std::string& version,
                  const std::string& storagePath);
    ~AssetsUpdater() override;
    AssetsUpdater(const AssetsUpdater&) = delete;
    AssetsUpdater& operator=(const AssetsUpdater&) = delete;

    void addUpdateProgressCallback(ProgressCallback callback) { progress = std::move(callback); }
    void addUpdateSucceedCallback(SucceedCallback callback) { succeed = std::move(callback); }
    void addUpdateErrorCallback(ErrorCallback callback) { error = std::move(callback); }

    void update();

    void onError(vela::extension::AssetsManager::ErrorCode code) override;
    void onProgress(double downloaded, double total) override;
    void onSuccess() override;

    // The connect time-out of a package's download, in seconds.
    static constexpr unsigned int kConnectionTimeout = 3;

private:
    std::unique_ptr<vela::extension::AssetsManager> updater;
    std::string name;
    ProgressCallback progress;
    SucceedCallback succeed;
    ErrorCallback error;
};
