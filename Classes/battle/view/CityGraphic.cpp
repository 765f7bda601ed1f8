/*
 * Draws one city on the battle map, as a still sprite, a sprite with clips, a boss armature or a
 * skill armature, together with its bars, circles, repair parts and SOS bubble. After create, one
 * of the init methods for a picture kind places the picture; all but initSkillCity then end in
 * initView, which positions the rest from that picture. Some parts are children of this node,
 * while others sit on the map layer with a reference of their own, and clear() undoes both kinds.
 * Ends of movements and clips come back to handlers here, which pick the next one. Fog changes
 * what setVisible shows without changing the node's own visibility.
 */
#include "battle/view/CityGraphic.h"

#include "Armature/utils/VLArmatureDataManager.h"
#include "battle/BattleDataManager.h"
#include "battle/city/City.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/CityConfig.h"
#include "battle/layer/CloudLayer.h"
#include "battle/view/AnimSprite.h"
#include "battle/view/BattleControlAnim.h"
#include "battle/view/CityPanels.h"
#include "cocoa/VLKeepAlive.h"
#include "common/GameFonts.h"
#include "label_nodes/VLLabelTTF.h"
#include "misc_nodes/VLProgressTimer.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

using vela::VLNode;
using vela::VLPoint;
using vela::VLSprite;
using vela::extension::MovementEventType;

namespace {

constexpr unsigned int kNewbieEmptyCity = 10001;
// Pictures sit this far below the city's offset; boss armatures and the enter marker sit kBossRise
// above it.
constexpr float kPictureDrop = 33;
constexpr float kBossRise = 44;
const VLPoint kPictureAnchor(0.5f, 0.15f);
// The orders from here to kCircleZ rank children of this node; kTiredZ and kPanelZ rank nodes on
// the map layer, among whatever else it holds.
constexpr int kPictureZ = 10;
constexpr int kSkillZ = 11;
constexpr int kEffectZ = 12;
constexpr int kCircleZ = 20;
constexpr int kTiredZ = 5000;
constexpr int kPanelZ = 6000;
constexpr float kClipFrameTime = 1.0f / 15;
constexpr float kDebugFontSize = 40;

VLSprite* progressSprite(const char* file)
{
    return VLSprite::create(file);
}

// The bar fills from left to right at full height, and its anchor is the middle of its left edge,
// so a position given to it is where the filling starts. Null if the picture cannot be made.
vela::VLProgressTimer* horizontalBar(const char* file)
{
    VLSprite* sprite = progressSprite(file);
    vela::VLProgressTimer* bar = sprite ? vela::VLProgressTimer::create(sprite) : nullptr;
    if (bar != nullptr) {
        bar->setType(vela::kVLProgressTimerTypeBar);
        bar->setMidpoint(VLPoint(0, 0));
        bar->setBarChangeRate(VLPoint(1, 0));
        bar->setAnchorPoint(VLPoint(0, 0.5f));
    }
    return bar;
}

// The data file is found by the whole resource path, the armature by its last part: "a/b" gives
// "b", and a path without a slash is returned as it is.
std::string lastPart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The counterpart of addToMap: it takes the node off its parent and gives up the reference held
// here. Use it only for nodes this class has retained; a plain child would be released once too
// often. The pointer is nulled, so a second call does nothing.
template <typename T>
void dropFromMap(T*& node)
{
    if (node != nullptr) {
        node->removeFromParent();
        node->release();
        node = nullptr;
    }
}

}  // namespace

CCityGraphic* CCityGraphic::create(const CCity* city, float x, float y, float offsetX, float offsetY)
{
    return vela::vlCreate<CCityGraphic>(city, x, y, offsetX, offsetY);
}

// The city is kept as a plain pointer and must outlive this node, since type() and the fog code
// read it later. A null city makes creation fail.
bool CCityGraphic::init(const CCity* owner, float x, float y, float pictureOffsetX, float pictureOffsetY)
{
    city = owner;
    positionX = x;
    positionY = y;
    offsetX = pictureOffsetX;
    offsetY = pictureOffsetY;
    return city != nullptr && VLNode::init();
}

