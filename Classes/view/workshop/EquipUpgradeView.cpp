/*
 * Runs the workshop screen: a role and one of its pieces are selected, and one of four tab pages
 * works on that piece. The selection is generalId with itemId or equipId, an empty generalId
 * standing for the leader. Choices from the column, the avatar panel or a SwitchEquip record
 * change these ids first; updateView then hands them to the open page and refreshDots marks the
 * other tabs that have work. Pages and dots are built at first need and kept until the view is
 * destroyed. Critical-strengthening animations are counted and played one after another on the
 * running scene.
 */
#include "view/workshop/EquipUpgradeView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "VLDirector.h"
#include "base/TouchRelay.h"
#include "base/ViewNotices.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLKeepAlive.h"
#include "cocoa/VLString.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/data/GeneralData2.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/EquipProxy.h"
#include "tips/TipsNotices.h"
#include "view/common/FullScreenAnimationView.h"
#include "view/general/GeneralListItem.h"
#include "view/general/GeneralNotices.h"
#include "view/general/RoleAttributePanel.h"
#include "view/general/RoleAvatarPanel.h"
#include "view/workshop/EquipGemInlayView.h"
#include "view/workshop/EquipStrengthenView.h"
#include "view/workshop/EquipUpgradeChangeFashionView.h"
#include "view/workshop/EquipUpgradeQualityView.h"

#include <algorithm>
#include <climits>

using namespace vela;
using extension::VLArmature;

namespace {
constexpr const char* kEquipUpgradeViewLayout = "ui/equip_upgrade_view.json";
// This table and the two of positions are indexed by page tag, so their entries must stay in the
// order of the tag values.
constexpr const char* kTabNames[EquipUpgradeView::kTabs] = {"strengthen_btn", "upgrade_level_btn", "gem_inlay_btn",
                                                            "change_fashion_btn"};
constexpr VLPoint kPagePositions[EquipUpgradeView::kTabs] = {{15, 30}, {25, 18}, {156, 55}, {132, 155}};
constexpr VLPoint kDotPositions[EquipUpgradeView::kTabs] = {{182, 584}, {350, 584}, {518, 584}, {670, 584}};
// The red dots are refreshed in this order of tabs.
constexpr int kDotOrder[] = {kGemInlayTag, kQualityTag, kStrengthenTag, kChangeFashionTag};
// A touched piece jumps to the first of these pages that has work for it.
constexpr int kPromoteOrder[] = {kQualityTag, kStrengthenTag, kGemInlayTag};
constexpr const char* kDotFile = "Animation/hongsetishi/hongsetishi.ExportJson";
constexpr const char* kDot = "hongsetishi";
constexpr const char* kCritAnimation = "Animation/qianghuabaojij2";
// The selected role's figure and equipment cells, between the column and the frame.
const VLPoint kAvatarPanelPosition(288, 150);
// The column of the leader and the generals at the left.
const VLPoint kColumnPosition(20, 30);
constexpr float kAvatarPanelScale = 0.62f;
constexpr const char* kCultivateImage = "ui/common/text_img/cultivate_general_btn.png";
constexpr VLPoint kCultivatePosition(210, 670);
}  // namespace

EquipUpgradeView::~EquipUpgradeView()
{
    // The animation is a child of the running scene and can outlive this view; its listener
    // captures this and has to be removed first.
    if (critView) {
        critView->addOnCompleteEventListener(nullptr);
    }
    // showPage and showDot retained these objects, so leaving the parent does not free them; the
    // release here balances that.
    for (ui::Widget*& page : pages) {
        if (page) {
            page->removeFromParent();
        }
        vlReleaseNull(page);
    }
    for (VLArmature*& dot : dots) {
        if (dot) {
            dot->removeFromParent();
        }
        vlReleaseNull(dot);
    }
}

