// Process entry: parses the command line, opens the GL view (a window when
// DISPLAY is set, otherwise a headless surface), and runs the director on
// the frame pacer. Until the application shell arrives, the first scene is a
// placeholder of a colour layer and a gradient layer.
//
//     vela_client [--res DIR] [--frames N] [--screenshot FILE]
//
// --frames stops after N frames; --screenshot writes the last frame as PNG.
#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/VLCommon.h"
#include "platform/linux/VLApplication.h"
#include "platform/linux/VLEGLView.h"
#include "platform/linux/VLFileUtilsLinux.h"
#include "platform/linux/VLFramePacer.h"
#include "velaVersion.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace vela;

struct Options {
    std::string resourceRoot = "res";
    unsigned int frames = 0;
    std::string screenshot;
};

bool parseCount(const char* text, unsigned int& out)
{
    char* end = nullptr;
    errno = 0;
    unsigned long value = std::strtoul(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-' || value > 0xffffffffUL) {
        return false;
    }
    out = static_cast<unsigned int>(value);
    return true;
}

// False, with the reason on standard error, for anything it does not know.
bool parseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const char* flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool known = std::strcmp(flag, "--res") == 0 || std::strcmp(flag, "--frames") == 0 ||
                     std::strcmp(flag, "--screenshot") == 0;
        if (!known) {
            std::fprintf(stderr, "unknown argument: %s\n", flag);
            return false;
        }
        if (!value) {
            std::fprintf(stderr, "%s needs a value\n", flag);
            return false;
        }
        if (std::strcmp(flag, "--res") == 0) {
            options.resourceRoot = value;
        } else if (std::strcmp(flag, "--screenshot") == 0) {
            options.screenshot = value;
        } else if (!parseCount(value, options.frames) || options.frames == 0) {
            std::fprintf(stderr, "--frames needs a positive count, not %s\n", value);
            return false;
        }
        ++i;
    }
    return true;
}

VLScene* placeholderScene()
{
    VLScene* scene = VLScene::create();
    scene->addChild(VLLayerColor::create(vlc4(24, 32, 48, 255)));
    VLLayerGradient* gradient = VLLayerGradient::create(vlc4(240, 150, 40, 255), vlc4(40, 90, 220, 255));
    gradient->changeWidthAndHeight(960, 480);
    gradient->setPosition(VLPoint(160, 120));
    scene->addChild(gradient);
    return scene;
}

class ClientApplication : public VLApplication {
public:
    explicit ClientApplication(const Options& options) : options(options) {}

    bool applicationDidFinishLaunching() override
    {
        view = VLEGLView::createWithOptions(VLGLViewOptions());
        VL_RETURN_FALSE_IF(!view, "no GL surface could be made");
        view->setKeepsLastFrame(!options.screenshot.empty());

        VLDirector* director = VLDirector::sharedDirector();
        director->setOpenGLView(view);
        view->setDesignResolutionSize(1280, 720, kResolutionFixedWidth);
        director->setAnimationInterval(1.0 / 30);
        director->runWithScene(placeholderScene());

        VLEGLView* shown = view;
        VLFramePacer* pacer = VLFramePacer::sharedFramePacer();
        pacer->setFrameLimit(options.frames);
        pacer->setEventPump([shown] { return shown->makeCurrent() && shown->pollEvents(); });
        launched = true;
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    // After run(): saves the screenshot if one was asked for, then tears the
    // engine down (the director ends and deletes the view). False when the
    // start failed or the screenshot could not be written.
    bool finish()
    {
        if (!launched) {
            return false;
        }
        bool saved = true;
        VLDirector* director = VLDirector::existingDirector();
        if (!options.screenshot.empty()) {
            saved = director && view->saveFrameToFile(options.screenshot.c_str());
            if (!saved) {
                VLLog("screenshot not written to %s", options.screenshot.c_str());
            }
        }
        if (director) {
            director->end();
            director->mainLoop();
        }
        return saved;
    }

private:
    const Options& options;
    VLEGLView* view = nullptr;  // owned by the director
    bool launched = false;
};

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseArguments(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--res DIR] [--frames N] [--screenshot FILE]\n", argv[0]);
        return 2;
    }
    VLLog("%s, resources in %s", velaVersion(), options.resourceRoot.c_str());
    static_cast<VLFileUtilsLinux*>(VLFileUtils::sharedFileUtils())->setResourceRoot(options.resourceRoot);

    ClientApplication application(options);
    application.run();
    bool finished = application.finish();
    VLFramePacer::destroy();
    return finished ? 0 : 1;
}