CCityGraphic::~CCityGraphic()
{
    clear();
}

int CCityGraphic::type() const
{
    return city->luaGetCityType();
}

void CCityGraphic::addToMap(VLNode* node, int z)
{
    // Retained whether or not there is a map layer, so that the member stays valid and clear() can
    // release it in either case. Nodes added here use map coordinates, which is why their
    // positions include getPosition().
    node->retain();
    if (mapLayer() != nullptr) {
        mapLayer()->addChild(node, z);
    }
}

bool CCityGraphic::initStatic(const char* resource)
{
    VLSprite* sprite = nullptr;
    if (CBattleDataManager::sharedBattleDataManager()->m_bNewbieBattle && city->getMapCityId() == kNewbieEmptyCity) {
        sprite = VLSprite::create("battle/cities/empty_city.png");
    } else {
        vela::VLSpriteFrameCache* frames = vela::VLSpriteFrameCache::sharedSpriteFrameCache();
        const std::string frameName = std::string(resource ? resource : "") + ".png";
        // The cache is asked before any sheet is loaded. For a frame on sheet 2 with nothing
        // cached, sheets 1 and 2 are loaded and sheet 3 is not.
        vela::VLSpriteFrame* frame = frames->spriteFrameByName(frameName.c_str());
        // The three shared sheets are loaded on demand, one at a time, until the frame is found.
        for (int sheet = 1; frame == nullptr && sheet <= kStaticSheets; ++sheet) {
            const std::string plist = std::string(battle::CityGraphicStatic_Path) +
                                      battle::CityGraphicStatic_Plist_Prefix + std::to_string(sheet) + ".plist";
            frames->addSpriteFramesWithFile(plist.c_str());
            frame = frames->spriteFrameByName(frameName.c_str());
        }
        sprite = frame != nullptr ? VLSprite::createWithSpriteFrame(frame) : nullptr;
    }
    if (sprite == nullptr) {
        vela::VLLog("city picture %s is missing", resource ? resource : "");
        return false;
    }
    // Has to be set and placed before initView, which reads the picture's position for the bars,
    // circles and panels.
    staticPicture = sprite;
    placePicture(staticPicture);
    return initView();
}

// The frames of the three clips lie one after the other in one sheet. With 8 normal, 6 attack and
// 4 destroy frames, attackEnd is 14 and the sprite has 18 frames: normal is 0 to 7, attack 8 to 13
// and destroy 14 to 17.
bool CCityGraphic::initDynamic(const char* resource, unsigned int normalFrames, unsigned int attackFrames,
                               unsigned int destroyFrames)
{
    const std::string name = resource ? resource : "";
    // The normal clip is what playClip falls back on, so it must exist; with 0 frames the unsigned
    // normalFrames - 1 would also wrap to a huge index.
    if (normalFrames == 0) {
        vela::VLLog("city picture %s has no normal frames", name.c_str());
        return false;
    }
    const std::string sheet = std::string(battle::CityGraphicDynamic_Path) + name + ".plist";
    const unsigned int attackEnd = normalFrames + attackFrames;
    CAnimSprite* sprite = CAnimSprite::create(sheet.c_str(), name.c_str(), attackEnd + destroyFrames, this,
                                              VL_CALLFUNCO_SELECTOR(CCityGraphic::onAttackAnimComplete));
    if (sprite == nullptr) {
        vela::VLLog("city picture %s is missing", name.c_str());
        return false;
    }
    // A clip without frames runs backwards: it never starts, and the
    // normal clip goes on in its place.
    sprite->addAnim(CityNormalAnimName, 0, normalFrames - 1, kClipFrameTime, -1, true);
    sprite->addAnim(CityAttackAnimName, normalFrames, attackEnd - 1, kClipFrameTime, 1, true);
    sprite->addAnim(CityDestroyAnimName, attackEnd, attackEnd + destroyFrames - 1, kClipFrameTime, -1, false);
    dynamicPicture = sprite;
    playClip(CityNormalAnimName);
    placePicture(dynamicPicture);
    return initView();
}