bool EquipUpgradeView::init()
{
    if (!BaseFullScreenPanel::init(false, true, viewDepth().touchPriority)) {
        return false;
    }
    setTouchPriority(viewDepth().widgetPriority());
    if (!loadLayout(kEquipUpgradeViewLayout) || !bind(background, "bg_image")) {
        return false;
    }
    centreLayoutRoot();
    ui::Widget* root = layoutRoot();
    // Each tab's callback captures its own tag by value. No page is made here, so currentPage is
    // null until showViewByTag first runs, and the code that reads it allows for that.
    for (int tag = 0; tag < kTabs; ++tag) {
        if (!bind(tabs[tag], kTabNames[tag]) || !onTap(kTabNames[tag], [this, tag] { showViewByTag(tag); })) {
            return false;
        }
    }
    column = GeneralListItem::create(1);
    VL_RETURN_FALSE_IF(!column, "EquipUpgradeView: no generals list");
    column->setPosition(kColumnPosition);
    column->setOnSelect([this](const std::string& chosen) { onChangeRole(chosen); });
    root->addChild(column);
    avatar = RoleAvatarPanel::create();
    VL_RETURN_FALSE_IF(!avatar, "EquipUpgradeView: no avatar panel");
    avatar->workshopMode = 1;
    avatar->setPosition(kAvatarPanelPosition);
    avatar->setScale(kAvatarPanelScale);
    root->addChild(avatar);
    ui::Button* cultivate = ui::Button::create();
    cultivate->loadTextures(kCultivateImage, "", "");
    cultivate->setTouchEnabled(true);
    cultivate->setName("cultivate_general_btn");
    cultivate->setPosition(kCultivatePosition);
    root->addChild(cultivate);
    // This button is built in code, not found in the layout, so its tap is connected through
    // TouchRelay instead of onTap.
    TouchRelay::onTap(cultivate, this, [this] { onSkipGeneralInfoView(); });
    addReturnBtn();
    returnGroup()->setTouchPriority(viewDepth().widgetPriority());
    showIconLabel(ICON_LABEL_GOLD, ICON_LABEL_MONEY, ICON_LABEL_NONE, ICON_LABEL_NONE);
    return true;
}

void EquipUpgradeView::onEnter()
{
    BaseFullScreenPanel::onEnter();
    // The selection read back from the column: a general stays only when a record named him since the
    // workshop last left; otherwise it starts on the leader.
    if (!column->isShowingGeneral() && !generalId.empty()) {
        selectLeader();
    }
    buildRoleList();
    updateView();
    selectOnStrengthenPage();
    // No animation is carried over from an earlier stay, so the count starts from zero.
    critCount = 0;
    critPlaying = false;
    // An empty or null id means the leader and matches an empty generalId. Notices about another
    // role are dropped, as the dots describe the selected piece alone.
    observe(ModelNotices::kUpdateIsEquipUpgradeQuality, [this](VLString* id) {
        if ((id ? id->getCString() : std::string()) == generalId) {
            showDot(kQualityTag, hasWork(kQualityTag));
        }
    });
    observe(ModelNotices::kUpdateIsEquipInlayGem, [this](VLString* id) {
        if ((id ? id->getCString() : std::string()) == generalId) {
            showDot(kGemInlayTag, hasWork(kGemInlayTag));
        }
    });
    observe(ModelNotices::kUpdateIsEquipStrengthenLevel, [this](VLString* id) {
        if ((id ? id->getCString() : std::string()) == generalId) {
            showDot(kStrengthenTag, hasWork(kStrengthenTag));
        }
    });
    // The quality page's costs depend on the goods owned. It is refreshed only while it is the
    // open tab, because showPage updates it anyway when it is opened again.
    observe(ManagerNotices::kUpdatePlayerGoodsInfo, [this] {
        showDot(kChangeFashionTag, hasWork(kChangeFashionTag));
        if (auto* quality = dynamic_cast<EquipUpgradeQualityView*>(pages[kQualityTag]);
            quality && currentTag == kQualityTag) {
            quality->updateInfo(generalId, itemId, equipId);
        }
    });
    observe(ModelNotices::kEquipStrengthenCrit, [this](VLInteger* count) {
        if (count) {
            onPlayEquipCritEffect(count->getValue());
        }
    });
    observe(ModelNotices::kActivationGeneralSucceed, [this](VLString*) { buildRoleList(); });
    // The observers must be in place before showSelectedRole, whose focus notices lead the avatar
    // panel to answer with the role's first piece; sent earlier, that answer would go unheard.
    observeEquipCells();
    showSelectedRole();
}

