#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"
#include "platform/VLTime.h"
#include "platform/VLTypeInfo.h"
#include "platform/VLViewHost.h"

namespace vela {

class VLAccelerometer;
class VLActionManager;
class VLArray;
class VLEGLViewProtocol;
class VLKeypadDispatcher;
class VLLabelAtlas;
class VLNode;
class VLScene;
class VLScheduler;
class VLTouchDispatcher;
struct kmMat4;

// A custom projection (kVLDirectorProjectionCustom) asks this for its matrices.
class VLDirectorDelegate {
public:
    virtual ~VLDirectorDelegate() = default;
    virtual void updateProjection() = 0;
};

// The engine's top-level object: the scene stack and the frame.
//
// Each frame (mainLoop, called by the platform's director caller): measure the
// delta time on the monotonic frame clock, tick the scheduler (unless
// paused), switch to the pending scene, visit the running scene and the
// notification node, present the frame and drain the autorelease pool.
// Scene-stack changes take effect at the next drawn frame, after its
// scheduler tick. end() tears the engine down at the next mainLoop, outside
// any drawing; the next sharedDirector() then builds a fresh director.
//
// The director owns the scheduler, the action manager (updated before every
// other per-frame target), the touch and keypad dispatchers, the
// accelerometer and the GL view, which it ends once during the teardown.
//
//     VLDirector* director = VLDirector::sharedDirector();
//     director->setOpenGLView(view);
//     director->runWithScene(VLScene::create());
class VLDirector : public VLObject, public TypeInfo, public VLViewHost {
public:
    static VLDirector* sharedDirector();
    // The director if one exists; never creates one.
    static VLDirector* existingDirector();

    ~VLDirector() override;

    virtual bool init();
    long getClassTypeInfo() override;

    virtual void setAnimationInterval(double interval) = 0;
    virtual void stopAnimation() = 0;
    virtual void startAnimation() = 0;
    void mainLoop() override = 0;

    // The director's services. It retains the new one and releases the old
    // (the accelerometer it owns and deletes); the one it already has changes
    // nothing, and null is refused with a log line, the current one kept.
    virtual VLScheduler* getScheduler() { return scheduler; }
    virtual void setScheduler(VLScheduler* value);
    virtual VLActionManager* getActionManager() { return actionManager; }
    virtual void setActionManager(VLActionManager* value);
    virtual VLTouchDispatcher* getTouchDispatcher() { return touchDispatcher; }
    virtual void setTouchDispatcher(VLTouchDispatcher* value);
    virtual VLKeypadDispatcher* getKeypadDispatcher() { return keypadDispatcher; }
    virtual void setKeypadDispatcher(VLKeypadDispatcher* value);
    virtual VLAccelerometer* getAccelerometer() { return accelerometer; }
    virtual void setAccelerometer(VLAccelerometer* value);
    virtual float getDeltaTime() const { return deltaTime; }

    // Scene stack. Changes apply at the start of the next drawn frame.
    VLScene* getRunningScene() const { return runningScene; }
    void runWithScene(VLScene* scene);
    void pushScene(VLScene* scene);
    // On an empty stack this runs the scene.
    void replaceScene(VLScene* scene);
    // Popping the last scene ends the director.
    void popScene();
    void popToRootScene();
    // Level 0 ends the director; a level at or above the stack size does nothing.
    void popToSceneStackLevel(int level);
    void end() override;
    unsigned int getSceneStackSize() const;
    // Whether the scene switched away from gets cleanup: set by replaceScene
    // and popScene, cleared by pushScene and popToSceneStackLevel.
    bool isSendCleanupToScene() const { return sendCleanupToScene; }

    // 4 frames per second without scheduler ticks until resume.
    void pause();
    void resume();
    bool isPaused() const { return paused; }
    double getAnimationInterval() const { return animationInterval; }
    unsigned int getTotalFrames() const { return totalFrames; }
    bool isDisplayStats() const { return displayStats; }
    void setDisplayStats(bool display) { displayStats = display; }
    // The statistics shown refresh within that many seconds of frames: a
    // caller that draws only some frames draws that one too, whose draw
    // count the statistics show.
    bool statsRefreshWithin(float seconds) const { return displayStats && accumDt + seconds > kStatsRefreshSeconds; }
    // The statistics of the last refresh (every half second while shown):
    // "%.1f" frames per second, "%.3f" seconds per frame, "%4lu" draw calls.
    const char* getFPSText() const { return fpsText; }
    const char* getSPFText() const { return spfText; }
    const char* getDrawsText() const { return drawsText; }
    // The labels showing those texts in the bottom-left corner, drawn after
    // the scene while the statistics are on; built by the first frame that
    // shows them, and again after the view, its design resolution or the
    // content scale changes; null until then (or when their character map
    // cannot be made).
    VLLabelAtlas* getFPSLabel() const { return fpsLabel; }
    VLLabelAtlas* getSPFLabel() const { return spfLabel; }
    VLLabelAtlas* getDrawsLabel() const { return drawsLabel; }

