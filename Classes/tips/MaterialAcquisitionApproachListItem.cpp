/*
 * Turns the recorded sources of a goods template into tappable rows and leads the player to the
 * place a row names. rowsOf sorts the sources and creates the rows, init fills each one from the
 * layout, layOut stacks them in a scroll view, and go acts on a tap. Chapter 100 splits both init
 * and go: such rows show a title and post a notice, while story rows depend on the section state
 * held by PVEData.
 */
#include "tips/MaterialAcquisitionApproachListItem.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/PveNotices.h"
#include "model/data/PVEData.h"
#include "pb/goods.pb.h"
#include "pb/pve.pb.h"
#include "platform/VLCommon.h"
#include "tips/TipsManager.h"
#include "tips/TipsNotices.h"

#include <algorithm>

using namespace vela;
using FromChapter = pb::GoodsTemplateDef_FromChapter;

namespace {
constexpr VLPoint kRowContentOffset(-301, -60);
constexpr float kListWidth = 602;
constexpr float kRowX = 321;
// Section 100 still counts as normal, 101 as elite.
constexpr int kFirstEliteSection = 101;

// The non-story sources, by their section number.
enum OtherSource { kNoSource = 0, kBag = 6, kSatanSeal = 7, kStreetOverlord = 8, kGemSynthesis = 9 };
constexpr int kBagTab = 3;
}  // namespace

std::vector<MaterialAcquisitionApproachListItem*> MaterialAcquisitionApproachListItem::rowsOf(
    const pb::GoodsTemplateDef& goods, bool enterableFirst)
{
    std::vector<FromChapter> sources(goods.from().begin(), goods.from().end());
    if (sources.empty()) {
        sources.emplace_back();
        sources.back().set_chapter(kOtherSource);
        sources.back().set_section(kNoSource);
    }
    // The stable sort keeps the template's order among equals, and swapping the arguments swaps
    // only the two groups. With A barred and B and C enterable, true gives B, C, A and false gives
    // A, B, C.
    std::stable_sort(sources.begin(), sources.end(), [enterableFirst](const FromChapter& a, const FromChapter& b) {
        return enterableFirst ? enterableBefore(a, b) : enterableBefore(b, a);
    });
    std::vector<MaterialAcquisitionApproachListItem*> rows;
    for (const FromChapter& source : sources) {
        MaterialAcquisitionApproachListItem* row = create(source.chapter(), source.section(), 1);
        // One failed row gives up the whole list, so a caller gets a row for every source or none
        // at all.
        VL_RETURN_IF(!row, {}, "MaterialAcquisitionApproachListItem: a source row of template %d failed",
                     goods.templateid());
        rows.push_back(row);
    }
    return rows;
}

void MaterialAcquisitionApproachListItem::layOut(ui::ScrollView* list,
                                                 const std::vector<MaterialAcquisitionApproachListItem*>& rows)
{
    list->setBounceEnabled(true);
    list->setInnerContainerSize(VLSize(kListWidth, static_cast<float>(rows.size()) * kRowHeight));
    // Read back from the container, so the first row starts at its real top even if it is taller
    // than the rows.
    const float height = list->getInnerContainerSize().height;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Positions count down from the top to each row's centre: three rows in a height of 360
        // stand at 300, 180 and 60.
        rows[i]->setPosition(VLPoint(kRowX, height - static_cast<float>(i) * kRowHeight - kRowHeight / 2));
        list->addChild(rows[i]);
    }
}

// Two enterable or two barred sources compare false both ways and so count as equal, as the sort's
// strict ordering requires.
bool MaterialAcquisitionApproachListItem::enterableBefore(const FromChapter& a, const FromChapter& b)
{
    PVEData* pve = PVEData::getInstance();
    return pve->isSectionCanEnter(pve->getPveMap(a.chapter(), a.section())) &&
           !pve->isSectionCanEnter(pve->getPveMap(b.chapter(), b.section()));
}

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
    // The row itself takes the touch, so its listeners receive the row as the sender.
    content->setTouchEnabled(false);
    content->setPosition(kRowContentOffset);
    auto* background = layout.find<ui::Widget>("bg");
    auto* labels = background ? layout.findIn<ui::Widget>(background, "label_panel") : nullptr;
    // A missing label fails init, so the code below and setEnabled use all four pointers
    // unchecked.
    if (!labels || !(chapterLabel = layout.findIn<ui::Label>(labels, "text_0")) ||
        !(sectionLabel = layout.findIn<ui::Label>(labels, "text_2")) ||
        !(pieceLabel = layout.findIn<ui::Label>(background, "text_4")) ||
        !(titleLabel = layout.findIn<ui::Label>(background, "title"))) {
        return false;
    }
    // This branch returns before the lock check, so unlocked stays false and isEnabled() says
    // false for such a row. go therefore has to test the chapter before it looks at unlocked.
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
    // Elite sections are shown without their hundred: section 103 reads as 3.
    sectionLabel->setText(LanguageManager::translate("SECTION", section % 100));
    PVEData* pve = PVEData::getInstance();
    const pb::PveMap* map = pve->getPveMap(chapter, section);
    // A section of no known map names none, rather than keeping the layout's placeholder.
    pieceLabel->setText(map ? LanguageManager::translate(
                                  section < kFirstEliteSection ? "PVE_PIECE_NORMAL" : "PVE_PIECE_ELITE", map->name())
                            : "");
    // Must come after the labels are bound, because setEnabled recolours them.
    setEnabled(!pve->isSectionLocked(map));
    return true;
}

void MaterialAcquisitionApproachListItem::setEnabled(bool on)
{
    // The widget's own touch switch is left alone, so a locked row still takes a tap and go can
    // explain why it does not open.
    unlocked = on;
    EffectManager::grayComponent(this, !on);
    if (!on) {
        // A locked row: a grey frame with normal text.
        for (ui::Label* label : {chapterLabel, sectionLabel, pieceLabel, titleLabel}) {
            EffectManager::grayComponent(label, false);
        }
    }
}

bool MaterialAcquisitionApproachListItem::go() const
{
    if (chapter == kOtherSource) {
        openOtherSource(section);
        return true;
    }
    if (!unlocked) {
        TipsManager::showAlert(LanguageManager::translate("CAN_NOT_ENTER"));
        return false;
    }
    return openSection();
}

void MaterialAcquisitionApproachListItem::openOtherSource(int section)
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

bool MaterialAcquisitionApproachListItem::openSection() const
{
    PVEData* pve = PVEData::getInstance();
    pve->setCurrentSection(chapter, section);
    pb::PveMap* map = pve->getPveMap(chapter, section);
    if (!map) {
        return false;
    }
    // Asked again at the tap, since unlocked only holds the state from when the row was built.
    if (pve->isSectionLocked(map)) {
        TipsManager::showAlert(LanguageManager::translate("PVE_SECTION_LOCK_TIP"));
        return false;
    }
    ShowSectionInfoViewInfo info;
    info.pveMap = map;
    info.openPveScene = false;
    info.selectModeTab = true;
    info.returnAfterBattle = true;
    // Set before the notice is posted, so that its receivers already find the right mode.
    pve->setNormalMode(map->section() < kFirstEliteSection);
    // The info lives on this stack frame: a receiver must copy what it needs before post returns
    // and not keep the pointer.
    PveNotices::kShowPveSectionInfoView.post(&info);
    pve->setCurrentSection(0, 0);
    return true;
}