// The avatar panel's cells: a first focus or an exchanged piece selects, a touch may move to a page with work.
void EquipUpgradeView::observeEquipCells()
{
    observe(GeneralNotices::kSelectRolelEquip,
            [this](VLString* id) { changeCharacterEquip(id ? id->getCString() : ""); });
    observe(GeneralNotices::kToucheCellSelectRoleEquip, [this](VLString* id) {
        const std::string touched = id ? id->getCString() : "";
        // skipCanPromoteView returns true when it has opened another page, which was filled with
        // the touched piece on the way. Only on false does the piece still have to be passed to
        // the open page.
        if (!skipCanPromoteView(0, touched)) {
            changeCharacterEquip(touched);
        }
    });
    observe(GeneralNotices::kSelectGeneralEquip, [this](int equip) { changeGeneralEquip(equip); });
    observe(GeneralNotices::kToucheCellSelectGeneralEquip, [this](int equip) {
        if (!skipCanPromoteView(equip, "")) {
            changeGeneralEquip(equip);
        }
    });
}

void EquipUpgradeView::onExit()
{
    BaseFullScreenPanel::onExit();
    GeneralNotices::kFocusInvisiable.post();
    GeneralNotices::kInEquipUp.post();
    // An animation may still be running now. When it completes it calls playCritEffect, which
    // finds a count of 0 and stops the chain.
    critCount = 0;
    critPlaying = false;
}

ui::ListView* EquipUpgradeView::roleList() const
{
    return column->list();
}

void EquipUpgradeView::buildRoleList()
{
    column->selectGrid(generalId);
    column->updateGeneralList();
}

void EquipUpgradeView::markSelectedRole()
{
    column->selectGrid(generalId);
}

// Clearing both piece ids marks that no piece is chosen, which makes showSelectedRole ask for the
// leader's first one. The open page is not updated here; onEnter does that right after.
void EquipUpgradeView::selectLeader()
{
    generalId.clear();
    itemId.clear();
    equipId = 0;
    leaderSelected = true;
    tabs[kChangeFashionTag]->setEnabled(true);
}

// The avatar panel's slots focus on a tap and its first piece is selected; the column hears whom it shows.
void EquipUpgradeView::focusRole()
{
    GeneralNotices::kFocusVisiable.post(VLString::create(generalId));
    GeneralNotices::kCurrentGeneralId.post(VLString::create(generalId));
}

// The avatar panel on the selected role with the selected piece's cell in focus; a role without a
// selected piece has its first piece selected.
void EquipUpgradeView::showSelectedRole()
{
    avatar->setInfo(generalId);
    if (itemId.empty() && equipId == 0) {
        // The ids are still empty at this point; the avatar panel's notice fills them through
        // changeCharacterEquip or changeGeneralEquip.
        focusRole();
    } else {
        avatar->updateEquip(itemId, equipId);
    }
}

// Makes the record's role and piece the selection and marks the role in the column. It touches
// neither the tabs nor the open page, which is left to the callers.
void EquipUpgradeView::takeRecord(const SwitchEquip& record)
{
    generalId = record.generalId;
    itemId = record.goodsItemId;
    equipId = record.equipId;
    column->updateGeneralInfo(generalId);
    markSelectedRole();
    // Without a parent the view is not on the scene and its observers may not be listening;
    // onEnter then calls showSelectedRole itself.
    if (getParent()) {
        showSelectedRole();
    }
}