// Shared by the still picture, the clip picture and the fog picture, so the fog picture lands
// exactly where the city stood. With an offsetY of 10 the anchor point, 15% up the picture, is at
// y = -23.
void CCityGraphic::placePicture(VLSprite* sprite)
{
    sprite->setAnchorPoint(kPictureAnchor);
    sprite->setPosition(VLPoint(offsetX, offsetY - kPictureDrop));
    // The cities draw one after the other, most from one sheet: one draw call.
    sprite->setDrawsInQuadBatch(true);
    addChild(sprite, kPictureZ);
}

// A boss has no sprite, so spritePicture() stays null and the offsets that initView takes from
// getGraphicCenterOff and getCityCenterGraphicOff are zero.
bool CCityGraphic::initBoss(const char* resource)
{
    const std::string file = std::string(battle::CityGraphicDynamic_Path) + (resource ? resource : "") + ".ExportJson";
    vela::extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file.c_str());
    const std::string name = lastPart(resource ? resource : "");
    vela::VLLog("%s is adding ! ---", name.c_str());
    bossArmature = BattleControlAnim::create(name.c_str());
    if (bossArmature == nullptr) {
        vela::VLLog("%s is not exit ! ---", name.c_str());
        return false;
    }
    bossArmature->getAnimation()->setMovementEventCallFunc(
        this, VL_MOVEMENTEVENT_SELECTOR(CCityGraphic::onMovementEventHandler));
    bossArmature->setPosition(VLPoint(offsetX, offsetY + kBossRise));
    // The armature is advanced by syncUpdate below, with the time step it is given.
    bossArmature->setUseSyncUpdate();
    addChild(bossArmature, kPictureZ);
    switchNormalAnim();
    return initView();
}

// Starts no movement and skips initView: a skill city gets no tired bar, circles, soldier panel,
// repair parts or bubble. The switchSkill... methods and switchTrigerAnim start its movements. The
// map city id is used for the debug label alone.
bool CCityGraphic::initSkillCity(const char* resource, int mapCityId)
{
    const std::string file = std::string(battle::CityGraphicDynamic_Path) + (resource ? resource : "") + ".ExportJson";
    vela::extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file.c_str());
    const std::string name = lastPart(resource ? resource : "");
    vela::VLLog("%s is adding ! ---", name.c_str());
    skillArmature = BattleControlAnim::create(name.c_str());
    if (skillArmature == nullptr) {
        vela::VLLog("%s is not exit ! ---", name.c_str());
        return false;
    }
    skillArmature->getAnimation()->setMovementEventCallFunc(
        this, VL_MOVEMENTEVENT_SELECTOR(CCityGraphic::onMovementEventHandler));
    skillArmature->setPosition(VLPoint(offsetX, offsetY - kPictureDrop));
    skillArmature->setAnchorPoint(kPictureAnchor);
    addChild(skillArmature, kSkillZ);
    if (battle::BattleDebugFlag::getInstance()->m_bDebugBattle) {
        // Skill cities carry no name panel: their map city id tells them apart.
        skillArmature->addChild(
            vela::VLLabelTTF::create(std::to_string(mapCityId).c_str(), GameFonts::kLayoutFont, kDebugFontSize));
    }
    return true;
}

// Needs the picture in place. A false from any step makes the whole init fail, and the steps after
// it are not run.
bool CCityGraphic::initView()
{
    if (!createTiredProgress() || !createOperateSelectSprite()) {
        return false;
    }
    createDigitalPanel();
    return initRepaireCityAnim() && initCitySosAnim();
}

