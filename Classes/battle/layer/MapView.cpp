/*
 * Builds the picture of a battle map from its definition and plays the effects that run over it.
 * create sets the background first, then the animations named in the definition, then the tiles; a
 * piece that fails is left out and the view is still returned. After that the callers add
 * short-lived effects: the opening armature, reward icons flying from a city, and numbers or
 * pictures found again by tag. The one-shot effects remove themselves when done, while tagged
 * children stay until a remove call. The mode and the cities are read from the map layer held in
 * `world`.
 */
#include "battle/layer/MapView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "VLDirector.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionEase.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "battle/BattleDataManager.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/map/MapLayer.h"
#include "battle/view/BattleControlAnim.h"
#include "battle/view/BattleDebugDraw.h"
#include "label_nodes/VLLabelAtlas.h"
#include "pb/battle.pb.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

#include <cstdio>
#include <string>

using namespace vela;
using vela::extension::VLArmature;
using vela::extension::VLArmatureDataManager;

namespace {

// The view stands this far to the right in its parent, and the background is shifted back by as
// much to start at the parent's left edge.
constexpr float kMapInset = 40;
// Tile data counts y downwards from the top, so y is taken from this height.
constexpr float kMapHeight = 720;
// Draw order from back to front: background, tiles, map animations, tagged numbers and pictures,
// and drops on top. The opening uses the animation order too, but among the children of the view's
// parent.
constexpr int kBackgroundZ = -1;
constexpr int kTilesZ = 2;
constexpr int kAnimationZ = 10000;
constexpr int kScriptZ = 10001;
constexpr int kDropZ = 10002;
const VLPoint kAnimationPlace(640, 480);
const char* const kOpeningFile = "battle/studio_anim/daojishi/daojishi.ExportJson";
const char* const kOpeningSound = "sound/battle/sound/battlestart/start.mp3";

VLSize mapVisibleSize()
{
    return VLDirector::sharedDirector()->getVisibleSize();
}

bool fileExists(const std::string& name)
{
    VLFileUtils* files = VLFileUtils::sharedFileUtils();
    return files->isFileExist(files->fullPathForFilename(name.c_str()));
}

// "a/b" gives "b", text without a slash comes back whole, and "a/" gives an empty string, which
// addMapAnimation refuses.
std::string afterLastSlash(const std::string& text)
{
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// The frame of a tile: the cache, else the city-base sheets in number order
// until it is found. A sheet that does not exist ends the search.
VLSpriteFrame* findTileFrame(const std::string& name)
{
    VLSpriteFrameCache* cache = VLSpriteFrameCache::sharedSpriteFrameCache();
    VLSpriteFrame* frame = cache->spriteFrameByName(name.c_str());
    // Sheets read here stay in the cache, so later tiles from them are usually found by the first
    // lookup. A frame that is in no sheet costs reading them all before null comes back.
    for (int sheet = 1; frame == nullptr; ++sheet) {
        char plist[64];
        std::snprintf(plist, sizeof plist, "battle/cities/citybases/citybases_%d.plist", sheet);
        if (!fileExists(plist)) {
            return nullptr;
        }
        cache->addSpriteFramesWithFile(plist);
        frame = cache->spriteFrameByName(name.c_str());
    }
    return frame;
}

}  // namespace

// The view is returned autoreleased, so the caller must add it to a parent or retain it. It keeps
// `world` as a plain argument for later use, and draw needs it non-null.
CMapView* CMapView::create(CMapLayer* world, const pb::MapDef& map)
{
    auto* view = new CMapView(world);
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    view->setPosition(VLPoint(kMapInset, 0));
    view->createBG(map.bgresource().c_str());
    view->initMapTilesAnimation(map);
    return view;
}

void CMapView::draw()
{
    VLLayer::draw();
    battle::drawDebugOverlays(*world, *CSyncManager::sharedSyncManager());
}

bool CMapView::createBG(const char* file)
{
    // A map without a background shows the layer's ground alone.
    if (file == nullptr || *file == '\0') {
        return false;
    }
    VLSprite* background = VLSprite::create(file);
    VL_RETURN_FALSE_IF(background == nullptr, "battle map: no background %s", file);
    addChild(background, kBackgroundZ);
    // One factor fits the width and the height follows: a picture 640 wide on a 1280 wide screen
    // is doubled both ways.
    background->setScale(mapVisibleSize().width / background->getContentSize().width);
    background->setAnchorPoint(VLPoint(0, 0));
    background->setPosition(VLPoint(-kMapInset, 0));
    // The debug flag hides the background but leaves it in place as a child.
    background->setVisible(!battle::BattleDebugFlag::getInstance()->m_bHideMapBackground);
    return true;
}

void CMapView::initMapTilesAnimation(const pb::MapDef& map)
{
    const std::string& text = map.mapanimation();
    size_t start = 0;
    while (start <= text.size()) {
        // find gives npos after the last bar, and min turns that into the end of the text. For
        // "a/x||b/y" the bars are taken at 3, 4 and 8: two pieces are added, the empty one between
        // them is skipped, and start = 9 ends the loop.
        const size_t bar = std::min(text.find('|', start), text.size());
        if (bar > start) {
            addMapAnimation(text.substr(start, bar - start));
        }
        start = bar + 1;
    }
    addTiles(map);
}

// A piece "<folder>/<name>": the armature <name> from its own folder. A
// name that could leave that folder is refused.
bool CMapView::addMapAnimation(const std::string& piece)
{
    if (piece.find('/') == std::string::npos) {
        return false;
    }
    // The folder part only has to be there; it is not used. "old/fire" loads
    // battle/animations/fire/fire.ExportJson.
    const std::string name = afterLastSlash(piece);
    VL_RETURN_FALSE_IF(name.empty() || name == "." || name == "..", "battle map: animation %s refused", piece.c_str());
    const std::string file = "battle/animations/" + name + "/" + name + ".ExportJson";
    // The armature is created by name from the data manager, so its file has to be registered
    // first.
    VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file.c_str());
    BattleControlAnim* armature = BattleControlAnim::create(name.c_str());
    VL_RETURN_FALSE_IF(armature == nullptr, "battle map: no armature %s", name.c_str());
    armature->getAnimation()->playWithIndex(0);
    armature->setPosition(kAnimationPlace);
    addChild(armature, kAnimationZ);
    return true;
}

