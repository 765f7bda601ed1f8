#pragma once

#include "ScriptedPeer.h"

#include <string>

namespace vela::test {

// The hostile server (tools/hostile_peer.py) run for one test with a JSON
// script for its WebSocket side; its HTTP side answers by path. What it saw
// is read back from its record file (see the tool).
//
//     HostilePeer peer(R"({"handshake": "silent"})");
//     ASSERT_TRUE(peer.started());
//     socket.init(delegate, peer.url("ws", "/ws/"));
class HostilePeer : public ScriptedPeer {
public:
    explicit HostilePeer(const std::string& script = "{}") : ScriptedPeer("hostile_peer.py", {}, script) {}

    using ScriptedPeer::url;
};

}  // namespace vela::test