bool CCityGraphic::createTiredProgress()
{
    tiredBackground = VLSprite::create(battle::CityTiredProgressBG_Res);
    tiredBar = horizontalBar(battle::CityTiredProgressBar_Res);
    if (tiredBackground == nullptr || tiredBar == nullptr) {
        // Neither node has been retained yet, so both pointers are nulled; otherwise clear() would
        // release references that were never taken.
        tiredBackground = nullptr;
        tiredBar = nullptr;
        return false;
    }
    addToMap(tiredBackground, kTiredZ);
    // Shrunk to nothing at the start: the bar stays unseen until it is scaled up, even while
    // setVisible marks it visible.
    tiredBackground->setScale(0);
    tiredBackground->setPosition(getPosition() + getGraphicCenterOff() +
                                 VLPoint(0, static_cast<float>(battle::getCityNamePanelYOff(type())) + 26));
    // The bar and the point are children of the background but are retained as well, because
    // clear() lets go of each of them through dropFromMap.
    tiredBar->retain();
    tiredBar->setPosition(VLPoint(17, 6));
    tiredBackground->addChild(tiredBar);
    tiredPoint = VLSprite::create("battleui/battle/tired_point.png");
    if (tiredPoint != nullptr) {
        tiredPoint->retain();
        // The bar's left edge is at x = 17, so this is its middle: for a bar 100 wide, 50 + 17 =
        // 67.
        tiredPoint->setPosition(VLPoint(tiredBar->getContentSize().width / 2 + 17, 6));
        tiredBackground->addChild(tiredPoint);
    }
    return true;
}

// The circles are plain children, hidden until needed. The general's circle may be missing without
// failing the city, so its pointer can be null; the other two are required.
bool CCityGraphic::createOperateSelectSprite()
{
    const auto scale = static_cast<float>(battle::getCitySelectCircleScale(type()));
    auto make = [this, scale](const char* file) {
        VLSprite* circle = VLSprite::create(file);
        if (circle != nullptr) {
            circle->setPosition(getCityCenterGraphicOff());
            circle->setVisible(false);
            circle->setScale(scale);
            addChild(circle, kCircleZ);
        }
        return circle;
    };
    ownCircle = make("battleui/battle/select_self.png");
    enemyCircle = make("battleui/battle/select_enemy.png");
    generalCircle = make("battleui/battle/select_general_city.png");
    return ownCircle != nullptr && enemyCircle != nullptr;
}

// The panel goes on the map layer, above the tired bar, so it does not follow this node's
// visibility and setVisible has to handle it. A boss does not show it.
void CCityGraphic::createDigitalPanel()
{
    soldierPanel = CitySoldiersPanel::create();
    addToMap(soldierPanel, kPanelZ);
    soldierPanel->setPosition(
        getPosition() + getCityCenterGraphicOff() +
        VLPoint(battle::getCityBloodXOff(type()) - 60, static_cast<float>(battle::getCityNamePanelYOff(type())) + 126));
    soldierPanel->setVisible(!isBoss());
}

// The armature is a child of this node; the bar and the hammer hang on the background and move
// with it. All of it starts hidden. The hammer is optional, so code using it must check for null.
bool CCityGraphic::initRepaireCityAnim()
{
    auto* armatures = vela::extension::VLArmatureDataManager::sharedArmatureDataManager();
    armatures->addArmatureFileInfo("Animation/judianxiufu/judianxiufu.ExportJson");
    repairArmature = BattleControlAnim::create("judianxiufu");
    repairBar = horizontalBar("battleui/battle/fixed_front.png");
    repairBackground = VLSprite::create("battleui/battle/fixed_bg.png");
    if (repairArmature == nullptr || repairBar == nullptr || repairBackground == nullptr) {
        return false;
    }
    repairArmature->getAnimation()->setMovementEventCallFunc(
        this, VL_MOVEMENTEVENT_SELECTOR(CCityGraphic::onMovementEventHandler));
    repairArmature->setScale(getCitySkillScale());
    repairArmature->setVisible(false);
    // getCityPicCenter answers in map coordinates; subtracting the node's own position turns that
    // into a child's position.
    repairArmature->setPosition(getCityPicCenter() - getPosition());
    addChild(repairArmature, kEffectZ);
    repairBar->setPosition(VLPoint(5, 10));
    repairBackground->addChild(repairBar);
    armatures->addArmatureFileInfo("Animation/xiaochuizi/xiaochuizi.ExportJson");
    hammer = BattleControlAnim::create("xiaochuizi");
    if (hammer != nullptr) {
        hammer->getAnimation()->playWithIndex(0, -1, -1, -1, 10000);
        hammer->setVisible(false);
        hammer->setPosition(VLPoint(0, 5));
        repairBackground->addChild(hammer);
    }
    repairBackground->setVisible(false);
    repairBackground->setPosition(getCityCenterGraphicOff() + VLPoint(0, -40));
    addChild(repairBackground, kEffectZ);
    return true;
}

