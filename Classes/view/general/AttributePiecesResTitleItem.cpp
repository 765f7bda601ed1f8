/*
 * Fills one row from a chapter and section pair and acts on its tap. init finds the labels and
 * relays taps from the background and the text panel to one handler. setTitle stores the pair,
 * chooses between the story labels and the single title, and for a story section sets the enabled
 * state that the handler later reads. It has to run before a tap can lead anywhere, as the pair
 * starts at 0, 0.
 */
#include "view/general/AttributePiecesResTitleItem.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/TouchRelay.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/PveNotices.h"
#include "model/data/PVEData.h"
#include "pb/goods.pb.h"
#include "pb/pve.pb.h"
#include "tips/MaterialAcquisitionApproachListItem.h"
#include "tips/TipsManager.h"

using namespace vela;

namespace {
// Half of kRowSize, negated: 602 / 2 = 301 and 120 / 2 = 60.
const VLPoint kContentOffset(-301, -60);
const VLSize kRowSize(602, 120);
constexpr int kEliteOffset = 100;
}  // namespace

bool AttributePiecesResTitleItem::sortChapterSectionInfo(const pb::GoodsTemplateDef_FromChapter& a,
                                                         const pb::GoodsTemplateDef_FromChapter& b)
{
    // The swapped arguments turn the order round: what enterableBefore would put first comes last
    // here.
    return MaterialAcquisitionApproachListItem::enterableBefore(b, a);
}

bool AttributePiecesResTitleItem::init(const std::string& id)
{
    ui::Widget* content = Widget::init() ? layout.loadInto(this, "AttributePiecesResTitleItem", kLayout) : nullptr;
    if (!content) {
        return false;
    }
    generalId = id;
    content->setPosition(kContentOffset);
    bgImage = layout.find<ui::ImageView>("bg");
    labelPanel = bgImage ? layout.findIn<ui::Widget>(bgImage, "label_panel") : nullptr;
    if (!labelPanel || !(chapterLabel = layout.findIn<ui::Label>(labelPanel, "text_0")) ||
        !(sectionLabel = layout.findIn<ui::Label>(labelPanel, "text_2")) ||
        !(sectionNameLabel = layout.findIn<ui::Label>(bgImage, "text_4")) ||
        !(titleLabel = layout.findIn<ui::Label>(bgImage, "title"))) {
        return false;
    }
    setSize(kRowSize);
    // The texts take taps of their own, so a greyed row still answers with why it cannot be entered.
    for (ui::Widget* touched : {static_cast<ui::Widget*>(bgImage), labelPanel}) {
        touched->setTouchEnabled(true);
        TouchRelay::onTap(touched, this, [this] { onTouchBgHandler(); });
    }
    return true;
}

void AttributePiecesResTitleItem::setTitle(int chapterNumber, int sectionNumber)
{
    chapter = chapterNumber;
    section = sectionNumber;
    chapterLabel->setText(LanguageManager::translate("PIECES_ITEM_CHAPTER", chapter));
    PVEData* pve = PVEData::getInstance();
    const pb::PveMap* map = pve->getPveMap(chapter, section);
    const bool other = chapter == kOtherSource;
    for (ui::Label* label : {chapterLabel, sectionLabel, sectionNameLabel}) {
        label->setVisible(!other);
    }
    titleLabel->setVisible(other);
    if (other) {
        titleLabel->setText(LanguageManager::translate("PIECE_TITLE_" + std::to_string(section)));
        return;
    }
    setItemEnable(!pve->isSectionLocked(map));
    // 103 is elite section 3, while 100 itself still counts as normal. The 100 in kOtherSource is
    // a chapter, not a section, and has returned above.
    const bool elite = section > kEliteOffset;
    // A section of no known map names none, rather than keeping the layout's placeholder.
    sectionNameLabel->setText(
        map ? LanguageManager::translate(elite ? "PVE_PIECE_ELITE" : "PVE_PIECE_NORMAL", map->name()) : "");
    sectionLabel->setText(LanguageManager::translate("PIECES_ITEM_SECTION", elite ? section - kEliteOffset : section));
}

void AttributePiecesResTitleItem::setItemEnable(bool enabled)
{
    EffectManager::enableComponent(bgImage, enabled, false, !enabled);
    // Runs after the background's call, so the texts end up ungreyed whichever state the row
    // takes.
    for (ui::Label* label : {chapterLabel, sectionLabel, sectionNameLabel}) {
        EffectManager::grayComponent(label, false);
    }
    itemEnabled = enabled;
}

void AttributePiecesResTitleItem::onTouchBgHandler()
{
    if (chapter == kOtherSource) {
        MaterialAcquisitionApproachListItem::openOtherSource(section);
        return;
    }
    PVEData* pve = PVEData::getInstance();
    // Set before the enabled test, so a tap on a greyed row moves the target as well; sources
    // under chapter 100 have returned already and leave it alone.
    pve->setTargetSection(chapter, section);
    if (!itemEnabled) {
        TipsManager::showAlert(LanguageManager::translate("CAN_NOT_ENTER"));
        return;
    }
    if (pb::PveMap* map = pve->getPveMap(chapter, section)) {
        // info lives on the stack: a receiver has to copy what it needs during the post and must
        // not keep the pointer.
        ShowSectionInfoViewInfo info;
        info.pveMap = map;
        info.returnAfterBattle = true;
        PveNotices::kShowPveSectionInfoView.post(&info);
    }
}
