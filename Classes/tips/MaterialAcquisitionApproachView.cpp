#include "tips/MaterialAcquisitionApproachView.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "actions/VLActionTransform.h"
#include "base/TouchRelay.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/PveNotices.h"
#include "model/data/PVEData.h"
#include "pb/goods.pb.h"
#include "pb/pve.pb.h"
#include "platform/VLCommon.h"
#include "tips/ItemTips2.h"
#include "tips/PopupTips2.h"
#include "tips/TipsManager.h"
#include "tips/TipsNotices.h"

#include <algorithm>
#include <climits>
#include <vector>

using namespace vela;
using FromChapter = pb::GoodsTemplateDef_FromChapter;

namespace {
constexpr int kTouchPriority = INT_MIN + 1;
constexpr float kSlideSeconds = 0.2f;
constexpr float kListWidth = 602;
constexpr float kRowX = 321;
constexpr VLPoint kRowContentOffset(-301, -60);
constexpr VLPoint kTipsStart(-258, 0);
constexpr VLPoint kTipsEnd(-540, 0);
constexpr VLPoint kViewShift(180, 0);
constexpr int kFirstEliteSection = 101;

// The non-story sources, by their section number.
enum OtherSource { kNoSource = 0, kBag = 6, kSatanSeal = 7, kStreetOverlord = 8, kGemSynthesis = 9 };
constexpr int kBagTab = 3;
}  // namespace

bool MaterialAcquisitionApproachListItem::init(int chapterNumber, int sectionNumber, int kindNumber)
{
    if (!Widget::init()) {
        return false;
    }
    chapter = chapterNumber;
    section = sectionNumber;
    kind = kindNumber;
    setTouchEnabled(true);
    ui::Widget* content = layout.loadInto(this, "MaterialAcquisitionApproachListItem", kLayout);
    if (!content) {
        return false;
    }
    content->setTouchEnabled(false);
    content->setPosition(kRowContentOffset);
    auto* background = layout.find<ui::Widget>("bg");
    auto* labels = background ? layout.findIn<ui::Widget>(background, "label_panel") : nullptr;
    if (!labels || !(chapterLabel = layout.findIn<ui::Label>(labels, "text_0")) ||
        !(sectionLabel = layout.findIn<ui::Label>(labels, "text_2")) ||
        !(pieceLabel = layout.findIn<ui::Label>(background, "text_4")) ||
        !(titleLabel = layout.findIn<ui::Label>(background, "title"))) {
        return false;
    }
    if (chapter == kOtherSource) {
        chapterLabel->setVisible(false);
        sectionLabel->setVisible(false);
        pieceLabel->setVisible(false);
        titleLabel->setVisible(true);
        titleLabel->setText(LanguageManager::translate("PIECE_TITLE_" + std::to_string(section % 100)));
        return true;
    }
    titleLabel->setVisible(false);
    chapterLabel->setText(LanguageManager::translate("CHAPTER", chapter));
    sectionLabel->setText(LanguageManager::translate("SECTION", section % 100));
    PVEData* pve = PVEData::getInstance();
    const pb::PveMap* map = pve->getPveMap(chapter, section);
    if (map) {
        pieceLabel->setText(LanguageManager::translate(
            section < kFirstEliteSection ? "PVE_PIECE_NORMAL" : "PVE_PIECE_ELITE", map->name()));
    }
    setEnabled(!pve->isSectionLocked(map));
    return true;
}

void MaterialAcquisitionApproachListItem::setEnabled(bool on)
{
    unlocked = on;
    EffectManager::grayComponent(this, !on);
    if (!on) {
        // A locked row: a grey frame with normal text.
        for (ui::Label* label : {chapterLabel, sectionLabel, pieceLabel, titleLabel}) {
            EffectManager::grayComponent(label, false);
        }
    }
}

MaterialAcquisitionApproachView* MaterialAcquisitionApproachView::create(pb::GoodsTemplateDef* goods, bool showItemTips)
{
    return goods ? vlCreate<MaterialAcquisitionApproachView>(goods, showItemTips) : nullptr;
}

MaterialAcquisitionApproachView* MaterialAcquisitionApproachView::create(pb::GoodsTemplateDef* goods, int generalId)
{
    return goods ? vlCreate<MaterialAcquisitionApproachView>(goods, generalId) : nullptr;
}

MaterialAcquisitionApproachView::~MaterialAcquisitionApproachView()
{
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
    dimLayer = VLLayerColor::create(vlc4(0, 0, 0, 136));
    dimLayer->retain();
    if (VLScene* running = VLDirector::sharedDirector()->getRunningScene()) {
        running->addChild(dimLayer, 0);
    }
    if (!loadLayout(kLayout, kTouchPriority) || !bind(closeButton, "button_close") ||
        !bind(scrollView, "scroll_view")) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    const VLSize screen = getContentSize();
    root->setPosition(VLPoint((screen.width - size.width) / 2, (screen.height - size.height) / 2));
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
    return fillList(*goods);
}