bool CCityGraphic::initCitySosAnim()
{
    vela::extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "Animation/zhandouqipao/zhandouqipao.ExportJson");
    sosBubble = BattleControlAnim::create("zhandouqipao");
    if (sosBubble == nullptr) {
        return false;
    }
    sosBubble->getAnimation()->setMovementEventCallFunc(
        this, VL_MOVEMENTEVENT_SELECTOR(CCityGraphic::onMovementEventHandler));
    sosBubble->getAnimation()->playWithIndex(0, -1, -1, -1, 10000);
    // Started and paused at once, so the bubble stands still at the beginning of its first
    // movement until something plays it.
    sosBubble->getAnimation()->pause();
    addChild(sosBubble, kEffectZ);
    return true;
}

// Only the boss and the clip picture are stepped from here.
void CCityGraphic::syncUpdate(float dt)
{
    if (bossArmature != nullptr) {
        bossArmature->syncUpdate(dt);
    }
    if (dynamicPicture != nullptr) {
        dynamicPicture->syncUpdate(dt);
    }
}

// Swaps the still picture for a frame already in the cache; unlike initStatic it loads no sheet.
// If the frame is not found, both the picture and the remembered name stay as they were. The name
// is kept for makeFogPicture. In the newbie battle the empty city keeps its special picture.
void CCityGraphic::replaceStaticCityResource(const char* name)
{
    if (staticPicture == nullptr || name == nullptr ||
        (CBattleDataManager::sharedBattleDataManager()->m_bNewbieBattle && city->getMapCityId() == kNewbieEmptyCity)) {
        return;
    }
    vela::VLSpriteFrame* frame =
        vela::VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName((std::string(name) + ".png").c_str());
    if (frame == nullptr) {
        return;
    }
    staticPicture->setDisplayFrame(frame);
    resourceName = name;
}

// With unlessCurrent a movement already running is left alone, so a repeated request does not
// restart it. Without it the movement begins again from its start.
void CCityGraphic::playMovement(BattleControlAnim* armature, const char* movement, bool unlessCurrent)
{
    if (armature == nullptr || (unlessCurrent && armature->getAnimation()->getCurrentMovementID() == movement)) {
        return;
    }
    armature->getAnimation()->play(movement, -1, -1, 1, 10000);
}

// Covers both animated kinds: playClip does nothing without a clip picture, and playMovement does
// nothing without a boss armature. For a still picture the call has no effect, so callers need not
// know the kind. The attack and destroy switches work the same way.
void CCityGraphic::switchNormalAnim()
{
    playClip(CityNormalAnimName);
    playMovement(bossArmature, "normal", false);
}

void CCityGraphic::switchAttackAnim()
{
    playClip(CityAttackAnimName);
    playMovement(bossArmature, "attack", false);
}

// Nothing here leads back from this state: onAttackAnimComplete leaves the destroy clip alone, and
// onMovementEventHandler has no branch for "destroy".
void CCityGraphic::switchDestroyAnim()
{
    playClip(CityDestroyAnimName);
    playMovement(bossArmature, "destroy", false);
}

// The clip's first frame shows at once: a city that does not step yet
// (neutral, or the battle not started) still has its picture.
void CCityGraphic::playClip(const char* clip)
{
    if (dynamicPicture == nullptr) {
        return;
    }
    // Null means the clip did not start, as for a city without attack frames.
    if (dynamicPicture->playAnim(clip, 0) == nullptr) {
        dynamicPicture->playAnim(CityNormalAnimName, 0);
    }
    dynamicPicture->switchCurFrame();
}

