/*
 * Turns each mainLoop() call into one frame: time step, scheduler update, clear, scene switch,
 * drawing, buffer swap. Scene calls such as pushScene() change the stack and note nextScene;
 * setNextScene() makes the switch inside the next drawScene(). end() likewise only sets a flag,
 * and the next mainLoop() takes down scenes, caches and view and releases the director. The view
 * and projection code keeps window size, viewport and matrices in step, and convertToGL() and
 * convertToUI() work from those matrices.
 */
#include "VLDirector.h"

#include "VLConfiguration.h"
#include "VLScheduler.h"
#include "VLStatsImage.h"
#include "actions/VLActionManager.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "draw_nodes/VLDrawingPrimitives.h"
#include "keypad_dispatcher/VLKeypadDispatcher.h"
#include "label_nodes/VLBMFontConfiguration.h"
#include "label_nodes/VLLabelAtlas.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "layers_scenes_transitions_nodes/VLTransition.h"
#include "math/VLGLMatrix.h"
#include "platform/VLApplication.h"
#include "platform/VLCommon.h"
#include "platform/VLEGLViewProtocol.h"
#include "platform/VLFileUtils.h"
#include "platform/VLGL.h"
#include "platform/VLImage.h"
#include "platform/VLViewHost.h"
#include "platform/linux/VLAccelerometer.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLAnimationCache.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "support/VLNotificationCenter.h"
#include "support/user_default/VLUserDefault.h"
#include "textures/VLContentScale.h"
#include "textures/VLDrawClip.h"
#include "textures/VLQuadBatch.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <typeinfo>

