#pragma once

#include "seams/Notice.h"

#include <vector>

namespace pb {
class PlayerDetailInfo;
class RankPlayerDef;
class msg_rankSportsLog;
}  // namespace pb

// The notifications of the arena and the rankings, posted by RankSportsProxy
// and RankProxy for the arena view, its shop panel and battle report and the
// rank panels; the payloads are read only during the post.
namespace ArenaNotices {

inline constexpr Notice<const std::vector<pb::RankPlayerDef>*> kGetVSPlayers{"RankSportsGetVSPlayers"};
inline constexpr Notice<const pb::msg_rankSportsLog*> kNewLog{"RankSportsNewLog"};
inline constexpr Notice<> kShopItemUpdate{"RankSportsShopItemUpdate"};
// The fights left may have changed ("Ramain" is the name's own).
inline constexpr Notice<> kUpdateRemainTimes{"RankSportsUpdateRamainTimes"};

// The rankings arrived; another player's detail; the player's own arena rank, as a number.
inline constexpr Notice<> kRankUpdate{"RankProxyRankUpdate"};
inline constexpr Notice<const pb::PlayerDetailInfo*> kOtherPlayerInfo{"RankProxyOtherPlayerInfo"};
inline constexpr Notice<int> kSelfSportRank{"SelfSportRank"};

}  // namespace ArenaNotices
