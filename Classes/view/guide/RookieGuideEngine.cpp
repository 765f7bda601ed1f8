// The guide's checks: which step or guide an event starts or drives, the
// server's progress, and the standing conditions offered again.
#include "view/guide/RookieGuide.h"

#include "manager/ManagerNotices.h"
#include "manager/TimerManager.h"
#include "model/data/RookieGuideData.h"
#include "platform/VLCommon.h"
#include "view/guide/ArrowMaskView.h"
#include "view/guide/DialogView.h"
#include "view/guide/GuideNotices.h"
#include "view/hall/HallNotices.h"

namespace {

// Holds the full-screen touch mask up while an evaluation and its actions run.
class TouchMaskDuring {
public:
    TouchMaskDuring() { ManagerNotices::kEnableTouchMask.post(true); }
    ~TouchMaskDuring() { ManagerNotices::kEnableTouchMask.post(false); }
    // Not copyable: a copy's destructor would lower the mask while the first holder's scope is
    // still running.
    TouchMaskDuring(const TouchMaskDuring&) = delete;
    TouchMaskDuring& operator=(const TouchMaskDuring&) = delete;
};

// Matches the plain key and its "!" negation, because the strengthen notice is offered to the main
// line as the first and, when that does not pass, as the second.
bool isEquipStrengthenKey(const std::string& key)
{
    return key == "IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL" || key == "!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL";
}

}  // namespace

// A null view counts as off the scene. The parent link alone decides, so a view that is kept but
// removed from its parent reads as hidden.
bool RookieGuide::onScene(vela::VLNode* node)
{
    return node && node->getParent();
}

RookieGuide::RookieGuide()
{
    observeNotifications();
}

RookieGuide::~RookieGuide()
{
    // Uninstalls the engine only when it is this guide, so destroying an old guide leaves a newer
    // installed one in place.
    if (GuideEngine::isInstalled() && &GuideEngine::current() == this) {
        GuideEngine::install(nullptr);
    }
    // The countdowns and the overlay's listener call back into the guide.
    if (timerActionRunning || shakePending) {
        TimerManager::sharedTimerManager()->removeTimer(kTimerActionCountdown);
        TimerManager::sharedTimerManager()->removeTimer(kShakeCountdown);
    }
    // The listener is cleared before the release, because another holder may keep the view alive
    // after this guide is gone.
    if (arrowMaskView) {
        arrowMaskView->addViewHidEventListener(nullptr);
        vela::vlReleaseNull(arrowMaskView);
    }
    vela::vlReleaseNull(dialogView);
}

// Tells whether an event meets a table entry: the groups are alternatives, and within a group
// every condition must pass. With groups [A, B] and [C], A and B together are enough, and so is C
// alone. The value is taken by copy, so clearing it here leaves the caller's string intact.
bool RookieGuide::validateConditions(const GuideConditionGroups& groups, const std::string& key,
                                     std::string value) const
{
    bool named = false;
    for (const GuideConditionActions& group : groups) {
        for (const auto& condition : group) {
            named = named || (condition && condition->key == key);
        }
    }
    // An entry that names the event's key in none of its groups is left alone, even if its
    // conditions happen to hold now. Without this, any event could set off an entry built on
    // standing conditions.
    if (!named) {
        return false;
    }
    for (const GuideConditionActions& group : groups) {
        // An empty group is skipped; otherwise it would hold with nothing checked.
        if (group.empty()) {
            continue;
        }
        bool holds = true;
        for (const auto& condition : group) {
            if (!condition) {
                continue;
            }
            if (!validateCondition(condition->key, condition->value, value)) {
                holds = false;
                break;
            }
            // For example, VIEW_SHOWED with "Shop" against the group [VIEW_SHOWED,
            // CHARACTER_LEVEL] tests the first condition with "Shop" and the second with an empty
            // value.
            value.clear();  // the first passing condition consumes the event's value
        }
        if (holds) {
            return true;
        }
    }
    return false;
}

void RookieGuide::executeActions(const GuideConditionActions& actions)
{
    // By index: an action may append to nothing here, but it may replace
    // tables, so the list itself stays alive (records are never freed while
    // their step runs, see retiredSteps).
    for (size_t i = 0; i < actions.size(); ++i) {
        if (const GuideConditionActionData* action = actions[i].get()) {
            // The copy keeps the key and value in use unchanged even if the action alters the
            // record they came from.
            const GuideConditionActionData copy = *action;
            executeAction(copy.key, copy.value);
        }
    }
}

