#pragma once

#include "seams/Notice.h"

// The notices of the find-opponent mode's views and of the scripted first
// match: the waiting panel's end and the moments of the guided match
// with what the guide answers.
namespace PvpViewNotices {
// The outgoing invitation is over (answered, or its countdown ran out).
inline constexpr Notice<> kRemoveMatchPlayerView{"removeMatchPlayerView"};
// The guide's greeting is closed: the guide takes the opponent's place.
inline constexpr Notice<> kFindCompletedGo{"pvp_find_completed_go"};
// The moments of the guided match.
inline constexpr Notice<> kShowFindAnimation{"show_pvp_find_animation"};
inline constexpr Notice<> kEnterChooseCardLayer{"enter_choose_card_layer"};
inline constexpr Notice<> kChooseFirstCard{"choose_first_card"};
inline constexpr Notice<> kChooseSecondCard{"choose_second_card"};
// The card choice is over.
inline constexpr Notice<> kHidePvpChooseView{"hide_pvp_choose_view"};
}  // namespace PvpViewNotices
