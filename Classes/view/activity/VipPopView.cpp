/*
 * Congratulates the player on a VIP level with a title and the numbered lines that
 * VipPrivilegeInfoView::privilegeLines gives for it. The count of lines so far sets both the
 * number and the height of the next one, so addText has to be called in reading order.
 */
#include "view/activity/VipPopView.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/VipColorLabelGroup.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "utils/TextFormat.h"
#include "view/activity/VipPrivilegeView.h"

using namespace vela;

namespace {

// The first line's place from the line area's origin, and each next line's drop.
constexpr float kLineLeft = -340;
constexpr float kFirstLine = 102;
constexpr float kLineStep = 30;

}  // namespace

bool VipPopView::init(int vipLevel)
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer();
    if (!loadLayout("ui/vip_pop_view.json", viewDepth().widgetPriority()) || !bind(title, "title_txt") ||
        !bind(lineArea, "info_bg") || !onTap("close_btn", [this] { close(); }) ||
        !onTap("see_detail_info_btn", [this] { onSeeVipHandler(); })) {
        return false;
    }
    centreLayoutRoot();
    updateVipLevel(vipLevel);
    return true;
}

void VipPopView::onSeeVipHandler()
{
    ManagerNotices::kShowVipView.post();
    // Closing comes last, as the view may not outlive it.
    close();
}

void VipPopView::updateVipLevel(int vipLevel)
{
    title->setText(LanguageManager::translate("CONGRATULATION_IS_VIP", vipLevel));
    lines = 0;
    for (const std::string& line : VipPrivilegeInfoView::privilegeLines(vipLevel)) {
        addText(line);
    }
}

void VipPopView::addText(const std::string& text)
{
    VipColorLabelGroup* group = VipColorLabelGroup::create("");
    if (!group) {
        return;
    }
    lineArea->addChild(group);
    // The first line stands at 102 and the fourth at 12, numbered 1 and 4.
    group->setPosition(VLPoint(kLineLeft, kFirstLine - kLineStep * lines));
    group->parseStringIntoGroups(TextFormat::format("%d.  %s", {lines + 1, text}).c_str());
    // Counted only once a group was made, so a failed one leaves no gap in numbers or places.
    ++lines;
}