// Called by the clip sprite with the clip that ended. After an attack the city returns to its
// normal clip; a destroyed city stays on its ruins.
void CCityGraphic::onAttackAnimComplete(vela::VLObject* clip)
{
    auto* ended = dynamic_cast<CAnimInfo*>(clip);
    if (ended == nullptr || ended->getName() != CityDestroyAnimName) {
        switchNormalAnim();
    }
}

void CCityGraphic::switchSkillCastAnim()
{
    playMovement(skillArmature, "shifadaiji", true);
}

void CCityGraphic::switchSkillCoolingAnim()
{
    playMovement(skillArmature, "lengquedaiji", true);
}

void CCityGraphic::switchSkillCompleteAnim()
{
    playMovement(skillArmature, "lengquewancheng", true);
}

void CCityGraphic::switchTrigerAnim()
{
    playMovement(skillArmature, "shifaguocheng", true);
}

// Shared by the boss, skill, repair and bubble armatures. A MOVEMENT_COMPLETE removes the
// armature; a MOVEMENT_LOOP_COMPLETE chains to the next movement by name, and a movement not named
// below simply goes on looping. "CSY" is the exception, removed after its first loop.
void CCityGraphic::onMovementEventHandler(vela::extension::VLArmature* armature, MovementEventType type,
                                          const char* movement)
{
    // Removing the armature could otherwise free it, or this node, while its animation is still
    // delivering the event.
    vela::VLKeepAlive alive(this, armature);
    const std::string name = movement ? movement : "";
    if (type == vela::extension::MOVEMENT_COMPLETE ||
        (type == vela::extension::MOVEMENT_LOOP_COMPLETE && name == "CSY")) {
        removeEffect(armature);
        return;
    }
    if (type != vela::extension::MOVEMENT_LOOP_COMPLETE) {
        return;
    }
    const std::string current = armature->getAnimation()->getCurrentMovementID();
    if (current == "attack") {
        switchNormalAnim();
    } else if (current == "lengquewancheng") {
        switchSkillCastAnim();
    } else if (current == "shifaguocheng") {
        // The parameter type hides the method of that name, hence this->. After its trigger
        // movement a pitfall of the cooldown kind goes to the cooling idle; the others return
        // straight to the ready idle.
        if (this->type() == battle::kCityPitfallCooldown) {
            switchSkillCoolingAnim();
        } else {
            switchSkillCastAnim();
        }
    } else if (current == "xiufukaishi") {
        // The start of a repair leads into its loop, which runs until another movement is played;
        // its finish, below, only pauses and hides the armature, so it can serve the next repair.
        playMovement(repairArmature, "xiufuzhong", false);
    } else if (current == "xiufuwancheng") {
        armature->getAnimation()->pause();
        armature->setVisible(false);
    } else if (current == "qipaoxiaoshi") {
        // The bubble's state is never raised here: it stays paused.
        armature->getAnimation()->pause();
    } else if (current == "qipaochuxian") {
        playMovement(sosBubble, "qipaoxiaoshi", false);
    }
}

// The marker is kept in no member: it belongs to this node as a child until onEnterCityAnimHandler
// removes it at its first end. It has its own handler because any loop end must remove it,
// whatever the movement's name.
void CCityGraphic::playEnterAnim()
{
    vela::extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "Animation/battle/wanjiajudianbiaozhu/wanjiajudianbiaozhu.ExportJson");
    BattleControlAnim* marker = BattleControlAnim::create("wanjiajudianbiaozhu");
    if (marker == nullptr) {
        return;
    }
    marker->setPosition(VLPoint(offsetX, offsetY + kBossRise));
    addChild(marker, kPictureZ);
    marker->getAnimation()->setMovementEventCallFunc(this,
                                                     VL_MOVEMENTEVENT_SELECTOR(CCityGraphic::onEnterCityAnimHandler));
    marker->getAnimation()->playWithIndex(0);
}

