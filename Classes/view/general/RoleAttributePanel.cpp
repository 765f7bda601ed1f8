#include "view/general/RoleAttributePanel.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "base/TouchRelay.h"
#include "cocoa/VLString.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/GuideKeyword.h"
#include "model/ModelNotices.h"
#include "model/PopupNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "tips/TipsNotices.h"
#include "utils/TextFormat.h"
#include "view/general/GeneralListItem.h"
#include "view/general/GeneralNotices.h"
#include "view/general/RoleAttributeOptPanel.h"
#include "view/general/RoleAvatarPanel.h"
#include "view/general/RoleListPanel.h"

#include <algorithm>
#include <vector>

using namespace vela;

namespace {

// The column of the leader and the generals at the left.
const VLPoint kColumnPosition(20, 40);
// The avatar panel stands right of the option panel, drawn smaller.
const VLPoint kAvatarPosition(1008, 190);
constexpr float kAvatarScale = 0.65f;

}  // namespace

RoleAttributePanel* RoleAttributePanel::createForTemplate(int templateId)
{
    RoleAttributePanel* panel = create();
    if (panel) {
        panel->onShowItemById(templateId);
    }
    return panel;
}

RoleAttributePanel* RoleAttributePanel::createForTab(int tab)
{
    RoleAttributePanel* panel = create();
    if (panel) {
        panel->onShowCharacterById(tab);
    }
    return panel;
}

bool RoleAttributePanel::init()
{
    if (!BaseFullScreenPanel::init(false, true, viewDepth().touchPriority)) {
        return false;
    }
    setTouchPriority(viewDepth().widgetPriority());
    opt = RoleAttributeOptPanel::create();
    avatar = RoleAvatarPanel::create();
    column = GeneralListItem::create(0);
    if (!opt || !avatar || !column || !loadLayout("ui/role_attribute_panel.json")) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    column->setPosition(kColumnPosition);
    column->setOnSelect([this](const std::string& chosen) { showSelected(chosen); });
    root->addChild(column);
    root->setPositionY((getContentSize().height - root->getSize().height) / 2);
    opt->setPosition(VLPoint(300, 60));
    root->addChild(opt);
    avatar->setPosition(kAvatarPosition);
    avatar->setScale(kAvatarScale);
    root->addChild(avatar);
    ui::Button* workshop = ui::Button::create();
    workshop->loadTextures("ui/common/text_img/upgrade_equip.png", "", "");
    workshop->setTouchEnabled(true);
    workshop->setName("button_upgrade_equip");
    workshop->setPosition(VLPoint(210, 670));
    root->addChild(workshop);
    TouchRelay::onTap(workshop, this, [this] { leaveForWorkshop(); });
    showIconLabel(ICON_LABEL_GOLD, ICON_LABEL_MONEY, ICON_LABEL_NONE, ICON_LABEL_NONE);
    addReturnBtn();
    // Its return button answers before the background that takes what the panel leaves.
    returnGroup()->setTouchPriority(viewDepth().widgetPriority());
    setPositionX(-kWidth);
    return true;
}

void RoleAttributePanel::onEnter()
{
    BaseFullScreenPanel::onEnter();
    auto refresh = [this] { opt->refresh(); };
    auto refreshId = [this](VLString*) { opt->refresh(); };
    observe(ManagerNotices::kGeneralUpgradeStarLevel, refreshId);
    observe(ManagerNotices::kGeneralUpgradeSkill, refreshId);
    observe(ModelNotices::kUpgradeGeneralLevelSucceed, refreshId);
    observe(ModelNotices::kUpgradeCharacterStarLevelSucceed, refresh);
    observe(ModelNotices::kUpgradeCharacterSkillSucceed, [this](int) { opt->refresh(); });
    observe(ModelNotices::kSetCharacterWarSkillSucceed, refresh);
    // The reminders answer again once the bag or a record changed: the red points and the glow follow.
    observe(ModelNotices::kUpdateIsGeneralUpgradeStar, [this](VLString*) { opt->updateRemain(); });
    observe(ModelNotices::kUpdateIsGeneralUpgradeSkill, [this](VLString*) { opt->updateRemain(); });
    observe(GeneralNotices::kChangeUsingSkill, [this] { opt->updateRemain(); });
    // The guide's arrow freezes the detail list while it shows, and a guide step may open the leader's stars.
    observe(GeneralNotices::kSetSlidingFlag, [this](bool enabled) { opt->setSlidingFlag(enabled); });
    opt->setSlidingFlag(!RookieGuideData::getInstance()->m_bArrowMaskShowing);
    observe(GeneralNotices::kOnShowUpgradeStarPanel,
            [] { GeneralNotices::kShowUpgradeStarView.post(VLString::create("")); });
    observe(ModelNotices::kUpdatePlayerFortuneInfo, refresh);
    // The innate tab follows its hires and refreshes itself.
    observe(ModelNotices::kActivationGeneralSucceed, [this](VLString*) { column->updateGeneralList(); });
    // The bag, the leader's record or avatar changed: the detail tab's figures, fashions and level button follow.
    auto refreshDetail = [this] { opt->updateDetail(); };
    observe(ManagerNotices::kUpdatePlayerGoodsInfo, refreshDetail);
    observe(ManagerNotices::kUpdatePlayerBagCellInfo, refreshDetail);
    observe(ManagerNotices::kUpdatePlayerInfo, refreshDetail);
    observe(ManagerNotices::kUpdatePlayerAvatarInfo, refreshDetail);
    runAction(VLSequence::create(VLMoveTo::create(kSlideSeconds, VLPoint(0, getPositionY())),
                                 VLCallFunc::create([this] { updateDetailInfo(); }), nullptr));
}

void RoleAttributePanel::onExit()
{
    BaseFullScreenPanel::onExit();
    GeneralNotices::kRoleAttributeExit.post();
}

void RoleAttributePanel::onShowItemById(int templateId)
{
    shownTemplateId = templateId;
    const pb::CharacterGeneralDef2* general =
        templateId == 0 ? nullptr : GeneralData2::getInstance()->getCharacterGeneral(templateId);
    // The leader stands in for a template the player does not own.
    select(general ? general->generalid() : "");
}

void RoleAttributePanel::onShowCharacterById(int tab)
{
    select("");
    openTab = tab;
}

ui::ListView* RoleAttributePanel::entryList() const
{
    return column->list();
}

void RoleAttributePanel::updateDetailInfo()
{
    opt->onSwitchHandle(openTab);
    column->updateGeneralList();
}

void RoleAttributePanel::select(const std::string& generalId)
{
    if (generalId.empty()) {
        column->showCharacter();
    } else {
        column->showGeneral(generalId.c_str());
    }
}

void RoleAttributePanel::showSelected(const std::string& generalId)
{
    selectedId = generalId;
    opt->setInfo(generalId);
    avatar->setInfo(generalId);
}

void RoleAttributePanel::leaveForWorkshop()
{
    SwitchEquip record;
    record.generalId = selectedId;
    record.page = kStrengthenTag;
    // The workshop takes the panel's place: above the generals list the panel may have been opened from.
    record.zOrder = getZOrder();
    retain();
    removeFromParent();
    TipsNotices::kShowEquipUpgradePanel.post(&record);
    release();
}
