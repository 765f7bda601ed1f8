/*
 * Builds a story battle from the settings CBattleConfig holds and hands it to CBattleNet, with one
 * menu button as the switch. init reads the template tables and the debug settings; a tap then
 * goes through menuCallback, which asks the controller whether a battle has a root and closes or
 * creates one accordingly. createBattle loads the city sprite sheets, fills the process-wide
 * section, builds, and passes the result to the controller. The scene keeps no battle state of its
 * own, so the controller's root alone decides what a tap does.
 */
#include "scene/DebugBattle/DebugBattle.h"

#include "VLDirector.h"
#include "battle/config/BattleConfig.h"
#include "battle/net/BattleNet.h"
#include "battle/net/StoryBattleBuilder.h"
#include "draw_nodes/VLDrawingPrimitives.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "menu_nodes/VLMenu.h"
#include "menu_nodes/VLMenuItemSprite.h"
#include "pb/pve.pb.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

using namespace vela;

namespace {

constexpr int kLanguage = 2;
constexpr float kButtonMargin = 100;
constexpr const char* kCitySheets[] = {
    "battle/cities/static/style1/style1_1.plist",
    "battle/cities/static/style1/style1_2.plist",
    "battle/cities/static/style1/style1_3.plist",
};

// The section of the debug battle from the debug settings (its map id is
// the map file's, known once the build has read it). The controller holds
// it by pointer for the battle's run, so it lives for the process.
pb::PveMap* debugSection()
{
    static pb::PveMap section;
    const CBattleConfig* settings = CBattleConfig::sharedBattleConfigManager();
    // The same message is refilled for each battle. Without the Clear, the add_ calls below would
    // append to the parameter lists of the last battle, and a second run would carry 100, 100 for
    // the first star.
    section.Clear();
    section.set_npcinfo(settings->npcInfo);
    section.set_startposinfo(settings->startPoint);
    section.set_storyurl(settings->battleStory);
    section.set_resourceurl(settings->mapFolder);
    section.set_star1conddesc(settings->mapFolderXml);
    section.set_style(settings->mapStyle);
    section.set_star1cond(12);
    section.add_star1condparams(100);
    section.set_star2cond(13);
    section.add_star2condparams(40);
    section.add_star2condparams(1);
    section.set_star3cond(14);
    section.add_star3condparams(41);
    section.add_star3condparams(1);
    return &section;
}

}  // namespace

VLScene* DebugBattle::scene()
{
    if (!LanguageManager::loadExtendLanguagePackage(kLanguage)) {
        VLMessageBox("Language package parse failed!", "");
        return nullptr;
    }
    DebugBattle* layer = create();
    VL_RETURN_NULL_IF(!layer, "the debug battle scene could not be made");
    VLScene* made = VLScene::create();
    made->addChild(layer);
    return made;
}

DebugBattle* DebugBattle::create()
{
    return vlCreate<DebugBattle>();
}

bool DebugBattle::init()
{
    VLFileUtils::sharedFileUtils()->addSearchPath(VLFileUtils::sharedFileUtils()->getWritablePath().c_str());
    if (!VLLayer::init()) {
        return false;
    }
    button = VLMenuItemImage::create(kButtonNormal, kButtonPress);
    VL_RETURN_FALSE_IF(!button, "the debug battle's button could not be made");
    button->setTapListener(this, [this](VLObject* sender) { menuCallback(sender); });
    const VLPoint origin = VLDirector::sharedDirector()->getVisibleOrigin();
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    // With the origin at 0, a visible width of 1000 and a button 200 wide, x is 1000 - 100 - 100 =
    // 800. That is the button's middle, so its right edge ends at 900, the margin short of the
    // border.
    button->setPosition(origin.x + visible.width - button->getContentSize().width * 0.5f - kButtonMargin,
                        origin.y + visible.height * 0.5f);
    VLMenu* menu = VLMenu::create(button, nullptr);
    // With the menu at zero, the button's position, worked out in this layer's coordinates, holds
    // unchanged inside the menu.
    menu->setPosition(VLPointZero);
    addChild(menu, 1);

    DataManager::sharedDataManager()->parseAllTemplateData();
    // Missing settings do not fail init: the scene still comes up with its button, and the log
    // tells why a tap brings no battle.
    if (!CBattleConfig::sharedBattleConfigManager()->loadDebugInfo()) {
        VLLog("DebugBattle: no debug settings; the battle will not build");
    }
    return true;
}

void DebugBattle::onEnter()
{
    VLLayer::onEnter();
    // The last argument leaves touches unswallowed: vlTouchBegan claims each one, yet it still
    // goes on to the delegates behind this one.
    VLDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void DebugBattle::onExit()
{
    VLDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    VLLayer::onExit();
}

bool DebugBattle::isBattleRunning() const
{
    // Asked of the controller: a battle released after its result is gone without a word to this scene.
    return CBattleNet::sharedBattleNet()->getBattleRoot() != nullptr;
}

void DebugBattle::menuCallback(VLObject*)
{
    if (isBattleRunning()) {
        VLLog("close battle!");
        closeBattle();
    } else {
        VLLog("create battle!");
        createBattle();
    }
}

bool DebugBattle::createBattle()
{
    VLSpriteFrameCache* frames = VLSpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : kCitySheets) {
        frames->addSpriteFramesWithFile(sheet);
    }
    pb::PveMap* section = debugSection();
    const CBattleConfig* settings = CBattleConfig::sharedBattleConfigManager();
    CStoryBattleBuilder builder(true);
    // A failed build returns before the controller has been given anything, so there is nothing to
    // take back on this path.
    VL_RETURN_FALSE_IF(!builder.build(static_cast<unsigned int>(settings->battleId), section),
                       "DebugBattle: the battle of %s could not be built", section->star1conddesc().c_str());
    // Taken before the build, the id would be the map read before this one.
    section->set_mapid(settings->lastMapId);
    builder.getBroMsg()->set_mapid(settings->lastMapId);
    builder.getBroMsg()->set_battlemode(pb::STORY);
    CBattleNet* controller = CBattleNet::sharedBattleNet();
    controller->setPVEMapInfo(section);
    if (!controller->onRecvBattleStart(*builder.getBroMsg(), *builder.getMapInfo())) {
        // The section was set ahead of the start message. On a refusal the pointer is withdrawn,
        // so the controller does not keep the section of a battle that never ran.
        controller->setPVEMapInfo(nullptr);
        VLLog("DebugBattle: the battle did not start");
        return false;
    }
    return true;
}

void DebugBattle::closeBattle()
{
    if (isBattleRunning()) {
        CBattleNet::sharedBattleNet()->releaseBattle(nullptr);
    }
}

void DebugBattle::draw()
{
    VLLayer::draw();
    const VLPoint origin = VLDirector::sharedDirector()->getVisibleOrigin();
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    const float middleX = origin.x + visible.width * 0.5f;
    const float middleY = origin.y + visible.height * 0.5f;
    // One horizontal and one vertical line. With origin (0, 0) and a visible area of 960 by 640
    // they cross at (480, 320).
    vlDrawLine(VLPoint(origin.x, middleY), VLPoint(origin.x + visible.width, middleY));
    vlDrawLine(VLPoint(middleX, origin.y), VLPoint(middleX, origin.y + visible.height));
}
