// Process entry: reads the command line, then brings the game up in order:
// the resource root, the game's application (which reads the
// configuration and installs the game's seams), and the platform delegate,
// which opens the GL view and starts the store; the store's callback runs
// the engine until the frames stop. Nothing of the start-up runs from static
// initialisers.
#include "AppController.h"
#include "AppDelegate.h"
#include "battle/include/BattleDebugFlag.h"
#include "common/ConfigManager.h"
#include "platform/PlatformManager.h"
#include "platform/VLCommon.h"
#include "platform/VLDevice.h"
#include "platform/VLDirectorCaller.h"
#include "platform/linux/VLFileUtilsLinux.h"
#include "velaVersion.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using namespace vela;

// Used as a printf format whose one argument is the program's name, so a literal percent sign in
// the text would have to be doubled.
constexpr const char* kUsage =
    "usage: %s [options]\n"
    "  --res DIR          the resource folder (default: res beside the program)\n"
    "  --server HOST:PORT the HTTP server of the zone list (default: the configuration's)\n"
    "  --frames N         stop after N frames\n"
    "  --end-at STAGE+N   stop after the Nth frame after the first of STAGE (as --screenshot-at counts\n"
    "                     them), or after --frames' count if that comes first\n"
    "  --screenshot FILE  write the last frame as PNG\n"
    "  --screenshot-at N:FILE, --screenshot-at STAGE+N:FILE\n"
    "                     write frame N as PNG, or the Nth after the first frame of STAGE (a scene's\n"
    "                     layer or a view that --stats names, as HallScene or MallPanel; STAGE#K: its\n"
    "                     Kth coming on), N counting the frames not waiting for the server; repeatable\n"
    "  --fixed-step       every frame lasts exactly 1/30 s, without waiting (reproducible runs), but in a\n"
    "                     battle the server pays from its replay, whose frames keep real time\n"
    "  --paced-steps      with --fixed-step, every frame also lasts at least 1/30 s of real time\n"
    "  --paced-network    the same only while the network is under way (a request not answered yet,\n"
    "                     or a second of frames after its last message) or images load in the\n"
    "                     background; the other frames run at once\n"
    "  --draw-only-shots  draw only the frames a screenshot takes (with --stats, also those that\n"
    "                     refresh it before a shot); the others still run their scenes (quicker runs)\n"
    "  --size WxH         the GL view's size in pixels (default 1136x640)\n"
    "  --tap F:X,Y        tap the design area's point X,Y (1280 x 720, y up) before frame F (repeatable)\n"
    "  --drag F:X1,Y1:X2,Y2\n"
    "                     press at X1,Y1 before frame F, move to X2,Y2 over the next 4 frames and\n"
    "                     release there before frame F+5, as sending troops takes (repeatable)\n"
    "  --type F:KEYS      type KEYS before frame F into the text field that holds the keyboard (a tap on\n"
    "                     the field gives it the keyboard), as keys are pressed: \\b the delete key, \\n\n"
    "                     the enter key, \\\\ a backslash (repeatable)\n"
    "                     (F of a tap, a drag or a typing may be STAGE+N, as for --screenshot-at, N counting\n"
    "                     the frames not waiting for the server; it lands only while that STAGE is on show)\n"
    "  --stats            show the frame statistics\n"
    "  --debug-battle     start on the debug battle's scene instead of the logo (battle/debug.xml)\n"
    "  --help             show this text\n";

// What main does next: kRun starts the game, kHelp prints the usage to standard output and exits
// 0, kBad prints it to standard error and exits 2.
enum class Parse { kRun, kHelp, kBad };

// The folder the build makes beside the program; "res" where the program's
// own path cannot be read.
std::string defaultResourceRoot()
{
    // With an error_code, read_symlink reports a failure instead of throwing. A program at
    // /opt/game/client gives /opt/game/res.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("res") : (program.parent_path() / "res").string();
}