// Every tile or none: a tile without its city-base record or frame ends the
// set-up, and the tiles built so far are not shown.
void CMapView::addTiles(const pb::MapDef& map)
{
    // The tiles gather in a layer of their own, which joins the view only after the loop. On an
    // early return it has no parent, and the autorelease pool frees it with its sprites.
    VLLayer* tiles = VLLayer::create();
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    for (const pb::MapTileDef& tile : map.maptiles()) {
        const _CityBase* base = registry->getCityBaseInfo(static_cast<unsigned int>(tile.titleid()));
        VL_RETURN_IF(base == nullptr, , "battle map: no city base %d, no tiles shown", tile.titleid());
        // A resource "x/y/tile_3" asks for the frame "tile_3.png".
        const std::string frameName = afterLastSlash(base->resource) + ".png";
        VLSpriteFrame* frame = findTileFrame(frameName);
        VL_RETURN_IF(frame == nullptr, , "battle map: no tile frame %s, no tiles shown", frameName.c_str());
        VLSprite* sprite = VLSprite::createWithSpriteFrame(frame);
        // The anchor is the top left corner, to match y counted from the top: a tile at y = 100
        // has its upper edge at 720 - 100 = 620.
        sprite->setAnchorPoint(VLPoint(0, 1));
        sprite->setPosition(VLPoint(static_cast<float>(tile.x()), kMapHeight - static_cast<float>(tile.y())));
        tiles->addChild(sprite);
    }
    addChild(tiles, kTilesZ);
}

void CMapView::playOpenAnimation()
{
    VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kOpeningFile);
    BattleControlAnim* armature = BattleControlAnim::create("daojishi");
    VL_RETURN_IF(armature == nullptr, , "battle: no opening armature");
    armature->getAnimation()->playWithIndex(0);
    armature->setPosition(kAnimationPlace);
    armature->setScale(2.0f);
    // The armature calls back into this view, so the view must live until the first loop ends and
    // startAnimCallBack takes the armature away.
    armature->getAnimation()->setMovementEventCallFunc(
        this, static_cast<extension::SEL_MovementEventCallFunc>(&CMapView::startAnimCallBack));
    // The armature goes to the parent, beside the view, so its place is not shifted by the inset.
    // Without a parent only the sound plays.
    if (getParent() != nullptr) {
        getParent()->addChild(armature, kAnimationZ);
    }
    CBattleDataManager::sharedBattleDataManager()->playSound(kOpeningSound);
}

void CMapView::startAnimCallBack(VLArmature* armature, extension::MovementEventType type, const char*)
{
    // The opening is shown once: the end of its first loop unhooks the callback and removes it.
    // Other movement events are ignored.
    if (type == extension::MOVEMENT_LOOP_COMPLETE) {
        armature->getAnimation()->setMovementEventCallFunc(nullptr, nullptr);
        armature->removeFromParent();
    }
}

bool CMapView::isBossRush() const
{
    return world->getBattleMode() == pb::BOSS_RUSH;
}

void CMapView::playOccupyCityWinDropAnim(unsigned int mapCityId, unsigned int experience, unsigned int prestige)
{
    CCity* city = world->getCity(mapCityId);
    if (isBossRush() || city == nullptr) {
        return;
    }
    // One icon per point, and then always one box: experience 2 and prestige 1 make four icons. A
    // boss rush or an unknown city shows none.
    for (unsigned int i = 0; i < experience; ++i) {
        playCityDropAnim(city, "ui/common/ico/exp.png");
    }
    for (unsigned int i = 0; i < prestige; ++i) {
        playCityDropAnim(city, "ui/common/ico/prestige.png");
    }
    playCityDropAnim(city, "ui/common/ico/box_ico.png");
}

