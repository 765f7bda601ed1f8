/*
 * Dims the screen and offers a resume button and, where fleeing is allowed, a flee button.
 * Resuming restarts the battle and removes the layer at once. Fleeing goes through a confirm box
 * first, and only a confirmed answer sends the request.
 */
#include "battle/layer/ui/BattlePauseLayer.h"

#include "VLDirector.h"
#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/layer/BattleController.h"
#include "battle/layer/BattleRoot.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/LanguageManager.h"
#include "menu_nodes/VLMenu.h"
#include "menu_nodes/VLMenuItemSprite.h"
#include "model/data/PVEData.h"
#include "tips/TipsManager.h"

using namespace vela;

namespace {
constexpr const char* kClickSound = "sound/notbattle/sound/click/button.mp3";
constexpr float kButtonSpread = 205;
}  // namespace

CBattlePauseLayer* CBattlePauseLayer::create(int touchPriority, const BattleRoot& battle)
{
    auto* layer = new CBattlePauseLayer();
    return vlAutoreleasedIfInit(layer, layer->init(touchPriority, battle));
}

bool CBattlePauseLayer::isFleeAllowed(const BattleRoot& battle)
{
    if (CBattleDataManager::sharedBattleDataManager()->m_bNewbieBattle) {
        return false;
    }
    const int chapter = battle.pveChapter();
    const int section = battle.pveSection();
    // Holds the player in the first seven sections of chapter 1 until each has a battle record:
    // section 7 without a record gives no flee button, while section 8, or any section of chapter
    // 2, does. The newbie battle above refuses regardless of records.
    return !(chapter == 1 && section <= 7 && !PVEData::getInstance()->getPVEBattleRecord(chapter, section));
}

bool CBattlePauseLayer::init(int touchPriority, const BattleRoot& battle)
{
    if (!BaseTouchLayer::init(touchPriority)) {
        return false;
    }
    addDimLayer(0, 178);
    const VLDirector* director = VLDirector::sharedDirector();
    const VLPoint origin = director->getVisibleOrigin();
    const VLSize visible = director->getVisibleSize();
    const VLPoint centre(origin.x + visible.width / 2, origin.y + visible.height / 2);
    const bool flee = isFleeAllowed(battle);
    VLMenuItemImage* resume = VLMenuItemImage::create("battleui/continue_button.png", "battleui/continue_button.png",
                                                      this, VL_MENU_SELECTOR(CBattlePauseLayer::onClickButton));
    VLMenu* menu = VLMenu::create();
    if (resume) {
        // Alone, the button takes the centre. With the flee button, the two stand 205 to either
        // side: around a centre x of 480, at 275 and 685.
        resume->setPosition(flee ? VLPoint(centre.x - kButtonSpread, centre.y) : centre);
        menu->addChild(resume);
    }
    if (flee) {
        VLMenuItemImage* leave = VLMenuItemImage::create("battleui/flee_button.png", "battleui/flee_button.png", this,
                                                         VL_MENU_SELECTOR(CBattlePauseLayer::onFleeButton));
        if (leave) {
            leave->setPosition(VLPoint(centre.x + kButtonSpread, centre.y));
            menu->addChild(leave);
        }
    }
    menu->setPosition(VLPointZero);
    // The smallest 32-bit int, written as a subtraction because 2147483648 itself does not fit an
    // int. No other priority can be lower than the menu's.
    menu->setTouchPriority(-2147483647 - 1);
    addChild(menu, 1);
    return true;
}

void CBattlePauseLayer::onClickButton(VLObject*)
{
    // Removing the layer may drop its last reference while this handler is still running.
    VLKeepAlive alive(this);
    CBattleDataManager::sharedBattleDataManager()->resumeBattle();
    BattleControl::getInstance()->triggerSkillContinue();
    removeFromParentAndCleanup(true);
    CBattleDataManager::sharedBattleDataManager()->playSound(kClickSound);
}

void CBattlePauseLayer::onFleeButton(VLObject*)
{
    // Only asks. The battle is not resumed and this layer stays up behind the box, so declining
    // returns the player to the pause buttons.
    TipsManager::showAlertBox(LanguageManager::translate("BATTLE_DO_YOU_WANT_TO_EXIT"), this,
                              confirmBoxMember(this, CONFIRM_BOX_SELECTOR(CBattlePauseLayer::onContinueFleeGame)),
                              TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
    CBattleDataManager::sharedBattleDataManager()->playSound(kClickSound);
}

void CBattlePauseLayer::onContinueFleeGame(VLObject*, ConfirmBoxResultType result)
{
    // Any other result sends nothing; the click sound plays either way.
    if (result == CONFIRM_BOX_CONFIRM) {
        BattleController::current().sendFlee();
    }
    CBattleDataManager::sharedBattleDataManager()->playSound(kClickSound);
}