bool MaterialAcquisitionApproachView::init(pb::GoodsTemplateDef* goods, int generalId)
{
    if (!buildFrame()) {
        return false;
    }
    // The general's card comes with the general views.
    VLLog("MaterialAcquisitionApproachView: no card of general %d to show beside the sources", generalId);
    return fillList(*goods);
}

void MaterialAcquisitionApproachView::showItemTips(pb::GoodsTemplateDef* goods)
{
    ItemTips2* tips = ItemTips2::create(goods);
    PopupTips2* popup =
        tips ? PopupTips2::create("ui/common/text_img/text_sell.png", "ui/common/text_img/text_get_from.png", tips,
                                  this, nullptr, true, true, nullptr, nullptr)
             : nullptr;
    VL_RETURN_IF(!popup, , "MaterialAcquisitionApproachView: no detail tips of template %d", goods->templateid());
    popup->setPosition(kTipsStart);
    popup->runAction(VLMoveTo::create(kSlideSeconds, kTipsEnd));
    layoutGroup()->addWidget(popup);
    sidePopup = popup;
    runAction(VLMoveBy::create(kSlideSeconds, kViewShift));
}

bool MaterialAcquisitionApproachView::fillList(const pb::GoodsTemplateDef& goods)
{
    scrollView->setBounceEnabled(true);
    scrollView->setInnerContainerSize(VLSize(kListWidth, goods.from_size() * kRowHeight));
    std::vector<FromChapter> sources(goods.from().begin(), goods.from().end());
    std::vector<MaterialAcquisitionApproachListItem*> rows;
    if (sources.empty()) {
        rows.push_back(MaterialAcquisitionApproachListItem::create(MaterialAcquisitionApproachListItem::kOtherSource,
                                                                   kNoSource, 1));
    } else {
        std::stable_sort(sources.begin(), sources.end(), sortChapterSectionInfo);
        for (const FromChapter& source : sources) {
            rows.push_back(MaterialAcquisitionApproachListItem::create(source.chapter(), source.section(), 1));
        }
    }
    const float height = scrollView->getInnerContainerSize().height;
    for (size_t i = 0; i < rows.size(); ++i) {
        VL_RETURN_FALSE_IF(!rows[i], "MaterialAcquisitionApproachView: a source row of template %d failed",
                           goods.templateid());
        TouchRelay::listen(rows[i], this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
            onTouchListItemHandler(sender, type);
        });
        rows[i]->setPosition(VLPoint(kRowX, height - static_cast<float>(i) * kRowHeight - kRowHeight / 2));
        scrollView->addChild(rows[i]);
    }
    return true;
}

bool MaterialAcquisitionApproachView::sortChapterSectionInfo(const FromChapter& a, const FromChapter& b)
{
    PVEData* pve = PVEData::getInstance();
    return pve->isSectionCanEnter(pve->getPveMap(a.chapter(), a.section())) &&
           !pve->isSectionCanEnter(pve->getPveMap(b.chapter(), b.section()));
}

bool MaterialAcquisitionApproachView::vlTouchBegan(VLTouch*, VLEvent*)
{
    // The layout's group is asked first: only a touch no widget takes gets here.
    close();
    return true;
}

void MaterialAcquisitionApproachView::onExit()
{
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
    auto* row = dynamic_cast<MaterialAcquisitionApproachListItem*>(sender);
    if (event != ui::TOUCH_EVENT_ENDED || !row) {
        return;
    }
    if (row->getChapter() == MaterialAcquisitionApproachListItem::kOtherSource) {
        openOtherSource(row->getSection());
        close();
    } else if (!row->isEnabled()) {
        TipsManager::showAlert(LanguageManager::translate("CAN_NOT_ENTER"));
    } else {
        openSection(*row);
    }
}

void MaterialAcquisitionApproachView::openOtherSource(int section)
{
    switch (section) {
    case kBag:
        TipsNotices::kShowBagPanel.post(kBagTab);
        break;
    case kSatanSeal:
        TipsNotices::kSwitchToInstanceMode.post("SatanSealPanel");
        break;
    case kStreetOverlord:
        TipsNotices::kSwitchToInstanceMode.post("StreetOverlordModeView");
        break;
    case kGemSynthesis:
        TipsNotices::kShowGemSyntheticPanel.post(0);
        break;
    default:
        break;
    }
}

void MaterialAcquisitionApproachView::openSection(const MaterialAcquisitionApproachListItem& row)
{
    PVEData* pve = PVEData::getInstance();
    pve->setCurrentSection(row.getChapter(), row.getSection());
    pb::PveMap* map = pve->getPveMap(row.getChapter(), row.getSection());
    if (!map) {
        return;
    }
    if (pve->isSectionLocked(map)) {
        TipsManager::showAlert(LanguageManager::translate("PVE_SECTION_LOCK_TIP"));
        return;
    }
    ShowSectionInfoViewInfo info;
    info.pveMap = map;
    info.openPveScene = false;
    info.selectModeTab = true;
    info.returnAfterBattle = true;
    pve->setNormalMode(map->section() < kFirstEliteSection);
    PveNotices::kShowPveSectionInfoView.post(&info);
    pve->setCurrentSection(0, 0);
    close();
}