// May be called repeatedly: entering and leaving both return at once when the fog state has not
// changed.
void CCityGraphic::checkDenseFog(const CloudLayer& fog)
{
    // Cities stand still: the graphic's position is its city's.
    if (fog.isShowCircle(positionX, positionY, static_cast<int>(city->getTorchRadius()))) {
        leaveDenseFog();
    } else {
        enterDenseFog();
    }
}

// In the fog the picture, the tired bar, the panels and the range hide
// (setVisible), and so does a repair under way; the fog picture stands in
// for the city. Boss armatures stay, as the fog covers them.
void CCityGraphic::enterDenseFog()
{
    if (inDenseFog) {
        return;
    }
    // The flag must change before setVisible, which works out from it what is seen. Passing the
    // current visibility keeps the node's own state and only refreshes its parts.
    inDenseFog = true;
    setVisible(isVisible());
    if (city->isFixed()) {
        setRepairPartsVisible(false);
    }
    fogPicture = makeFogPicture();
    if (fogPicture != nullptr) {
        placePicture(fogPicture);
    }
}

void CCityGraphic::leaveDenseFog()
{
    if (!inDenseFog) {
        return;
    }
    // As on entering, the flag comes first so that setVisible brings the parts back; a city hidden
    // for another reason stays hidden.
    inDenseFog = false;
    setVisible(isVisible());
    if (city->isFixed()) {
        // A repair begun in the fog never played its start: it shows at its loop.
        const std::string current = repairArmature ? repairArmature->getAnimation()->getCurrentMovementID() : "";
        if (current != "xiufukaishi" && current != "xiufuzhong") {
            playMovement(repairArmature, "xiufuzhong", false);
        }
        setRepairPartsVisible(true);
    }
    if (fogPicture != nullptr) {
        fogPicture->removeFromParent();
        // The fog picture was held by its parent alone, so the pointer must not be kept after the
        // removal.
        fogPicture = nullptr;
    }
}

// A clip picture is copied at the frame it shows now, so the city stands still in the fog. A still
// picture is looked up by name: the replaced resource if there is one and the city has an owner,
// otherwise the resource from the city's info. A boss gets null, so nothing stands in for it.
VLSprite* CCityGraphic::makeFogPicture() const
{
    if (dynamicPicture != nullptr) {
        vela::VLSpriteFrame* frame = dynamicPicture->displayFrame();
        return frame != nullptr ? VLSprite::createWithSpriteFrame(frame) : nullptr;
    }
    if (staticPicture == nullptr) {
        return nullptr;
    }
    const std::string& resource =
        city->getOwner() == nullptr || resourceName.empty() ? city->getInfo()->resource() : resourceName;
    vela::VLSpriteFrame* frame =
        vela::VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName((resource + ".png").c_str());
    return frame != nullptr ? VLSprite::createWithSpriteFrame(frame) : nullptr;
}

void CCityGraphic::setRepairPartsVisible(bool visible)
{
    for (VLNode* part : {static_cast<VLNode*>(repairArmature), static_cast<VLNode*>(hammer),
                         static_cast<VLNode*>(repairBar), static_cast<VLNode*>(repairBackground)}) {
        if (part != nullptr) {
            part->setVisible(visible);
        }
    }
}

void CCityGraphic::onEnterCityAnimHandler(vela::extension::VLArmature* armature, MovementEventType type, const char*)
{
    if (type == vela::extension::MOVEMENT_COMPLETE || type == vela::extension::MOVEMENT_LOOP_COMPLETE) {
        vela::VLKeepAlive alive(this, armature);
        removeEffect(armature);
    }
}

void CCityGraphic::onFrameEventHandler(vela::extension::VLBone*, const char* event, int, int)
{
    if (event != nullptr && std::string(event) == "showcity") {
        setVisible(true);
    }
}

// The still or clip sprite comes first, then the boss armature. A skill armature is not counted,
// so a city with nothing else answers null.
VLNode* CCityGraphic::picture() const
{
    if (VLSprite* sprite = spritePicture()) {
        return sprite;
    }
    return bossArmature;
}

