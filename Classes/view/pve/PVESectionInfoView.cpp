/*
 * Shows one story section or one street-rush building, and starts battles, sweeps and resets from
 * it. setSectionInfo picks the difficulty and updateInfo stores the chapter and section and fills
 * the widgets; later handlers look the map up again through currentMap instead of keeping a
 * pointer. setStreetOverlordInfo clears the chapter and section and sets streetPos, so handlers
 * that need a map return early and the challenge button takes the street branch. Requests change
 * no counts here: the server's replies arrive as notices observed from onEnter, which refresh the
 * view.
 */
#include "view/pve/PVESectionInfoView.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "base/BaseAutoExtendScrollView.h"
#include "base/BaseItemCell.h"
#include "base/BaseTabGroup.h"
#include "battle/layer/ui/PVEStarPanel.h"
#include "battle/layer/ui/StarPanelNotices.h"
#include "manager/DataManager.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/SceneManager.h"
#include "manager/ViewManager.h"
#include "model/BattleModeNotices.h"
#include "model/ModelNotices.h"
#include "model/PveNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/ModelReactions.h"
#include "model/proxy/PVEProxy.h"
#include "model/proxy/StreetRushProxy.h"
#include "pb/battle.pb.h"
#include "pb/general.pb.h"
#include "pb/pve.pb.h"
#include "platform/VLCommon.h"
#include "tips/TipsManager.h"
#include "view/formation/FormationNotices.h"
#include "view/pve/BattlefieldRaidsPrizePanel.h"
#include "view/pve/PVESectionItem.h"
#include "view/pve/PveViewNotices.h"
#include "view/pve/SectionTab.h"

#include <algorithm>
#include <iterator>
#include <string>

using namespace vela;

namespace {

// An advanced section is numbered 100 above its normal twin, so 3 and 103 belong together and %
// 100 brings either back to 3.
constexpr int kAdvancedOffset = 100;
constexpr const char* kViewName = "PVE_SECTION_VIEW_NAME";
constexpr const char* kCellBackground = "ui/common/grid2/head_grid.png";
const VLSize kCellSize(156, 156);
constexpr float kBeatSeconds = 0.1f;
constexpr float kBeatScale = 1.2f;
constexpr float kBeatPauseSeconds = 0.7f;
const VLSize kStreetHeadSize(124, 124);
const VLPoint kStreetQualityPosition(-325, -25);
// What only a section has: its battles left, cost, vouchers, level limit and sweeps.
constexpr const char* kSectionOnlyWidgets[] = {"label_remain_times_1",
                                               "remain_times",
                                               "label_remain_times_2",
                                               "label_consume_sinew",
                                               "consume_sinew",
                                               "consume_sinew_icon",
                                               "label_remain_sweep_voucher",
                                               "remain_sweep_voucher",
                                               "text_enter_limit",
                                               "button_sweep",
                                               "button_sweep_10"};

PVEData* sectionPve()
{
    return PVEData::getInstance();
}

void alert(const char* key)
{
    TipsManager::showAlert(LanguageManager::translate(key));
}

std::string starPicture(int style)
{
    return "ui/pve_star/star_small_" + std::to_string(style) + ".png";
}

}  // namespace

PVESectionInfoView::~PVESectionInfoView()
{
    // The action manager holds the challenge button while its beat runs.
    if (challenge) {
        challenge->stopAllActions();
    }
}

bool PVESectionInfoView::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer();
    // The layout has to load before its widgets can be found by name. The chain stops at the first
    // failure, so after init the widgets bound in bindWidgets can be used without null tests.
    if (!loadLayout("ui/section_list_view.json", viewDepth().widgetPriority()) || !bindWidgets() ||
        !onTap("button_close", [this] { close(); }) || !onTap("button_next", [this] { onTouchButtonNextHandler(); }) ||
        !onTap("button_sweep", [this] { onTouchButtonSweepHandler(); }) ||
        !onTap("button_sweep_10", [this] { onTouchButtonSweepNHandler(); }) ||
        !onTap("add_battle_times", [this] { onTouchButtonAddBattleTimesHandler(); }) ||
        !onTap("star_button", [this] { openStarPanel(); })) {
        return false;
    }
    ui::Widget* powerCaption = nullptr;
    bind(powerCaption, "label_suggest_power");
    bindStreetWidgets();
    // Needs the challenge button that bindWidgets has just found.
    beatChallenge();
    centreLayoutRoot();
    // Comes after the root is centred, because the tab bar is placed from the root's position.
    buildTabs();
    buildLists();
    // Stays off until updateInfo finds that the day's battles are used up.
    addTimes->setEnabled(false);
    costLabel->setText(std::to_string(kNormalCost).c_str());
    return true;
}

void PVESectionInfoView::beatChallenge()
{
    // Two tenths of a second up to 1.2 and back, then a pause of 0.7 (a move to where it stands).
    challenge->runAction(VLRepeatForever::create(
        VLSequence::create(VLScaleTo::create(kBeatSeconds, kBeatScale), VLScaleTo::create(kBeatSeconds, 1.0f),
                           VLMoveTo::create(kBeatPauseSeconds, challenge->getPosition()), nullptr)));
}

