/*
 * Switches between four tabs of information on one character, the leader when the id is empty or
 * else an owned general. Both setInfo and a tap on a tab go through onSwitchHandle, which refills
 * the header, shows one page, makes or refreshes that page's item and posts which view was hidden
 * and shown. Items are made when their page first needs them and then kept, so state that arrives
 * earlier, such as the sliding flag, is stored and applied later. The current id, tab and shown
 * view name are shared by all these steps.
 */
#include "view/general/RoleAttributeOptPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/ViewNotices.h"
#include "manager/LanguageManager.h"
#include "model/GuideKeyword.h"
#include "model/ModelNotices.h"
#include "model/data/AbilityData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/AlertProxy.h"
#include "platform/VLCommon.h"
#include "support/user_default/VLUserDefault.h"
#include "utils/TextFormat.h"
#include "view/general/AttributeDetailedInfoItem.h"
#include "view/general/AttributePiecesResItem.h"
#include "view/general/AttributeSoldierMgrItem.h"
#include "view/general/AttributeUpdateSkillItem.h"
#include "view/general/CharacterInnateAbility.h"

using namespace vela;

namespace {

// Index 0 is a filler, so that the tab numbers 1 to 4 index this table and the two below directly.
// The tables must stay in step.
constexpr const char* kTabNames[] = {"", "detailed_info_button", "skills_up_button", "exclusive_gift_button",
                                     "younger_button"};
constexpr const char* kPageNames[] = {"", "detail_page", "skill_page", "innate_page", "soldier_page"};
constexpr const char* kPiecesTabName = "pieces_source_button";
// The names the guide knows the first three tabs' pages by; the fourth has none.
constexpr const char* kTabViewNames[] = {nullptr, "RoleDetailInfoView", "RoleSkillInfoView",
                                         "CharacterInnateAbilityView", nullptr};
// The soldier management's centre on its page: the option panel's centre.
const VLPoint kSoldierItemPosition(340, 280);
const VLPoint kTabRemindOffset(45, 20);

// A hidden page or item takes no touch either: the pages lie over one another.
void showPage(ui::Widget* page, bool shown)
{
    // Null is allowed: callers hide the item of the other kind without knowing whether it was ever
    // made.
    if (page) {
        page->setVisible(shown);
        page->setEnabled(shown);
    }
}

}  // namespace

RoleAttributeOptPanel::RoleAttributeOptPanel() = default;
RoleAttributeOptPanel::~RoleAttributeOptPanel() = default;

bool RoleAttributeOptPanel::init()
{
    if (!Widget::init() || !layout.loadInto(this, "RoleAttributeOptPanel", "ui/role_attribute_opt_panel.json")) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));  // the panel lays its layout out from its origin, and takes touches there
    nameLabel = layout.find<ui::Label>("name_txt");
    levelLabel = layout.find<ui::Label>("level_txt");
    powerLabel = layout.find<ui::Label>("power_txt");
    headImage = layout.find<ui::ImageView>("head_img");
    qualityImage = layout.find<ui::ImageView>("quality_img");
    // bindPages has to run before bindStars, which hangs the reminder flags on the tab buttons
    // found there.
    return nameLabel && levelLabel && powerLabel && headImage && qualityImage && bindPages() && bindStars();
}

bool RoleAttributeOptPanel::bindStars()
{
    ui::Widget* row = layout.find<ui::Widget>("start_bg");
    for (int k = 0; k < kStars; ++k) {
        const std::string name = "star_" + std::to_string(k);
        if (!row || !(starImages[k] = layout.findIn<ui::ImageView>(row, name.c_str()))) {
            return false;
        }
    }
    detailedInfoFlag = std::make_unique<BaseRemindFlagDelegate>(tabs[1], kTabRemindOffset);
    skillsUpFlag = std::make_unique<BaseRemindFlagDelegate>(tabs[2], kTabRemindOffset);
    return true;
}

bool RoleAttributeOptPanel::bindPages()
{
    for (int tab = 1; tab <= kTabs; ++tab) {
        tabs[tab] = layout.find<ui::Button>(kTabNames[tab]);
        pages[tab] = layout.find<ui::Widget>(kPageNames[tab]);
        // The tab number is captured by value, so each button keeps its own after the loop has
        // moved on.
        if (!tabs[tab] || !pages[tab] || !layout.onTap(kTabNames[tab], [this, tab] { onSwitchHandle(tab); })) {
            return false;
        }
    }
    piecesPage = layout.find<ui::Widget>("pieces_page");
    piecesButton = layout.find<ui::Button>(kPiecesTabName);
    piecesLabel = layout.find<ui::Label>("pieces_txt");
    // The fourth tab: the leader's soldier button or, in its place, a general's pieces button.
    return piecesPage && piecesButton && piecesLabel && layout.onTap(kPiecesTabName, [this] { onSwitchHandle(kTabs); });
}

