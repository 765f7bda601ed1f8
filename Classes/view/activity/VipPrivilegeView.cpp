/*
 * Shows what a VIP level grants, with buttons to leaf through the levels and a bar towards the
 * player's next one. VipPrivilegeView puts a VipPrivilegeInfoView into its list; that view picks
 * the level, takes its texts from privilegeLines and has VipTextScrollView set them out. The level
 * shown and the player's own are separate: the lines follow the first, the hint and the bar the
 * second. VipPopView takes its lines from privilegeLines too, so a change there shows in both.
 */
#include "view/activity/VipPrivilegeView.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "base/VipColorLabelGroup.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/PlayerProxy.h"
#include "pb/vip.pb.h"
#include "utils/TextFormat.h"
#include "view/activity/ActivityNotices.h"

#include <algorithm>

using namespace vela;

namespace {

// The drop from one privilege line to the next.
constexpr float kLineSpacing = 30;
// From this level a PVE section can be reset once more.
constexpr int kPveResetLevel = 5;

int ownVipLevel()
{
    return PlayerInfoData::getInstance()->getCharDef().viplevel();
}

}  // namespace

VipTextScrollView* VipTextScrollView::create(ui::ImageView* container)
{
    auto* lines = new VipTextScrollView();
    lines->pool = VLArray::create();
    // The array comes autoreleased, so it needs this reference to last until the destructor.
    lines->pool->retain();
    // Kept without a reference of its own, so the container has to be alive whenever lines are
    // cleared or added.
    lines->container = container;
    lines->autorelease();
    return lines;
}

VipTextScrollView::~VipTextScrollView()
{
    vlReleaseNull(pool);
}

// Takes the groups off the container but leaves them in the pool, which keeps them alive for the
// next level. After a level of seven lines and then one of four, the pool holds seven and count is
// four.
void VipTextScrollView::clearText()
{
    for (unsigned int i = 0; i < pool->count(); ++i) {
        static_cast<VipColorLabelGroup*>(pool->objectAtIndex(i))->removeTextNode();
    }
    container->removeAllChildren();
    count = 0;
}

void VipTextScrollView::addText(const std::string& text)
{
    // A group is made only when those in the pool are all in use: with four pooled, the fifth line
    // makes one and the third reuses one. If that fails, the line is left out and count stays.
    if (pool->count() <= static_cast<unsigned int>(count)) {
        VipColorLabelGroup* group = VipColorLabelGroup::create("");
        if (!group) {
            return;
        }
        pool->addObject(group);
    }
    auto* group = static_cast<VipColorLabelGroup*>(pool->objectAtIndex(count));
    container->addChild(group);
    // The lines run down from the container's origin, the first at 0 and the third at -60.
    group->setPosition(VLPoint(0, -kLineSpacing * count));
    group->parseStringIntoGroups(TextFormat::format("%d.  %s", {count + 1, text}).c_str());
    ++count;
}

VipColorLabelGroup* VipTextScrollView::line(int index) const
{
    // Bounded by count and not by the pool's size, so a group left over from a longer level is not
    // handed out.
    return index >= 0 && index < count ? static_cast<VipColorLabelGroup*>(pool->objectAtIndex(index)) : nullptr;
}

VipPrivilegeInfoView::~VipPrivilegeInfoView()
{
    vlReleaseNull(text);
}

bool VipPrivilegeInfoView::init()
{
    if (!Widget::init()) {
        return false;
    }
    ui::Widget* root = layout.loadInto(this, "VipPrivilegeInfoView", "ui/activity_vip_privilege_info_view.json");
    // Without a root the bar stays null and the test below fails, so the code after it can use
    // root untested.
    ui::Widget* progressBack = root ? layout.find<ui::Widget>("progress_bg") : nullptr;
    levelImage = layout.find<ui::ImageView>("vipLevel_image");
    hint = layout.find<ui::Label>("vip_info_txt");
    progress = progressBack ? layout.findIn<ui::LoadingBar>(progressBack, "ProgressBar_vip") : nullptr;
    if (!levelImage || !hint || !progress || !layout.onTap("recharge_btn", [this] { onTouchChargeButtonHandler(); }) ||
        !layout.onTap("pre_btn", [this] { onTouchLeftButtonHandler(); }) ||
        !layout.onTap("next_btn", [this] { onTouchRightButtonHandler(); })) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    progress->setPercent(0);
    hint->setText("");
    // The numbered lines from the top left, below the level's row.
    ui::ImageView* container = ui::ImageView::create();
    container->setPosition(VLPoint(29, root->getSize().height - 70));
    root->addChild(container);
    text = VipTextScrollView::create(container);
    // Balanced by the destructor; create returns the object autoreleased.
    text->retain();
    return true;
}

void VipPrivilegeInfoView::onTouchLeftButtonHandler()
{
    // Level 1 is the first page and kTopLevel the last; a tap beyond either does nothing, so the
    // pages do not wrap round.
    if (level > 1) {
        showViewByVipLevel(level - 1);
    }
}

