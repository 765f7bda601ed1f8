#include "view/mall/DrawCardEffectView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "common/GameFonts.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "model/GeneralActivationAnimationManager.h"
#include "model/GuideKeyword.h"
#include "model/PopupNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/DrawCardProxy.h"
#include "tips/TipsManager.h"
#include "view/mall/CardShopPanel.h"
#include "view/mall/DropItemCell.h"
#include "view/mall/MallNotices.h"

#include <string>

using namespace vela;

namespace {

constexpr const char* kBoxArmature = "Animation/baoxiangchouka/baoxiangchouka.ExportJson";
constexpr const char* kRevealKey = "DrawCardReveal";
enum Button { kTen = 1, kOne = 2, kCollect = 3 };
constexpr const char* kButtonsKey = "DrawCardButtons";

}  // namespace

bool DrawCardEffectView::init(bool isAdvanced)
{
    if (!BaseTouchLayer::init(ViewDepths::kPopup.above().touchPriority)) {
        return false;
    }
    advanced = isAdvanced;
    addDimLayer(0, 160);
    ui::Widget* ten = nullptr;
    ui::Widget* one = nullptr;
    ui::Widget* collect = nullptr;
    ui::Label* costOne = nullptr;
    ui::Label* costTen = nullptr;
    ui::ImageView* typeOne = nullptr;
    ui::ImageView* typeTen = nullptr;
    if (!loadLayout("ui/card_shop_effect_view.json", viewDepth().above().widgetPriority()) || !bind(ten, "button_1") ||
        !bind(one, "button_2") || !bind(collect, "button_3") || !bind(costOne, "cost_1") || !bind(costTen, "cost_10") ||
        !bind(typeOne, "cost_type_1") || !bind(typeTen, "cost_type_10") ||
        !onTap("button_1", [this] { onTouchButton(kTen); }) || !onTap("button_2", [this] { onTouchButton(kOne); }) ||
        !onTap("button_3", [this] { onTouchButton(kCollect); })) {
        return false;
    }
    costOne->setText(std::to_string(advanced ? CardShopPanel::kAdvancedOne : CardShopPanel::kNormalOne));
    costTen->setText(std::to_string(advanced ? CardShopPanel::kAdvancedTen : CardShopPanel::kNormalTen));
    const char* icon = advanced ? "ui/common/ico/money.png" : "ui/common/ico/gold.png";
    typeOne->loadTexture(icon);
    typeTen->loadTexture(icon);
    bottom = {ten, one, collect, costOne, costTen, typeOne, typeTen};
    enableBottomComponents(false);
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kBoxArmature);
    if (extension::VLArmature* box = extension::VLArmature::create("baoxiangchouka")) {
        const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
        box->setPosition(VLPoint(visible.width / 2, visible.height / 2));
        box->getAnimation()->play(advanced ? "jinxiangzi" : "yinxiangzi", -1, -1, 0);
        addChild(box);
    }
    scheduleOnce([this](float) { playCellEffect(); }, kBoxSeconds, kRevealKey);
    return true;
}

void DrawCardEffectView::setCardInfo(const std::vector<CardInfoStruct>& cards)
{
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    const float offsetY = (visible.height - 720) / 2;
    const int rows = (static_cast<int>(cards.size()) + kCardsPerRow - 1) / kCardsPerRow;
    for (size_t k = 0; k < cards.size(); ++k) {
        DropItemCell* cell = DropItemCell::create();
        if (!cell) {
            continue;
        }
        cell->setCardInfo(cards[k]);
        cell->addAnimationCompleteCallback(this, [this](DropItemCell*) { playCellEffect(); });
        const int row = static_cast<int>(k) / kCardsPerRow;
        const int column = static_cast<int>(k) % kCardsPerRow;
        const float x = cards.size() == 1 ? visible.width / 2 : column * (DropItemCell::kSide + 20) + 340;
        const float y = cards.size() == 1 ? offsetY + 408 : (rows - 1 - row) * DropItemCell::kSide + 400 + offsetY;
        cell->setPosition(VLPoint(x, y));
        layoutGroup()->addWidget(cell);
        cardCells.push_back(cell);
    }
}

