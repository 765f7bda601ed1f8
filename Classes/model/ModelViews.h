#pragma once

#include "manager/WealthSeams.h"
#include "seams/InstalledSeam.h"

#include <functional>
#include <string>

namespace vela::ui {
class Widget;
}

// A scene that the layers below the scenes ask for by its constant (the
// program makes each from its table, GameViews), never by a text of their own.
class SceneName {
public:
    explicit constexpr SceneName(const char* name) : name(name) {}
    const char* const name;
};

namespace SceneNames {
inline constexpr SceneName kCreateCharacter{"createCharacter"};
inline constexpr SceneName kEnterGame{"enterGame"};
inline constexpr SceneName kHall{"hall"};
inline constexpr SceneName kInterlude{"interlude"};
// The interlude's opening story, played after the first battle.
inline constexpr SceneName kInterludeOpening{"interludeOpening"};
inline constexpr SceneName kLogin{"login"};
inline constexpr SceneName kPveLoading{"pveLoading"};
// The story chapter map.
inline constexpr SceneName kPve{"pve"};
inline constexpr SceneName kPvpModeChoose{"pvpModeChoose"};
// The PVP mode choice with the opponent search over it.
inline constexpr SceneName kFindOpponent{"findOpponent"};
inline constexpr SceneName kRegister{"register"};
// The channel's own login, asked for to switch accounts.
inline constexpr SceneName kChannelLogin{"channelLogin"};
// The PVP mode choice with the elite season's mode view over it.
inline constexpr SceneName kEliteSeason{"eliteSeason"};
// The instance-mode chooser alone, and with one mode's view over it.
inline constexpr SceneName kInstanceModes{"instanceModes"};
inline constexpr SceneName kClimbingTower{"climbingTower"};
inline constexpr SceneName kLiveSeal{"liveSeal"};
inline constexpr SceneName kEarnGold{"earnGold"};
inline constexpr SceneName kCorpseMode{"corpseMode"};
inline constexpr SceneName kGeneralMode{"generalMode"};
inline constexpr SceneName kBossRush{"bossRush"};
inline constexpr SceneName kStreetRush{"streetRush"};
}  // namespace SceneNames

// What the model asks of the views and waits on or hears back from: the
// alert and confirm boxes, the blocking (wait) view, the scene switch,
// overlay animations, whether the hall runs and the end of the game. The
// pop-ups it only fires are notices (PopupNotices). The start-up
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
    // Movement events of an overlay animation: 0 start, 1 complete, 2 loop
    // complete, with the movement name.
    using MovementEvents = std::function<void(int eventType, const char* movement)>;
    // An overlay the views made and keep, by the number they handed out
    // (never reused in a run); 0 is none. The model holds the number, never
    // the overlay's nodes.
    using OverlayId = int;

    virtual ~ModelViews() = default;

    // A short alert of a translated text, centred on top of the running scene.
    virtual void showAlert(const std::string& text);
    // A confirm box of a translated text; the answer (which may be empty)
    // gets the result, the box holding its owner (or null) while it is open.
    virtual void showConfirmBox(const std::string& text, vela::VLObject* owner, ConfirmBoxAnswer answer);
    // The same box with the confirm button alone (and its close button), for
    // a notice; `takenAway` (which may be empty) runs when the notices that
    // clear every box ("CLOSE_ALERT_BOX", the guide's removal of the views)
    // take it away before an answer. Views that show no such box ask the
    // confirm box.
    virtual void showNoticeBox(const std::string& text, vela::VLObject* owner, ConfirmBoxAnswer answer,
                               std::function<void()> /*takenAway*/)
    {
        showConfirmBox(text, owner, std::move(answer));
    }
    // Shows (true) or hides (false) the blocking view over a pending request.
    virtual void setBlockingView(bool shown);
    void showBlockingView() { setBlockingView(true); }
    void hideBlockingView() { setBlockingView(false); }
    // Replaces the running scene by the named one (SceneNames::kHall, ...).
    virtual void replaceScene(SceneName scene);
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
    virtual OverlayId showSceneOverlay(SceneName scene);
    // Takes an overlay of the three above off the scene and lets it go, with
    // its movement handler; nothing for an id that is not up.
    virtual void removeOverlay(OverlayId overlay);
    // Plays the armature named by the last component of `path` (from
    // "<path>/<name>.ExportJson") once over the running scene, moved by
    // (x, y) from the centre of the visible area, and removes it after;
    // `done` (when set) runs once when it leaves, however it leaves.
    virtual void playFullScreenAnimation(const std::string& path, float x, float y,
                                         std::function<void()> done = nullptr);
    // A general template's card (the general views'), autoreleased, its
    // close button hidden, for the caller to place in its own widget tree;
    // null when none can be made.
    virtual vela::ui::Widget* makeGeneralCard(int templateId);
    // Starts loading the armatures the general views show later, as the
    // player's record comes in (the login's player info). Without views
    // nothing draws them, and nothing is loaded.
    virtual void preloadArmatures();
    // Whether the hall is the running scene (false until the hall exists).
    virtual bool isInHall() const;
    // Ends the game (the player closed an alert that leaves no way on).
    virtual void closeGame();
};
