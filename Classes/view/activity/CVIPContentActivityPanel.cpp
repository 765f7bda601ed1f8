/*
 * Presents the gift for reaching one VIP level, with a layout and texts chosen by that level. As a
 * popup it appears after a delay, grows into place and flies towards a corner when closed;
 * otherwise it shows at once, without a close button, and closes on a guide notice. The
 * character's VIP level and the waiting prize mails decide between a button to the VIP view and a
 * status line. Leaving resumes the guide in both modes.
 */
#include "view/activity/CVIPContentActivityPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionEase.h"
#include "actions/VLActionTransform.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginPlatform.h"
#include "model/proxy/ActivityProxy.h"
#include "model/proxy/GuideEngine.h"
#include "pb/activity.pb.h"
#include "pb/login.pb.h"
#include "utils/TextFormat.h"

using namespace vela;

namespace {

constexpr const char* kVipShowKey = "CVIPContentActivityPanel.show";
// Shared by the move and the shrink in onCloseHandler(), so that both end together.
constexpr float kVipFlySeconds = 0.2f;

// By gift level (1 to 3): the last line's key, and the price line's amounts for language 1 and the others.
struct VipGiftTexts {
    const char* lastKey;
    int localAmount;
    int amount;
};
// Row 0 belongs to level 1, so a level must be checked to be 1 to 3 before it is used as level -
// 1.
constexpr VipGiftTexts kVipGiftTexts[] = {
    {"ACTIVITY_VIP_TIPS7", 1, 10}, {"ACTIVITY_VIP_TIPS71", 20, 200}, {"ACTIVITY_VIP_TIPS72", 100, 1000}};

}  // namespace

bool CVIPContentActivityPanel::init(unsigned vipLevel, bool asPopup)
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    popup = asPopup;
    // Set before the layout is loaded, because its name depends on it: level 2 loads
    // "ui/vip2_activity_panel.json".
    level = vipLevel;
    ui::Button* closeButton = nullptr;
    if (!loadLayout(TextFormat::formatOne("ui/vip%d_activity_panel.json", static_cast<int>(level)).c_str(),
                    viewDepth().widgetPriority()) ||
        !bind(closeButton, "close_btn")) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    // Kept for onCloseHandler(), which works out the corner from it.
    contentSize = root->getSize();
    const VLSize screen = VLDirector::sharedDirector()->getVisibleSize();
    root->setPosition(centredIn(screen, contentSize));
    if (popup) {
        onTap("close_btn", [this] { onCloseHandler(); });
    } else {
        closeButton->setVisible(false);
        closeButton->setTouchEnabled(false);
    }
    ui::Button* gain = nullptr;
    ui::Label* status = nullptr;
    // A layout without these two widgets still opens, just without the claim state.
    if (bind(gain, "gain_btn") && bind(status, "gain_status_txt")) {
        // For the level 2 gift, a character at VIP 1 gets the button to the VIP view. One at VIP 2
        // or 3 gets a status instead: go to the prize centre while the gift's mail is there,
        // otherwise already gained.
        if (!isVipLevel()) {
            onTap("gain_btn", [] { ManagerNotices::kShowVipView.post(); });
            status->setVisible(false);
        } else {
            status->setText(
                LanguageManager::translate(isHasPrizeMail() ? "PLEASE_GO_PRIZE_CENTER" : "ALREADY_GAIN_AWARD"));
            gain->setVisible(false);
            gain->setTouchEnabled(false);
        }
    }
    showTexts();
    return true;
}

void CVIPContentActivityPanel::showTexts()
{
    ui::Widget* content = nullptr;
    if (!bind(content, "content")) {
        return;
    }
    // A label the layout does not have is passed over, so layouts may leave lines out.
    auto line = [this, content](int n, const std::string& text) {
        ui::Label* label = nullptr;
        if (bindIn(label, content, TextFormat::formatOne("text%d", n).c_str())) {
            label->setText(text);
        }
    };
    line(1, LanguageManager::translate("ACTIVITY_VIP_TIPS1"));
    line(2, LanguageManager::translate("ACTIVITY_VIP_TIPS2", static_cast<int>(level)));
    line(3, LanguageManager::translate("ACTIVITY_VIP_TIPS3"));
    line(5, LanguageManager::translate("ACTIVITY_VIP_TIPS5"));
    line(6, LanguageManager::translate("ACTIVITY_VIP_TIPS6"));
    if (level < 1 || level > 3) {
        return;  // the layout's own lines 4 and 7
    }
    const VipGiftTexts& gift = kVipGiftTexts[level - 1];
    line(7, LanguageManager::translate(gift.lastKey));
    // For level 2 the price line shows 20 when the platform's language is 1 and 200 otherwise.
    line(4, LoginPlatform::current().language() == 1
                ? LanguageManager::translate("ACTIVITY_VIP_TIPS4_SCN", gift.localAmount)
                : LanguageManager::translate("ACTIVITY_VIP_TIPS4", gift.amount));
}

// A higher level counts too: VIP 3 has reached the gifts of levels 1 and 2.
bool CVIPContentActivityPanel::isVipLevel() const
{
    return static_cast<unsigned>(PlayerInfoData::getInstance()->getCharDef().viplevel()) >= level;
}

bool CVIPContentActivityPanel::isHasPrizeMail() const
{
    constexpr unsigned kPrizeIds[] = {pb::VIP1_ACTIVITY, pb::VIP2_ACTIVITY, pb::VIP3_ACTIVITY};
    // The range test comes first, so the array is not indexed for a level outside 1 to 3.
    return level >= 1 && level <= 3 && CActivityProxy::getInstance()->getPrizeMailByPrizeId(kPrizeIds[level - 1]);
}

void CVIPContentActivityPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    if (popup) {
        // Invisible at scale 0 until onDelayShow() grows it.
        setScale(0);
        scheduleOnce([this](float) { onDelayShow(); }, kShowDelay, kVipShowKey);
    } else {
        observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
    }
}

void CVIPContentActivityPanel::onExit()
{
    BaseTouchLayer::onExit();
    GuideEngine::current().resumeGuide();
}

void CVIPContentActivityPanel::onDelayShow()
{
    // Added here and not in init(), so the dim layer is not there during the delay.
    addDimLayer(-1);
    // Grows past full size to 1.2 and settles at 1.0, 0.3 s in all.
    runAction(VLSequence::create(VLScaleTo::create(0.2f, 1.2f), VLScaleTo::create(0.1f, 1.0f), nullptr));
}

void CVIPContentActivityPanel::onCloseHandler()
{
    // The panel stays on stage for the 0.2 s flight, and a second tap in that time would start the
    // actions again.
    if (closing) {
        return;
    }
    closing = true;
    const VLSize screen = VLDirector::sharedDirector()->getVisibleSize();
    // On a 1280 by 720 screen with a layout of 800 by 600, the target is (480, 190).
    const VLPoint corner(screen.width - contentSize.width, screen.height - contentSize.height + 70);
    runAction(
        VLSequence::create(VLMoveTo::create(kVipFlySeconds, corner), VLCallFunc::create([this] { close(); }), nullptr));
    // Runs alongside the move; the close hangs on the move's sequence, not on this action.
    runAction(VLActionEase::create(VLScaleTo::create(kVipFlySeconds, 0.15f)));
}