// Star k is lit from k stars on.
void RoleAttributeOptPanel::setStarLevel(int star)
{
    // The images count from 0: a level of 3 lights images 0, 1 and 2, and a level of 0 lights
    // none.
    for (int k = 0; k < kStars; ++k) {
        starImages[k]->loadTexture(star > k ? "ui/common/ico2/star_2.png" : "ui/common/ico2/star_3.png");
    }
}

void RoleAttributeOptPanel::updateRemain()
{
    AlertProxy* alerts = AlertProxy::getInstance();
    // A tab's flag is hidden while that tab is open, even if its alert still stands, and may
    // return when another tab is chosen. Hence the call at the end of each switch.
    detailedInfoFlag->showRemindFlag(currentTab != 1 && alerts->isGeneralUpgradeStar(generalId));
    skillsUpFlag->showRemindFlag(currentTab != 2 && alerts->isUpgradeSkill(generalId));
    if (AttributeDetailedInfoItem* detail = detailedInfoItem()) {
        detail->fillStarRemind();
    }
}

void RoleAttributeOptPanel::fillHeader()
{
    GeneralData2* generals = GeneralData2::getInstance();
    // Without a general's record the header falls back to the leader's: name, level, power, head,
    // quality and stars then come from the player's data.
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
    const pb::GeneralTemplateDef2* t = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
    PlayerInfoData* player = PlayerInfoData::getInstance();
    const pb::CharDef& record = player->getCharDef();
    nameLabel->setText(t ? t->name() : record.charname());
    levelLabel->setText(LanguageManager::translate("ROLE_LEVEL", general ? general->level() : record.level()));
    powerLabel->setText(
        LanguageManager::translate("ROLE_POWER", general ? AbilityData::getInstance()->getGeneralPower(generalId)
                                                         : player->getFightingPower().fightingpower()));
    headImage->loadTexture(t ? TextFormat::format("Common/%sico.png", {TextFormat::Arg(t->resource())}).c_str()
                             : (record.gender() == 1 ? "Common/boy_avatar.png" : "Common/girl_avatar.png"));
    const int quality = t ? t->quality() : player->getCharacterQuality(-1);
    qualityImage->loadTexture(
        TextFormat::format("ui/common/grid2/quality%d_grid_border_big.png", {TextFormat::Arg(quality)}).c_str());
    setStarLevel(general ? general->starlevel() : record.starlevel());
}

void RoleAttributeOptPanel::setSlidingFlag(bool enabled)
{
    // Stored as well as passed on, because a detail item made later takes the flag from here in
    // showDetail.
    slidingEnabled = enabled;
    for (AttributeDetailedInfoItem* item : detailItems) {
        if (item) {
            item->setSlidingFlag(enabled);
        }
    }
}

void RoleAttributeOptPanel::updateDetail()
{
    // Does nothing on the other tabs: showDetail refreshes the item anyway when the player comes
    // back to the first tab.
    if (AttributeDetailedInfoItem* detail = currentTab == 1 ? detailedInfoItem() : nullptr) {
        detail->updateInfo();
    }
}

void RoleAttributeOptPanel::setInfo(const std::string& id)
{
    generalId = id;
    // Switching to the tab already open is intended: it keeps the player's tab and refills header
    // and page for the new id. On the skill tab, for instance, the skills of the new general
    // appear.
    onSwitchHandle(currentTab);
}

template <typename Item>
Item* RoleAttributeOptPanel::addItem(Item* item, int tab)
{
    // Passes the null on, so that the caller's slot stays empty and the next showing of the tab
    // tries again.
    VL_RETURN_NULL_IF(!item, "RoleAttributeOptPanel: the item of tab %d could not be made", tab);
    pages[tab]->addChild(item);
    return item;
}

void RoleAttributeOptPanel::showDetail()
{
    // A reference to the slot, so the assignment below stores the new item in the array. The other
    // slot is reached as 1 - kindOf(), which requires a kind of 0 or 1.
    AttributeDetailedInfoItem*& item = detailItems[kindOf()];
    if (!item && !(item = addItem(AttributeDetailedInfoItem::create(generalId), 1))) {
        return;
    }
    // The items of both kinds lie on the same page, so the other one must be hidden, or it would
    // show and take touches too.
    showPage(detailItems[1 - kindOf()], false);
    showPage(item, true);
    // An item that already holds this id is only refreshed; setInfo is for a change of general.
    if (item->getGeneralId() == generalId) {
        item->updateInfo();
    } else {
        item->setInfo(generalId);
    }
    // Applied at each showing, which also covers an item made after setSlidingFlag was called.
    item->setSlidingFlag(slidingEnabled);
}

void RoleAttributeOptPanel::showSkill()
{
    AttributeUpdateSkillItem*& item = skillItems[kindOf()];
    if (!item && !(item = addItem(AttributeUpdateSkillItem::create(generalId), 2))) {
        return;
    }
    showPage(skillItems[1 - kindOf()], false);
    showPage(item, true);
    // Unlike the detail item, this one is given the id at each showing, even when it was just made
    // with it.
    item->setInfo(generalId);
}

