#pragma once

#include <string>

// The local store layer, in place of the distribution store's closed SDK:
// it is set up with its delegate, the application id and key, and started;
// once its library is ready it calls the delegate back, and only then does
// the engine start. Here the library is ready at once, so start() calls
// back before it returns. Main thread only.
//
//     LocalStore::shared().setUp(&SdkHelper::getInstance(), kStoreAppId, kStoreAppKey);
//     LocalStore::shared().start();    // SdkHelper runs the application
class StoreDelegate {
public:
    virtual ~StoreDelegate() = default;
    virtual void onLibraryLoaded() = 0;
};

class LocalStore {
public:
    static LocalStore& shared();

    // False (and a log line) for a null delegate or a key that is not 32
    // lower-case hexadecimal digits.
    bool setUp(StoreDelegate* delegate, int appId, const std::string& appKey);
    // Calls the delegate's onLibraryLoaded; false when it was not set up.
    bool start();

private:
    StoreDelegate* delegate = nullptr;
    int appId = 0;
};

// The store's delegate: starts the engine's application when the store's
// library has loaded.
class SdkHelper : public StoreDelegate {
public:
    static SdkHelper& getInstance();
    void onLibraryLoaded() override;
};

// The build's store settings.
constexpr int kStoreAppId = 100001;
constexpr const char* kStoreAppKey = "6b1f0c2a9d4e47a58c3e2f1d0b9a8c7e";
