// BattleScreen's cast banners (SkillToStartAim) on the battle's HUD.
#include "VLDirector.h"
#include "battle/BattleDataManager.h"
#include "battle/layer/BattleLayer.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "battle/view/BattleScreen.h"
#include "battle/view/SkillToStartAim.h"

namespace {

// A computer side's banner sits this far right, and this far below the top.
constexpr float kShiftX = 850;
constexpr float kShiftedBelowTop = 320;

// The running battle's HUD, or null: then no banner is made, so that the
// cache's armatures are not spent on nothing.
vela::VLNode* hud()
{
    CBattleLayer* battle = CBattleDataManager::sharedBattleDataManager()->getBattle();
    return battle != nullptr ? battle->getBattleUILayer() : nullptr;
}

}  // namespace

void BattleScreen::showPictureBanner(const std::string& caster, const std::string& name, bool shifted)
{
    vela::VLNode* layer = hud();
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
    vela::VLNode* layer = hud();
    if (SkillToStartAim* banner =
            layer != nullptr ? SkillToStartAim::create(charId, fashion, sex, skillPicture) : nullptr) {
        layer->addChild(banner);
    }
}
