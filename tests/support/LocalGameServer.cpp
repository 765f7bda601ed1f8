#include "LocalGameServer.h"

#include "TestPaths.h"

namespace vela::test {

namespace {

std::vector<std::string> serverCommand(const std::string& players, const std::string& updateFolder)
{
    std::vector<std::string> command = {"/usr/bin/env",
                                        "PYTHONPATH=" + sourceDir() + "/tools",
                                        python(),
                                        "-m",
                                        "game_server",
                                        "--pb",
                                        binaryDir() + "/python",
                                        "--data",
                                        players};
    if (!updateFolder.empty()) {
        command.push_back("--updates");
        command.push_back(updateFolder);
    }
    return command;
}

}  // namespace

LocalGameServer::LocalGameServer(const std::string& updateFolder)
    : _process(serverCommand(_players.path(), updateFolder))
{}

std::string LocalGameServer::address() const
{
    return "127.0.0.1:" + std::to_string(httpPort());
}

}  // namespace vela::test
