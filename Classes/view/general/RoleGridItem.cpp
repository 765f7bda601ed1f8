/*
 * Builds one entry of the generals column from a layout and keeps its level text, highlight and
 * red point current. The id given to init decides the source of what is shown: an id the general
 * model knows gives that general's record, and one it does not know, such as the empty id, gives
 * the player's own record. Entering the scene subscribes to the notices that can change the red
 * point, and leaving drops them. Taps go out through a callback the owner sets, which does not
 * itself move the highlight.
 */
#include "view/general/RoleGridItem.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/TouchRelay.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/GuideKeyword.h"
#include "model/ModelNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/AlertProxy.h"
#include "utils/TextFormat.h"
#include "view/general/GeneralNotices.h"

using namespace vela;

namespace {

// The red point's distance from the entry's lower right corner.
constexpr float kRemindInset = 20;

}  // namespace

RoleGridItem::RoleGridItem() = default;
RoleGridItem::~RoleGridItem() = default;

bool RoleGridItem::init(const std::string& id)
{
    ui::Widget* root = Widget::init() ? layout.loadInto(this, "RoleGridItem", "ui/role_attribute_entry.json") : nullptr;
    if (!root) {
        return false;
    }
    generalId = id;
    selectedImage = layout.find<ui::ImageView>("selected_img");
    auto* bg = layout.find<ui::ImageView>("entry_bg");
    auto* head = layout.find<ui::ImageView>("head_img");
    auto* name = layout.find<ui::Label>("name_txt");
    levelLabel = layout.find<ui::Label>("level_txt");
    if (!selectedImage || !bg || !head || !name || !levelLabel) {
        return false;
    }
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(id);
    // Both pointers are null for the leader, and each null picks the player's record below: the
    // character name in place of the template name, and a head chosen by gender in place of one
    // built from the template's resource.
    const pb::GeneralTemplateDef2* t = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
    const pb::CharDef& record = PlayerInfoData::getInstance()->getCharDef();
    name->setText(t ? t->name() : record.charname());
    updateLevel();
    head->loadTexture(t ? TextFormat::format("Common/%sico.png", {TextFormat::Arg(t->resource())}).c_str()
                        : (record.gender() == 1 ? "Common/boy_avatar.png" : "Common/girl_avatar.png"));
    head->setScale(0.6f);
    setSelected(false);
    // The delegate exists only after an init that got this far, and updateRemaindFlag uses it
    // unchecked, so the entry must not enter the scene after a failed init.
    remindFlag = std::make_unique<BaseRemindFlagDelegate>(this, VLPoint(getSize().width - kRemindInset, kRemindInset));
    bg->setTouchEnabled(true);
    // The callback is looked up at the tap, so it may be set or replaced after creation; until
    // then a tap does nothing.
    TouchRelay::onTap(bg, this, [this] {
        if (onSelect) {
            onSelect(generalId);
        }
    });
    return true;
}

void RoleGridItem::updateLevel()
{
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
    levelLabel->setText(LanguageManager::translate(
        "ROLE_LEVEL", general ? general->level() : PlayerInfoData::getInstance()->getCharDef().level()));
}

void RoleGridItem::onEnter()
{
    Widget::onEnter();
    auto update = [this] { updateRemaindFlag(); };
    auto updateId = [this](VLString*) { updateRemaindFlag(); };
    // The notices are grouped by what they carry, since each payload type needs its own handler;
    // all payloads are ignored and the flag is worked out afresh.
    for (const Notice<VLString*>* notice :
         {&ModelNotices::kUpdateIsEquipStrengthenLevel, &ModelNotices::kUpdateIsEquipUpgradeQuality,
          &ModelNotices::kUpdateIsEquipInlayGem, &ModelNotices::kUpdateIsGeneralUpgradeStar,
          &ModelNotices::kUpdateIsGeneralUpgradeSkill, &ManagerNotices::kGeneralUpgradeSkill,
          &ModelNotices::kActivationGeneralSucceed, &ManagerNotices::kGeneralUpgradeStarLevel}) {
        observations.push_back(notice->observe(updateId));
    }
    for (const Notice<>* notice : {&ModelNotices::kUpgradeCharacterStarLevelSucceed, &GeneralNotices::kChangeUsingSkill,
                                   &ManagerNotices::kUpdatePlayerGoodsInfo}) {
        observations.push_back(notice->observe(update));
    }
    observations.push_back(ModelNotices::kUpgradeCharacterSkillSucceed.observe([this](int) { updateRemaindFlag(); }));
    observations.push_back(ManagerNotices::kGeneralUpgradeLevel.observe([this](const char*) { updateRemaindFlag(); }));
    // Changes made while the entry was off the scene were not heard, so the flag is asked for once
    // on entering.
    updateRemaindFlag();
}

void RoleGridItem::onExit()
{
    observations.clear();
    Widget::onExit();
}

void RoleGridItem::updateRemaindFlag()
{
    AlertProxy* alerts = AlertProxy::getInstance();
    // The mode setter only stores its value, so a mode set while on the scene shows at the next
    // update.
    remindFlag->showRemindFlag(workshopMode == 1
                                   ? alerts->isShowGeneralRedPoint(generalId)
                                   : alerts->isGeneralUpgradeStar(generalId) || alerts->isUpgradeSkill(generalId));
}

void RoleGridItem::setSelected(bool selected)
{
    selectedImage->setVisible(selected);
    // Deselecting skips the lookup, and the leader has no general record, so neither posts a
    // keyword; selecting a general again posts both again.
    const pb::CharacterGeneralDef2* general =
        selected ? GeneralData2::getInstance()->getCharacterGeneral(generalId) : nullptr;
    if (general) {
        // The guide may wait for one general by its template, or for any.
        postGuideKeyword(TextFormat::formatOne("TOUCH_ROLE_CELL_%d", general->templateid()).c_str());
        postGuideKeyword("TOUCH_ROLE_CELL");
    }
}
