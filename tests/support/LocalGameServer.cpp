#include "LocalGameServer.h"

#include "TestPaths.h"

namespace vela::test {

namespace {

std::vector<std::string> serverCommand(const std::string& players, const std::vector<std::string>& options)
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
    command.insert(command.end(), options.begin(), options.end());
    return command;
}

}  // namespace

LocalGameServer::LocalGameServer(const std::vector<std::string>& options)
    : _process(serverCommand(_players.path(), options))
{}

std::string LocalGameServer::address() const
{
    return "127.0.0.1:" + std::to_string(httpPort());
}

}  // namespace vela::test
