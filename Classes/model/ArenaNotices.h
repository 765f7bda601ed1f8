#pragma once

#include "seams/Notice.h"

#include <vector>

namespace pb {
class RankPlayerDef;
class msg_rankSportsLog;
}  // namespace pb

// The notifications of the arena, posted by RankSportsProxy for the arena
// view, its shop panel and its battle report; the payloads are read only
// during the post.
namespace ArenaNotices {

inline constexpr Notice<const std::vector<pb::RankPlayerDef>*> kGetVSPlayers{"RankSportsGetVSPlayers"};
inline constexpr Notice<const pb::msg_rankSportsLog*> kNewLog{"RankSportsNewLog"};
inline constexpr Notice<> kShopItemUpdate{"RankSportsShopItemUpdate"};
// The fights left may have changed ("Ramain" is the name's own).
inline constexpr Notice<> kUpdateRemainTimes{"RankSportsUpdateRamainTimes"};

}  // namespace ArenaNotices