// The fashion tab is the leader's only: a general taken off it leaves for strengthening.
void EquipUpgradeView::takeOwner(const std::string& owner)
{
    // The old value is kept because only a change between leader and general can make the open
    // fashion tab invalid; a change from one general to another moves nothing.
    const bool before = leaderSelected;
    leaderSelected = owner.empty();
    tabs[kChangeFashionTag]->setEnabled(leaderSelected);
    if (before != leaderSelected && currentTag == kChangeFashionTag) {
        showViewByTag(kStrengthenTag);
    }
}

// The ids are taken before the page is opened, since showPage fills a newly opened page from them.
// The owner is handled first so that the fashion tab is enabled or disabled to suit the new role.
void EquipUpgradeView::setSwitchEquipInfo(const SwitchEquip* record)
{
    if (!record) {
        return;
    }
    takeOwner(record->generalId);
    takeRecord(*record);
    showViewByTag(record->page);
}

// Names a role without a piece and stays on the open tab, unless takeOwner has to leave the
// fashion page.
void EquipUpgradeView::selectGeneral(const std::string& owner)
{
    takeOwner(owner);
    SwitchEquip record;
    record.generalId = owner;
    takeRecord(record);
}

// Unlike setSwitchEquipInfo, this leaves leaderSelected and the fashion tab as they are, so it
// suits a move between pages for the role already selected.
void EquipUpgradeView::byInfoSwitchTag(const SwitchEquip* record)
{
    if (!record) {
        return;
    }
    takeRecord(*record);
    showViewByTag(record->page);
}

void EquipUpgradeView::selectEquip(const SwitchEquip* record)
{
    if (!record) {
        return;
    }
    takeRecord(*record);
    // The tab stays as it is, and the strengthening page, if open, is told of the piece directly.
    // The cast gives null for any other page or for none.
    if (auto* strengthen = dynamic_cast<EquipStrengthenView*>(currentPage)) {
        strengthen->selectItem(itemId, equipId, false);
    }
    refreshDots();
}

void EquipUpgradeView::showViewByTag(int tag)
{
    showPage(tag);
    currentTag = tag;
    // showPage has already refreshed the dots through updateView, but with the previous tag. This
    // second pass takes the dot off the tab just opened and lets the one just left show its own.
    refreshDots();
}

ui::Widget* EquipUpgradeView::makePage(int tag) const
{
    switch (tag) {
    case kStrengthenTag:
        return EquipStrengthenView::create();
    case kQualityTag:
        return EquipUpgradeQualityView::create();
    case kGemInlayTag:
        return EquipGemInlayView::create();
    case kChangeFashionTag:
        return EquipUpgradeChangeFashionView::create();
    default:
        return nullptr;
    }
}

// Opens a tab's page, making it on first use and afterwards only enabling the kept one. If it
// cannot be made, currentPage becomes null, which also keeps the dots hidden.
void EquipUpgradeView::showPage(int tag)
{
    VL_RETURN_IF(tag < 0 || tag >= kTabs, , "no tab %d", tag);
    for (int other = 0; other < kTabs; ++other) {
        tabs[other]->setFocused(other == tag);
    }
    ui::Widget* shown = pages[tag];
    // A tap on the open tab only sets the focus again; the contents are not reloaded. On the very
    // first call both pointers are null, hence the extra test of shown.
    if (shown && shown == currentPage) {
        return;
    }
    for (ui::Widget* other : pages) {
        if (other && other != shown) {
            other->setEnabled(false);
        }
    }
    if (!shown) {
        shown = makePage(tag);
        if (!shown) {
            currentPage = nullptr;
            return;
        }
        // The array keeps its own reference for as long as the view lives, apart from the one
        // background takes.
        shown->retain();
        pages[tag] = shown;
        shown->setPosition(kPagePositions[tag]);
        // A kept page is only enabled again and does not re-enter the scene, so the notice that
        // the quality page posts from its onEnter would not come a second time. It is posted here
        // for the reopened page instead.
        background->addChild(shown);
    } else if (tag == kStrengthenTag) {
        ViewNotices::kViewShowed.post(EquipStrengthenView::kName);
    } else if (tag == kQualityTag) {
        ViewNotices::kViewShowed.post(WorkshopRoutes::kEquipUpgradeView.name);
    }
    // Set before updateView, which chooses what to do by the type of currentPage.
    currentPage = shown;
    shown->setEnabled(true);
    updateView();
    selectOnStrengthenPage();
    if (tag == kQualityTag) {
        ModelNotices::kCheckGuideConditionWithKeyword.post("SWITCH_TO_EQUIP_UPGRADE_VIEW");
    }
}

