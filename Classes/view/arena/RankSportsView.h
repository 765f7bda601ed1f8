#pragma once

#include "base/BaseTouchLayer.h"
#include "view/arena/ArenaRoutes.h"

#include <array>

namespace pb {
class RankPlayerDef;
}
namespace vela::ui {
class ImageView;
class Label;
class LabelAtlas;
class LoadingBar;
class Widget;
}  // namespace vela::ui
class CRankSportsShopPanel;
class RankPlayerInfoView;
class RankSelfInfoView;

// The arena: the player's own card (arena power, rank, challenges left and
// buying more), three opponents of the server's list (the first on the
// right), each challenged through the formation panel, and the buttons to
// refresh them, to the arena ranking, the rules and the battle reports, and
// to edit the arena line-up, shown in a strip of its own (the common one
// while there is none), and to the arena shop, which hides the view's score
// and shop button while it is open; a press on the score's button shows its
// tips until the next. Pressing an opponent's card shows its line-up until
// the next touch. The player ranked first, with no one above to challenge,
// sees a line that says so in place of the cards. The view slides in from
// the top and out again when closed. Main thread only.
class RankSportsView : public BaseTouchLayer {
public:
    static constexpr int kCards = 3;
    // The line the player ranked first reads in place of the cards (a widget of the view's own).
    static constexpr const char* kFirstPlaceLine = "first_place_txt";
    static constexpr int kFirstPlaceFontSize = 26;
    static constexpr float kSlideSeconds = 0.2f;
    // The start funnel's point reported on entering.
    static constexpr int kFunnelPoint = 36;

    static RankSportsView* create() { return vela::vlCreate<RankSportsView>(); }
    ~RankSportsView() override;
    const char* viewName() const override { return ArenaRoutes::kRankSportsView.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The opponents' card i (0 "role_bg_0" to 2 "role_bg_2").
    RankPlayerInfoView* card(int index) const { return cards[index]; }
    vela::ui::Widget* generalPanel() const { return lineUp; }
    // The player's own line-up strip: the character (0), then the generals.
    vela::ui::Widget* ownCell(int index) const { return ownCells[index].cell; }
    CRankSportsShopPanel* openShop() const { return shop; }
    vela::ui::Widget* scoreTips() const { return tips; }
    // The battle-entry animation's layer while a battle loads, else null.
    vela::ui::TouchGroup* loadingLayer() const { return entering; }

private:
    // One card of the opponent's line-up: the character (0) or a general.
    struct GeneralCell {
        vela::ui::Widget* cell = nullptr;
        vela::ui::ImageView* head = nullptr;
        vela::ui::ImageView* quality = nullptr;
        vela::ui::ImageView* star = nullptr;
        vela::ui::LabelAtlas* level = nullptr;
    };
    static constexpr int kGenerals = 4;

    using GeneralCells = std::array<GeneralCell, kGenerals + 1>;

    bool bindCards();
    bool bindButtons();
    // The cells "<prefix>0" to "<prefix>4" under the widget.
    bool bindGeneralCells(GeneralCells& cells, vela::ui::Widget* within, const char* prefix);
    void refreshBattleFormation();
    void onUpdatePlayerInfo();
    void addFirstPlaceLine(vela::ui::Widget* cardsPlace);
    void onUpdateSelfPlayerInfo();
    void setChallengeLeftTime();
    // A press on an opponent card shows its line-up until the next touch anywhere, which the mask takes.
    void onTouchChallengeRoleHandler(int index);
    void setGeneralInfo(const pb::RankPlayerDef& opponent);
    void onTouchMaskHandler();
    void startLoad();
    void updateProgress(int percent);
    void removeLoadingLayer();
    // Slides the view up and off, then closes it.
    void onClose();
    void onClickGoShopping();
    void onHideItemView(bool hidden);

    RankSelfInfoView* self = nullptr;
    std::array<RankPlayerInfoView*, kCards> cards{};
    vela::ui::Label* scores[2] = {};
    vela::ui::Label* status = nullptr;
    vela::ui::Label* firstPlace = nullptr;  // shown while no one ranks above the player
    vela::ui::Widget* lineUp = nullptr;
    vela::ui::Label* opponentPower = nullptr;
    GeneralCells generalCells{};
    GeneralCells ownCells{};
    vela::ui::Label* ownPower = nullptr;
    vela::ui::LoadingBar* loadingBar = nullptr;
    vela::ui::ImageView* loadingBase = nullptr;
    BaseTouchLayer* mask = nullptr;
    vela::ui::Widget* scoreBox = nullptr;
    vela::ui::Widget* shopButton = nullptr;
    CRankSportsShopPanel* shop = nullptr;      // the open shop, not owned
    ViewLayout tipsLayout;                     // holds the score tips while they are off the screen
    vela::ui::Widget* tips = nullptr;          // a child of the view while shown, else of its layout's root
    vela::ui::TouchGroup* entering = nullptr;  // a child while shown
};