VLSprite* CCityGraphic::spritePicture() const
{
    return staticPicture != nullptr ? staticPicture : dynamicPicture;
}

// An offset from the city's offset point. placePicture puts the sprite 33 below that point, so the
// result is -33 + 77 = 44 above it, the same height as kBossRise.
VLPoint CCityGraphic::getGraphicCenterOff() const
{
    const VLSprite* sprite = spritePicture();
    if (sprite == nullptr) {
        return VLPoint(0, 0);
    }
    return sprite->getPosition() - VLPoint(offsetX, offsetY) + VLPoint(0, 77);
}

VLPoint CCityGraphic::getCityCenterGraphicOff() const
{
    if (spritePicture() == nullptr) {
        return VLPoint(0, 0);
    }
    return getGraphicCenterOff() + VLPoint(0, static_cast<float>(battle::getCityNumYOffset(type())));
}

// In map coordinates, unlike the two offsets above. The anchor is 0.15 up the picture, so adding
// 0.35 of the height reaches its middle: on a picture 200 high, 30 + 70 = 100. A boss answers with
// its armature's position.
VLPoint CCityGraphic::getCityPicCenter() const
{
    if (const VLSprite* sprite = spritePicture()) {
        return sprite->getPosition() + getPosition() + VLPoint(0, 0.35f * sprite->getContentSize().height);
    }
    if (bossArmature != nullptr) {
        return bossArmature->getPosition() + getPosition();
    }
    return VLPoint(0, 0);
}

VLPoint CCityGraphic::getCitySkillCenter() const
{
    const VLPoint centre = getCityPicCenter();
    return type() == battle::kCityCommonMiniature ? centre - VLPoint(0, 15) : centre;
}

float CCityGraphic::getCitySkillScale() const
{
    return battle::getCitySkillScale(type());
}

// The nodes on the map layer are not children of this one and would stay on screen when it hides,
// so they are switched here by hand. Two states are used: the boss armature follows visible alone,
// while the other parts also need the city to be out of the fog.
void CCityGraphic::setVisible(bool visible)
{
    VLNode::setVisible(visible);
    if (bossArmature != nullptr) {
        bossArmature->setVisible(visible);
    }
    const bool seen = visible && !inDenseFog;
    for (VLNode* part :
         {static_cast<VLNode*>(spritePicture()), static_cast<VLNode*>(tiredBackground), static_cast<VLNode*>(tiredBar),
          static_cast<VLNode*>(tiredPoint), static_cast<VLNode*>(rangeCircle)}) {
        if (part != nullptr) {
            part->setVisible(seen);
        }
    }
    // Being seen is not enough for the panels: the soldier count also needs showNumber and an open
    // count display, and the head panel needs showHead.
    if (soldierPanel != nullptr) {
        soldierPanel->setVisible(!isBoss() && seen && showNumber && !isCountDisplayClosed());
    }
    if (headPanel != nullptr) {
        headPanel->setVisible(seen && showHead);
    }
}

// Runs from the destructor and can run again, as each pointer is null afterwards. Nodes with a
// reference of their own go first, through dropFromMap; the tired point and bar leave their
// background before it goes.
void CCityGraphic::clear()
{
    dropFromMap(tiredPoint);
    dropFromMap(tiredBar);
    dropFromMap(tiredBackground);
    dropFromMap(soldierPanel);
    dropFromMap(headPanel);
    dropFromMap(rangeCircle);
    dropFromMap(winnerIcon);
    dropMapEffects();
    removeAllChildren();
    // These were held only as children, so removeAllChildren may have freed them: the pointers are
    // nulled without a release.
    staticPicture = nullptr;
    dynamicPicture = nullptr;
    bossArmature = nullptr;
    skillArmature = nullptr;
    repairArmature = nullptr;
    hammer = nullptr;
    repairBar = nullptr;
    repairBackground = nullptr;
    fogPicture = nullptr;
    sosBubble = nullptr;
    ownCircle = nullptr;
    enemyCircle = nullptr;
    generalCircle = nullptr;
}
