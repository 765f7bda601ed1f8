/*
 * Shows a picture with an OK button over a paused battle and hands control back once the button is
 * pressed. init pauses only as its last step, so a failed init leaves the battle running;
 * actionComplete is the matching resume, reached after the shrinking action.
 */
#include "battle/layer/ui/BattleGuideTipLayer.h"

#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "battle/BattleDataManager.h"
#include "battle/layer/BattleRoot.h"
#include "cocoa/VLKeepAlive.h"
#include "menu_nodes/VLMenu.h"
#include "menu_nodes/VLMenuItemSprite.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

#include <string>

using namespace vela;

CBattleGuideTipLayer* CBattleGuideTipLayer::create(const char* name, BattleRoot* battle)
{
    auto* layer = new CBattleGuideTipLayer();
    return vlAutoreleasedIfInit(layer, layer->init(name, battle));
}

bool CBattleGuideTipLayer::init(const char* name, BattleRoot* root)
{
    VL_RETURN_FALSE_IF(!name, "no guide picture named");
    if (!VLLayer::init()) {
        return false;
    }
    VLSprite* picture = VLSprite::create(("battle/guide/" + std::string(name)).c_str());
    VL_RETURN_FALSE_IF(!picture, "no guide picture %s", name);
    battle = root;
    const VLDirector* director = VLDirector::sharedDirector();
    const VLPoint origin = director->getVisibleOrigin();
    const VLSize visible = director->getVisibleSize();
    const VLPoint centre(origin.x + visible.width / 2, origin.y + visible.height / 2);
    picture->setPosition(centre);
    addChild(picture);
    // Offsets from the centre of the visible area: with an origin of 0,0 and a size of 960 by 640
    // the button sits at 709, 40.
    const VLPoint button(centre.x + 229, centre.y - 280);
    VLMenu* menu = VLMenu::create();
    if (VLMenuItemImage* ok = VLMenuItemImage::create("battle/guide/ok_normal.png", "battle/guide/ok_selected.png",
                                                      this, VL_MENU_SELECTOR(CBattleGuideTipLayer::onClickOK))) {
        ok->setPosition(button);
        menu->addChild(ok);
    }
    // With the menu at zero, its item shares the layer's coordinates and lines up with the caption
    // placed at the same point.
    menu->setPosition(VLPointZero);
    addChild(menu, 1);
    if (VLSprite* caption = VLSprite::create("battle/guide/ok.png")) {
        caption->setPosition(button);
        addChild(caption, 2);
    }
    CBattleDataManager::sharedBattleDataManager()->pauseBattle();
    return true;
}

void CBattleGuideTipLayer::onClickOK(VLObject*)
{
    // The sequence runs the callback only after the 0.2 s shrink, so the battle stays paused while
    // the picture is still visible.
    runAction(VLSequence::create(VLScaleTo::create(0.2f, 0),
                                 VLCallFunc::create(this, VL_CALLFUNC_SELECTOR(CBattleGuideTipLayer::actionComplete)),
                                 nullptr));
}

void CBattleGuideTipLayer::actionComplete()
{
    // Removal may drop the last reference, yet the battle member is read afterwards.
    VLKeepAlive alive(this);
    removeFromParent();
    // The battle is running again before its root is told that the tip is done.
    CBattleDataManager::sharedBattleDataManager()->resumeBattle();
    if (battle) {
        battle->onTipsComplete();
    }
}
