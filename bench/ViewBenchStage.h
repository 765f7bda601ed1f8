#pragma once

#include "GameStartup.h"
#include "SteppedDirector.h"

#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "pb/client_msg.pb.h"
#include "platform/linux/VLEGLView.h"
#include "platform/linux/VLFileUtilsLinux.h"
#include "service/net/NetConnection.h"
#include "utils/FileIOUtil.h"

#include <google/protobuf/message_lite.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace vela::bench {

// The game's views on a headless 1280 x 720 GL view, as the game sets them
// up: the build's resource folder and shipped tables, the language package,
// every seam and route (GameStartup), and a director stepped at 1/30 s, so
// that scrolls and fades run the same frames in every run. Replies reach the
// model as the game connection delivers them. Times are wall-clock times of
// the director's frames (the scheduler, touches' effects and the draw).
class ViewBenchStage {
public:
    static constexpr int64_t kFrameMicros = 33334;
    // The language package the client loads, whose stand-in texts are their keys.
    static constexpr int kLanguage = 2;

    ViewBenchStage()
    {
        VLFileUtils::purgeFileUtils();
        auto* files = static_cast<VLFileUtilsLinux*>(VLFileUtils::sharedFileUtils());
        files->setResourceRoot(VELA_APP_RES_DIR);
        files->setWritablePath(writable + "/");
        VLGLViewOptions options;
        options.backend = VLGLViewOptions::kBackendHeadless;
        options.width = 1280;
        options.height = 720;
        view = writable.empty() ? nullptr : VLEGLView::createWithOptions(options);
        if (!view) {
            std::fprintf(stderr, "no writable folder or headless GL view\n");
            return;
        }
        FileIOUtil::m_bFileIsSecret = FileIOUtil::shippedFilesScrambled();
        LanguageManager::loadLanguagePackage(kLanguage);
        VLDirector* director = VLDirector::sharedDirector();
        director->setOpenGLView(view);
        view->setDesignResolutionSize(1280, 720, kResolutionExactFit);
        director->setProjection(kVLDirectorProjection2D);
        director->setAnimationInterval(1.0 / 30);
        startup = std::make_unique<GameStartup>();
        DataManager::sharedDataManager()->parseAllTemplateData();
        director->runWithScene(VLScene::create());
        frame();
    }

    ~ViewBenchStage()
    {
        if (VLDirector* director = VLDirector::existingDirector()) {
            director->end();
            director->mainLoop();
        }
        startup.reset();
        VLFileUtils::purgeFileUtils();
        if (!writable.empty()) {
            std::filesystem::remove_all(writable);
        }
    }

    ViewBenchStage(const ViewBenchStage&) = delete;
    ViewBenchStage& operator=(const ViewBenchStage&) = delete;

    bool ready() const { return view != nullptr; }

    // One frame of the director's loop; returns its wall-clock seconds.
    double frame()
    {
        const auto start = std::chrono::steady_clock::now();
        frames.frame(kFrameMicros);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // A server envelope, delivered as the game connection delivers it.
    static bool deliver(int msgId, const google::protobuf::MessageLite& message)
    {
        pb::ClientMsg envelope;
        envelope.set_msgid(msgId);
        envelope.set_msgbody(message.SerializeAsString());
        const std::string bytes = envelope.SerializeAsString();
        return NetConnection::getInstance()->dispatchFrame(bytes.data(), bytes.size());
    }

    // One touch phase at a design-area point (GL coordinates, y up).
    void press(VLPoint point) { touch(&VLEGLViewProtocol::handleTouchesBegin, point, ++touchId); }
    void move(VLPoint point) { touch(&VLEGLViewProtocol::handleTouchesMove, point, touchId); }
    void release(VLPoint point) { touch(&VLEGLViewProtocol::handleTouchesEnd, point, touchId); }

    // A drag of `steps` moves from `from` to `to`, a frame after each touch;
    // returns the frames' seconds and adds their count to *counted.
    double drag(VLPoint from, VLPoint to, int steps, int* counted)
    {
        press(from);
        double seconds = frame();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            move(VLPoint(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
            seconds += frame();
        }
        release(to);
        seconds += frame();
        *counted += steps + 2;
        return seconds;
    }

private:
    void touch(void (VLEGLViewProtocol::*phase)(int, int[], float[], float[]), VLPoint point, int id)
    {
        float x = point.x;
        float y = 720 - point.y;
        (view->*phase)(1, &id, &x, &y);
    }

    // A fresh folder for what the game writes.
    static std::string makeWritable()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vela_view_bench_XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern : std::string();
    }

    std::string writable = makeWritable();
    test::SteppedDirector frames;
    VLEGLView* view = nullptr;  // the director's
    std::unique_ptr<GameStartup> startup;
    int touchId = 0;
};

}  // namespace vela::bench
