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

// The resource update's notices, posted by the update manager.
namespace PlatformNotices {
// A package starts; nothing observes it.
inline constexpr Notice<> kUpdatingAssets{"UPDATING_ASSETS"};
inline constexpr Notice<const AssetsUpdateProgressInfo*> kAssetsUpdateProgress{"AssetsUpdateProgress"};
// The update is over: the update scene goes on to loading.
inline constexpr Notice<> kAssetsUpdateCompleted{"AssetsUpdateCompleted"};
// The update is over but the first-install extraction is not; repeated every second.
inline constexpr Notice<> kFirstInstallExtractResources{"FIRST_INSTALL_EXTRACT_RESOURCES"};
}  // namespace PlatformNotices