void CMapView::playCityDropAnim(CCity* city, const char* file)
{
    if (city != nullptr) {
        // The icons fly to the top left corner of the view: with a visible height of 720 the
        // target is (45, 665).
        playDropAnim(static_cast<float>(city->getXPos()), static_cast<float>(city->getYPos()), file, 0.8f, 45,
                     mapVisibleSize().height - 55);
    }
}

void CMapView::playDropAnim(float x, float y, const char* file, float scale, float targetX, float targetY)
{
    if (isBossRush()) {
        return;
    }
    VLSprite* icon = VLSprite::create(file);
    VL_RETURN_IF(icon == nullptr, , "battle: no drop icon %s", file);
    icon->setPosition(VLPoint(x, y));
    icon->setScale(scale);
    addChild(icon, kDropZ);
    // Small random offsets spread the icons of one city, which all start at the same point. The
    // sign of dx is drawn separately, so they scatter to both sides.
    const auto dy = static_cast<float>(jitter() % 30);
    auto dx = static_cast<float>(jitter() % 30);
    if (jitter() % 2 != 0) {
        dx = -dx;
    }
    // Each hop goes half as far as the one before. From (100, 200) with dx = 20 and dy = 10 the
    // icon lands at (120, 190), (130, 190) and (135, 190).
    const VLPoint p1(x + dx, y - dy);
    const VLPoint p2(p1.x + dx / 2, p1.y);
    const VLPoint p3(p2.x + dx / 4, p1.y);
    // A wait of up to 0.09 s keeps icons started together from hopping in step.
    const auto pause = static_cast<float>((jitter() % 10) * 0.01);
    // The fade ends after 0.8 s but the spawn lasts as long as the 2 s move, so the icon is
    // removed only after the whole flight, already invisible.
    VLFiniteTimeAction* away =
        VLSpawn::create(VLEaseExponentialOut::create(VLMoveTo::create(2.0f, VLPoint(targetX, targetY))),
                        VLFadeOut::create(0.8f), nullptr);
    icon->runAction(VLSequence::create(
        VLDelayTime::create(pause), VLJumpTo::create(0.3f, p1, 50, 1), VLJumpTo::create(0.28f, p2, 25, 1),
        VLJumpTo::create(0.23f, p3, 12, 1), VLDelayTime::create(1.0f), away,
        VLCallFuncN::create(this, VL_CALLFUNCN_SELECTOR(CMapView::playDropAnimCompleted)), nullptr));
}

void CMapView::playDropAnimCompleted(VLNode* node)
{
    // An icon that has already left its parent needs no removal.
    if (node != nullptr && node->getParent() != nullptr) {
        node->removeFromParent();
    }
}

void CMapView::addDynamicNum(float x, float y, int value, const char* fontFile, float scale, int tag)
{
    // The font picture is loaded as a sprite only to measure it. It is a strip of ten equal digits
    // from '0' on: 200 by 30 gives cells of 20 by 30. It has no minus sign, so it suits values
    // from 0 up.
    VLSprite* font = VLSprite::create(fontFile);
    VL_RETURN_IF(font == nullptr, , "battle: no number font %s", fontFile);
    const VLSize cell = font->getContentSize();
    const std::string text = std::to_string(value);
    VLLabelAtlas* number = VLLabelAtlas::create(text.c_str(), fontFile, static_cast<unsigned int>(cell.width / 10),
                                                static_cast<unsigned int>(cell.height), '0');
    VL_RETURN_IF(number == nullptr, , "battle: number font %s unusable", fontFile);
    number->setPosition(VLPoint(x, y));
    number->setScale(scale);
    // The tag is the only handle setDynamicNum and removeDynamicNum have. An earlier child with
    // the same tag is not replaced, so callers should keep tags distinct.
    number->setTag(tag);
    addChild(number, kScriptZ);
}

void CMapView::setDynamicNum(int tag, int value)
{
    // Pictures share the same tags, so the cast makes sure that only a number is changed. An
    // unused tag does nothing.
    if (auto* number = dynamic_cast<VLLabelAtlas*>(getChildByTag(tag))) {
        number->setString(std::to_string(value).c_str());
    }
}

void CMapView::removeDynamicNum(int tag)
{
    // Unlike removeResource, this leaves a picture with that tag alone.
    if (auto* number = dynamic_cast<VLLabelAtlas*>(getChildByTag(tag))) {
        number->removeFromParent();
    }
}

void CMapView::addPicResource(float x, float y, const char* file, float scale, int tag)
{
    VLSprite* picture = VLSprite::create(file);
    VL_RETURN_IF(picture == nullptr, , "battle: no picture %s", file);
    picture->setPosition(VLPoint(x, y));
    picture->setScale(scale);
    picture->setTag(tag);
    addChild(picture, kScriptZ);
}

void CMapView::removeResource(int tag)
{
    // Takes off whatever child has the tag, a number from addDynamicNum included.
    if (VLNode* child = getChildByTag(tag)) {
        child->removeFromParent();
    }
}
