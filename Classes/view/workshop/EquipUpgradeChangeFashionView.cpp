/*
 * Wires the change-fashion layout to a FashionBagPages helper, which runs the cell table, the page
 * indicator and the paging buttons. init checks the widgets it needs before it places the helper's
 * parts, and onEnter and onExit bound the time in which goods and avatar notices reload the list.
 * onEnter requests no reload itself, so the owner calls updateFashionList when it shows the page.
 */
#include "view/workshop/EquipUpgradeChangeFashionView.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "base/BasePageableCellTableModel.h"
#include "base/BaseTextualPageIndicator.h"
#include "manager/ManagerNotices.h"
#include "tips/TipsManager.h"

using namespace vela;

namespace {
constexpr int kFashionColumnGap = 35;
constexpr int kFashionRowGap = 10;
const VLPoint kFashionTablePosition(-330, -67);
// The mall's tab of fashions.
constexpr int kMallFashionTab = 3;
}  // namespace

bool EquipUpgradeChangeFashionView::init()
{
    ui::Widget* root =
        Widget::init() && layout.load("EquipUpgradeChangeFashionView", kLayout) ? layout.root() : nullptr;
    if (!root) {
        return false;
    }
    addChild(root);
    auto* previous = layout.find<ui::Button>("pre_page_btn");
    auto* next = layout.find<ui::Button>("next_page_btn");
    auto* bg = layout.find<ui::ImageView>("bg");
    auto* pageNumberBg = layout.find<ui::ImageView>("page_num_bg");
    // The conditions run left to right and stop at the first failure, so pages.init gets the two
    // paging buttons only once both are found, and its table and indicator are used below only
    // after it succeeded.
    if (!previous || !next || !bg || !pageNumberBg || !layout.find<ui::Button>("to_choose_btn") ||
        !layout.onTap("to_choose_btn", [] { ManagerNotices::kShowMallPanel.post(kMallFashionTab); }) ||
        !pages.init(this, {kRows, kColumns, kFashionColumnGap, kFashionRowGap}, previous, next,
                    [](const pb::CharacterGoodsItemDef& item) { TipsManager::showHandleableItemTips(&item); })) {
        return false;
    }
    pageNumberBg->addChild(pages.indicator());
    pages.table()->setPosition(kFashionTablePosition);
    bg->addChild(pages.table());
    return true;
}

void EquipUpgradeChangeFashionView::onEnter()
{
    Widget::onEnter();
    observations.push_back(ManagerNotices::kUpdatePlayerGoodsInfo.observe([this] { updateFashionList(); }));
    observations.push_back(ManagerNotices::kUpdatePlayerAvatarInfo.observe([this] { updateFashionList(); }));
}

void EquipUpgradeChangeFashionView::onExit()
{
    Widget::onExit();
    // The callbacks capture this, so they are held only while the page is on the scene; onEnter
    // subscribes anew.
    observations.clear();
}