// Called after updateView, so that the strengthening page knows the role before it is asked to
// select one of its pieces. It does nothing on the other pages.
void EquipUpgradeView::selectOnStrengthenPage()
{
    if (auto* strengthen = dynamic_cast<EquipStrengthenView*>(currentPage)) {
        strengthen->selectItem(itemId, equipId, true);
    }
}

// Hands the selection to the open page in the form that page takes: the role, the ids, a record,
// or nothing for the fashions. Before the first page is open all casts give null and only the dots
// are refreshed.
void EquipUpgradeView::updateView()
{
    if (auto* strengthen = dynamic_cast<EquipStrengthenView*>(currentPage)) {
        strengthen->updateGeneralId(generalId);
    } else if (auto* quality = dynamic_cast<EquipUpgradeQualityView*>(currentPage)) {
        quality->updateInfo(generalId, itemId, equipId);
    } else if (auto* gems = dynamic_cast<EquipGemInlayView*>(currentPage)) {
        EquipProxy* equips = EquipProxy::getInstance();
        gems->updateCharEquipInfo(generalId.empty() ? equips->getEquipInfo(itemId)
                                                    : equips->getEquipInfo(generalId, equipId));
    } else if (auto* fashions = dynamic_cast<EquipUpgradeChangeFashionView*>(currentPage)) {
        fashions->updateFashionList();
    }
    refreshDots();
}

void EquipUpgradeView::onChangeRole(const std::string& chosen)
{
    const bool before = leaderSelected;
    // Compared before generalId is overwritten. Choosing the same role again keeps its selected
    // piece, as the avatar panel is not asked for a first one.
    const bool otherRole = chosen != generalId;
    generalId = chosen;
    leaderSelected = chosen.empty();
    markSelectedRole();
    if (otherRole) {
        // The new role's first piece is selected by the avatar panel's notice.
        avatar->setInfo(generalId);
        focusRole();
    }
    tabs[kChangeFashionTag]->setEnabled(leaderSelected);
    // The fashion page is the leader's only.
    if (before != leaderSelected && currentTag == kChangeFashionTag) {
        // showPage updates the page it opens, so the calls at the end are not needed on this path.
        showViewByTag(kStrengthenTag);
        return;
    }
    updateView();
    selectOnStrengthenPage();
}

void EquipUpgradeView::changeCharacterEquip(const std::string& item)
{
    itemId = item;
    // A leader's piece is named by its item id and a general's by its equipment id; each of the
    // two handlers clears the other id, so a stale one cannot reach the lookups.
    equipId = 0;
    avatar->updateEquip(itemId, equipId);
    // The fashion page does not depend on the selected piece and is not reloaded. The dots do
    // depend on it, which is why refreshDots stands outside the condition.
    if (currentPage && currentTag != kChangeFashionTag) {
        updateView();
        selectOnStrengthenPage();
    }
    refreshDots();
}

void EquipUpgradeView::changeGeneralEquip(int equip)
{
    equipId = equip;
    itemId.clear();
    avatar->updateEquip(itemId, equipId);
    if (currentPage && currentTag != kChangeFashionTag) {
        updateView();
        selectOnStrengthenPage();
    }
    refreshDots();
}

