#pragma once

#include "cocoa/VLGeometry.h"
#include "manager/WealthSeams.h"
#include "model/CardInfoStruct.h"
#include "seams/InstalledSeam.h"

#include <functional>
#include <string>
#include <vector>

// What the model asks of the views: the pop-up text of attribute changes,
// the item drop effect, the alert and confirm boxes, the blocking (wait)
// view, the VIP level-up pop-up, the scene switch, the general activation
// panel, overlay animations and the battle achievement popup. The start-up
// installs the game's views; every member that no installed view overrides
// logs a line and does nothing (or answers null), so the model runs (and is
// tested) without any view. Main thread only.
//
//     struct Views : ModelViews {
//         void showAlert(const std::string& text) override { ... }
//     };
//     ModelViews::current().showAlert(LanguageManager::translate("EQUIP_STRENGTHEN_FAIL"));
class ModelViews : public InstalledSeam<ModelViews> {
public:
    // One item of the drop effect.
    struct DropItem {
        enum Kind { GOLD, MONEY, GOODS, EXPERIENCE, ACTION_POWER, RANK_SPORTS_EXPERIENCE };
        Kind kind = GOLD;
        int count = 0;
        std::string name;      // goods only
        std::string iconFile;  // goods only
        int quality = 0;       // goods only: a pb::QualityTypeDef value
    };
    // Movement events of an overlay animation: 0 start, 1 complete, 2 loop
    // complete, with the movement name.
    using MovementEvents = std::function<void(int eventType, const char* movement)>;
    // An overlay the views made and keep, by the number they handed out
    // (never reused in a run); 0 is none. The model holds the number, never
    // the overlay's nodes.
    using OverlayId = int;

    virtual ~ModelViews() = default;

    // Floating lines of (attribute code, amount); code -1 is fighting power.
    virtual void showPopAttributeText(const std::vector<int>& codes, const std::vector<int>& amounts);
    // Items dropping from `from` to `fallHeight` points lower, swallowing
    // touches at `touchPriority`.
    virtual void showDropItems(const std::vector<DropItem>& items, vela::VLPoint from, int fallHeight,
                               int touchPriority);
    // A short alert of a translated text, centred on top of the running scene.
    virtual void showAlert(const std::string& text);
    // A confirm box of a translated text; the handler (target and handler may be null) gets the result.
    virtual void showConfirmBox(const std::string& text, vela::VLObject* target, SEL_ConfirmBoxHandler handler);
    // Shows (true) or hides (false) the blocking view over a pending request.
    virtual void setBlockingView(bool shown);
    void showBlockingView() { setBlockingView(true); }
    void hideBlockingView() { setBlockingView(false); }
    // The VIP level-up pop-up of the level, added to the running scene.
    virtual void showVipLevelUp(int vipLevel);
    // Replaces the running scene by the named one ("hall", "interlude", ...).
    virtual void replaceScene(const std::string& scene);
    // The activation panel of a general the player has just gained, added to the running scene.
    virtual void showGeneralActivated(int templateId);
    // Plays `movement` of the armature of `armatureFile` once, centred in a
    // full-screen overlay that swallows touches at priority 0, added to the
    // running scene; returns the overlay's id (0 when none was made), which
    // the caller hands to removeOverlay.
    virtual OverlayId playOverlayAnimation(const std::string& armatureFile, const std::string& armature,
                                           const std::string& movement, MovementEvents events);
    // Loops the first movement of the armature of `armatureFile` at the
    // centre of the visible area, over a full-screen layer dimmed to
    // (0, 0, 0, 136) that swallows touches at priority 0, added to the
    // running scene at z-order 100; returns the overlay's id (0 when none
    // was made), which the caller hands to removeOverlay.
    virtual OverlayId playLoopOverlay(const std::string& armatureFile, const std::string& armature);
    // Adds the named scene (a name replaceScene takes) over the running
    // scene at the top z-order, without replacing the running scene;
    // returns the overlay's id (0 when none was made) for removeOverlay.
    virtual OverlayId showSceneOverlay(const std::string& scene);
    // Takes an overlay of the three above off the scene and lets it go, with
    // its movement handler; nothing for an id that is not up.
    virtual void removeOverlay(OverlayId overlay);
    // The draw effect view of a card draw (advanced or normal mode), touch
    // priority INT_MIN + 1, revealing the cards in order: through the common
    // entry at z-order -1 in the battle map scene, else as a child of the
    // running scene at z-order 0.
    virtual void showDrawCardEffect(bool advanced, const std::vector<CardInfoStruct>& cards);
    // Plays the armature named by the last component of `path` (from
    // "<path>/<name>.ExportJson") once over the running scene, moved by
    // (x, y) from the centre of the visible area, and removes it after;
    // `done` (when set) runs once when it leaves, however it leaves.
    virtual void playFullScreenAnimation(const std::string& path, float x, float y,
                                         std::function<void()> done = nullptr);
    // The level-up pop-up of the character's record, over the running scene.
    virtual void showLevelUpPopup();
    // Whether the hall is the running scene (false until the hall exists).
    virtual bool isInHall() const;
    // Ends the game (the player closed an alert that leaves no way on).
    virtual void closeGame();
    // Queues a system announcement on the scrolling bar, putting the bar on
    // the running scene when it is not on one.
    virtual void showAnnouncement(const std::string& text);
    // The running battle's popup of a battle achievement's level reached.
    virtual void showBattleAchievement(const std::string& title, const std::string& description);
};
