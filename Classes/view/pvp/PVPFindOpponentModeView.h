#pragma once

#include "base/BaseTouchLayer.h"
#include "pb/match.pb.h"

#include <vector>

namespace vela {
namespace extension {
class VLArmature;
}
namespace ui {
class Button;
class ImageView;
class Label;
class LoadingBar;
class TouchGroup;
}  // namespace ui
}  // namespace vela
class CharacterAvatarCore;
class MatchPlayerSelfIngView;

// The live match of two players: the search and its stop, the searching
// animation, the player's own avatar and name in their frame and, once
// found, the opponent's in theirs, then the loading bar and the loading animation while the
// battle's resources load. It hosts the outgoing invitation's waiting
// panel. A player who has not played the guided first match (no pass
// record of chapter 401, section 1) gets the guide a few seconds into a
// search, unless the search is stopped, fails or finds someone first; the
// guided match cancels the search on the server. A search the server leaves
// unanswered for kGiveUpSeconds is cancelled with a box that says so.
// Leaving the view always cancels a search and lets the newcomer guide go
// on. Main thread only.
//
//     modeChoice->addChild(PVPFindOpponentModeView::create());
class PVPFindOpponentModeView : public BaseTouchLayer {
public:
    static constexpr const char* kLayout = "ui/pvp_find_opponent.json";
    static constexpr float kGuideDelaySeconds = 3;
    // Longer than any match wait of the server's, which answers a failure itself.
    static constexpr float kGiveUpSeconds = 90;
    static constexpr int kGuideChapter = 401;
    static constexpr int kGuideSection = 1;

    // True while a find-opponent view is on screen.
    static bool isAtCurView_;

    static PVPFindOpponentModeView* create() { return vela::vlCreate<PVPFindOpponentModeView>(); }
    ~PVPFindOpponentModeView() override;
    const char* viewName() const override { return "PVPFindOpponentModeView"; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }

    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onTimer(float);

    // The match result: exactly one player is the opponent; any other count
    // only ends the search look. Either way the guide does not come, and once
    // the guided match has begun a late result is ignored.
    void onUpdateInfo(const std::vector<pb::MatchPlayerDef>* players);
    void onStartMatchBattle();
    void onMatchFailed();
    void onMatchPlayerGuide();
    void startLoad();
    void updateProgressHandler(int percent);
    void onShowInvating();
    void removeMatchPlayerView();
    // Creates the guide of the scripted first match and lets it greet the player.
    void delayTimeShowGuidePlayer(float);
    // The server never answered the search: it is cancelled and the player told (PVP_SEARCH_NO_ANSWER).
    void giveUpSearch(float);

    vela::extension::VLArmature* searchingAnimation() const { return searching; }
    vela::ui::TouchGroup* loadingLayer() const { return loadingAim; }
    MatchPlayerSelfIngView* waitingPanel() const { return waiting; }

private:
    bool bindWidgets();
    void addOwnAvatar();
    void startSearchPlayer();
    void onStopSearchHandler();
    // The idle look again after a stopped or failed search, with no guide to come.
    void endSearch();
    // The guide due a few seconds into the search does not come, nor the give-up.
    void stopSearchTimers();
    void onTouchButtonCloseHandler();
    void removeSearchingAnimation();
    void removeLoadingAimLayer();
    void lowerTouchMask();
    // Search shown or hidden, and stop the other way round.
    void showSearch(bool shown);
    // The opponent's name on its plate at the foot of their frame, the node that shows them above it.
    void showOpponent(const std::string& name, vela::VLNode* figure);

    vela::ui::ImageView* opponentNameBase = nullptr;
    vela::ui::Label* opponentName = nullptr;
    vela::ui::ImageView* ownNameBase = nullptr;
    vela::ui::Label* ownName = nullptr;
    vela::ui::Label* actionPowerTip = nullptr;
    vela::ui::ImageView* avatarSelf = nullptr;
    CharacterAvatarCore* ownAvatar = nullptr;
    vela::ui::ImageView* avatarOpponent = nullptr;
    vela::ui::Button* searchButton = nullptr;
    vela::ui::Button* stopButton = nullptr;
    vela::ui::Button* closeButton = nullptr;
    vela::extension::VLArmature* searching = nullptr;
    vela::ui::LoadingBar* loadingBar = nullptr;
    vela::ui::ImageView* loadingBarBase = nullptr;
    MatchPlayerSelfIngView* waiting = nullptr;  // retained while up (it stands on the running scene)
    vela::ui::TouchGroup* loadingAim = nullptr;
    bool maskRaised = false;
    // Set when the guide takes the search over, until the next search starts.
    bool guidedMatchBegun = false;
};
