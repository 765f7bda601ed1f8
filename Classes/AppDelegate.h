#pragma once

#include "platform/VLApplication.h"

#include <memory>

class GameStartup;

// The game's application: brings the engine up on the first scene, and
// pauses and resumes the game around the background. Its construction and
// destruction send the statistics reports of the start and the exit, and
// its launch the first funnel point of the client reports. main builds the one
// instance before anything else of the game, which loads the configuration
// and installs the game's seams (GameStartup) until it is destroyed; the
// store glue then calls run() once the store is ready. Main thread only.
//
//     AppDelegate application;     // the configuration is read here
//     ...                          // the store's library-loaded callback:
//     VLApplication::sharedApplication()->run();
class AppDelegate : public vela::VLApplication {
public:
    AppDelegate();
    ~AppDelegate() override;

    // Loads the language package (false, with a message box, when it does
    // not parse), sets the design resolution of 1280 points wide at 30
    // frames a second and runs the logo scene, or the debug battle's scene
    // when the battle debug switch is on (false when that cannot be made).
    bool applicationDidFinishLaunching() override;
    // Stops the frames, pauses the music and the sound effects, and pauses a
    // running story battle under its pause layer.
    void applicationDidEnterBackground() override;
    // Restarts the frames, the music and the effects the player has on, and
    // asks for a reconnection when an opened game connection was lost.
    void applicationWillEnterForeground() override;

    // Whether applicationDidFinishLaunching succeeded.
    bool hasLaunched() const { return launched; }
    // The frame statistics from the launch on (off in a normal start).
    void setDisplayStats(bool shown) { displayStats = shown; }

    static constexpr int kLanguage = 2;  // traditional Chinese
    static constexpr int kStatisticsStart = 1;
    static constexpr int kStatisticsExit = 2;
    static constexpr int kFunnelLaunched = 1;
    static constexpr float kDesignWidth = 1280;
    static constexpr float kDesignHeight = 720;

private:
    std::unique_ptr<GameStartup> startup;
    bool launched = false;
    bool displayStats = false;
};
