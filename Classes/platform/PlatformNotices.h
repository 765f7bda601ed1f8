#pragma once

#include "seams/Notice.h"

#include <string>

// The progress of the running resource package.
struct AssetsUpdateProgressInfo {
    std::string text;        // always empty
    int percent = 0;         // 0 to 100
    int currentPackage = 0;  // 1-based
    int packageCount = 0;
};

// The platform's notices: the resource update's, posted by the update
// manager, and the store login's success, posted by the store's side.
namespace PlatformNotices {
// The store's login came back (its user id and token, or the firm's values,
// are kept): the title chooses its zone again.
inline constexpr Notice<> kLoginPlatformSucceed{"LOGIN_PLATFORM_SUCCEED"};
// A package starts; nothing observes it.
inline constexpr Notice<> kUpdatingAssets{"UPDATING_ASSETS"};
inline constexpr Notice<const AssetsUpdateProgressInfo*> kAssetsUpdateProgress{"AssetsUpdateProgress"};
// The update is over: the update scene goes on to loading.
inline constexpr Notice<> kAssetsUpdateCompleted{"AssetsUpdateCompleted"};
// The update is over but the first-install extraction is not; repeated every second.
inline constexpr Notice<> kFirstInstallExtractResources{"FIRST_INSTALL_EXTRACT_RESOURCES"};
}  // namespace PlatformNotices