// Takes the whole text as a decimal count that fits 32 bits, and leaves `out` alone on failure.
// Zero passes here; a caller that cannot use it has to refuse it.
bool parseCount(const char* text, unsigned int& out)
{
    char* end = nullptr;
    // strtoul sets errno on overflow but does not clear it on success, so an older error would
    // look like a bad count.
    errno = 0;
    unsigned long value = std::strtoul(text, &end, 10);
    // end == text catches an empty text and *end a trailing one, as in "12x". The minus is tested
    // because strtoul accepts "-1" and negates it into a huge unsigned value.
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-' || value > 0xffffffffUL) {
        return false;
    }
    out = static_cast<unsigned int>(value);
    return true;
}

// "N" or "STAGE+N" at the start of the text: a frame, counted from the run's
// start or from the stage's first frame; `rest` set past the count.
bool parseFrame(const char* text, ScriptedFrame& when, const char*& rest)
{
    const char* count = text;
    // The first character decides the form, so a stage's name cannot begin with a digit. In
    // "12:a+b.png" the plus belongs to the file and is never looked for; "HallScene+12:a.png"
    // splits at its plus into the stage HallScene and a count that starts at "12".
    if (!std::isdigit(static_cast<unsigned char>(text[0]))) {
        const char* plus = std::strchr(text, '+');
        if (!plus || plus == text) {
            return false;
        }
        when.stage.assign(text, plus);
        count = plus + 1;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long frame = std::strtoul(count, &end, 10);
    // The digit test refuses what strtoul would skip or accept before a number: a space or a sign,
    // as in "HallScene+-3".
    if (errno != 0 || end == count || !std::isdigit(static_cast<unsigned char>(count[0])) || frame > 0xffffffffUL) {
        return false;
    }
    when.frame = static_cast<unsigned int>(frame);
    // Set on success alone, so callers must check the result before they look at `rest`.
    rest = end;
    return true;
}

// "N:" or "STAGE+N:" at the start of the text; `rest` set past the colon.
bool parseWhen(const char* text, ScriptedFrame& when, const char*& rest)
{
    if (!parseFrame(text, when, rest) || *rest != ':') {
        return false;
    }
    ++rest;
    return true;
}

// "STAGE+N", the whole text.
bool parseStageFrame(const char* text, ScriptedFrame& when)
{
    const char* rest = nullptr;
    // A plain "30" fails here because it leaves the stage empty, and "HallScene+30:x" because text
    // follows the count; "HallScene+30" passes.
    return parseFrame(text, when, rest) && !when.stage.empty() && *rest == '\0';
}

// "F:X,Y": a frame and a point of the design area.
bool parseTap(const char* text, ScriptedTap& tap)
{
    const char* point = nullptr;
    // Room for one character too many: "40:640,360" converts two items and is taken, while
    // "40:640,360x" converts a third into `extra` and is refused.
    char extra = 0;
    return parseWhen(text, tap.when, point) && std::sscanf(point, "%f,%f%c", &tap.x, &tap.y, &extra) == 2;
}

// "F:X1,Y1:X2,Y2": a frame and two points of the design area.
bool parseDrag(const char* text, ScriptedDrag& drag)
{
    const char* points = nullptr;
    char extra = 0;
    // Exactly four conversions: fewer means a missing coordinate, five means text after the last
    // one.
    return parseWhen(text, drag.when, points) &&
           std::sscanf(points, "%f,%f:%f,%f%c", &drag.fromX, &drag.fromY, &drag.toX, &drag.toY, &extra) == 4;
}

// "F:KEYS": a frame and the keys typed before it, "\b", "\n" and "\\" written as two characters.
bool parseTyping(const char* text, ScriptedTyping& typing)
{
    const char* keys = nullptr;
    if (!parseWhen(text, typing.when, keys)) {
        return false;
    }
    for (const char* at = keys; *at != '\0'; ++at) {
        if (*at != '\\') {
            typing.keys += *at;
            continue;
        }
        // Steps onto the character after the backslash. When the text ends there, this is the
        // terminating zero, and the default case returns before the loop could step past the end.
        switch (*++at) {
        case 'b':
            typing.keys += '\b';
            break;
        case 'n':
            typing.keys += '\n';
            break;
        case '\\':
            typing.keys += '\\';
            break;
        default:
            return false;  // an escape of nothing, or of a character that needs none
        }
    }
    // "12:" names a frame but no keys, and is refused.
    return !typing.keys.empty();
}

// "F:FILE": a frame and the file it goes to.
bool parseShot(const char* text, ScheduledShot& shot)
{
    const char* file = nullptr;
    // Only the colon right after the count separates, so the file's name may hold others:
    // "30:a:b.png" writes to "a:b.png".
    if (!parseWhen(text, shot.when, file) || *file == '\0') {
        return false;
    }
    shot.file = file;
    return true;
}

// "WxH": a view's size in pixels, each side from 1 to 4096.
bool parseSize(const char* text, int& width, int& height)
{
    unsigned int w = 0, h = 0;
    char extra = 0;
    // %u accepts a minus sign. The digit test stops one before the width; one before the height,
    // as in "1136x-640", wraps to 4294966656 and fails the upper bound. `extra` catches text after
    // the height, as in parseTap.
    if (!std::isdigit(static_cast<unsigned char>(text[0])) || std::sscanf(text, "%ux%u%c", &w, &h, &extra) != 2 ||
        w == 0 || h == 0 || w > 4096 || h > 4096) {
        return false;
    }
    // Written after every check has passed, so a refused size leaves the caller's values as they
    // were.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The reason for a bad command line goes to standard error.
Parse parseArguments(int argc, char** argv, ClientOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        // A std::string, so that the comparisons below compare text and not pointers.
        const std::string flag = argv[i];
        // Help ends the parsing where it stands: a bad option before it is reported first, one
        // after it is never read.
        if (flag == "--help" || flag == "-h") {
            return Parse::kHelp;
        }
        // The switch this flag turns on, or null when the flag is no switch. A new option without
        // a value needs only a line here and its text in kUsage.
        bool* const switched = flag == "--fixed-step"        ? &options.fixedStep
                               : flag == "--stats"           ? &options.stats
                               : flag == "--draw-only-shots" ? &options.drawOnlyShots
                               : flag == "--paced-steps"     ? &options.pacedSteps
                               : flag == "--paced-network"   ? &options.pacedNetwork
                               : flag == "--debug-battle"    ? &options.debugBattle
                                                             : nullptr;
        if (switched) {
            *switched = true;
            continue;
        }
        // Tested before the value is looked for, so an unknown option at the end is called unknown
        // and not short of a value. The list has to match the chain below: a name added here alone
        // would fall through to the last branch and be read as --frames.
        if (flag != "--res" && flag != "--frames" && flag != "--screenshot" && flag != "--server" && flag != "--tap" &&
            flag != "--drag" && flag != "--type" && flag != "--screenshot-at" && flag != "--size" &&
            flag != "--end-at") {
            std::fprintf(stderr, "unknown option: %s\n", flag.c_str());
            return Parse::kBad;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", flag.c_str());
            return Parse::kBad;
        }
        // The next argument is the value whatever it looks like: "--res --stats" names a folder
        // "--stats" and turns no statistics on.
        const char* value = argv[++i];
        if (flag == "--res") {
            // For an option that is not repeatable, a later value replaces the earlier one.
            options.resourceRoot = value;
        } else if (flag == "--server") {
            // The host stays empty without this option, which is how main knows to keep the
            // configuration's server.
            if (!ConfigManager::parseServerAddress(value, options.serverHost, options.serverPort)) {
                std::fprintf(stderr, "--server needs host:port, not %s\n", value);
                return Parse::kBad;
            }
        } else if (flag == "--size") {
            if (!parseSize(value, options.width, options.height)) {
                std::fprintf(stderr, "--size needs WxH from 1x1 to 4096x4096, not %s\n", value);
                return Parse::kBad;
            }
        } else if (flag == "--screenshot") {
            options.screenshot = value;
        } else if (flag == "--tap") {
            ScriptedTap tap;
            if (!parseTap(value, tap)) {
                std::fprintf(stderr, "--tap needs frame:x,y, not %s\n", value);
                return Parse::kBad;
            }
            // Appended in the order of the command line, as are the drags, typings and shots.
            options.taps.push_back(tap);
        } else if (flag == "--drag") {
            ScriptedDrag drag;
            if (!parseDrag(value, drag)) {
                std::fprintf(stderr, "--drag needs frame:x1,y1:x2,y2, not %s\n", value);
                return Parse::kBad;
            }
            options.drags.push_back(drag);
        } else if (flag == "--type") {
            ScriptedTyping typing;
            if (!parseTyping(value, typing)) {
                std::fprintf(stderr, "--type needs frame:keys, not %s\n", value);
                return Parse::kBad;
            }
            options.typings.push_back(typing);
        } else if (flag == "--screenshot-at") {
            ScheduledShot shot;
            if (!parseShot(value, shot)) {
                std::fprintf(stderr, "--screenshot-at needs frame:file or stage+frame:file, not %s\n", value);
                return Parse::kBad;
            }
            options.shots.push_back(shot);
        } else if (flag == "--end-at") {
            if (!parseStageFrame(value, options.endAt)) {
                std::fprintf(stderr, "--end-at needs stage+frame, not %s\n", value);
                return Parse::kBad;
            }
        } else if (!parseCount(value, options.frames) || options.frames == 0) {
            // --frames is the only name left for this branch. parseCount takes 0, so the condition
            // refuses it separately.
            std::fprintf(stderr, "--frames needs a positive count, not %s\n", value);
            return Parse::kBad;
        }
    }
    return Parse::kRun;
}

bool isFolder(const std::string& path)
{
    // stat follows symbolic links, so a link to a folder counts as one; a path that is missing or
    // cannot be reached does not.
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

int main(int argc, char** argv)
{
    ClientOptions options;
    // Set before the arguments are read, so that --res replaces it.
    options.resourceRoot = defaultResourceRoot();
    switch (parseArguments(argc, argv, options)) {
    case Parse::kHelp:
        std::printf(kUsage, argv[0]);
        return 0;
    case Parse::kBad:
        std::fprintf(stderr, kUsage, argv[0]);
        return 2;
    case Parse::kRun:
        break;
    }
    // Checked before anything of the game is created, so this return has nothing to take down.
    if (!isFolder(options.resourceRoot)) {
        std::fprintf(stderr, "%s: no resource folder at %s\n", argv[0], options.resourceRoot.c_str());
        return 1;
    }
    VLLog("%s, resources in %s", velaVersion(), options.resourceRoot.c_str());
    // Set once, before the game starts: the battle reads its switches and never writes them.
    battle::BattleDebugFlag::getInstance()->m_bDebugBattle = options.debugBattle;
    // The cast is unchecked and relies on the shared file utilities being the Linux kind. The root
    // has to be in place before the application below reads its configuration.
    static_cast<VLFileUtilsLinux*>(VLFileUtils::sharedFileUtils())->setResourceRoot(options.resourceRoot);

    // Declared outside the block, because the exit code is needed after the controller is gone.
    bool finished = false;
    // The server first: the application's start report goes to it.
    if (!options.serverHost.empty()) {
        ConfigManager::getInstance()->useServer(options.serverHost, options.serverPort);
    }
    {
        // The block ends both objects before the wait below, which needs the application's exit
        // report to be posted already. The controller is declared second and so destroyed first,
        // while the application it was given still exists.
        AppDelegate application;
        AppController controller(options, application);
        // A failed start does not return here: finish still runs, and its result alone decides the
        // exit code.
        if (!controller.didFinishLaunching()) {
            std::fprintf(stderr, "%s: the start failed: no GL surface, or the store did not set up\n", argv[0]);
        }
        finished = controller.finish();
    }
    // The exit report, posted as the application went, leaves before the process does.
    if (!VLDevice::finishStatisticsPosts(PlatformManager::kReportWaitMillis)) {
        // A report that misses its time is only logged; the exit code stays as the run left it.
        VLLog("the exit report was not sent in %d ms", PlatformManager::kReportWaitMillis);
    }
    // Comes after the block and the wait, so the director outlives the controller, the application
    // and the last report.
    VLDirectorCaller::destroy();
    return finished ? 0 : 1;
}