bool PVESectionInfoView::bindWidgets()
{
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        if (!bind(stars[k], ("star" + n).c_str()) || !bind(starBackgrounds[k], ("bg_" + n).c_str())) {
            return false;
        }
    }
    // The order matters for the sweep count picture: it is looked up inside sweepMany, which must
    // be bound first.
    return bind(nameLabel, "label_section_name") && bind(powerLabel, "suggest_power") &&
           bind(remainingLabel, "remain_times") && bind(costLabel, "consume_sinew") && bind(expLabel, "exp") &&
           bind(goldLabel, "gold") && bind(voucherLabel, "remain_sweep_voucher") &&
           bind(enterLimit, "text_enter_limit") && bind(challenge, "button_next") && bind(sweepOnce, "button_sweep") &&
           bind(sweepMany, "button_sweep_10") && bindIn(sweepCountImage, sweepMany, "text") &&
           bind(addTimes, "add_battle_times") && bind(starButton, "star_button");
}

void PVESectionInfoView::buildTabs()
{
    tabs = BaseTabGroup::create(TAB_DIRECTION_HORIZONTAL);
    ui::Widget* root = layoutRoot();
    tabs->setPosition(root->getPosition() + VLPoint(178, root->getSize().height - 60));
    // The first handler receives the tab that was chosen, the second answers a touch on a greyed
    // one.
    tabs->addHandleTabEventListener(
        this, [this](VLObject* tab) { onSwitchTab(tab); }, [this](VLObject*) { onTouchGrayTab(); });
    for (int d = 1; d <= 2; ++d) {
        // One priority below the view's own, so the tabs are asked before the view swallows the
        // touch.
        SectionTab* tab = SectionTab::create("ui/common/button/tab_btn.png", "ui/common/button/tab_btn_toggled.png",
                                             viewDepth().touchPriority - 1);
        if (!tab) {
            // A tab that cannot be made is left out, so tab() may return null and its callers test
            // for that.
            continue;
        }
        // The tag is the difficulty, 1 normal and 2 advanced. tab(), onSwitchTab and the map
        // lookups all rely on these two values.
        tab->setTag(d);
        if (VLSprite* caption =
                VLSprite::create(("ui/common/text_img2/difficult_level_" + std::to_string(d) + ".png").c_str())) {
            const VLSize size = tab->getContentSize();
            caption->setPosition(VLPoint(size.width / 2, size.height * 0.5f - 8));
            tab->addChild(caption, 0, d);
        }
        tabs->appendTab(tab, 12);
        tabList.push_back(tab);
    }
    addChild(tabs);
}

void PVESectionInfoView::buildLists()
{
    // Holds a reference to the member pointer, so the loop below stores each new list straight
    // into enemyList or outputList.
    struct List {
        const char* holder;
        BaseAutoExtendScrollView*& list;
        ScrollItemFactory factory;
    };
    List lists[] = {{"enemy_formation", enemyList, [this] { return makeGeneralCell(); }},
                    {"instance_output", outputList, [this] { return makeItemCell(); }}};
    for (List& at : lists) {
        ui::Widget* holder = nullptr;
        if (!bind(holder, at.holder)) {
            // Without its strip a list stays null and the rest of the view works on, which is why
            // each refill tests the list first.
            continue;
        }
        at.list = BaseAutoExtendScrollView::create(ui::SCROLLVIEW_DIR_HORIZONTAL, this, at.factory, 8, 4, 1, kCellSize,
                                                   8, nullptr);
        at.list->setSize(VLSize(766, 156));
        at.list->setPosition(VLPoint(-384, -78));  // within the strip under it
        holder->addChild(at.list);
    }
}

// Null for a difficulty whose tab was not made, and for both once a building is shown, as the tab
// list is emptied then.
SectionTab* PVESectionInfoView::tab(int difficulty) const
{
    for (SectionTab* shown : tabList) {
        if (shown->getTag() == difficulty) {
            return shown;
        }
    }
    return nullptr;
}

// Null while no section is shown, that is while chapter is 0, as in the street variant. Handlers
// use this null as their signal to do nothing.
pb::PveMap* PVESectionInfoView::currentMap() const
{
    return chapter > 0 ? sectionPve()->getPveMap(chapter, section) : nullptr;
}

// Looked up by position each time, so it may be null even in the street variant if the proxy no
// longer knows the building.
const pb::StreetRushBuildingInfo* PVESectionInfoView::streetBuilding() const
{
    return streetPos == kNoBuilding ? nullptr : StreetRushProxy::getInstance()->getBuildingInfoByPos(streetPos);
}

// followMode takes the difficulty from PVEData's current mode, as when the view opens. onSwitchTab
// passes false because the chosen tab has already settled it.
void PVESectionInfoView::setSectionInfo(const pb::PveMap* map, bool followMode)
{
    if (followMode && map && tabs) {
        const bool normal = sectionPve()->isNormalMode();
        if (!normal) {
            // Swaps in the advanced twin: either 3 or 103 asks for section 3 at difficulty 2. If
            // there is none, map becomes null, the tabs are left alone and updateInfo clears the
            // section.
            map = sectionPve()->getPVEMapByChapterAndSection(map->chapter(), map->section() % kAdvancedOffset, 2);
        }
        elite = !normal;
        tabs->setToggleTabByTabTag(normal ? 1 : 2);
        costLabel->setText(std::to_string(normal ? kNormalCost : kEliteCost).c_str());
    }
    if (map) {
        refreshTabs(*map);
    }
    updateInfo(map);
}

