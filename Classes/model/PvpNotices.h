#pragma once

#include "seams/Notice.h"

#include <string>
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

// One invitation banner of another player: its texts, the inviter its
// buttons answer, where it stacks (z-order) and the touch priority that goes with it.
struct Invitation {
    std::string inviterText;
    std::string promptText;
    std::string powerText;
    std::string fromCharId;
    int zOrder = 0;
    int touchPriority = 0;
};
// Shows the banner on the running scene.
inline constexpr Notice<const Invitation*> kShowInvitationBanner{"ShowInvitationBanner"};

}  // namespace PvpNotices
