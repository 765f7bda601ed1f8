#pragma once

#include "seams/Notice.h"

// What the game connection posts besides the server's messages (which are
// posted under their message ids: NetConnection::observeMessage).
namespace NetNotices {

inline constexpr Notice<> kServerConnected{"OnServerConnected"};
// Also after a failed connect; a reply still pending is lost.
inline constexpr Notice<> kServerDisconnected{"OnServerDisconnected"};

}  // namespace NetNotices