void PVESectionInfoView::refreshTabs(const pb::PveMap& map)
{
    // Both twins are looked up from the shared number, so the result is the same whichever of the
    // two is on show.
    const int n = map.section() % kAdvancedOffset;
    const pb::PveMap* normal = sectionPve()->getPVEMapByChapterAndSection(map.chapter(), n, 1);
    const pb::PveMap* advanced = sectionPve()->getPVEMapByChapterAndSection(map.chapter(), n, 2);
    const bool normalPassed = normal && sectionPve()->isPassSection(normal->chapter(), normal->section());
    if (normal && tab(1)) {
        tab(1)->setSectionPassed(normalPassed);
        // Set before the return below, so the second tab is grey behind an unpassed normal section
        // even when no advanced map is found.
        if (!normalPassed && tab(2)) {
            tab(2)->setGray(true);
        }
    }
    if (!advanced || !tab(2)) {
        return;
    }
    const bool advancedPassed = sectionPve()->isPassSection(advanced->chapter(), advanced->section());
    tab(2)->setSectionPassed(advancedPassed);
    // The advanced tab needs its own normal twin passed and, on top of that, the chapter-wide
    // rules of eliteTabOpens.
    tab(2)->setGray(!normalPassed || !eliteTabOpens(*advanced));
}

bool PVESectionInfoView::eliteTabOpens(const pb::PveMap& advanced) const
{
    const int c = advanced.chapter();
    if (c > 1 &&
        !sectionPve()->getPVEPassRecord(c - 1, kAdvancedOffset + sectionPve()->getPassedMaxSectionByChapter(c))) {
        return false;
    }
    // A section already passed at this difficulty stays open without the remaining checks.
    if (sectionPve()->isPassSection(c, advanced.section())) {
        return true;
    }
    // The chapter's last section is brought to its normal number, so both 10 and 110 give 10. The
    // advanced tab waits until that normal section is passed.
    const int last = sectionPve()->getPveMaxSectionByChapter(c);
    const pb::PveMap* lastMap = sectionPve()->getPVEMapByChapterAndSection(c, last % kAdvancedOffset, 1);
    VLLog("PVESectionInfoView::setSectionInfo---->maxSection:%d onStarSection:%d isPassed:%d", last,
          lastMap ? lastMap->section() : 0, lastMap && sectionPve()->isPassSection(c, lastMap->section()));
    if (!lastMap || !sectionPve()->isPassSection(c, lastMap->section())) {
        return false;
    }
    // Advanced sections open one after another: 104 asks for the twin numbered 3, which must be
    // passed. For 101 the number is 0, and when no such map is found nothing comes before it and
    // the tab opens.
    const pb::PveMap* previous =
        sectionPve()->getPVEMapByChapterAndSection(c, (advanced.section() - 1) % kAdvancedOffset, 2);
    return !previous || sectionPve()->isPassSection(previous->chapter(), previous->section());
}

// Tells the player why the advanced tab refuses the touch. The conditions are tried in turn and
// the first that applies gives the text, so only one alert is shown.
void PVESectionInfoView::onTouchGrayTab()
{
    VLLog("PVESectionInfoView::onTouchDisabledTabHandler---->tabTag:");
    const pb::PveMap* map = currentMap();
    if (!map) {
        return;
    }
    const int c = map->chapter();
    const int passed = sectionPve()->getPassedMaxSectionByChapter(c);
    // The inner remainder lets this work from either twin: 4 and 104 both lead to advanced section
    // 3.
    const pb::PveMap* previous =
        sectionPve()->getPVEMapByChapterAndSection(c, (map->section() % kAdvancedOffset - 1) % kAdvancedOffset, 2);
    if (!sectionPve()->getPVEPassRecord(c, passed)) {
        alert("PVE_NORMAL_SECTION_ALL_PASS_LIMIT");
    } else if (c > 1 && !sectionPve()->getPVEPassRecord(c - 1, kAdvancedOffset + passed)) {
        alert("PVE_PREVIOUS_CHAPTER_PASS_LIMIT");
    } else if (previous && !sectionPve()->isPassSection(previous->chapter(), previous->section())) {
        alert("PVE_PREVIOUS_HIGH_SECTION_PASS_LIMIT");
    } else {
        alert("PVE_NORMAL_SECTION_ALL_PASS_LIMIT");
    }
}

void PVESectionInfoView::onSwitchTab(VLObject* shown)
{
    const pb::PveMap* map = currentMap();
    auto* switched = dynamic_cast<SectionTab*>(shown);
    // Without a current section there is no twin to look for, so the switch does nothing.
    if (!map || !switched) {
        return;
    }
    const int difficulty = switched->getTag();
    elite = difficulty == 2;
    // The cost text is written here and in setSectionInfo's follow branch but not in updateInfo,
    // so a new way of changing difficulty has to set it too.
    costLabel->setText(std::to_string(elite ? kEliteCost : kNormalCost).c_str());
    // With 103 on show, choosing tab 1 asks for section 3 at difficulty 1, and choosing tab 2
    // again finds 103 itself.
    if (const pb::PveMap* other =
            sectionPve()->getPVEMapByChapterAndSection(map->chapter(), map->section() % kAdvancedOffset, difficulty)) {
        setSectionInfo(other, false);
    }
}

