#pragma once

#include "base_nodes/VLNode.h"
#include "cocoa/VLGeometry.h"
#include "manager/WealthSeams.h"
#include "model/proxy/CardInfoStruct.h"

#include <functional>
#include <string>
#include <vector>

// The one road from the model to the views: the pop-up text of attribute
// changes, the item drop effect, the alert and confirm boxes, the blocking
// (wait) view, the VIP level-up pop-up, the scene switch, the general
// activation panel and overlay animations. The view code installs the hooks;
// a call to a hook that is not installed logs a line and does nothing, so the
// model runs (and is tested) without any view. Main thread only.
//
//     ViewHooks::shared().alert = [](const std::string& text) { ... };
//     ViewHooks::shared().showAlert(LanguageManager::translate("EQUIP_STRENGTHEN_FAIL"));
class ViewHooks {
public:
    // One item of the drop effect.
    struct DropItem {
        enum Kind { GOLD, MONEY, GOODS };
        Kind kind = GOLD;
        int count = 0;
        std::string name;      // goods only
        std::string iconFile;  // goods only
        int quality = 0;       // goods only: a pb::QualityTypeDef value
    };

    // Floating lines of (attribute code, amount); code -1 is fighting power.
    std::function<void(const std::vector<int>& codes, const std::vector<int>& amounts)> popAttributeText;
    // Items dropping from `from` to `fallHeight` points lower, swallowing
    // touches at `touchPriority`.
    std::function<void(const std::vector<DropItem>& items, vela::VLPoint from, int fallHeight, int touchPriority)>
        dropItems;
    // A short alert of a translated text, centred on top of the running scene.
    std::function<void(const std::string& text)> alert;
    // A confirm box of a translated text; the handler (target and handler may be null) gets the result.
    std::function<void(const std::string& text, vela::VLObject* target, SEL_ConfirmBoxHandler handler)> confirmBox;
    // Shows (true) or hides (false) the blocking view over a pending request.
    std::function<void(bool shown)> blockingView;
    // The VIP level-up pop-up of the level, added to the running scene.
    std::function<void(int vipLevel)> vipLevelUp;
    // Replaces the running scene by the named one ("hall", "interlude", ...).
    std::function<void(const std::string& scene)> switchScene;
    // The activation panel of a general the player has just gained, added to the running scene.
    std::function<void(int templateId)> generalActivated;
    // Movement events of an overlay animation: 0 start, 1 complete, 2 loop
    // complete, with the movement name.
    using MovementEvents = std::function<void(int eventType, const char* movement)>;
    // Plays `movement` of the armature of `armatureFile` once, centred in a
    // full-screen overlay that swallows touches at priority 0, added to the
    // running scene; returns the overlay (autoreleased; null when none was
    // made), which the caller removes.
    std::function<vela::VLNode*(const std::string& armatureFile, const std::string& armature,
                                const std::string& movement, MovementEvents events)>
        overlayAnimation;
    // Loops the first movement of the armature of `armatureFile` at the
    // centre of the visible area, over a full-screen layer dimmed to
    // (0, 0, 0, 136) that swallows touches at priority 0, added to the
    // running scene at z-order 100; returns the overlay (autoreleased; null
    // when none was made), which the caller removes.
    std::function<vela::VLNode*(const std::string& armatureFile, const std::string& armature)> loopOverlay;
    // The draw effect view of a card draw (advanced or normal mode), touch
    // priority INT_MIN + 1, revealing the cards in order: through the common
    // entry at z-order -1 in the battle map scene, else as a child of the
    // running scene at z-order 0.
    std::function<void(bool advanced, const std::vector<CardInfoStruct>& cards)> drawCardEffect;
    // Plays the armature named by the last component of `path` (from
    // "<path>/<name>.ExportJson") once over the running scene, moved by
    // (x, y) from the centre of the visible area, and removes it after.
    std::function<void(const std::string& path, float x, float y)> fullScreenAnimation;

    static ViewHooks& shared();
    // Uninstalls every hook.
    void clear() { *this = ViewHooks(); }

    void showPopAttributeText(const std::vector<int>& codes, const std::vector<int>& amounts) const;
    void showDropItems(const std::vector<DropItem>& items, vela::VLPoint from, int fallHeight, int touchPriority) const;
    void showAlert(const std::string& text) const;
    void showConfirmBox(const std::string& text, vela::VLObject* target, SEL_ConfirmBoxHandler handler) const;
    void showBlockingView() const;
    void hideBlockingView() const;
    void showVipLevelUp(int vipLevel) const;
    void replaceScene(const std::string& scene) const;
    void showGeneralActivated(int templateId) const;
    void playFullScreenAnimation(const std::string& path, float x, float y) const;
    // Null, with a log line, while no view installed the hook.
    vela::VLNode* playOverlayAnimation(const std::string& armatureFile, const std::string& armature,
                                       const std::string& movement, MovementEvents events) const;
    void showDrawCardEffect(bool advanced, const std::vector<CardInfoStruct>& cards) const;
    // Null, with a log line, while no view installed the hook.
    vela::VLNode* playLoopOverlay(const std::string& armatureFile, const std::string& armature) const;
};
