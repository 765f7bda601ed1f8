#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "view/elite/EliteRoutes.h"

#include <array>
#include <vector>

class AshvaneGeneralListCell;
class AshvaneRoleItem;
class AshvaneShopPanel;
class BaseAshvaneGeneralCell;
class BaseTouchLayer;
class CharacterAvatarCore;
namespace pb {
class MatchPlayerDef;
}
namespace vela {
class VLInteger;
namespace extension {
class VLArmature;
}
namespace ui {
class Button;
class ImageView;
class Label;
class LoadingBar;
}  // namespace ui
}  // namespace vela

// The elite season's ranked match: the week's sixteen generals (a row of
// four per quality 5, 4, 3, 2; the fourth of each row needs a VIP level),
// four battle slots of one quality each that a tap on a pool cell fills
// (a general flies in) and a tap on a slot empties (it flies back), then a
// search of an opponent with the four ids. It shows the own avatar, elite
// score and rank badge, honour, the entries left today, the open hours
// with a count-down to their end, up to three matched opponents and, while
// the battle loads, an animation and bar. While searching a mask takes
// every touch below the cancel button. It opens the rules and the honour
// shop (one at a time). Main thread only.
//
//     SceneManager::getInstance()->addToRunSceneCommon(AshvaneModeView::create(), -1);
class AshvaneModeView : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr int kRoleTag = 100;
    static constexpr int kSlotTag = 200;
    static constexpr int kPoolTag = 300;
    static constexpr int kRoles = 3;
    static constexpr int kSlots = 4;
    static constexpr int kPoolCells = 16;
    static constexpr float kFlightSeconds = 0.2f;
    static constexpr int kMaskPriority = -2147483647;
    static constexpr int kCancelPriority = -2147483647 - 1;
    static constexpr int kLoadingZOrder = 100;

    static AshvaneModeView* create() { return vela::vlCreate<AshvaneModeView>(); }
    ~AshvaneModeView() override;
    const char* viewName() const override { return EliteRoutes::kAshvaneModeView.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    // The VIP level a pool cell needs (0: none).
    static int openVipOf(int poolIndex);

    void refreshActivityTime();
    void onTimer();
    void refreshEnterCount();
    void refreshGeneralList();
    void startEquipGeneral(AshvaneGeneralListCell* cell);
    void startUnEquipGeneral(BaseAshvaneGeneralCell* slot);
    void clearGeneralCellInBattle(int templateId);
    void setQualityIsMove(bool moving, int quality);
    bool byQualityGetIsMove(int quality) const;
    void setIsShowSearchAim(bool show);
    void setIsShowMask(bool show);
    void setCancelBtnVisible(bool show);
    void removeLoadingAimLayer();
    void clearInBattleGenerals();
    void clearAllQualityCells();

    void onStartSearchHandler();
    void onCancelSearchHandler();
    void onOpenShopHandler();
    void onShowRuleView();
    void onSearchSuccess(const std::vector<pb::MatchPlayerDef>* players);
    void onSearchFailed();
    void loadStart();
    void updateProgressHandler(vela::VLInteger* percent);
    void onUpdateHonour();

    AshvaneGeneralListCell* poolCell(int index) const;
    BaseAshvaneGeneralCell* slot(int index) const;
    AshvaneRoleItem* roleItem(int index) const;
    vela::ui::Button* searchButton() const { return search; }
    BaseTouchLayer* mask() const { return touchMask; }
    vela::ui::TouchGroup* cancelLayer() const { return cancelGroup; }
    vela::ui::TouchGroup* loadingLayer() const { return loadingGroup; }
    vela::extension::VLArmature* searchAnimation() const { return searchArmature; }
    AshvaneShopPanel* shopPanel() const { return shop; }
    vela::ui::Widget* honourTips() const { return tips; }
    vela::ui::LoadingBar* loadingBar() const { return bar; }

private:
    void createCells();
    void onEquipGeneral(vela::VLObject* sender, vela::ui::TouchEventType type);
    void onUnEquipGeneral(vela::VLObject* sender, vela::ui::TouchEventType type);
    void onClickShowKOmoneyTips(vela::VLObject* sender, vela::ui::TouchEventType type);
    void playEquipMoveAim(BaseAshvaneGeneralCell* from, BaseAshvaneGeneralCell* target);
    void playUnEquipMoveAim(BaseAshvaneGeneralCell* from);
    AshvaneGeneralListCell* poolCellShowing(int templateId) const;
    void showCountDown();

    CharacterAvatarCore* avatar = nullptr;
    vela::ui::Button* search = nullptr;
    vela::ui::Label* countDown = nullptr;
    std::array<vela::ui::Label*, 3> enterCounts{};
    vela::ui::Label* activityTime = nullptr;
    vela::ui::Label* enterFull = nullptr;
    std::array<vela::ui::Label*, 2> honourLabels{};
    vela::ui::ImageView* selfRank = nullptr;
    vela::ui::Label* score = nullptr;
    vela::ui::LoadingBar* bar = nullptr;
    vela::ui::ImageView* barBase = nullptr;
    vela::ui::Widget* generalPanel = nullptr;
    vela::ui::Widget* background = nullptr;
    vela::ui::Widget* rolePanel = nullptr;
    BaseTouchLayer* touchMask = nullptr;
    vela::ui::TouchGroup* cancelGroup = nullptr;
    AshvaneShopPanel* shop = nullptr;
    vela::ui::TouchGroup* loadingGroup = nullptr;
    vela::extension::VLArmature* searchArmature = nullptr;  // retained
    vela::ui::Widget* tips = nullptr;                       // retained
    std::array<bool, 4> moving{};                           // qualities 2, 3, 4, 5
};