int PVESectionInfoView::remainingBattles() const
{
    const pb::PveMap* map = currentMap();
    if (!map) {
        return 0;
    }
    // A section without a daily limit always has a full sweep's runs left.
    if (map->dailymaxjoingcount() <= 0) {
        return kMaxSweeps;
    }
    // Held at zero, so a limit of 3 with 4 battles on record gives 0 rather than -1; the callers
    // compare with 0.
    return std::max(0,
                    map->dailymaxjoingcount() - sectionPve()->getPveTodayBattleCount(map->chapter(), map->section()));
}

// The scarcest of battles, vouchers and the cap decides. Zero can therefore mean no battles or no
// vouchers, and callers have to tell the two apart themselves.
int PVESectionInfoView::sweepableCount() const
{
    const int vouchers = GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kSweepVoucher, true);
    return std::min({remainingBattles(), vouchers, kMaxSweeps});
}

void PVESectionInfoView::updateInfo(const pb::PveMap* map)
{
    if (streetQuality) {
        streetQuality->setVisible(false);
    }
    // A null map only forgets the section: the texts keep their last values, and currentMap
    // returns null from here on.
    if (!map) {
        chapter = section = 0;
        return;
    }
    // Stored before anything else is filled in, because remainingBattles, the sweep buttons and
    // the star pictures all read these fields rather than the map passed in.
    chapter = map->chapter();
    section = map->section();
    // The section number has the last word on the difficulty, and with it on the price of battles
    // and sweeps: 103 is advanced, 3 is not.
    elite = section > kAdvancedOffset;
    EffectManager::enableComponent(starButton, section < kAdvancedOffset + 1, false, false);
    const pb::PvePassRecord* record = sectionPve()->getPVEPassRecord(chapter, section);
    // A section without a pass record counts as no stars. A count of 2 shows the first two and
    // hides the third.
    const int count = record ? record->starcount() : 0;
    const int style = PVESectionItem::starStyle(chapter, section);
    for (int k = 0; k < 3; ++k) {
        stars[k]->setVisible(count >= k + 1);
        starBackgrounds[k]->loadTexture(style == 3 ? "ui/pve_star/star_bg_2.png" : "ui/pve_star/star_bg_1.png");
    }
    updateVouchers(map);
    nameLabel->setText(map->name().c_str());
    powerLabel->setText(map->difficultydesc().c_str());
    expLabel->setText(std::to_string(map->awardexp()).c_str());
    goldLabel->setText(std::to_string(map->gaingold()).c_str());
    fillLists(*map);
    const int left = remainingBattles();
    remainingLabel->setText(std::to_string(left).c_str());
    // More battles are offered only when none are left. A section without a daily limit reports
    // kMaxSweeps, so the button stays off there.
    addTimes->setEnabled(left == 0);
    addTimes->setTouchEnabled(left == 0);
    // The needed level itself is enough: with 30 required, level 29 is refused and 30 may enter.
    // The limit text takes its place only for the refused player.
    const bool tooLow = PlayerInfoData::getInstance()->getCharDef().level() < map->needlevel();
    challenge->setEnabled(!tooLow);
    enterLimit->setEnabled(tooLow);
    if (tooLow) {
        enterLimit->setText((LanguageManager::translate("ENTER_NEED_CHARACTER_LEVEL", map->needlevel()) + "\n" +
                             LanguageManager::translate("SUGGEST_CHANLENGE_PVE_ADVANCE_MODE"))
                                .c_str());
    }
    updateStarInfo();
}

// With no section the buttons are left as they are, but the voucher count is still refreshed,
// since it belongs to the player and not to the section.
void PVESectionInfoView::updateVouchers(const pb::PveMap* map)
{
    if (map) {
        updateSweepButtons(*map);
    }
    voucherLabel->setText(
        std::to_string(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kSweepVoucher, true)).c_str());
}

// All three stars share the picture of the section's style; how many of them are seen is decided
// in updateInfo.
void PVESectionInfoView::updateStarInfo()
{
    const std::string picture = starPicture(PVESectionItem::starStyle(chapter, section));
    for (ui::ImageView* star : stars) {
        star->loadTexture(picture.c_str());
    }
}

// The caption is a separate child that has to be greyed by itself. A button without a child named
// "text" just skips that step.
void PVESectionInfoView::setButtonOn(ui::Button* button, bool on, bool textOn)
{
    EffectManager::enableComponent(button, on, true, !on);
    if (ui::Widget* text = button->getChildByName("text")) {
        EffectManager::grayComponent(text, !textOn);
    }
}

