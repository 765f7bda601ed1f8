#pragma once

#include "seams/Notice.h"

// What the game connection posts besides the server's messages (which are
// posted under their message ids: NetConnection::observeMessage).
namespace NetNotices {

inline constexpr Notice<> kServerConnected{"OnServerConnected"};
// An opened connection closed; a reply still pending is lost.
inline constexpr Notice<> kServerDisconnected{"OnServerDisconnected"};
// A connection that never opened failed: refused, or its handshake failed
// (the socket logged why).
inline constexpr Notice<> kConnectFailed{"OnServerConnectFailed"};

}  // namespace NetNotices