namespace vela {

namespace {

VLDisplayLinkDirector* s_sharedDirector = nullptr;

// New nodes and background work, which take the main scheduler, start the
// director on first use, as they did when they asked the director directly.
// The engine library links this layer whole, so the starter is in place
// before main() runs.
const bool s_starterInstalled = (VLScheduler::setMainSchedulerStarter([] { VLDirector::sharedDirector(); }), true);

// Transition scenes make the enter and exit calls of both sides themselves.
bool isTransition(VLScene* scene)
{
    return dynamic_cast<VLTransitionScene*>(scene) != nullptr;
}

// The frame rate while paused.
constexpr double kPausedInterval = 1.0 / 4;

// The texture-cache key of the statistics labels' character map.
constexpr const char* kStatsImageKey = "vl_fps_images";

// The design height at which the statistics labels draw at their pixel size.
constexpr float kStatsDesignHeight = 320;

// snprintf cuts a text too long for its buffer instead of writing past it.
template <size_t N, typename T>
void formatStat(char (&buffer)[N], const char* format, T value)
{
    // A negative result is a formatting error after which the buffer cannot be relied on, so the
    // text becomes empty.
    if (std::snprintf(buffer, N, format, value) < 0) {
        buffer[0] = '\0';
    }
}

// A statistics label on the character map, at its pixel size on every
// content scale; owned by the caller, null when it cannot be made.
VLLabelAtlas* createStatsLabelAtlas(const char* text, VLTexture2D* map, float scale)
{
    auto* label = new VLLabelAtlas();
    label->setIgnoreContentScaleFactor(true);
    if (!label->initWithString(text, map, kVLStatsCellWidth, kVLStatsCellHeight,
                               static_cast<unsigned char>(kVLStatsFirstChar))) {
        label->release();
        return nullptr;
    }
    label->setScale(scale);
    return label;
}

}  // namespace

// ---- life cycle ----

VLDirector* VLDirector::sharedDirector()
{
    if (!s_sharedDirector) {
        s_sharedDirector = new VLDisplayLinkDirector();
        // The pointer is set before init() runs, so code reached from there that asks for the
        // director gets this one and does not build a second.
        s_sharedDirector->init();
    }
    return s_sharedDirector;
}

VLDirector* VLDirector::existingDirector()
{
    // Unlike sharedDirector() this creates nothing: the answer is null before the first use and
    // after the director is gone.
    return s_sharedDirector;
}

VLDirector::VLDirector() = default;

bool VLDirector::init()
{
    // Touches only the configuration, the texture defaults and plain members, so it can run before
    // the services exist.
    setDefaultValues();
    scenesStack = new VLArray();
    scenesStack->initWithCapacity(15);
    // Starts at zero and needs the stamp startAnimation() takes; without it the first delta would
    // be the monotonic clock's whole reading.
    lastUpdate = new vl_timeval{};
    scheduler = new VLScheduler();
    actionManager = new VLActionManager();
    // Before anything below can make a node or ask for the main scheduler.
    installServices(this);
    // Actions advance through the scheduler, so a paused director, which skips the scheduler's
    // update, stops them as well.
    scheduler->scheduleUpdateForTarget(actionManager, kVLPrioritySystem, false);
    touchDispatcher = new VLTouchDispatcher();
    touchDispatcher->init();
    keypadDispatcher = new VLKeypadDispatcher();
    accelerometer = new VLAccelerometer();
    // Gives objects autoreleased before the first frame a pool to wait in.
    VLPoolManager::sharedPoolManager()->push();
    return true;
}

VLDirector::~VLDirector()
{
    // First: nothing released below may take services that are going away.
    installServices(nullptr);
    releaseStatsLabels();
    vlReleaseNull(runningScene);
    vlReleaseNull(notificationNode);
    scenesStack->release();
    scheduler->release();
    actionManager->release();
    touchDispatcher->release();
    keypadDispatcher->release();
    delete accelerometer;
    // Comes after the releases above, so that objects they autorelease are let go too.
    VLPoolManager::sharedPoolManager()->pop();
    VLPoolManager::purgePoolManager();
    delete lastUpdate;
    s_sharedDirector = nullptr;
}

// Called with the new director from init() and with null from the destructor. The static holders
// keep pointers to the scheduler and action manager themselves, so setScheduler() and
// setActionManager() have to update them when one is exchanged.
void VLDirector::installServices(VLDirector* director)
{
    VLViewHost::setCurrent(director);
    VLScheduler::setMainScheduler(director ? director->scheduler : nullptr);
    VLActionManager::setMainActionManager(director ? director->actionManager : nullptr);
    // Content scale and shader time start over with each director.
    vlSetContentScaleFactor(1.0f);
    VLGLProgram::setFrameTime(0.0f);
}

long VLDirector::getClassTypeInfo()
{
    static const long id = typeInfoHash(typeid(VLDirector).name());
    return id;
}

void VLDirector::setDefaultValues()
{
    VLConfiguration* conf = VLConfiguration::sharedConfiguration();
    double fps = conf->getNumber("vela.fps", 60);
    // Written as a negation so that NaN, for which every comparison is false, is refused along
    // with zero and negative rates.
    if (!(fps > 0)) {
        VLLog("setDefaultValues: vela.fps %g is not a frame rate, using 60", fps);
        fps = 60;
    }
    animationInterval = oldAnimationInterval = 1.0 / fps;
    displayStats = conf->getBool("vela.display_fps", false);

    const char* kind = conf->getCString("vela.gl.projection", "3d");
    // A text that matches none of the three kinds leaves the projection as it was; the PNG format
    // below is handled the same way.
    if (std::strcmp(kind, "3d") == 0) {
        projection = kVLDirectorProjection3D;
    } else if (std::strcmp(kind, "2d") == 0) {
        projection = kVLDirectorProjection2D;
    } else if (std::strcmp(kind, "custom") == 0) {
        projection = kVLDirectorProjectionCustom;
    }

    const char* pngFormat = conf->getCString("vela.texture.pixel_format_for_png", "rgba8888");
    if (std::strcmp(pngFormat, "rgba8888") == 0) {
        VLTexture2D::setDefaultAlphaPixelFormat(kVLTexture2DPixelFormat_RGBA8888);
    } else if (std::strcmp(pngFormat, "rgba4444") == 0) {
        VLTexture2D::setDefaultAlphaPixelFormat(kVLTexture2DPixelFormat_RGBA4444);
    } else if (std::strcmp(pngFormat, "rgba5551") == 0) {
        VLTexture2D::setDefaultAlphaPixelFormat(kVLTexture2DPixelFormat_RGB5A1);
    }
    VLTexture2D::PVRImagesHavePremultipliedAlpha(conf->getBool("vela.texture.pvrv2_has_alpha_premultiplied", false));
}

void VLDirector::publishFrameTime() const
{
    // Shader time is counted in frames, not read from a clock: 120 frames at an interval of 1/60
    // give 2 seconds. The product is made in double and narrowed only at the end.
    VLGLProgram::setFrameTime(static_cast<float>(static_cast<double>(totalFrames) * animationInterval));
}

// ---- the frame ----

void VLDisplayLinkDirector::mainLoop()
{
    if (purgeDirectorInNextLoop) {
        // Cleared before the purge, whose last step releases the director: no member may be
        // touched after that call.
        purgeDirectorInNextLoop = false;
        purgeDirector();
    } else if (!invalid) {
        drawScene();
        // Objects autoreleased during the frame are let go here, once drawing and swap are done
        // with them.
        VLPoolManager::sharedPoolManager()->pop();
    }
}

void VLDirector::drawScene()
{
    // Taken while paused too, which keeps lastUpdate current; only the scheduler's update is left
    // out.
    calculateDeltaTime();
    if (!paused) {
        scheduler->update(deltaTime);
    }
    clearFrame();
    if (nextScene) {
        // Between update and drawing no scene is being visited, and a scene requested by an update
        // callback is drawn in this same frame.
        setNextScene();
    }
    visitScenes();

    ++totalFrames;
    publishFrameTime();
    if (openGLView) {
        openGLView->swapBuffers();
    }
    if (displayStats) {
        vl_timeval now;
        VLTime::monotonicVela(&now);
        // Measured from the stamp calculateDeltaTime() took at the start of the frame, so update,
        // drawing and swap are in it but the wait for the next frame is not.
        secondsPerFrame = (now.tv_sec - lastUpdate->tv_sec) + (now.tv_usec - lastUpdate->tv_usec) / 1000000.0f;
    }
}

void VLDirector::drawFrame()
{
    // Redraws only: no time step, scene switch, frame count or buffer swap.
    clearFrame();
    visitScenes();
}

void VLDirector::clearFrame()
{
    // Quads still waiting belong to what was drawn before the clear; flushed later they would land
    // on top of the new frame.
    vlGLFlushQuadBatch();
    // A frame that draws nothing leaves the buffers as they are: clearing
    // them is most of such a frame's work on a software rasteriser.
    if (!VLNode::drawsContent()) {
        return;
    }
    // The depth buffer is written only under a depth test: without one since
    // the last clear it holds the cleared values still.
    VL_CHECK_GL(glClear(GL_COLOR_BUFFER_BIT | (depthUsed ? GL_DEPTH_BUFFER_BIT : 0)));
    // A frame that starts with the test on may write depth, so the next clear must cover it.
    // setDepthTest() raises the flag itself when the test comes on during a frame.
    depthUsed = depthTestOn;
}

void VLDirector::visitScenes()
{
    kmGLPushMatrix();
    // Sprites wholly off the window, a panel that slides in among them, cost no draw call.
    VLDrawClip::enter(VLRect(0, 0, winSizeInPoints.width, winSizeInPoints.height), VLAffineTransformIdentity);
    if (runningScene) {
        runningScene->visit();
    }
    // Visited after the scene, so it draws over it, and it stays in place through scene switches.
    if (notificationNode) {
        notificationNode->visit();
    }
    // Left before the statistics labels, which are drawn outside the window clip but still inside
    // the pushed matrix.
    VLDrawClip::leave();
    if (displayStats) {
        showStats();
    }
    kmGLPopMatrix();
}

void VLDirector::calculateDeltaTime()
{
    vl_timeval now;
    VLTime::monotonicVela(&now);
    // The microsecond part may be negative and needs no borrow: from 1 s 900000 us to 2 s 100000
    // us gives 1 - 0.8 = 0.2.
    deltaTime = (now.tv_sec - lastUpdate->tv_sec) + (now.tv_usec - lastUpdate->tv_usec) / 1000000.0f;
    deltaTime = std::max(0.0f, deltaTime);
    *lastUpdate = now;
}

void VLDirector::setupTimeStamp()
{
    // Makes now the start of the next delta, so that time spent stopped does not arrive as one
    // large step.
    VLTime::monotonicVela(lastUpdate);
}

void VLDirector::setNextScene()
{
    auto* runningTransition = dynamic_cast<VLTransitionScene*>(runningScene);
    bool newIsTransition = isTransition(nextScene);
    // A transition replaced before its switch is over: it goes like a plain
    // scene, also when a transition follows it, so that its effect stops and
    // touch dispatch comes back.
    bool tearDownRunning = !newIsTransition || (runningTransition && !runningTransition->hasSwitched());

    // A scene popped off the stack by popToSceneStackLevel has had its exit
    // calls already; it must not hear them twice.
    if (tearDownRunning && runningScene && runningScene->isRunning()) {
        runningScene->onExitTransitionDidStart();
        runningScene->onExit();
        // The flag is set by replaceScene() and popScene(), whose old scene leaves the stack. A
        // running transition is cleaned up whatever the flag says.
        if (sendCleanupToScene || runningTransition) {
            runningScene->cleanup();
        }
    }
    // The incoming scene a transition switches to has had its enter calls from it.
    bool enteredByTransition =
        runningTransition && runningTransition->hasSwitched() && runningTransition->getInScene() == nextScene;
    // The director's own reference passes from the old scene to the new one here. nextScene holds
    // none; until this point the stack keeps the scene alive.
    vlSetRetained(runningScene, nextScene);
    nextScene = nullptr;

    if (!enteredByTransition && runningScene) {
        runningScene->onEnter();
        runningScene->onEnterTransitionDidFinish();
    }
}

void VLDirector::showStats()
{
    if (!statsLabelsBuilt) {
        createStatsLabel();
    }
    ++frames;
    accumDt += deltaTime;
    // Without labels the figures are still computed into the text buffers; only the drawing is
    // left out.
    const bool haveLabels = fpsLabel && spfLabel && drawsLabel;
    if (accumDt > kStatsRefreshSeconds) {
        // An average over the whole interval, not one frame's rate: 30 frames summed over 0.6 s
        // read as 50.0.
        frameRate = frames / accumDt;
        frames = 0;
        accumDt = 0;
        formatStats();
        if (haveLabels) {
            spfLabel->setString(spfText);
            fpsLabel->setString(fpsText);
            drawsLabel->setString(drawsText);
        }
    }
    if (haveLabels) {
        drawsLabel->visit();
        fpsLabel->visit();
        spfLabel->visit();
    }
    // Reset after the labels drew, so the draws label shows the calls of
    // the frame that refreshed it up to that point.
    g_uNumberOfDraws = 0;
}

void VLDirector::formatStats()
{
    formatStat(spfText, "%.3f", static_cast<double>(secondsPerFrame));
    formatStat(fpsText, "%.1f", static_cast<double>(frameRate));
    formatStat(drawsText, "%4lu", static_cast<unsigned long>(g_uNumberOfDraws));
}

void VLDirector::invalidateStatsLabels()
{
    if (fpsLabel || spfLabel || drawsLabel) {
        releaseStatsLabels();
        // The cached character map goes with the labels, so that the next showStats() builds both
        // anew for the current view and content scale.
        VLTextureCache::sharedTextureCache()->removeTextureForKey(kStatsImageKey);
    }
    statsLabelsBuilt = false;
}

void VLDirector::createStatsLabel()
{
    releaseStatsLabels();
    // Set before the attempt, so a failure is not repeated every frame. invalidateStatsLabels()
    // clears it and so allows another try, for instance when a view is set.
    statsLabelsBuilt = true;
    // The labels are sized to the view; they come with it.
    if (!openGLView) {
        return;
    }
    // Light glyphs on transparent need no more than 4 bits a channel.
    const VLTexture2DPixelFormat savedFormat = VLTexture2D::defaultAlphaPixelFormat();
    // This default applies to other textures too, so the saved format is put back below on success
    // and failure alike.
    VLTexture2D::setDefaultAlphaPixelFormat(kVLTexture2DPixelFormat_RGBA4444);
    VLTexture2D* map = nullptr;
    if (VLImage* image = vlCreateStatsImage()) {
        map = VLTextureCache::sharedTextureCache()->addUIImage(image, kStatsImageKey);
        // The image belongs to this function and is done with once the cache has taken it; map is
        // only borrowed from the cache and not released here.
        image->release();
    }
    // At a design height of 640 the factor is 2: the glyphs double and the rows sit 17 * 2 = 34
    // points apart, so the block keeps its share of the view's height.
    const float factor = openGLView->getDesignResolutionSize().height / kStatsDesignHeight;
    if (map) {
        fpsLabel = createStatsLabelAtlas("00.0", map, factor);
        spfLabel = createStatsLabelAtlas("0.000", map, factor);
        drawsLabel = createStatsLabelAtlas("000", map, factor);
    } else {
        VLLog("createStatsLabel: no character map, the statistics stay hidden");
    }
    VLTexture2D::setDefaultAlphaPixelFormat(savedFormat);
    // All three or none, since showStats() draws them only as a set.
    if (!fpsLabel || !spfLabel || !drawsLabel) {
        releaseStatsLabels();
        return;
    }
    const VLPoint origin = getVisibleOrigin();
    drawsLabel->setPosition(origin + VLPoint(0, 34 * factor));
    spfLabel->setPosition(origin + VLPoint(0, 17 * factor));
    fpsLabel->setPosition(origin);
}

void VLDirector::releaseStatsLabels()
{
    vlReleaseNull(fpsLabel);
    vlReleaseNull(spfLabel);
    vlReleaseNull(drawsLabel);
}

// ---- scene stack ----

unsigned int VLDirector::getSceneStackSize() const
{
    return scenesStack->count();
}

void VLDirector::runWithScene(VLScene* scene)
{
    // The scene is only noted here; it enters in the first drawScene() of the started loop.
    pushScene(scene);
    startAnimation();
}

void VLDirector::pushScene(VLScene* scene)
{
    // The covered scene stays on the stack and can come back, so at the switch it gets its exit
    // calls but no cleanup.
    sendCleanupToScene = false;
    scenesStack->addObject(scene);
    nextScene = scene;
}

void VLDirector::replaceScene(VLScene* scene)
{
    // Nothing to replace yet: the scene simply runs.
    if (scenesStack->count() == 0) {
        runWithScene(scene);
        return;
    }
    sendCleanupToScene = true;
    // A running scene replaced here leaves the stack at once but lives on through the reference in
    // runningScene until the switch is made.
    scenesStack->replaceObjectAtIndex(scenesStack->count() - 1, scene);
    nextScene = scene;
}

void VLDirector::popScene()
{
    VL_RETURN_IF(scenesStack->count() == 0, , "no scene to pop");
    scenesStack->removeLastObject();
    if (scenesStack->count() == 0) {
        // A switch still pending would be to a scene the stack no longer holds.
        nextScene = nullptr;
        end();
    } else {
        sendCleanupToScene = true;
        nextScene = static_cast<VLScene*>(scenesStack->lastObject());
    }
}

void VLDirector::popToRootScene()
{
    popToSceneStackLevel(1);
}

void VLDirector::popToSceneStackLevel(int level)
{
    if (level == 0) {
        end();
        return;
    }
    // With three scenes on the stack, level 2 pops one and level 3 changes nothing.
    if (level < 0 || static_cast<unsigned int>(level) >= scenesStack->count()) {
        return;
    }
    while (scenesStack->count() > static_cast<unsigned int>(level)) {
        auto* top = static_cast<VLScene*>(scenesStack->lastObject());
        // A covered scene is not running and has no exit calls due, only its cleanup. The calls
        // come before the removal, which may drop the last reference.
        if (top->isRunning()) {
            top->onExitTransitionDidStart();
            top->onExit();
        }
        top->cleanup();
        scenesStack->removeLastObject();
    }
    nextScene = static_cast<VLScene*>(scenesStack->lastObject());
    // The loop above has cleaned up what it popped, so setNextScene() has nothing left to clean.
    sendCleanupToScene = false;
}

void VLDirector::end()
{
    // Only a request: the caller may be a callback of a scene or timer that an immediate purge
    // would destroy beneath it.
    purgeDirectorInNextLoop = true;
}

void VLDirector::purgeDirector()
{
    // Timers and touches are cut off first, so that neither reaches a scene while it is being
    // taken down.
    getScheduler()->unscheduleAll();
    touchDispatcher->removeAllDelegates();
    if (runningScene) {
        runningScene->onExitTransitionDidStart();
        runningScene->onExit();
        runningScene->cleanup();
    }
    vlReleaseNull(runningScene);
    nextScene = nullptr;
    scenesStack->removeAllObjects();
    stopAnimation();
    releaseStatsLabels();

    // The caches follow the scenes and labels that use their contents, and go before the view,
    // because deleting GL objects needs its context.
    FNTConfigRemoveCache();
    vlDrawFree();
    VLAnimationCache::purgeSharedAnimationCache();
    VLSpriteFrameCache::purgeSharedSpriteFrameCache();
    VLTextureCache::purgeSharedTextureCache();
    VLShaderCache::purgeSharedShaderCache();
    VLQuadBatch::shared()->releaseBuffers();
    VLFileUtils::purgeFileUtils();
    VLConfiguration::purgeConfiguration();
    VLUserDefault::purgeSharedUserDefault();
    VLNotificationCenter::purgeNotificationCenter();
    vlGLInvalidateStateCache();

    // The director is the view's one owner: ended and deleted here only.
    if (openGLView) {
        openGLView->end();
        delete openGLView;
        openGLView = nullptr;
    }
    // Gives up the reference that came with the creation in sharedDirector(). If it is the last,
    // the destructor runs now; it still uses the scheduler, the dispatchers and the stack, so
    // those are not released above.
    release();
}

void VLDirector::purgeCachedData()
{
    FNTConfigRemoveCache();
    vlDrawFree();
    if (openGLView) {
        // Sprite frames go first: they hold textures, which would otherwise still count as used in
        // the next line.
        VLSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        VLTextureCache::sharedTextureCache()->removeUnusedTextures();
    }
    VLFileUtils::sharedFileUtils()->purgeCachedEntries();
}

// ---- pause and animation ----

void VLDirector::pause()
{
    // A second pause would store the slow paused interval as the one to return to.
    if (paused) {
        return;
    }
    oldAnimationInterval = animationInterval;
    setAnimationInterval(kPausedInterval);
    paused = true;
}

void VLDirector::resume()
{
    if (!paused) {
        return;
    }
    setAnimationInterval(oldAnimationInterval);
    // setAnimationInterval() takes a new stamp only while the loop runs, so it is taken here in
    // any case and the pause does not count as elapsed time.
    setupTimeStamp();
    paused = false;
    deltaTime = 0;
}

void VLDisplayLinkDirector::startAnimation()
{
    setupTimeStamp();
    invalid = false;
    VLApplication::sharedApplication()->setAnimationInterval(animationInterval);
}

void VLDisplayLinkDirector::stopAnimation()
{
    invalid = true;
}

void VLDisplayLinkDirector::setAnimationInterval(double interval)
{
    animationInterval = interval;
    publishFrameTime();
    // A running loop is restarted so that the application learns the new interval; a stopped one
    // stays stopped and passes it on at its next startAnimation().
    if (!invalid) {
        stopAnimation();
        startAnimation();
    }
}

// ---- services ----

void VLDirector::setScheduler(VLScheduler* value)
{
    VL_RETURN_IF(!value, , "refusing a null scheduler, the current one stays");
    vlSetRetained(scheduler, value);
    // The static holder has to follow, or users of the main scheduler would keep the one just
    // given up.
    VLScheduler::setMainScheduler(scheduler);
}

void VLDirector::setActionManager(VLActionManager* value)
{
    VL_RETURN_IF(!value, , "refusing a null action manager, the current one stays");
    vlSetRetained(actionManager, value);
    VLActionManager::setMainActionManager(actionManager);
}

void VLDirector::setTouchDispatcher(VLTouchDispatcher* value)
{
    VL_RETURN_IF(!value, , "refusing a null touch dispatcher, the current one stays");
    vlSetRetained(touchDispatcher, value);
}

void VLDirector::setKeypadDispatcher(VLKeypadDispatcher* value)
{
    VL_RETURN_IF(!value, , "refusing a null keypad dispatcher, the current one stays");
    vlSetRetained(keypadDispatcher, value);
}

void VLDirector::setAccelerometer(VLAccelerometer* value)
{
    VL_RETURN_IF(!value, , "refusing a null accelerometer, the current one stays");
    // Not reference counted: the director takes ownership and deletes the old one. Without this
    // test, setting the current one again would delete the object being kept.
    if (accelerometer != value) {
        delete accelerometer;
        accelerometer = value;
    }
}

void VLDirector::setNotificationNode(VLNode* node)
{
    vlSetRetained(notificationNode, node);
}

// ---- view, sizes and projection ----

void VLDirector::setOpenGLView(VLEGLViewProtocol* view)
{
    if (view == openGLView) {
        return;
    }
    // The director owns its view, so the old one is deleted. The early return above keeps a view
    // that is set twice from being destroyed here.
    delete openGLView;
    openGLView = view;
    if (!view) {
        return;
    }
    VLConfiguration* conf = VLConfiguration::sharedConfiguration();
    // Reads from GL, so the view's context must be current by the time the view is handed over.
    conf->gatherGPUInfo();
    VLLog("%s", conf->dumpInfo().c_str());

    winSizeInPoints = view->getDesignResolutionSize();
    invalidateStatsLabels();
    setGLDefaultValues();
    view->setTouchDelegate(touchDispatcher);
    touchDispatcher->setDispatchEvents(true);
}

VLSize VLDirector::getWinSizeInPixels() const
{
    // A window of 480 by 320 points at a content scale of 2 is 960 by 640 pixels.
    return VLSize(winSizeInPoints.width * vlContentScaleFactor(), winSizeInPoints.height * vlContentScaleFactor());
}

VLSize VLDirector::getVisibleSize() const
{
    return openGLView ? openGLView->getVisibleSize() : VLSize(0, 0);
}

VLPoint VLDirector::getVisibleOrigin() const
{
    return openGLView ? openGLView->getVisibleOrigin() : VLPoint(0, 0);
}

void VLDirector::setViewport()
{
    if (openGLView) {
        openGLView->setViewPortInPoints(0, 0, winSizeInPoints.width, winSizeInPoints.height);
    }
}

float VLDirector::getContentScaleFactor() const
{
    return vlContentScaleFactor();
}

void VLDirector::setContentScaleFactor(float scaleFactor)
{
    if (scaleFactor != vlContentScaleFactor()) {
        vlSetContentScaleFactor(scaleFactor);
        invalidateStatsLabels();
    }
}

float VLDirector::getZEye() const
{
    // From this distance a field of view of 60 degrees just covers the window's height: half the
    // height over the distance is 1.1566 / 2 = 0.578, close to tan 30 = 0.577. One unit at z = 0
    // is therefore about one point.
    return winSizeInPoints.height / 1.1566f;
}

void VLDirector::setGLDefaultValues()
{
    // The window is the view's design area. The view calls this whenever its
    // design resolution changes, so the size is taken here.
    if (openGLView) {
        winSizeInPoints = openGLView->getDesignResolutionSize();
    }
    // The blend for colours already multiplied by their alpha.
    vlGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    setDepthTest(false);
    // A new view's depth buffer holds anything until cleared once.
    depthUsed = true;
    // Applies the remembered kind again, because viewport and matrices depend on the size taken
    // above.
    setProjection(projection);
    VL_CHECK_GL(glClearColor(0.0f, 0.0f, 0.0f, 1.0f));
}

void VLDirector::designResolutionChanged()
{
    if (openGLView) {
        winSizeInPoints = openGLView->getDesignResolutionSize();
    }
    invalidateStatsLabels();
    setGLDefaultValues();
}

void VLDirector::setDepthTest(bool on)
{
    // Waiting quads were issued under the old depth state and must be drawn before it changes.
    vlGLFlushQuadBatch();
    depthTestOn = on;
    depthUsed = depthUsed || on;
    if (on) {
        VL_CHECK_GL(glClearDepthf(1.0f));
        VL_CHECK_GL(glEnable(GL_DEPTH_TEST));
        // Equal depth passes, so of two things drawn at the same z the later one covers the
        // earlier.
        VL_CHECK_GL(glDepthFunc(GL_LEQUAL));
    } else {
        VL_CHECK_GL(glDisable(GL_DEPTH_TEST));
    }
}

void VLDirector::setProjection(vlDirectorProjection kind)
{
    const VLSize size = winSizeInPoints;
    setViewport();
    switch (kind) {
    case kVLDirectorProjection2D: {
        kmMat4 orthographic;
        kmGLMatrixMode(kmGLProjectionMode);
        kmGLLoadIdentity();
        // One unit is one point with the origin at the lower left; depth is kept from -1024 to
        // 1024.
        kmMat4OrthographicProjection(&orthographic, 0, size.width, 0, size.height, -1024, 1024);
        kmGLMultMatrix(&orthographic);
        kmGLMatrixMode(kmGLModelViewMode);
        kmGLLoadIdentity();
        break;
    }
    case kVLDirectorProjection3D: {
        const float zEye = getZEye();
        kmMat4 perspective;
        kmMat4 lookAt;
        kmGLMatrixMode(kmGLProjectionMode);
        kmGLLoadIdentity();
        // The far plane lies at twice the eye distance, so content may go as far behind the z = 0
        // plane as the eye stands in front of it.
        kmMat4PerspectiveProjection(&perspective, 60, size.width / size.height, 0.1f, zEye * 2);
        kmGLMultMatrix(&perspective);
        kmGLMatrixMode(kmGLModelViewMode);
        kmGLLoadIdentity();
        // The eye stands straight in front of the window's middle, which puts (0, 0) at the lower
        // left corner as in the 2D case.
        kmVec3 eye = {size.width / 2, size.height / 2, zEye};
        kmVec3 center = {size.width / 2, size.height / 2, 0.0f};
        kmVec3 up = {0.0f, 1.0f, 0.0f};
        kmMat4LookAt(&lookAt, &eye, &center, &up);
        kmGLMultMatrix(&lookAt);
        break;
    }
    case kVLDirectorProjectionCustom:
        // Without a delegate the matrices stay as they are; only the viewport has been set.
        if (projectionDelegate) {
            projectionDelegate->updateProjection();
        }
        break;
    }
    projection = kind;
    vlSetProjectionMatrixDirty();
}

void GLToClipTransform(kmMat4* transformOut)
{
    kmMat4 projection;
    kmMat4 modelView;
    kmGLGetMatrix(kmGLProjectionMode, &projection);
    kmGLGetMatrix(kmGLModelViewMode, &modelView);
    // In this order a point passes through the model view matrix first and the projection after
    // it.
    kmMat4Multiply(transformOut, &projection, &modelView);
}

VLPoint VLDirector::convertToGL(const VLPoint& uiPoint)
{
    VL_RETURN_IF(!openGLView, uiPoint, "no GL view to convert for");
    kmMat4 transform;
    GLToClipTransform(&transform);
    kmMat4 inverse;
    kmMat4Inverse(&inverse, &transform);

    // The depth of the screen plane in clip space.
    const float zClip = transform.mat[14] / transform.mat[15];
    const VLSize size = openGLView->getDesignResolutionSize();
    // UI y grows downward and clip y upward, hence the flipped sign. On a design area of 480 by
    // 320 the UI point (120, 80) becomes clip (-0.5, 0.5).
    kmVec3 clip = {2.0f * uiPoint.x / size.width - 1.0f, 1.0f - 2.0f * uiPoint.y / size.height, zClip};
    kmVec3 world;
    kmVec3TransformCoord(&world, &clip, &inverse);
    return VLPoint(world.x, world.y);
}

VLPoint VLDirector::convertToUI(const VLPoint& glPoint)
{
    VL_RETURN_IF(!openGLView, glPoint, "no GL view to convert for");
    kmMat4 transform;
    GLToClipTransform(&transform);
    // A GL point is taken to lie in the z = 0 plane.
    kmVec3 world = {glPoint.x, glPoint.y, 0.0f};
    kmVec3 clip;
    kmVec3TransformCoord(&clip, &world, &transform);
    const VLSize size = openGLView->getDesignResolutionSize();
    // Undoes the mapping in convertToGL(): clip (-0.5, 0.5) on 480 by 320 gives 480 * 0.25 = 120
    // and 320 * 0.25 = 80.
    return VLPoint(static_cast<float>(size.width * (clip.x * 0.5 + 0.5)),
                   static_cast<float>(size.height * (0.5 - clip.y * 0.5)));
}

}  // namespace vela