void PVESectionInfoView::updateSweepButtons(const pb::PveMap& map)
{
    const int n = sweepableCount();
    const int vouchers = GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kSweepVoucher, true);
    const bool passed = sectionPve()->isPassSection(map.chapter(), map.section());
    const PveMapInfo named{map.chapter(), map.section()};
    // With nothing to sweep the picture shows the full number instead of 0, as the button may
    // still be used then to reach the reset offer.
    const int shown = n == 0 ? kMaxSweeps : n;
    sweepCountImage->loadTexture(("ui/section_list_view/" + std::to_string(shown) + ".png").c_str());
    // Only a result of 2 turns both buttons off here. For other results at zero the code goes on
    // to the last two lines: a passed section with no battles left and 5 vouchers keeps both
    // buttons on, and a tap leads sweep to its reset check.
    if (n == 0 && DataManager::sharedDataManager()->validatePveReset(named, true) == 2) {
        setButtonOn(sweepOnce, false, false);
        setButtonOn(sweepMany, false, false);
        return;
    }
    // A single possible run leaves just the single sweep, because the multiple sweep needs at
    // least two.
    if (n == 1) {
        setButtonOn(sweepMany, false, false);
        setButtonOn(sweepOnce, passed && vouchers >= 1, passed && vouchers >= 1);
        return;
    }
    setButtonOn(sweepOnce, passed && vouchers >= 1, passed && vouchers >= 1);
    setButtonOn(sweepMany, passed && vouchers >= 2, passed && vouchers >= 2);
}

void PVESectionInfoView::fillLists(const pb::PveMap& map)
{
    // Both vectors are filled before the lists get their counts, because the cell factories read
    // them by index. They hold plain pointers to templates owned elsewhere.
    enemyGenerals.clear();
    if (const NpcInfo* npc = sectionPve()->getPveNpcInfo(&map)) {
        for (int id : {npc->defaultWarGeneralId, npc->warGeneral1Id, npc->warGeneral2Id, npc->warGeneral3Id,
                       npc->warGeneral4Id}) {
            if (const pb::GeneralTemplateDef2* general = GeneralData2::getInstance()->getGeneralTemplate(id)) {
                // An id without a template is skipped and leaves no gap: five ids with one unknown
                // give four cells.
                enemyGenerals.push_back(general);
            }
        }
    }
    outputGoods.clear();
    std::vector<int> ids;
    PVEData::parseAwardsString(map.awardgoods().c_str(), ids);
    for (int id : ids) {
        if (pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(id)) {
            outputGoods.push_back(goods);
        }
    }
    if (enemyList) {
        // The old cells go before the new count is set, so cells of the previous section do not
        // stay beside the new ones.
        enemyList->removeAllChildren();
        enemyList->updateNodeTotalCount(static_cast<int>(enemyGenerals.size()));
    }
    if (outputList) {
        outputList->removeAllChildren();
        outputList->updateNodeTotalCount(static_cast<int>(outputGoods.size()));
    }
}

VLNode* PVESectionInfoView::makeGeneralCell()
{
    GeneralCell2* cell = GeneralCell2::create(kCellBackground);
    if (!cell) {
        return nullptr;
    }
    cell->ignoreContentAdaptWithSize(false);
    cell->setSize(kCellSize);
    // The factory gets no index, so the list's count at the moment of the call serves as the place
    // of the cell being made.
    size_t index = enemyList->getNodeTotalCount();
    if (const pb::StreetRushBuildingInfo* building = streetBuilding()) {
        // The street's first cell is the defending player himself.
        if (index == 0) {
            showStreetPlayerCell(*cell, *building);
            return cell;
        }
        // The player took place 0, so cell 1 shows general 0, cell 2 general 1, and so on.
        --index;
    }
    // An index past the end gives a cell with only its background instead of reading outside the
    // vector.
    if (index < enemyGenerals.size()) {
        cell->setGeneralTemplate(enemyGenerals[index]);
    }
    return cell;
}

VLNode* PVESectionInfoView::makeItemCell()
{
    // The cell keeps its grid's size, so the goods' picture fits inside the grid.
    auto* cell = new BaseItemCell(kCellBackground, -8, 16);
    cell->autorelease();
    const size_t index = outputList->getNodeTotalCount();
    if (index < outputGoods.size()) {
        cell->setTemplateInfo(outputGoods[index]);
    }
    cell->setTouchEnabled(true);
    // The listener sits on the cell it captures. The tip opens when the touch is released, not
    // when it begins.
    cell->addTouchEventListener(this, [cell](VLObject*, ui::TouchEventType type) {
        if (type == ui::TOUCH_EVENT_ENDED && cell->isUsing()) {
            TipsManager::showHandleableItemTips(cell->getTemplateInfo());
        }
    });
    return cell;
}

