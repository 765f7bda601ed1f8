#pragma once

#include "view/mall/BaseMallTabPanel.h"

#include "seams/Notice.h"
#include "support/VLNotificationSubscription.h"

#include <vector>

class BaseAutoExtendScrollView;
class CharacterAvatarCore;
class MallFashionCell;
namespace pb {
class GoodsTemplateDef;
}

// A page of the mall's goods: a grid of cells, three to a row, made as the
// list scrolls, showing the page's templates sorted by their sort key. The
// cells are refilled from the same list when the buy records change
// ("UPDATE_GOODS_BUY_LIMIT_INFO"). Main thread only.
class GoodsCellPanel : public BaseMallTabPanel {
public:
    static constexpr int kCellsPerRow = 3;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Sorts the list and shows it.
    virtual void fillGoodsInfo(std::vector<pb::GoodsTemplateDef*> list);
    const std::vector<pb::GoodsTemplateDef*>& goodsList() const { return goods; }
    BaseAutoExtendScrollView* grid() const { return scrollView; }

protected:
    virtual vela::VLNode* createCell();
    // The template a new cell of the grid shows, or null past the list.
    pb::GoodsTemplateDef* templateOfNewCell() const;
    void refill();
    std::vector<vela::VLNotificationSubscription> observations;

private:
    BaseAutoExtendScrollView* scrollView = nullptr;
    std::vector<pb::GoodsTemplateDef*> goods;
};

// The props tab: every goods on sale but fashion, and gift bags of a level
// the player has reached; VIP gift bags get their own cell. Refilled when
// the VIP level changes ("PlayerUpdateVipLevel"); filtered again on each
// entering and when the player's level changes while it shows.
class MallPropPanel : public GoodsCellPanel {
public:
    static MallPropPanel* create() { return vela::vlCreate<MallPropPanel>(); }
    // The props list of the on-sale goods, for the player's level.
    static std::vector<pb::GoodsTemplateDef*> propsList();

    void onEnter() override;

protected:
    vela::VLNode* createCell() override;

private:
    void filterByLevel();

    int filteredLevel = 0;
};

// The fashion tab: the fashions on sale for the player's gender, and a
// try-on figure: a cell's dress button shows its fashion on the figure and
// keeps it in the try-on list (one per kind, a later one replacing the
// earlier; a fashion already worn changes only the figure). The save
// button, grey while the list is empty, offers the list for purchase
// (MallBuyTryFashionView); each entering filters the fashions for the
// player of the moment; restore and each entering start the figure and
// the list afresh. The dialog works on the list in place: the mall keeps
// the page for its life.
class MallFashionPanel : public GoodsCellPanel {
public:
    static constexpr const char* kAvatarBase = "ui/common/image/avatar_base.png";
    static constexpr const char* kRightPanelImage = "ui/common/image/bg_4.png";
    static constexpr const char* kRestoreNormal = "ui/mall_panel/button_restore_normal.png";
    static constexpr const char* kRestorePressed = "ui/mall_panel/button_restore_pressed.png";

    static MallFashionPanel* create() { return vela::vlCreate<MallFashionPanel>(); }
    // The fashions on sale that the player's gender may wear.
    static std::vector<pb::GoodsTemplateDef*> fashionList();

    bool init() override;
    void onEnter() override;
    const std::vector<pb::GoodsTemplateDef*>& tryOnList() const { return tryOn; }
    vela::ui::Widget* restoreButton() const { return restore; }

    void onDressFashionHandler(MallFashionCell* cell);
    void onTouchButtonSaveHandler();
    // The player's own figure, an empty list and a grey save button.
    void restoreTryOn();

protected:
    vela::VLNode* createCell() override;

private:
    void updateSaveButton();

    CharacterAvatarCore* avatar = nullptr;
    vela::ui::Widget* restore = nullptr;
    std::vector<pb::GoodsTemplateDef*> tryOn;
};