    void drawScene() override;
    void calculateDeltaTime();
    // Clears the frame and draws the running scene and the notification
    // node again, for a picture of frames that skipped their draws.
    void drawFrame();

    // The platform's GL view, owned: a new view replaces (deletes) the
    // previous one, and the teardown ends and deletes it. The view's end()
    // must not delete it.
    void setOpenGLView(VLEGLViewProtocol* view);
    VLEGLViewProtocol* getOpenGLView() const override { return openGLView; }
    const VLSize& getWinSize() const override { return winSizeInPoints; }
    VLSize getWinSizeInPixels() const override;
    VLSize getVisibleSize() const;
    VLPoint getVisibleOrigin() const;
    void setViewport() override;
    float getContentScaleFactor() const;
    // Remakes the statistics labels for the new scale.
    void setContentScaleFactor(float scaleFactor);
    float getZEye() const;

    // Takes the window size from the view's design resolution, then sets
    // blending, depth test, projection and clear colour.
    void setGLDefaultValues() override;
    // Takes the view's new design size: the statistics labels are rebuilt
    // for its height and visible origin, then the GL defaults are applied.
    void designResolutionChanged() override;
    void setDepthTest(bool on);
    void setProjection(vlDirectorProjection kind) override;
    vlDirectorProjection getProjection() const override { return projection; }
    VLDirectorDelegate* getDelegate() const { return projectionDelegate; }
    void setDelegate(VLDirectorDelegate* delegate) { projectionDelegate = delegate; }

    VLPoint convertToGL(const VLPoint& uiPoint) override;
    VLPoint convertToUI(const VLPoint& glPoint);

    VLNode* getNotificationNode() const { return notificationNode; }
    void setNotificationNode(VLNode* node);

    // Drops the bitmap-font configurations, the drawing primitives' program
    // and, with a view, the sprite frames and the textures nothing else
    // holds; forgets file look-ups.
    void purgeCachedData();

protected:
    VLDirector();

    void setDefaultValues();
    void setNextScene();
    void showStats();
    void clearFrame();
    void visitScenes();
    void formatStats();
    // Builds the three labels on a freshly rendered character map, scaled
    // to the design height (320 points draw them at their pixel size).
    void createStatsLabel();
    // Drops the labels and their character map; the next frame that shows
    // the statistics builds them again for the new view, design or scale.
    void invalidateStatsLabels();
    void releaseStatsLabels();
    void purgeDirector();
    void setupTimeStamp();
    // Hands the time uniforms of the GL programs the frame count times the interval.
    void publishFrameTime() const;
    // Makes the director's scheduler, action manager and host interface the
    // ones lower layers use (null: none), and resets the shared scale and time.
    static void installServices(VLDirector* director);

    VLScheduler* scheduler = nullptr;
    VLActionManager* actionManager = nullptr;
    VLTouchDispatcher* touchDispatcher = nullptr;
    VLKeypadDispatcher* keypadDispatcher = nullptr;
    VLAccelerometer* accelerometer = nullptr;
    float deltaTime = 0.0f;
    bool purgeDirectorInNextLoop = false;
    VLEGLViewProtocol* openGLView = nullptr;
    double animationInterval = 1.0 / 60;
    double oldAnimationInterval = 1.0 / 60;
    bool displayStats = false;
    float accumDt = 0.0f;
    static constexpr float kStatsRefreshSeconds = 0.5f;
    float frameRate = 0.0f;
    VLLabelAtlas* fpsLabel = nullptr;
    VLLabelAtlas* spfLabel = nullptr;
    VLLabelAtlas* drawsLabel = nullptr;
    bool statsLabelsBuilt = false;
    bool paused = false;
    // Whether the depth test is on, and whether it was since the last clear.
    bool depthTestOn = false;
    bool depthUsed = true;
    unsigned int totalFrames = 0;
    unsigned int frames = 0;
    float secondsPerFrame = 0.0f;
    VLScene* runningScene = nullptr;
    VLScene* nextScene = nullptr;  // the stack holds it
    bool sendCleanupToScene = false;
    VLArray* scenesStack = nullptr;
    vl_timeval* lastUpdate = nullptr;
    vlDirectorProjection projection = kVLDirectorProjectionDefault;
    VLSize winSizeInPoints;
    char fpsText[10] = "";
    char spfText[10] = "";
    char drawsText[10] = "";
    VLNode* notificationNode = nullptr;
    VLDirectorDelegate* projectionDelegate = nullptr;
};

// The director driven by the platform's director caller. While animation is
// stopped its mainLoop does nothing.
class VLDisplayLinkDirector : public VLDirector {
public:
    VLDisplayLinkDirector() = default;

    void mainLoop() override;
    void setAnimationInterval(double interval) override;
    void startAnimation() override;
    void stopAnimation() override;
    bool isAnimationStopped() const { return invalid; }

private:
    bool invalid = false;
};

// projection x model-view of the GL matrix stacks.
void GLToClipTransform(kmMat4* transformOut);

}  // namespace vela
