/*
 * Shows the sources of a goods template as a list over a dimmed scene, with the item's tips or a
 * general's card sliding out beside it. Both init variants build the frame first, then the side
 * part, then the list, and only the frame and the list can make them fail. The close button, a
 * touch outside the widgets or a row whose go succeeds closes the view. The dim layer hangs in the
 * running scene rather than under this view, so it has to be removed separately.
 */
#include "tips/MaterialAcquisitionApproachView.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "VLDirector.h"
#include "actions/VLActionTransform.h"
#include "base/TouchRelay.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/ModelViews.h"
#include "pb/goods.pb.h"
#include "platform/VLCommon.h"
#include "tips/ItemTips2.h"
#include "tips/PopupTips2.h"

#include <climits>
#include <vector>

using namespace vela;
using FromChapter = pb::GoodsTemplateDef_FromChapter;

namespace {
constexpr int kTouchPriority = INT_MIN + 1;
constexpr float kSlideSeconds = 0.2f;
constexpr VLPoint kTipsStart(-258, 0);
constexpr VLPoint kTipsEnd(-540, 0);
constexpr VLPoint kViewShift(180, 0);
constexpr float kCardStartX = 180;
constexpr float kCardEndX = -80;
}  // namespace

// The type of the second argument picks the variant: a bool switches the item tips, an int names a
// general, so a literal 1 would be read as a template id. The null check here lets init
// dereference goods freely.
MaterialAcquisitionApproachView* MaterialAcquisitionApproachView::create(pb::GoodsTemplateDef* goods, bool showItemTips)
{
    return goods ? vlCreate<MaterialAcquisitionApproachView>(goods, showItemTips) : nullptr;
}

MaterialAcquisitionApproachView* MaterialAcquisitionApproachView::create(pb::GoodsTemplateDef* goods,
                                                                         int generalTemplateId)
{
    return goods ? vlCreate<MaterialAcquisitionApproachView>(goods, generalTemplateId) : nullptr;
}

MaterialAcquisitionApproachView::~MaterialAcquisitionApproachView()
{
    // Null when init failed before making it. The removal is needed besides the one in onExit,
    // because an init that fails later has already put the layer into the scene without the view
    // ever entering.
    if (dimLayer) {
        dimLayer->removeFromParent();
        dimLayer->release();
    }
}

bool MaterialAcquisitionApproachView::buildFrame()
{
    if (!BaseTouchLayer::init(kTouchPriority)) {
        return false;
    }
    dimLayer = makeDimLayer();
    // Keeps the pointer valid after onExit takes the layer out of the scene; the destructor gives
    // the reference back.
    dimLayer->retain();
    if (VLScene* running = VLDirector::sharedDirector()->getRunningScene()) {
        running->addChild(dimLayer, 0);
    }
    if (!loadLayout(kLayout, kTouchPriority) || !bind(closeButton, "button_close") ||
        !bind(scrollView, "scroll_view")) {
        return false;
    }
    centreLayoutRoot();
    TouchRelay::listen(closeButton, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
        onTouchButtonCloseHandler(sender, type);
    });
    return true;
}

bool MaterialAcquisitionApproachView::init(pb::GoodsTemplateDef* goods, bool withItemTips)
{
    if (!buildFrame()) {
        return false;
    }
    if (withItemTips) {
        showItemTips(goods);
    }
    // A template without sources still yields one row, so false here means that a row could not be
    // made.
    return fillList(*goods);
}

bool MaterialAcquisitionApproachView::init(pb::GoodsTemplateDef* goods, int generalTemplateId)
{
    if (!buildFrame()) {
        return false;
    }
    showGeneralCard(generalTemplateId);
    return fillList(*goods);
}

void MaterialAcquisitionApproachView::showItemTips(pb::GoodsTemplateDef* goods)
{
    ItemTips2* tips = ItemTips2::create(goods);
    PopupTips2* popup =
        tips ? PopupTips2::create("ui/common/text_img/text_sell.png", "ui/common/text_img/text_get_from.png", tips,
                                  this, nullptr, true, true, nullptr, nullptr)
             : nullptr;
    // Covers both a failed card and a failed popup. Returning before the shift leaves the list in
    // its place, and the view opens without tips.
    VL_RETURN_IF(!popup, , "MaterialAcquisitionApproachView: no detail tips of template %d", goods->templateid());
    popup->setPosition(kTipsStart);
    popup->runAction(VLMoveTo::create(kSlideSeconds, kTipsEnd));
    layoutGroup()->addWidget(popup);
    sidePopup = popup;
    // The whole view moves 180 to the right while the tips slide 282 to the left, from -258 to
    // -540, over the same time.
    runAction(VLMoveBy::create(kSlideSeconds, kViewShift));
}

// The card slides out to the left of the list, under it in the touch group.
void MaterialAcquisitionApproachView::showGeneralCard(int templateId)
{
    ui::Widget* card = ModelViews::current().makeGeneralCard(templateId);
    VL_RETURN_IF(!card, , "MaterialAcquisitionApproachView: no card of general %d", templateId);
    ui::Widget* root = layoutRoot();
    // Takes the height of the layout root, which buildFrame has already centred, so the card lines
    // up with the list.
    card->setPosition(VLPoint(kCardStartX, root->getPosition().y));
    card->runAction(VLMoveTo::create(kSlideSeconds, VLPoint(kCardEndX, root->getPosition().y)));
    layoutGroup()->addWidget(card);
    // The card was added after the root and would cover it at an equal order, so the root is
    // raised one above it.
    root->setZOrder(card->getZOrder() + 1);
    sideCard = card;
    runAction(VLMoveBy::create(kSlideSeconds, kViewShift));
}

bool MaterialAcquisitionApproachView::fillList(const pb::GoodsTemplateDef& goods)
{
    const std::vector<MaterialAcquisitionApproachListItem*> rows =
        MaterialAcquisitionApproachListItem::rowsOf(goods, true);
    for (MaterialAcquisitionApproachListItem* row : rows) {
        // The listener goes on the row, which arrives as the sender, so one handler serves the
        // whole list.
        TouchRelay::listen(row, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
            onTouchListItemHandler(sender, type);
        });
    }
    MaterialAcquisitionApproachListItem::layOut(scrollView, rows);
    return !rows.empty();
}

bool MaterialAcquisitionApproachView::sortChapterSectionInfo(const FromChapter& a, const FromChapter& b)
{
    return MaterialAcquisitionApproachListItem::enterableBefore(a, b);
}

bool MaterialAcquisitionApproachView::vlTouchBegan(VLTouch*, VLEvent*)
{
    // The layout's group is asked first: only a touch no widget takes gets here.
    close();
    return true;
}

void MaterialAcquisitionApproachView::onExit()
{
    // The dim layer is no child of this view and would stay on the scene after it if not removed
    // here.
    BaseTouchLayer::onExit();
    if (dimLayer) {
        dimLayer->removeFromParent();
    }
}

void MaterialAcquisitionApproachView::onTouchButtonCloseHandler(VLObject*, ui::TouchEventType event)
{
    if (event == ui::TOUCH_EVENT_ENDED) {
        close();
    }
}

void MaterialAcquisitionApproachView::onTouchListItemHandler(VLObject* sender, ui::TouchEventType event)
{
    // The cast gives null for a sender that is not a row, and the check below then ignores the
    // event.
    auto* row = dynamic_cast<MaterialAcquisitionApproachListItem*>(sender);
    if (event != ui::TOUCH_EVENT_ENDED || !row) {
        return;
    }
    // A locked section only raises an alert and returns false, so the list stays open for another
    // choice.
    if (row->go()) {
        close();
    }
}