void PVESectionInfoView::onTouchButtonNextHandler()
{
    // Posted before any of the checks, so the guide hears of the tap even when no battle follows.
    ModelNotices::kCheckGuideConditionWithKeyword.post("TOUCH_BUTTON_NEXT");
    if (streetPos != kNoBuilding) {
        FormationSetUp setUp;
        setUp.battleMode = pb::STREET_RUSH;
        setUp.formationId = 0;
        setUp.targetBuildingPos = streetPos;
        // setUp is a local passed by address, so a receiver must copy what it needs before post
        // returns. The same holds for the section's set-up below.
        FormationNotices::kShowBattleFormationPanel.post(&setUp);
        close();
        return;
    }
    const pb::PveMap* map = currentMap();
    if (!map) {
        return;
    }
    const PveMapInfo named{map->chapter(), map->section()};
    // The second test keeps sections without a daily limit out of the reset path.
    if (remainingBattles() == 0 && map->dailymaxjoingcount() > 0) {
        // A result of 0 leads to the paid reset; any other ends in the limit alert. In both cases
        // the view stays open.
        if (DataManager::sharedDataManager()->validatePveReset(named, true) == 0) {
            offerReset();
        } else {
            alert("SECTION_MAX_PLAY_COUNT_LIMIT");
        }
        return;
    }
    // Checked after the battle count, so a player with no battles left is offered the reset first
    // and not stopped over action power.
    if (!DataManager::sharedDataManager()->validateActionPower(elite ? kEliteCost : kNormalCost)) {
        return;
    }
    FormationSetUp setUp;
    setUp.battleMode = 1;
    setUp.formationId = 1;
    setUp.map = map;
    FormationNotices::kShowBattleFormationPanel.post(&setUp);
    close();
}