// Offers an event to a guide that has already started. Arrows are tried first, then dialog groups,
// then check points, and the first match ends the search, so one event drives at most one of them.
// Returns whether something matched.
bool RookieGuide::applyToRunning(GuideModuleData& module, const std::string& key, const std::string& value)
{
    for (auto& [name, arrow] : module.arrows) {
        if (validateConditions(arrow->conditionGroups, key, value)) {
            showArrowMaskView(arrow.get());
            return true;
        }
    }
    for (auto& [name, group] : module.dialogGroups) {
        if (validateConditions(group->conditionGroups, key, value)) {
            currentDialogGroup = group.get();
            showDialogView(group.get());
            return true;
        }
    }
    for (size_t i = 0; i < module.checkPoints.size(); ++i) {
        GuideCheckPointData* point = module.checkPoints[i].get();
        if (validateConditions(point->conditionGroups, key, value)) {
            // The actions may change the check point list, so the function returns right after
            // them and does not go on with the loop.
            executeActions(point->actions);
            return true;
        }
    }
    return false;
}

// Returns true when the event moved or started the main line. Callers rely on a false result to
// try the negated key next, so an event that is ignored must also return false.
bool RookieGuide::checkMainLineGuideCondition(const std::string& key, const std::string& value)
{
    vela::VLLog("RookieGuide::checkMainLineGuideCondition key:<%s> value:<%s>", key.c_str(), value.c_str());
    // Events heard before the server's progress are kept in order, and setPassedMainLineGuideInfo
    // replays them once the current step is known.
    if (!progressReceived) {
        pendingConditions.push_back({key, value});
    }
    if (!currentMainLineGuide) {
        return false;
    }
    TouchMaskDuring mask;
    // While a dialog is up, neither form of the strengthen key may advance the main line.
    if (onScene(dialogView) && isEquipStrengthenKey(key)) {
        return false;
    }
    if (mainLineGuideActived) {
        return applyToRunning(*currentMainLineGuide, key, value);
    }
    return startMainLine(key, value);
}

bool RookieGuide::startMainLine(const std::string& key, const std::string& value)
{
    // Any step's groups start the current one: the steps passed at earlier
    // logins stay in the table and may be what a new login's event meets.
    for (auto& [number, step] : mainLineGuides) {
        if (validateConditions(step->conditionGroups, key, value)) {
            // Set before the actions run, so an event they raise goes to the running step through
            // applyToRunning and does not start the step again.
            mainLineGuideActived = true;
            MainLineGuideData* current = currentMainLineGuide;
            executeActions(current->actions);
            // Leaving the loop here is required: an action that completes the step erases its
            // entry from the table being walked.
            break;
        }
    }
    // Posted for a failed start too. The flag is read again after the actions, so a step they
    // completed is reported as not active.
    GuideNotices::kRookieGuideActivated.post(mainLineGuideActived);
    return mainLineGuideActived;
}

// The main line has priority: while it is active, or a dialog is on the scene, the independent
// guides hear nothing. A running independent guide takes the event for itself, and only when none
// runs may the event start one.
void RookieGuide::checkIndependentGuideCondition(const std::string& key, const std::string& value)
{
    vela::VLLog("RookieGuide::checkIndependentGuideCondition key:<%s> value:<%s>", key.c_str(), value.c_str());
    TouchMaskDuring mask;
    if (mainLineGuideActived) {
        vela::VLLog("RookieGuide::checkIndependentGuideCondition----main line guide actived!");
        return;
    }
    if (onScene(dialogView)) {
        return;
    }
    if (independentGuideActived) {
        if (currentIndependentGuide) {
            applyToRunning(*currentIndependentGuide, key, value);
        }
        return;
    }
    if (!passedGuidesReceived) {
        return;  // the reply's refresh looks again
    }
    const RookieGuideData* data = RookieGuideData::getInstance();
    for (auto& [name, guide] : independentGuides) {
        // A guide saved as passed stays in the list until the server's reply: it starts no more.
        if (!data->isIndependentGuidePassed(name) && validateConditions(guide->conditionGroups, key, value)) {
            independentGuideActived = true;
            currentIndependentGuide = guide.get();
            executeActions(guide->actions);
            // One guide at a time: the first match in table order wins and the rest wait for a
            // later event.
            break;
        }
    }
    GuideNotices::kRookieGuideActivated.post(independentGuideActived);
}