// Asks whether the selected piece has something to do on the given tab. Fashions belong to the
// leader, so for a general the last case is false without asking the alerts.
bool EquipUpgradeView::hasWork(int tag) const
{
    AlertProxy* alerts = AlertProxy::getInstance();
    switch (tag) {
    case kStrengthenTag:
        return alerts->isEquipStrengthenLevel(generalId, equipId, itemId);
    case kQualityTag:
        return alerts->isEquipUpgradeQuality(generalId, equipId, itemId);
    case kGemInlayTag:
        return alerts->isEquipInlayGem(generalId, equipId, itemId);
    case kChangeFashionTag:
        return generalId.empty() && alerts->isEquipFashion();
    default:
        return false;
    }
}

bool EquipUpgradeView::skipCanPromoteView(int equip, const std::string& item)
{
    // The ids are stored first because hasWork reads them. If the open page has work for the
    // touched piece, the view stays there. On the gem page with a piece that lacks gem work but
    // could be both upgraded and strengthened, the quality page opens, being first in
    // kPromoteOrder.
    itemId = item;
    equipId = equip;
    if (currentPage && currentTag != kChangeFashionTag && hasWork(currentTag)) {
        return false;
    }
    for (int tag : kPromoteOrder) {
        if (hasWork(tag)) {
            showViewByTag(tag);
            return true;
        }
    }
    return false;
}

void EquipUpgradeView::refreshDots()
{
    for (int tag : kDotOrder) {
        showDot(tag, currentPage && currentTag != tag && hasWork(tag));
    }
}

void EquipUpgradeView::showDot(int tag, bool shown)
{
    // refreshDots makes the same test, but the notices call this method directly, so the open tab
    // has to be ruled out here too.
    shown = shown && currentPage && currentTag != tag;
    VLArmature*& dot = dots[tag];
    if (!shown) {
        if (dot && dot->getParent()) {
            dot->removeFromParent();
        }
        return;
    }
    if (!dot) {
        extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kDotFile);
        dot = VLArmature::create(kDot);
        VL_RETURN_IF(!dot, , "EquipUpgradeView: no armature %s", kDot);
        // Retained so that hiding the dot, which takes it off its parent, does not destroy it; the
        // next showing adds the same armature again. INT_MAX below puts it above the pages on the
        // background.
        dot->retain();
        dot->getAnimation()->playWithIndex(0);
        dot->setPosition(kDotPositions[tag]);
    }
    if (!dot->getParent()) {
        background->addNode(dot, INT_MAX);
    }
}

bool EquipUpgradeView::isDotShown(int tag) const
{
    return dots[tag] && dots[tag]->getParent();
}

void EquipUpgradeView::onSkipGeneralInfoView()
{
    // Leaving the parent may drop the last reference to this view, yet generalId is still read
    // afterwards; the guard keeps the object alive until the method ends.
    VLKeepAlive alive(this);
    removeFromParent();
    if (generalId.empty()) {
        // The leader is announced as 0, a general by his template id; if he is no longer found,
        // nothing is posted.
        GeneralNotices::kShowGeneralInfoPanel.post(0);
    } else if (const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId)) {
        GeneralNotices::kShowGeneralInfoPanel.post(general->templateid());
    }
}

void EquipUpgradeView::onPlayEquipCritEffect(int count)
{
    // Counts add up while an animation plays: with 3 reported the first starts and 2 wait, and 2
    // more reported meanwhile make it 4. Only an idle view starts the chain, so two never start
    // side by side from here.
    critCount = std::max(critCount, 0) + count;
    if (!critPlaying) {
        playCritEffect();
    }
}

// Plays one animation and is called again by its completion until the count is used up. It also
// stops when there is no running scene or the animation cannot be made; the count is then left
// untouched.
void EquipUpgradeView::playCritEffect()
{
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    FullScreenAnimationView* view =
        critCount >= 1 && running ? FullScreenAnimationView::create(kCritAnimation, 0, 120) : nullptr;
    if (!view) {
        critPlaying = false;
        return;
    }
    critPlaying = true;
    --critCount;
    critView = view;
    view->addOnCompleteEventListener([this] {
        // Cleared first, as the finished animation is no longer this view's to detach; the next
        // call stores the new one.
        critView = nullptr;
        playCritEffect();
    });
    running->addChild(view, 0);
}