void RoleAttributeOptPanel::showInnate()
{
    // A single item serves the leader and the generals alike, so there is no second one to hide
    // here.
    if (!innateItem && !(innateItem = addItem(CharacterInnateAbility::create(generalId), 3))) {
        return;
    }
    innateItem->updateGeneralId(generalId);
}

void RoleAttributeOptPanel::onSwitchHandle(int tab)
{
    // A number outside 1 to 4 is ignored before anything changes, so the open tab stays as it is.
    if (tab < 1 || tab > kTabs) {
        return;
    }
    currentTab = tab;
    // Runs before the new page is built, so that the notice of the hidden view precedes that of
    // the shown one. From tab 1 to tab 2, RoleDetailInfoView is reported hidden, then
    // RoleSkillInfoView shown.
    leaveShownView(kTabViewNames[tab]);
    fillHeader();
    for (int each = 1; each <= kTabs; ++each) {
        tabs[each]->setFocused(each == tab);
        showPage(pages[each], each == tab);
    }
    const bool leader = generalId.empty();
    // The loop above enabled the fourth tab's button only if it was chosen; what counts for it is
    // whose panel this is. Exactly one of the soldier and pieces buttons is shown, on every tab.
    showPage(tabs[kTabs], leader);
    showPage(piecesButton, !leader);
    piecesButton->setFocused(tab == kTabs);
    // Hidden on each switch, as the loop does not cover this page; showFourth shows it again for a
    // general.
    showPage(piecesPage, false);
    switch (tab) {
    case 1:
        showDetail();
        break;
    case 2:
        showSkill();
        break;
    case 3:
        showInnate();
        break;
    default:
        showFourth();
        if (leader) {
            postGuideKeyword("SOLDIER_MANAGEMENT_VIEW_SHOWED");
        }
        break;
    }
    // Comes after the switch because it reads currentTab and also fills the star reminder of the
    // detail item, which may just have been made.
    updateRemain();
    // The fourth tab has no name and posts nothing. Choosing the open tab again posts the shown
    // notice once more, with no hidden notice before it.
    if (shownView) {
        ViewNotices::kViewShowed.post(shownView);
    }
    if (tab == 1) {
        takeNewFashionNews();
    }
}

// The detail tab shows the leader's fashions: a new one counts as seen, and the hall's reminder and the
// leader's card hear of it.
void RoleAttributeOptPanel::takeNewFashionNews()
{
    VLUserDefault* settings = VLUserDefault::sharedUserDefault();
    if (!settings->getBoolForKey("hasNewFashion", false)) {
        return;
    }
    // Cleared before the notice goes out, so that a listener that reads the setting finds it
    // already false.
    settings->setBoolForKey("hasNewFashion", false);
    settings->flush();
    ModelNotices::kUpgradeGeneralLevelSucceed.post(nullptr);
}

void RoleAttributeOptPanel::leaveShownView(const char* next)
{
    // Compares pointers, not texts. That is enough because the names come from kTabViewNames,
    // where a tab's entry keeps its address.
    if (shownView && shownView != next) {
        ViewNotices::kViewHid.post(shownView);
    }
    shownView = next;
}

void RoleAttributeOptPanel::onExit()
{
    Widget::onExit();
    // Null differs from any shown name, so an open view is reported hidden; shownView is then
    // null, and a second call posts nothing.
    leaveShownView(nullptr);
}

void RoleAttributeOptPanel::showFourth()
{
    GeneralData2* generals = GeneralData2::getInstance();
    const bool leader = generalId.empty();
    // The fourth tab has two pages. For a general this hides the soldier page, which the loop in
    // onSwitchHandle has just shown, and puts the pieces page in its place.
    showPage(pages[kTabs], leader);
    showPage(piecesPage, !leader);
    if (leader) {
        // Made the first time it shows, then kept: its list and locks are those of that moment.
        if (!soldierItem && (soldierItem = AttributeSoldierMgrItem::create()) != nullptr) {
            soldierItem->setPosition(kSoldierItemPosition);
            pages[kTabs]->addChild(soldierItem);
        }
        return;
    }
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
    const pb::GeneralTemplateDef2* t = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
    // Without a template there is no goods id to count, and the label shows 0.
    const int held =
        t ? GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(t->activategoodstemplateid(), true) : 0;
    piecesLabel->setText(LanguageManager::translate("ROLE_PIECES_HELD", held));
    // Made the first time a general's tab shows, then given each general in turn.
    if (!piecesItem && (piecesItem = AttributePiecesResItem::create(generalId)) != nullptr) {
        piecesPage->addChild(piecesItem);
    } else if (piecesItem) {
        piecesItem->setInfo(generalId);
    }
}