void RookieGuide::setPassedMainLineGuideInfo(int progress)
{
    vela::VLLog("RookieGuide::setGuideProgress==> progress:<%d>", progress);
    // Set before the replay below, so the replayed events are not queued again.
    progressReceived = true;
    // Progress is the last step passed: 3 makes step 4 current. If the table has no such step, the
    // current guide and the queued events stay as they are.
    auto next = mainLineGuides.find(progress + 1);
    if (next == mainLineGuides.end()) {
        return;
    }
    currentMainLineGuide = next->second.get();
    // Taken out first: an event whose actions bring a new progress replays nothing twice.
    std::vector<GuideConditionActionData> queued;
    queued.swap(pendingConditions);
    for (const GuideConditionActionData& event : queued) {
        checkMainLineGuideCondition(event.key, event.value);
    }
}

// Closes the current step and moves on to the next. The finished record goes to retiredSteps and
// is not freed, because this may run from inside that step's own actions. The pointer and flag are
// reset before the next step is looked up, so the refresh at the end can start it from conditions
// that already hold.
void RookieGuide::onCompleteGuideStep()
{
    if (currentMainLineGuide) {
        auto entry = mainLineGuides.find(currentMainLineGuide->step);
        if (entry != mainLineGuides.end() && entry->second.get() == currentMainLineGuide) {
            retiredSteps.push_back(std::move(entry->second));
            mainLineGuides.erase(entry);
        }
    }
    currentMainLineGuide = nullptr;
    mainLineGuideActived = false;
    hideOverlays();
    ManagerNotices::kEnableTouchMask.post(false);
    setPassedMainLineGuideInfo(RookieGuideData::getInstance()->getCurrentGuideProgress());
    refreshGuide();
}

// The dialog is taken off the scene but its pointer is kept, so later onScene checks read it as
// hidden.
void RookieGuide::hideOverlays()
{
    if (onScene(dialogView)) {
        dialogView->removeFromParent();
    }
    dropArrowMaskView();
}

void RookieGuide::setPassedIndependentGuideInfo(const std::string& passed)
{
    vela::VLLog("RookieGuide::setPassedIndependentGuideInfo---->%s", passed.c_str());
    RookieGuideData* data = RookieGuideData::getInstance();
    // The data object must have the new list first, since the loop below asks it about each guide.
    data->setCurrentPassedIndependentGuideInfo(passed);
    passedGuidesReceived = true;
    for (auto entry = independentGuides.begin(); entry != independentGuides.end();) {
        if (data->isIndependentGuidePassed(entry->first)) {
            // The record is kept alive in retiredGuides, as currentIndependentGuide may still
            // point to it.
            retiredGuides.push_back(std::move(entry->second));
            entry = independentGuides.erase(entry);
        } else {
            ++entry;
        }
    }
}

// Offers conditions that may already be true and so would bring no new event. Independent guides
// are asked before the main line. Once one key starts a guide, the keys after it go to that
// running guide: if CHARACTER_LEVEL starts the main line, IS_IN_HALL is then matched against its
// arrows, dialogs and check points.
void RookieGuide::refreshGuide()
{
    vela::VLLog("RookieGuide::refreshGuide");
    for (const char* key : {"CHARACTER_LEVEL", "IS_IN_HALL", "IS_VIEW_SHOWING", "IS_PREVIOUS_GUIDE_STEP_COMPLETED"}) {
        checkIndependentGuideCondition(key, "");
    }
    for (const char* key : {"CHARACTER_LEVEL", "IS_IN_HALL", "IS_VIEW_SHOWING", "IS_PREVIOUS_GUIDE_STEP_COMPLETED",
                            "IS_IN_PVE_CHAPTER"}) {
        checkMainLineGuideCondition(key, "");
    }
}

void RookieGuide::resumeGuide()
{
    paused = false;
    refreshGuide();
}

bool RookieGuide::isSpecifiedIndependentGuideActived(const std::string& name) const
{
    return currentIndependentGuide && currentIndependentGuide->module == name;
}

void RookieGuide::unfoldToolBar()
{
    HallNotices::kUnfoldToolBar.post(true);
}

// Moves the current step's blocked check points behind its open ones, so they can match events
// again. The clear drops the emptied pointers the moves leave, and a second call then adds
// nothing.
void RookieGuide::restoreBlockedCheckPoints()
{
    if (!currentMainLineGuide) {
        return;
    }
    for (auto& point : currentMainLineGuide->blockedCheckPoints) {
        currentMainLineGuide->checkPoints.push_back(std::move(point));
    }
    currentMainLineGuide->blockedCheckPoints.clear();
}
