#include "LocalGameServer.h"

#include "TestPaths.h"

namespace vela::test {

LocalGameServer::LocalGameServer()
    : _process({"/usr/bin/env", "PYTHONPATH=" + sourceDir() + "/tools", python(), "-m", "game_server", "--pb",
                binaryDir() + "/python", "--data", _players.path()})
{}

std::string LocalGameServer::address() const
{
    return "127.0.0.1:" + std::to_string(httpPort());
}

}  // namespace vela::test