void VipPrivilegeInfoView::onTouchRightButtonHandler()
{
    if (level < kTopLevel) {
        showViewByVipLevel(level + 1);
    }
}

void VipPrivilegeInfoView::onTouchChargeButtonHandler()
{
    // Uses no member after this notice, as removing the activity centre may take this view with
    // it.
    ActivityNotices::kRemoveActivityCenter.post();
    ManagerNotices::kShowMallPanel.post(MALL_TAB_RECHARGE);
}

void VipPrivilegeInfoView::onEnter()
{
    Widget::onEnter();
    // Both notices bring the view back to the player's own level, also when another one was being
    // looked at.
    observations.push_back(ModelNotices::kPlayerUpdateVipLevel.observe([this] { showViewByVipLevel(ownVipLevel()); }));
    observations.push_back(
        ModelNotices::kUpdatePlayerFortuneInfo.observe([this] { showViewByVipLevel(ownVipLevel()); }));
    showViewByVipLevel(ownVipLevel());
}

void VipPrivilegeInfoView::onExit()
{
    observations.clear();
    Widget::onExit();
}

void VipPrivilegeInfoView::showViewByVipLevel(int wanted)
{
    // A player of level 0 is shown level 1. The clamp also keeps the picture's number within the
    // levels.
    level = std::clamp(wanted, 1, kTopLevel);
    levelImage->loadTexture(("ui/vip/vip" + std::to_string(level) + ".png").c_str());
    text->clearText();
    const std::vector<std::string> lines = privilegeLines(level);
    if (lines.empty()) {
        return;
    }
    for (const std::string& line : lines) {
        text->addText(line);
    }
    updateMoneyInfo();
}

std::vector<std::string> VipPrivilegeInfoView::privilegeLines(int vipLevel)
{
    const pb::VIPLevelConfigDef* config = CPlayerProxy::getInstance()->getVipConfig(vipLevel);
    // An empty result means that the level has no configuration; with one, the gift's line is
    // there at least.
    if (!config) {
        return {};
    }
    std::vector<std::string> texts{LanguageManager::translate("CAN_BUY_VIPX_GIFT", vipLevel)};
    const std::pair<int, const char*> lines[] = {
        {config->extraexchangegoldtimes(), "VIP_VIEW_SHOW_REDBAG_GAIN"},
        {config->extrabuyactionpowertimes(), "VIP_VIEW_SHOW_XINGDONG_GAIN"},
        {config->prizebattlefieldraidsticketcount(), "VIP_VIEW_SHOW_SAODANG_GAIN"},
        {config->buyranksportstimes(), "VIP_VIEW_SHOW_CHANGELLENGE_GAIN"},
        {config->buycorpsetimes(), "VIP_VIEW_SHOW_CORPSE_GAIN"},
    };
    // A number below 1 gives no line, so the length differs by level: with two numbers set, level
    // 4 has three lines and level 5, which adds the section reset, has four.
    for (const auto& [number, key] : lines) {
        if (number >= 1) {
            texts.push_back(LanguageManager::translate(key, number));
        }
    }
    if (vipLevel >= kPveResetLevel) {
        texts.push_back(LanguageManager::translate("VIP_ADD_PVE_RESET_COUNT", 1));
    }
    return texts;
}

void VipPrivilegeInfoView::updateMoneyInfo()
{
    CPlayerProxy* proxy = CPlayerProxy::getInstance();
    const int own = ownVipLevel();
    // At the top level there is no next one, and the null leads to the full bar and the text for
    // the highest level. A missing configuration ends there too.
    const pb::VIPLevelConfigDef* next = own < kTopLevel ? proxy->getVipConfig(own + 1) : nullptr;
    if (next && proxy->getVipConfig(1)) {
        // The next level's sum is a total, so what has been recharged so far comes off it: 500
        // less 320 leaves 180 for the hint.
        const int needed = next->rechargemoney() - PlayerInfoData::getInstance()->getCharDef().rechargetotalmoney();
        hint->setText(LanguageManager::translate("ACTIVITY_UPGRADE_NEXT_LEVEL_NEED_MONEY", needed));
        progress->setPercent(proxy->getPercentToNextLevel());
    } else {
        progress->setPercent(100);
        hint->setText(LanguageManager::translate("ACTIVITY_MAX_VIP_LEVEL"));
    }
}

bool VipPrivilegeView::init(const std::string& layoutFile, int activityType)
{
    if (!BaseActivityCenterType1Page::init(layoutFile, activityType)) {
        return false;
    }
    info = VipPrivilegeInfoView::create();
    if (!info) {
        return false;
    }
    // The list shows the view, while info stays as a plain pointer for refreshView, which relies
    // on init having succeeded.
    list()->pushBackCustomItem(info);
    return true;
}

void VipPrivilegeView::refreshView()
{
    info->showViewByVipLevel(ownVipLevel());
    setPrompetText(LanguageManager::translate("ACTIVITY_CURRENT_VIP_LEVEL", ownVipLevel()));
}

void VipPrivilegeView::showView()
{
    refreshView();
    // Comes after the refresh, so a page that was left scrolled down opens at its start.
    list()->jumpToTop();
}