// Advanced sections pass without a look at the stars, while normal ones need a record with three.
// A refusal also opens a message box, so this is called once for a tap and not as a silent query.
bool PVESectionInfoView::mayBeSwept(const pb::PveMap& map) const
{
    const pb::PvePassRecord* record = sectionPve()->getPVEPassRecord(map.chapter(), map.section());
    if (map.section() >= kAdvancedOffset || (record && record->starcount() >= 3)) {
        return true;
    }
    TipsManager::showAlertBox(LanguageManager::translate("PVE_PREVIOUS_SWEEPING_LIMIT"), nullptr, nullptr,
                              TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
    return false;
}

void PVESectionInfoView::onTouchButtonSweepHandler()
{
    sweep(false);
}

void PVESectionInfoView::onTouchButtonSweepNHandler()
{
    sweep(true);
}

void PVESectionInfoView::sweep(bool several)
{
    const pb::PveMap* map = currentMap();
    if (!map) {
        return;
    }
    // Taken once and used for the rest of the tap, so the cost, the checks and the request all
    // speak of the same number of runs.
    const int n = sweepableCount();
    // Several sweeps cost the action power of all that can be made: none when no battle or voucher is left,
    // so that the reset is offered then rather than action power.
    sweepCount = several ? n : 1;
    // The star rule comes first, so a section that may not be swept is refused before action power
    // is looked at. A single sweep always costs one run, even when n is 0.
    if (!mayBeSwept(*map) ||
        !DataManager::sharedDataManager()->validateActionPower(sweepCount * (elite ? kEliteCost : kNormalCost))) {
        return;
    }
    const pb::CharDef& player = PlayerInfoData::getInstance()->getCharDef();
    // Either the VIP level or the character level is enough: the alert comes only when both are
    // too low. With fewer than two runs possible this rule is passed over and the cases below
    // answer.
    if (several && n >= 2 && player.viplevel() < kMultiSweepVip && player.level() < kMultiSweepLevel) {
        alert("SWEEP10_NEED_VIP_LEVEL");
        return;
    }
    if (n == 0) {
        if (DataManager::sharedDataManager()->validatePveReset({map->chapter(), map->section()}, false) == 0) {
            offerReset();
        }
        return;
    }
    if (several && n == 1) {
        alert("BATTLEFIELD_RAIDS_START_ERROR3");
        return;
    }
    // One request a second: a second touch before the reply is dropped.
    const long now = TimeData::getLocalTimeStamp(nullptr);
    // Zero means nothing has been sent yet. If the last request went at 100, a tap at 101 is
    // dropped and one at 102 goes through.
    if (lastSweepTime != 0 && now - lastSweepTime <= 1) {
        return;
    }
    // Noted only when a request is really sent, so refused taps do not delay the next one.
    lastSweepTime = now;
    PVEProxy::getInstance()->sendStartBattlefieldRaids(map->chapter(), map->section(), sweepCount);
}

void PVESectionInfoView::onTouchButtonAddBattleTimesHandler()
{
    const pb::PveMap* map = currentMap();
    // Offers the reset for a result of 0 and is silent otherwise. In the street variant the map is
    // null and nothing happens.
    if (map && DataManager::sharedDataManager()->validatePveReset({map->chapter(), map->section()}, false) == 0) {
        offerReset();
    }
}

void PVESectionInfoView::offerReset()
{
    // Resets left are the VIP level's allowance less those already made today for this section, so
    // an allowance of 3 with 1 used shows 2.
    const int left = resetsAllowed(PlayerInfoData::getInstance()->getCharDef().viplevel()) - todayResets();
    TipsManager::showAlertBox(
        LanguageManager::translate("MONEY_RELOAD_PVE", resetPrice(), left), this,
        [this](ConfirmBoxResultType result) { onConfirmReset(result); }, TipsManager::kConfirmCaption, true,
        TipsManager::kCancelCaption, nullptr);
}

int PVESectionInfoView::todayResets() const
{
    const pb::PveMap* map = currentMap();
    const pb::PveBattleRecord* record =
        map ? sectionPve()->getPVEBattleRecord(map->chapter(), map->section()) : nullptr;
    // No map and no battle record both count as no resets made, which gives the first price.
    return record ? record->todayresettimes() : 0;
}

int PVESectionInfoView::resetPrice() const
{
    constexpr int tiers = static_cast<int>(std::size(kResetPrices));
    // Today's resets pick the price: none gives the first entry, one the second. The clamp keeps
    // any higher count on the last entry instead of reading past the table.
    return kResetPrices[std::clamp(todayResets(), 0, tiers - 1)];
}

void PVESectionInfoView::onConfirmReset(ConfirmBoxResultType result)
{
    // Map and price are read again, because the answer comes some time after the box was opened
    // and the view may have been refreshed since.
    const pb::PveMap* map = currentMap();
    if (result != CONFIRM_BOX_CONFIRM || !map) {
        return;
    }
    if (PlayerInfoData::getInstance()->getCharDef().money() < resetPrice()) {
        TipsManager::showAlertBox(
            LanguageManager::translate("MONEY_NOT_ENOUGH_CONFIRM_BOX_TEXT"), this,
            [this](ConfirmBoxResultType result) { onMoneyNotEnoughConfirmBox(result); }, TipsManager::kConfirmCaption,
            true, TipsManager::kCancelCaption, nullptr);
        return;
    }
    // Nothing is changed here. The success notice observed in onEnter brings the map back and
    // updateInfo then shows the new count.
    PVEProxy::getInstance()->sendResetBattleTimes(map->mapid());
}

void PVESectionInfoView::onMoneyNotEnoughConfirmBox(ConfirmBoxResultType result)
{
    if (result == CONFIRM_BOX_CONFIRM) {
        ManagerNotices::kShowMallPanel.post(kMallMoneyTab);
    }
}

void PVESectionInfoView::onStartBattlefieldRaidsSucceed(const pb::msg_StartBattlefieldRaidsRes& reply)
{
    // The prize panel's repeat asks a count of its own.
    sweepCount = PVEProxy::getInstance()->askedRaidsCount();
    if (CBattlefieldRaidsPrizePanel* panel =
            CBattlefieldRaidsPrizePanel::createSweep(reply, chapter, section, sweepCount)) {
        addChild(panel, 10);
        panel->showAwardBox();
    }
    // Runs whether or not the panel could be made, so that the battles, vouchers and buttons
    // reflect the sweep.
    updateInfo(currentMap());
}

void PVESectionInfoView::openStarPanel()
{
    const pb::PveMap* map = currentMap();
    // One panel at a time: the flag is set once the panel is added and cleared by the star panel's
    // notice or by entering the scene again.
    if (starPanelOpen || !map) {
        return;
    }
    // The conditions and their parameters are copied into data, so the panel is given values and
    // not the map itself.
    ConditionsData data;
    data.star1Cond = map->star1cond();
    data.star1CondParams.assign(map->star1condparams().begin(), map->star1condparams().end());
    data.star2Cond = map->star2cond();
    data.star2CondParams.assign(map->star2condparams().begin(), map->star2condparams().end());
    data.star3Cond = map->star3cond();
    data.star3CondParams.assign(map->star3condparams().begin(), map->star3condparams().end());
    data.chapter = map->chapter();
    if (PVEStarPanel* panel = PVEStarPanel::create(data, map->section())) {
        // Over the detail, which swallows every touch: its close button answers first.
        panel->setTouchPriority(viewDepth().widgetPriority() - 1);
        panel->setPosition(centredIn(getContentSize(), panel->getContentSize()));
        addChild(panel, 20);
        starPanelOpen = true;
    }
}

void PVESectionInfoView::onEnter()
{
    SceneManager::getInstance()->enterView(kViewName);
    BaseTouchLayer::onEnter();
    // Cleared because the notice that normally resets it is observed only from here on.
    starPanelOpen = false;
    observe(PveNotices::kStartBattlefieldRaidsSucceed, [this](const pb::msg_StartBattlefieldRaidsRes* reply) {
        // The reply comes as a pointer and may be null, so it is tested before it is passed on as
        // a reference.
        if (reply) {
            onStartBattlefieldRaidsSucceed(*reply);
        }
    });
    observe(StarPanelNotices::kUpdateStarPanel, [this] { starPanelOpen = false; });
    observe(PveNotices::kResetBattleTimesSucceed, [this](const pb::PveMap* map) { updateInfo(map); });
    observe(PveViewNotices::kGainBattlefieldRaidsSucceed, [this] { updateInfo(currentMap()); });
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
    observe(BattleModeNotices::kDailyStreetRushReset, [this] { close(); });
    // Vouchers may arrive after the view opened (a star box's, opened just before): the count and buttons follow.
    observe(ManagerNotices::kUpdatePlayerGoodsInfo, [this] { updateVouchers(currentMap()); });
    // A section set before the view came on screen is laid out again, now following PVEData's
    // current mode. A street view has no map and skips this.
    if (const pb::PveMap* map = currentMap()) {
        setSectionInfo(map, true);
    }
}

void PVESectionInfoView::onExit()
{
    BaseTouchLayer::onExit();
    // Reported only after the base class has left, the reverse of onEnter, and before the guide is
    // refreshed below.
    SceneManager::getInstance()->exitView(kViewName);
    ModelReactions::current().refreshGuide();  // the guide may go on with what the details held back
}

bool PVESectionInfoView::setStreetOverlordInfo(int buildingPos)
{
    const pb::StreetRushBuildingInfo* building = StreetRushProxy::getInstance()->getBuildingInfoByPos(buildingPos);
    // Tested before any widget is touched, so a false result leaves the view as it was.
    if (!building) {
        VLLog("PVESectionInfoView: no street-rush building at %d", buildingPos);
        return false;
    }
    if (streetQuality) {
        streetQuality->setVisible(false);
    }
    // A building has no stars: the button and the best result go.
    starButton->setEnabled(false);
    for (ui::ImageView* star : stars) {
        star->setVisible(false);
    }
    // Zeros make currentMap return null, which quiets the sweep, reset and star handlers, while
    // streetPos sends the challenge button to the street battle. Both are set before the lists are
    // refilled, because makeGeneralCell asks for the building.
    chapter = section = 0;
    streetPos = buildingPos;
    hideSectionWidgets();
    expLabel->setText("0");
    goldLabel->setText("0");
    powerLabel->setText(std::to_string(building->player().fightingpower()).c_str());
    // The street has no difficulties: the tabs go for good (a new view shows each building).
    if (tabs) {
        tabs->removeFromParent();
        // The bar held the tabs, so the pointer and the list are cleared with it. setSectionInfo
        // and tab() then find nothing instead of reading removed nodes.
        tabs = nullptr;
        tabList.clear();
    }
    addStreetPrizeCell(*building);
    outputGoods.clear();
    if (outputList) {
        outputList->removeAllChildren();
        outputList->updateNodeTotalCount(0);
    }
    enemyGenerals.clear();
    for (const pb::BattlePlayerGeneralDef& general : building->player().wargenerals()) {
        if (const pb::GeneralTemplateDef2* shown =
                GeneralData2::getInstance()->getGeneralTemplate(general.templateid())) {
            enemyGenerals.push_back(shown);
        }
    }
    if (enemyList) {
        enemyList->removeAllChildren();
        // One more than the generals, for the defending player: three generals make four cells,
        // with the player at index 0.
        enemyList->updateNodeTotalCount(static_cast<int>(enemyGenerals.size()) + 1);
    }
    showStreetQuality(building->buildingtype());
    return true;
}

void PVESectionInfoView::bindStreetWidgets()
{
    for (const char* name : kSectionOnlyWidgets) {
        ui::Widget* widget = nullptr;
        // A missing name is tolerated here, unlike in bindWidgets: it is left out of the list and
        // does not make init fail.
        if (bind(widget, name)) {
            sectionOnly.push_back(widget);
        }
    }
    // The street variant's band stays off until a building is shown.
    if (bind(streetInfo, "street_overlord_info")) {
        streetInfo->setEnabled(false);
    }
    // Either may stay null, so the prize cell and the quality picture test their holder before
    // they are added.
    bind(prizeBase, "right_info_base");
    bind(outputHolder, "instance_output");
}

void PVESectionInfoView::hideSectionWidgets()
{
    for (ui::Widget* widget : sectionOnly) {
        widget->setEnabled(false);
    }
    if (streetInfo) {
        streetInfo->setEnabled(true);
    }
}

void PVESectionInfoView::showStreetPlayerCell(GeneralCell2& cell, const pb::StreetRushBuildingInfo& building) const
{
    const pb::BattlePlayerDef& player = building.player();
    // Any sex other than GIRL gets the boy's head, so an unset value still shows a picture.
    cell.setResource(PlayerInfoData::getCharacterGenderHeadIcon(player.sex() == pb::GIRL ? pb::GIRL : pb::BOY));
    cell.setQualityFrame(PlayerInfoData::getInstance()->getCharacterQuality(player.suitlevel()));
    if (VLNode* head = cell.getImage()) {
        ViewManager::autoFit(head, kStreetHeadSize);
    }
}

void PVESectionInfoView::addStreetPrizeCell(const pb::StreetRushBuildingInfo& building)
{
    if (!prizeBase) {
        return;
    }
    auto* cell = new BaseItemCell("ui/common/grid/goods_cell.png", -8, 16);
    // The cell is handed to the autorelease pool, and prizeBase keeps it alive once it has been
    // added.
    cell->autorelease();
    cell->attachQualityFrame(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    cell->setResource("Common/gold.png");
    cell->setCountInfo(StreetRushProxy::getResetPrizeGold(building.buildingtype()));
    prizeBase->addChild(cell);
}

void PVESectionInfoView::showStreetQuality(int buildingType)
{
    // The picture is made on first use and kept as a child of the output strip. Later calls change
    // its texture and show it again after updateInfo or setStreetOverlordInfo has hidden it.
    if (!streetQuality) {
        if (!outputHolder) {
            return;
        }
        streetQuality = ui::ImageView::create();
        streetQuality->setPosition(kStreetQualityPosition);
        outputHolder->addChild(streetQuality);
    }
    streetQuality->loadTexture(("ui/climbing_tower_panel/quality_" + std::to_string(buildingType) + ".png").c_str());
    streetQuality->setVisible(true);
}
