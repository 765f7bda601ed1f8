#pragma once

#include "model/proxy/GuideEngine.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"
#include "view/guide/GuideRecords.h"

#include <rapidjson/document.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vela {
class VLNode;
}
class ArrowMaskView;
class DialogView;

// The data-driven tutorial. Its files, read once when the resource update is
// over: the main line ("config/final_guide.json", steps by number) and the
// independent guides ("config/independent_guide.json", by module name).
// Each file is an object whose "modules" array holds the entries; a later
// entry of the same number or name replaces an earlier one. A loader
// answers false, and leaves its table as it was, when its file is missing
// or no JSON.
//
// Guide events (a condition key and a value) come from the notifications it
// observes, from the model (GuideEngine) and from refreshGuide. The step
// after the server's progress is the current one: an event whose key its
// condition groups name, and one group holds, starts it and runs its
// actions; while it runs, events drive its arrows, dialog groups and check
// points (arrows first, then dialogs, each by name, then check points in
// order). Events that come before the first progress are queued and
// replayed in order once it arrives. Independent guides start the same way
// while no main-line step runs. One instance, made on first use. Main
// thread only; checks nest (an action may offer an event again).
//
//     if (!RookieGuide::getInstance()->loadMainLineGuideConfig()) { ... }
class RookieGuide : public GuideEngine, public Singleton<RookieGuide> {
    friend Singleton<RookieGuide>;

public:
    ~RookieGuide() override;

    bool loadMainLineGuideConfig();
    bool loadIndependentGuideConfig();

    // Appends one group per element of the entry's "condition" array.
    static void parseConditionGroupData(const rapidjson::Value& entry, GuideConditionGroups& out);
    // The record of the first known key the object holds (in the guide's
    // key order), or null when it holds none.
    static std::unique_ptr<GuideConditionActionData> getConditionActionData(const rapidjson::Value& object);

    // The engine.
    bool checkMainLineGuideCondition(const std::string& key, const std::string& value) override;
    void checkIndependentGuideCondition(const std::string& key, const std::string& value);
    bool isActived() const override { return mainLineGuideActived || independentGuideActived; }
    void setPassedMainLineGuideInfo(int progress) override;
    void setPassedIndependentGuideInfo(const std::string& passed) override;
    void refreshGuide() override;
    void onCompleteGuideStep();
    void pauseGuide() { paused = true; }
    bool isPaused() const { return paused; }
    void resumeGuide() override;
    bool isInHall() const { return inHall; }
    bool isSpecifiedIndependentGuideActived(const std::string& name) const;
    bool isSpecifiedViewShowing(const std::string& name) const { return showingViews.count(name) != 0; }
    void unfoldToolBar();

    // One condition against the model and the event's value.
    bool validateCondition(const std::string& key, const std::string& value, const std::string& eventValue) const;
    // Holds when a condition names the event's key and one group holds in full.
    bool validateConditions(const GuideConditionGroups& groups, const std::string& key, std::string value) const;

    // The actions.
    void executeAction(const std::string& key, const std::string& value);
    void executeActions(const GuideConditionActions& actions);
    void showDialogView(GuideDialogGroupData* group);
    void showArrowMaskView(GuideArrowData* arrow);
    // Shakes the running scene; the actions run on the one-second clock
    // afterwards (at least one tick later, also for a shake under 0.5 s).
    void shakeScreen(float duration, float strength, const GuideConditionActions* actions);

    const std::map<int, std::unique_ptr<MainLineGuideData>>& getMainLineGuides() const { return mainLineGuides; }
    const std::map<std::string, std::unique_ptr<IndependentGuideData>>& getIndependentGuides() const
    {
        return independentGuides;
    }
    MainLineGuideData* getCurrentMainLineGuide() const { return currentMainLineGuide; }
    ArrowMaskView* getArrowMaskView() const { return arrowMaskView; }
    DialogView* getDialogView() const { return dialogView; }
    size_t pendingConditionCount() const { return pendingConditions.size(); }

    static constexpr const char* kMainLineFile = "config/final_guide.json";
    static constexpr const char* kIndependentFile = "config/independent_guide.json";
    static constexpr int kOverlayZOrder = 2147483647;
    // The countdowns of the one-second clock: an arrow's timed actions, the actions after a shake.
    static constexpr const char* kTimerActionCountdown = "timer_action";
    static constexpr const char* kShakeCountdown = "shake_screen";

private:
    RookieGuide();

    // What each action of the guide files does with its value, by the action's key.
    using Action = std::function<void(RookieGuide&, const std::string&)>;
    static const std::unordered_map<std::string, Action> kActions;

    // On the scene: made and not taken off (the overlays are kept between showings).
    static bool onScene(vela::VLNode* node);
    // The notices the guide hears, each fed to its guides as a key (and the view's or tab's name).
    void observeNotifications();
    void observeViews();
    // Arrows, then dialog groups, then check points of the running step or
    // guide: true when one applied (its actions have run).
    bool applyToRunning(GuideModuleData& module, const std::string& key, const std::string& value);
    bool startMainLine(const std::string& key, const std::string& value);
    void restoreBlockedCheckPoints();
    void onDialogCompleteHandler(GuideDialogGroupData* group);
    void onArrowMaskViewHid(ArrowMaskView* view);
    // Takes the arrow overlay off the scene, when it is on, and lets it go.
    void dropArrowMaskView();
    void removeTimerActionHandler();
    void hideOverlays();
    void blockCheckPoint(int id);
    // The module whose tables the actions read: the running main-line step,
    // else the independent guide.
    GuideModuleData* actingModule() const;

    std::map<int, std::unique_ptr<MainLineGuideData>> mainLineGuides;
    std::map<std::string, std::unique_ptr<IndependentGuideData>> independentGuides;
    // Removed steps and passed guides: their records stay valid while their actions run.
    std::vector<std::unique_ptr<MainLineGuideData>> retiredSteps;
    std::vector<std::unique_ptr<IndependentGuideData>> retiredGuides;
    std::vector<std::unique_ptr<GuideCheckPointData>> retiredCheckPoints;
    std::map<std::string, std::string> showingViews;
    std::vector<GuideConditionActionData> pendingConditions;
    DialogView* dialogView = nullptr;        // retained
    ArrowMaskView* arrowMaskView = nullptr;  // retained
    GuideDialogGroupData* currentDialogGroup = nullptr;
    MainLineGuideData* currentMainLineGuide = nullptr;
    IndependentGuideData* currentIndependentGuide = nullptr;
    bool mainLineGuideActived = false;
    bool independentGuideActived = false;
    bool progressReceived = false;
    // The server told which independent guides are passed: none starts before, so a hall shown ahead of
    // that reply starts no guide the player passed.
    bool passedGuidesReceived = false;
    bool inHall = false;
    bool awaitingSettlementAward = false;
    bool paused = false;
    bool timerActionRunning = false;
    bool shakePending = false;  // the countdown after a shake is set
    std::vector<vela::VLNotificationSubscription> observations;
};
