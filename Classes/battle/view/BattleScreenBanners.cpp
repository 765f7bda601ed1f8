// BattleScreen's cast banners (SkillToStartAim) on the battle's HUD.
#include "VLDirector.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "battle/view/BattleScreen.h"
#include "battle/view/SkillToStartAim.h"

namespace {

// A computer side's banner moves kShiftX right and down by the visible height
// less kShiftedBelowTop: near the bottom, on the right.
constexpr float kShiftX = 850;
constexpr float kShiftedBelowTop = 320;

}  // namespace

void BattleScreen::showPictureBanner(const std::string& caster, const std::string& name, bool shifted)
{
    vela::VLNode* layer = runningHud();
    SkillToStartAim* banner = layer != nullptr ? SkillToStartAim::create(caster, name) : nullptr;
    if (banner == nullptr) {
        return;
    }
    if (shifted) {
        const float height = vela::VLDirector::sharedDirector()->getVisibleSize().height;
        banner->setPositionX(banner->getPositionX() + kShiftX);
        banner->setPositionY(banner->getPositionY() - (height - kShiftedBelowTop));
    }
    layer->addChild(banner);
}

void BattleScreen::showAvatarBanner(const std::string& charId, const pb::AvatarInfo* fashion, int sex, int skillPicture)
{
    vela::VLNode* layer = runningHud();
    if (SkillToStartAim* banner =
            layer != nullptr ? SkillToStartAim::create(charId, fashion, sex, skillPicture) : nullptr) {
        layer->addChild(banner);
    }
}
