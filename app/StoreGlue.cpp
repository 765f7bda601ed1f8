#include "StoreGlue.h"

#include "platform/VLCommon.h"
#include "platform/linux/VLApplication.h"

#include <algorithm>

LocalStore& LocalStore::shared()
{
    static LocalStore store;
    return store;
}

bool LocalStore::setUp(StoreDelegate* storeDelegate, int id, const std::string& appKey)
{
    const bool keyIsHex = appKey.size() == 32 && std::all_of(appKey.begin(), appKey.end(), [](char c) {
                              return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                          });
    VL_RETURN_FALSE_IF(!storeDelegate || !keyIsHex, "no delegate, or the application key is malformed");
    delegate = storeDelegate;
    appId = id;
    return true;
}

bool LocalStore::start()
{
    VL_RETURN_FALSE_IF(!delegate, "the store was not set up");
    vela::VLLog("LocalStore: application %d ready", appId);
    delegate->onLibraryLoaded();
    return true;
}

SdkHelper& SdkHelper::getInstance()
{
    static SdkHelper helper;
    return helper;
}

void SdkHelper::onLibraryLoaded()
{
    vela::VLApplication::sharedApplication()->run();
}
