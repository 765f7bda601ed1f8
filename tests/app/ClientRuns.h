// What the client program's tests share: running the client and shell lines
// as a reader pastes them, reading its pictures and the local server's store,
// and the documents whose lines they play.
#pragma once

#include "FaultLines.h"
#include "LocalGameServer.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "platform/VLImage.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vela::test {

struct ClientRun {
    int exitCode = -1;
    std::string output;  // standard output and error
};

// A shell command's exit status and output.
inline ClientRun runCommand(const std::string& command)
{
    ClientRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.output.append(buffer, got);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs the client headless (no DISPLAY), or in a window on `display`,
// without a sound device, with its writable folder in `home`; in `folder`
// (the files its arguments name relative to it there), or in the test's.
inline ClientRun runClient(const std::string& arguments, const std::string& home, const std::string& display = "",
                           const std::string& folder = "")
{
    const std::string screen = display.empty() ? "-u DISPLAY" : "DISPLAY='" + display + "'";
    const std::string into = folder.empty() ? "" : "cd '" + folder + "' && ";
    return runCommand(into + "env " + screen + " ALSOFT_DRIVERS=null XDG_DATA_HOME='" + home + "' '" + binaryDir() +
                      "/app/vela_client' " + arguments + " 2>&1");
}

// The lines of a run's log that name a file the resources lack: a figure, a picture or a file not read.
inline std::vector<std::string> missingFileLines(const std::string& output)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        const size_t end = std::min(output.find('\n', start), output.size());
        const std::string line = output.substr(start, end - start);
        for (const char* mark : {"soldier figure", "city picture", "cannot load", "cannot read", "cannot open"}) {
            if (line.find(mark) != std::string::npos) {
                lines.push_back(line);
                break;
            }
        }
        start = end + 1;
    }
    return lines;
}

// The resource folder the build makes for the program.
inline std::string resources()
{
    return binaryDir() + "/app/res";
}

struct Rgb {
    int r, g, b;
};

// The screenshot's pixel at (x, y) from the top left.
inline Rgb pixelAt(VLImage& image, int x, int y)
{
    const int channels = image.hasAlpha() ? 4 : 3;
    const unsigned char* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * channels;
    return {p[0], p[1], p[2]};
}

// Within what the RGB565 surface rounds colours to.
inline bool near(Rgb a, Rgb b)
{
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

inline std::string describe(Rgb c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Half the headless surface, for the long runs that read no pixel finer than
// the goldens' 160 x 90: filling the pixels is most of a client's work. The
// day keeps the whole surface its goldens were taken on.
inline constexpr const char* kHalfSurface = "--size 568x320";

// The playing guide, docs/playing.md, whose run lines the tests here play as they stand.
inline std::string playingGuide()
{
    std::ifstream file(sourceDir() + "/docs/playing.md");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The README's command lines that run the game: its lines indented as code that hold `make run`, but for
// the commands' list, whose lines say what each does after a `#`.
inline std::vector<std::string> readmesRunLines()
{
    std::istringstream readme(readFile(sourceDir() + "/README.md"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("    ", 0) == 0 && line.find("make run") != std::string::npos &&
            line.find(" # ") == std::string::npos) {
            lines.push_back(line.substr(4));
        }
    }
    return lines;
}

// The guide's whole line that holds `part`, without its indent; empty, and a failure, when none does.
inline std::string guidesLineWith(const std::string& part)
{
    const std::string guide = playingGuide();
    const size_t at = guide.find(part);
    if (at == std::string::npos) {
        ADD_FAILURE() << "docs/playing.md lacks\n" << part;
        return "";
    }
    const size_t start = guide.rfind('\n', at) + 1;
    const std::string line = guide.substr(start, guide.find('\n', at) - start);
    return line.substr(line.find_first_not_of(' '));
}

// Shell lines pasted into a shell in the checkout, as a reader pastes a document's lines: each `make run`
// of them plays the tree the tests run in as it stands (NO_BUILD=1), headless and without a sound device,
// writes its pictures into `folder`'s run/ (RUN_DIR), has the server it starts keep its players in
// `folder`'s server/ (SERVER_DATA), and plays the installation in `folder`'s home/ unless the line names
// its own. A /tmp/ the lines name is `folder`'s tmp/; each of `replaced` is swapped after it (a fixed port
// for a free one, the build tree's path, which may itself lie under /tmp/).
inline ClientRun runPasted(std::string lines, const TempDir& folder,
                           const std::vector<std::pair<std::string, std::string>>& replaced = {})
{
    std::filesystem::create_directories(folder.file("tmp"));
    const std::string tmp = folder.file("tmp") + "/";
    for (size_t at = lines.find("/tmp/"); at != std::string::npos; at = lines.find("/tmp/", at + tmp.size())) {
        lines.replace(at, 5, tmp);
    }
    for (const auto& [from, to] : replaced) {
        for (size_t at = lines.find(from); at != std::string::npos; at = lines.find(from, at + to.size())) {
            lines.replace(at, from.size(), to);
        }
    }
    const std::string script = folder.write("pasted.sh", lines + "\n");
    return runCommand("cd '" + sourceDir() + "' && env -u DISPLAY -u MAKEFLAGS -u MFLAGS -u MAKELEVEL " +
                      "ALSOFT_DRIVERS=null NO_BUILD=1 BUILD='" + binaryDir() + "' RUN_DIR='" + folder.file("run") +
                      "' SERVER_DATA='" + folder.file("server") + "' XDG_DATA_HOME='" + folder.file("home") +
                      "' bash '" + script + "' 2>&1");
}

// Fails for each of the lines the guide does not hold as it stands.
inline void expectTheGuideHolds(const std::vector<std::string>& lines)
{
    const std::string guide = playingGuide();
    ASSERT_FALSE(guide.empty());
    for (const std::string& line : lines) {
        EXPECT_NE(guide.find(line), std::string::npos) << "docs/playing.md lacks\n" << line;
    }
}

// The rows a query reads from the local server's store, their columns
// joined by spaces, a line each; the server's players kept in `data`.
inline std::vector<std::string> storeRows(const std::string& data, const std::string& query)
{
    const std::string command = python() +
                                " -c 'import sqlite3, sys; "
                                "[print(*row) for row in sqlite3.connect(sys.argv[1]).execute(sys.argv[2])]' '" +
                                data + "/players.db' \"" + query + "\"";
    std::vector<std::string> rows;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return rows;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        rows.emplace_back(line, std::strcspn(line, "\n"));
    }
    pclose(pipe);
    return rows;
}

inline std::vector<std::string> storeRows(const LocalGameServer& server, const std::string& query)
{
    return storeRows(server.dataDir(), query);
}

// The fault lines of a pasted run's log, but the local server's, which logs a refusal as its answer.
inline std::vector<std::string> clientFaultLines(const std::string& output)
{
    std::vector<std::string> faults = faultLines(output);
    faults.erase(std::remove_if(faults.begin(), faults.end(),
                                [](const std::string& line) { return line.rfind("game_server: ", 0) == 0; }),
                 faults.end());
    return faults;
}

}  // namespace vela::test