void DrawCardEffectView::playCellEffect()
{
    if (cardCells.empty()) {
        onShowButton();  // nothing to reveal: the result can still be closed
        return;
    }
    if (waitingForGeneral || shown >= static_cast<int>(cardCells.size())) {
        return;
    }
    DropItemCell* cell = cardCells[static_cast<size_t>(shown)];
    // A card that completes a general: its show first, then this card.
    if (CardInfoStruct* card = cell->getCardInfo(); card->generalTemplateId != 0) {
        GeneralActivationAnimationManager* shows = GeneralActivationAnimationManager::getInstance();
        shows->addGeneral(card->generalTemplateId);
        card->generalTemplateId = 0;
        waitingForGeneral = true;
        shows->playGeneralActivationAnimation();
        return;
    }
    cell->playAnimation(0, kCellScale);
    ++shown;
    if (cardCells.size() == 1) {
        scheduleOnce([this](float) { onShowButton(); }, kSingleButtonDelay, kButtonsKey);
    } else if (shown == static_cast<int>(cardCells.size())) {
        scheduleOnce([this](float) { onShowButton(); }, 0, kButtonsKey);
    }
}

void DrawCardEffectView::onShowButton()
{
    enableBottomComponents(true);
    // Any ten cards in a row of the general box hold one of its best.
    if (advanced && cardCells.size() > 1 && !tips) {
        const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
        tips = ui::Label::create();
        tips->setFontName(GameFonts::kLayoutFontGbk);
        tips->setFontSize(24);
        tips->setText(LanguageManager::translate(kPrizeTipsKey));
        tips->setPosition(VLPoint(visible.width / 2, (visible.height - 720) / 2 + 280));
        layoutGroup()->addWidget(tips);
    }
    postGuideKeyword("DRAW_CARD_ANIMATION_COMPLETED");
}

void DrawCardEffectView::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(PopupNotices::kExitGeneralActivatePanel, [this] {
        if (waitingForGeneral) {
            waitingForGeneral = false;
            playCellEffect();
        }
    });
}

void DrawCardEffectView::enableBottomComponents(bool enabled)
{
    for (ui::Widget* widget : bottom) {
        widget->setEnabled(enabled);
    }
}

bool DrawCardEffectView::vlTouchBegan(VLTouch*, VLEvent*)
{
    return true;
}

void DrawCardEffectView::onTouchButton(int which)
{
    if (answered) {
        return;
    }
    answered = true;
    retain();  // until the end of this handler; the confirm box keeps its owner alive while it is open
    close();
    DataManager* wealth = DataManager::sharedDataManager();
    DrawCardProxy* draw = DrawCardProxy::getInstance();
    if (which == kTen && !advanced) {
        if (wealth->validateWealthInfoByGold(CardShopPanel::kNormalTen, false)) {
            draw->sendDrawCardReq(false, true);
        }
    } else if (which == kTen) {
        if (wealth->validateWealthInfoByMoney(CardShopPanel::kAdvancedTen, false)) {
            TipsManager::showAlertBox(
                LanguageManager::translate("CONFIRM_DRAW_TEN_TIMES_GENERAL_CARD", CardShopPanel::kAdvancedTen), this,
                [this](ConfirmBoxResultType result) { onConfirmDrawTenTimesAdvanceHandler(result); },
                TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
        }
    } else if (which == kOne) {
        const bool free = CardShopPanel::isFreeDraw(advanced, PlayerInfoData::getInstance()->getDrawCardRecord(),
                                                    TimeData::getInstance()->getNowTimeStamp());
        if (free || (advanced ? wealth->validateWealthInfoByMoney(CardShopPanel::kAdvancedOne, false)
                              : wealth->validateWealthInfoByGold(CardShopPanel::kNormalOne, false))) {
            draw->sendDrawCardReq(advanced, false);
        }
    } else {
        postGuideKeyword("CLICK_BUTTON_DRAW_CARD_GAIN");
        MallNotices::kTouchGainDrawCardPrizeButton.post();
    }
    release();
}

void DrawCardEffectView::onConfirmDrawTenTimesAdvanceHandler(ConfirmBoxResultType result)
{
    // Only the confirm answer draws: a dismissal (a touch outside the box) leaves the box open.
    if (result == CONFIRM_BOX_CONFIRM && DrawCardProxy::getInstance()->canDraw) {
        DrawCardProxy::getInstance()->sendDrawCardReq(true, true);
    }
}
