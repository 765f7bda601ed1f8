#pragma once

#include "seams/Notice.h"

// The notifications the views post about themselves and those that close
// or hide views from outside (the tutorial, the hall, the connection).
namespace ViewNotices {

// A view entered or left the running scene, with its name as a plain C string.
inline constexpr Notice<const char*> kViewShowed{"ViewShowed"};
inline constexpr Notice<const char*> kViewHid{"ViewHid"};

// The tutorial removes the view it covers.
inline constexpr Notice<> kRookieGuideAutoRemoveView{"RookieGuideAutoRemoveView"};
// Removes the full-screen panel on screen.
inline constexpr Notice<> kHideFullScreenPanel{"HideFullScreenPanel"};
// A full-screen panel entered (the hall hides its toolbar) or left (it shows it again).
inline constexpr Notice<> kRemoveToolbar{"REMOVE_TOOLBAR"};
inline constexpr Notice<> kAddToolbar{"ADD_TOOLBAR"};

}  // namespace ViewNotices
