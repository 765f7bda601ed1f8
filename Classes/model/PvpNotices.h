#pragma once

#include "seams/Notice.h"

#include <vector>

namespace pb {
class MatchPlayerDef;
}  // namespace pb

// The notifications of PVP matching and fight invitations, posted by
// PVPProxy for the matching views; the matched players are read only
// during the post.
namespace PvpNotices {

inline constexpr Notice<> kMatchFailed{"match_failed"};
// A failed search seen in the find-opponent view by a player who takes no invitations.
inline constexpr Notice<> kOnMatchFailed{"pvp_onMatchFailed"};
inline constexpr Notice<const std::vector<pb::MatchPlayerDef>*> kPostMatchPlayerInfo{"PostPVPMatchPlayerInfo"};
inline constexpr Notice<const std::vector<pb::MatchPlayerDef>*> kEliteMatchSuccess{"EliteMatchSuccess"};
// This player has sent an invitation.
inline constexpr Notice<> kSelfShowInvitationView{"PVP_SELF_SHOW_INVATATION_VIEW"};
inline constexpr Notice<> kBuyTrainingModeTimesSuccess{"BuyTrainingModeTimesSuccess"};
// Asks to invite the opponent of the last battle again.
inline constexpr Notice<> kRefightLastPlayer{"PVP_REFIGHTING_LASTPLYER"};

}  // namespace PvpNotices
