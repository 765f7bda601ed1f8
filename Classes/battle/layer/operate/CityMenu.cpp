/*
 * Builds a set of portrait heads beside a city, refreshes them and turns a tap on one into a city
 * order. Opening stores only the city's id, and later steps look the city up through the map
 * again, so one that has gone yields null. A finished touch passes the hit test, then the owner,
 * script and cooldown checks before the order is sent, and closes the menu in the end. Script
 * hooks run in the middle of opening, hiding and tapping and may themselves close the menu, so the
 * order of state changes around them matters.
 */
#include "battle/layer/operate/CityMenu.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleOrders.h"
#include "battle/BattleScriptHooks.h"
#include "battle/BattleTemplates.h"
#include "battle/city/City.h"
#include "battle/layer/BattleRoot.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattleGeneral.h"
#include "battle/player/BattlePlayer.h"
#include "battle/script/BattleLuaManager.h"
#include "cocoa/VLKeepAlive.h"
#include "misc_nodes/VLProgressTimer.h"
#include "pb/battle.pb.h"
#include "pb/general.pb.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

#include <cstdio>
#include <string>

using namespace vela;

namespace {

constexpr const char* kMenuBackground = "ui/battleui/operate_circle.png";
constexpr const char* kHeadBackground = "ui/battleui/head_bg.png";
constexpr const char* kInCityMark = "ui/battleui/war_ico.png";
constexpr const char* kCooldownMask = "ui/battleui/head_disable_bg.png";
// The largest z-order, which puts the in-city mark and the kind icon above the quality frame (0)
// and the portrait (1000).
constexpr int kTop = 2147483647;
// The width to which portraits and the cooldown mask are scaled, whatever the size of their
// pictures.
constexpr float kPortraitWidth = 60;
// Seconds the pulse grows, and again the seconds it shrinks: one beat takes 0.6.
constexpr float kPulseHalf = 0.3f;

VLPoint centreOf(const VLNode* node)
{
    return VLPoint(node->getContentSize().width / 2, node->getContentSize().height / 2);
}

// The pattern must take exactly one int; text beyond 127 characters is cut off.
std::string format(const char* pattern, int value)
{
    char text[128];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

// ---- a head ----

GeneralHeadMenuItem* GeneralHeadMenuItem::create(bool isPlayer, CBattleGeneral* general)
{
    auto* head = new GeneralHeadMenuItem();
    return vlAutoreleasedIfInit(head, head->init(isPlayer, general));
}

// The background has to come first, as the other pictures are centred on it and parented to it.
// Only its absence fails the head; a missing mark, portrait or frame is left out.
bool GeneralHeadMenuItem::init(bool isPlayer, CBattleGeneral* of)
{
    if (!VLNode::init()) {
        return false;
    }
    player = isPlayer;
    // A bare pointer, so the general must outlive the head; it is null for the player's own.
    general = of;
    background = VLSprite::create(kHeadBackground);
    VL_RETURN_FALSE_IF(background == nullptr, "no head background %s", kHeadBackground);
    addChild(background);
    setContentSize(background->getContentSize());
    inCityMark = VLSprite::create(kInCityMark);
    if (inCityMark != nullptr) {
        inCityMark->setPosition(centreOf(background));
        inCityMark->setVisible(false);
        background->addChild(inCityMark, kTop);
    }
    ui::ImageView* kind = ui::ImageView::create();
    if (player) {
        const CBattlePlayer* self = CBattleDataManager::sharedBattleDataManager()->getSelfBattlePlayer();
        // Without a local player the head falls back to the girl's picture and the quality of
        // level 0.
        const bool boy = self != nullptr && self->getSex() == 1;
        setHead(boy ? "Common/boy_avatar.png" : "Common/girl_avatar.png");
        setQuality(BattleTemplates::current().getCharacterQuality(self != nullptr ? self->getLevel() : 0));
        kind->loadTexture("ui/common/ico2/character_ico.png");
    } else if (general != nullptr) {
        // A resource named hero1 gives Common/hero1ico.png.
        setHead(("Common/" + general->getInfo().resource() + "ico.png").c_str());
        // Without a template row the head keeps its portrait but gets no quality frame and no kind
        // picture.
        if (const pb::GeneralTemplateDef2* row = general->getTemplate()) {
            setQuality(row->quality());
            kind->loadTexture(format("ui/common/ico2/general_%d_ico.png", row->type()).c_str());
        }
    }
    kind->setScale(0.6f);
    kind->setPosition(VLPoint(68, 10));
    background->addChild(kind, kTop);
    return true;
}

void GeneralHeadMenuItem::setHead(const char* file)
{
    portrait = VLSprite::create(file);
    if (portrait == nullptr) {
        return;
    }
    // Height follows width: a picture 80 wide is scaled by 60 / 80 = 0.75.
    portraitScale = kPortraitWidth / portrait->getContentSize().width;
    portrait->setScale(portraitScale);
    portrait->setPosition(centreOf(background));
    background->addChild(portrait, 1000);
}

void GeneralHeadMenuItem::setQuality(int quality)
{
    if (VLSprite* frame = VLSprite::create(format("ui/battleui/general_quality%d.png", quality).c_str())) {
        frame->setPosition(centreOf(background));
        background->addChild(frame, 0);
    }
}

void GeneralHeadMenuItem::setCooldown(float percent)
{
    // Written as a negation so that a NaN also hides the mask.
    if (!(percent > 0)) {
        if (cooldownMask != nullptr) {
            cooldownMask->setVisible(false);
        }
        return;
    }
    // Made at the first cooldown and kept hidden between cooldowns; if its picture fails to load,
    // the next call tries again.
    if (cooldownMask == nullptr) {
        VLSprite* mask = VLSprite::create(kCooldownMask);
        cooldownMask = mask != nullptr ? VLProgressTimer::create(mask) : nullptr;
        if (cooldownMask == nullptr) {
            return;
        }
        addChild(cooldownMask);
        cooldownMask->setPosition(background->getPosition());
        cooldownMask->setScale(kPortraitWidth / cooldownMask->getContentSize().width);
        // A negative x scale mirrors the mask, so its sweep runs the other way round. It must
        // follow setScale, which sets both axes and would undo it.
        cooldownMask->setScaleX(-cooldownMask->getScaleX());
    }
    cooldownMask->setVisible(true);
    cooldownMask->setPercentage(percent);
}

// The city only gates the refresh: the mark tells that the head stands in some city, not
// necessarily this one. The mask shows the share of the cooldown left, so 5 of 20 gives 25
// percent, and a configured cooldown of 0 gives 0 instead of a division by zero.
void GeneralHeadMenuItem::updateStatus(CCity* city, float dt)
{
    if (city == nullptr) {
        return;
    }
    const auto cooldown = static_cast<float>(BattleTemplates::current().enterCityCooldown());
    float percent = 0;
    bool inCity = false;
    if (player) {
        const CBattlePlayer* self = CBattleDataManager::sharedBattleDataManager()->getSelfBattlePlayer();
        if (self != nullptr) {
            percent = cooldown > 0 ? static_cast<float>(self->getEnterCityCooldown()) / cooldown * 100 : 0;
            inCity = self->getEnterCity() != nullptr;
        }
    } else if (general != nullptr) {
        percent = cooldown > 0 ? static_cast<float>(general->getEnterCityCooldown()) / cooldown * 100 : 0;
        inCity = general->getCity() != nullptr;
    }
    setCooldown(percent);
    if (inCityMark != nullptr) {
        inCityMark->setVisible(inCity);
    }
    if (!inCity && !(percent > 0)) {
        pulse(dt);
    } else {
        // A pulse cut short would otherwise leave the head enlarged.
        background->setScale(1);
        pulseTime = 0;
    }
}

// The scale goes from 1 to 1.1 and back: 1.05 at 0.15 s, 1.1 at 0.3 s, 1.05 at 0.45 s. From 0.6 s
// on the time starts again at 0, and the scale stays as it was until the next call.
void GeneralHeadMenuItem::pulse(float dt)
{
    pulseTime += dt;
    if (pulseTime < kPulseHalf) {
        background->setScale(1 + pulseTime / kPulseHalf * 0.1f);
    } else if (pulseTime < 2 * kPulseHalf) {
        background->setScale(1.1f - (pulseTime - kPulseHalf) / kPulseHalf * 0.1f);
    } else {
        pulseTime = 0;
    }
}

// ---- the menu ----

CityMenu* CityMenu::create(const BattleRoot& battle)
{
    auto* menu = new CityMenu();
    return vlAutoreleasedIfInit(menu, menu->init(battle));
}

CityMenu::~CityMenu()
{
    for (GeneralHeadMenuItem* head : heads) {
        head->release();
    }
}

// Slot 1, like any slot outside 2 to 5, gets the top centre: (130, 190) on a background of 260 by
// 200. The other points are fixed and do not follow the size.
VLPoint CityMenu::getGeneralGridPosition(int slot, const VLSize& size)
{
    switch (slot) {
    case 2:
        return VLPoint(10, 120);
    case 3:
        return VLPoint(205, 120);
    case 4:
        return VLPoint(45, 18);
    case 5:
        return VLPoint(170, 18);
    default:
        return VLPoint(size.width / 2, size.height - 10);
    }
}

bool CityMenu::init(const BattleRoot& root)
{
    if (!VLNode::init()) {
        return false;
    }
    // Not owned: the battle root must outlive the menu.
    battle = &root;
    background = VLSprite::create(kMenuBackground);
    VL_RETURN_FALSE_IF(background == nullptr, "no city menu background %s", kMenuBackground);
    background->setAnchorPoint(VLPoint(0.5f, 0.5f));
    background->setVisible(false);
    addChild(background);
    setContentSize(background->getContentSize());
    player = CBattleDataManager::sharedBattleDataManager()->getSelfBattlePlayer();
    std::vector<CBattleGeneral*> generals;
    if (player != nullptr) {
        generals = player->getWarGenerals();
    }
    generals.insert(generals.begin(), nullptr);  // the player's own head first
    int slot = 1;
    for (CBattleGeneral* general : generals) {
        GeneralHeadMenuItem* head = GeneralHeadMenuItem::create(general == nullptr, general);
        // A head that cannot be made uses up no slot, so the next one takes its place.
        if (head == nullptr) {
            continue;
        }
        head->setPosition(getGeneralGridPosition(slot++, background->getContentSize()));
        background->addChild(head);
        head->retain();
        heads.push_back(head);
    }
    return true;
}

// The background's visibility is the open state. During the closing animation this is still true,
// although selectedCity is already empty.
bool CityMenu::isShowMenu() const
{
    return background->isVisible();
}

GeneralHeadMenuItem* CityMenu::headAt(float x, float y) const
{
    if (!background->isVisible()) {
        return nullptr;
    }
    const VLSize size = getContentSize();
    // The background is centred on the menu's position, while the heads are placed from its lower
    // left corner, hence the added half size. With the menu at (300, 200) and 260 by 200 in size,
    // a touch at (300, 290) becomes (130, 190), the first head's centre.
    const VLPoint at(x - getPositionX() + size.width / 2, y - getPositionY() + size.height / 2);
    for (GeneralHeadMenuItem* head : heads) {
        const VLSize box = head->getContentSize();
        // A head's position is its centre, so the box reaches half its size to each side. Where
        // boxes overlap, the earlier head wins.
        const VLRect rect(head->getPositionX() - box.width / 2, head->getPositionY() - box.height / 2, box.width,
                          box.height);
        if (rect.containsPoint(at)) {
            return head;
        }
    }
    return nullptr;
}

CCity* CityMenu::getSelectedCity() const
{
    CMapLayer* map = selectedCity ? battle->getMapLayer() : nullptr;
    return map ? map->getCity(*selectedCity) : nullptr;
}

// Ownership is compared by character id, not by pointer. The script is asked last, so its hook
// runs only for a city that has passed the other checks.
bool CityMenu::mayOpenOver(CCity* city) const
{
    if (battle->isRankSports() || city == nullptr || city->isDisableGeneralEnter()) {
        return false;
    }
    const CBattlePlayer* owner = city->getOwner();
    if (owner == nullptr || player == nullptr || owner->getCharId() != player->getCharId()) {
        return false;
    }
    return city->getInfo()->iscanentergeneral() &&
           BattleScriptHooks::current().luaCheckClickCity(static_cast<int>(city->getMapCityId()));
}

void CityMenu::showMenu(CCity* city)
{
    if (!mayOpenOver(city)) {
        return;
    }
    // A second tap on the same city neither restarts the animation nor calls the show hook again.
    if (isShowMenu() && selectedCity == city->getMapCityId()) {
        return;
    }
    VLKeepAlive alive(this);
    setPosition(static_cast<float>(city->getXPos()) + 40, static_cast<float>(city->getYPos()) + 28);
    // Closes the menu over the former city before the new id is stored, so the hide hook gets the
    // old one. If the script forbids closing, the menu moves over without a hide hook.
    if (isShowMenu()) {
        hideMenu(false);
    }
    // Also ends a closing animation still running, whose callback would hide the menu just opened.
    background->stopAllActions();
    background->setScale(0.1f);
    background->setVisible(true);
    background->runAction(VLSequence::create(VLScaleTo::create(0.12f, 1.2f), VLScaleTo::create(0.08f, 1.0f), nullptr));
    selectedCity = city->getMapCityId();
    // Brings marks and masks up to date before the first frame; a dt of 0 does not advance the
    // pulse.
    for (GeneralHeadMenuItem* head : heads) {
        head->updateStatus(city, 0);
    }
    BattleScriptHooks::current().luaCityMenuShow(static_cast<int>(city->getMapCityId()));
}

void CityMenu::hideMenu(bool animate)
{
    // While the script forbids closing, nothing changes, neither the selected city nor a running
    // animation.
    const CBattleLuaManager* script = CBattleLuaManager::existing();
    if (script != nullptr && script->isDisableHideCityMenu()) {
        return;
    }
    VLKeepAlive alive(this);
    if (selectedCity) {
        const int id = static_cast<int>(*selectedCity);
        // Emptied before the hook, so that a hook which hides the menu again finds no id and is
        // not called a second time.
        selectedCity.reset();
        BattleScriptHooks::current().luaCityMenuHide(id);
    }
    background->stopAllActions();
    if (!animate) {
        background->setVisible(false);
    } else if (background->isVisible()) {
        background->runAction(VLSequence::create(
            VLScaleTo::create(0.05f, 0.8f),
            VLCallFunc::create(this, VL_CALLFUNC_SELECTOR(CityMenu::onMenuHideActionComplete)), nullptr));
    }
}

void CityMenu::onMenuHideActionComplete()
{
    background->setVisible(false);
}

bool CityMenu::onTouchBegan(float x, float y)
{
    return isShowMenu() && headAt(x, y) != nullptr;
}

// The end of a touch closes the menu whether it hit a head or not, and also when the order was
// refused.
void CityMenu::onTouchEnded(float x, float y)
{
    VLKeepAlive alive(this);
    if (GeneralHeadMenuItem* head = isShowMenu() ? headAt(x, y) : nullptr) {
        onTouchGeneral(head);
    }
    hideMenu(true);
}

void CityMenu::onTouchGeneral(GeneralHeadMenuItem* head)
{
    CCity* city = getSelectedCity();
    if (head == nullptr || city == nullptr) {
        return;
    }
    const CBattlePlayer* owner = city->getOwner();
    // The city may have changed hands since the menu opened; then no order is sent.
    if (owner == nullptr || player == nullptr || owner->getCharId() != player->getCharId()) {
        hideMenu(true);
        return;
    }
    CBattleGeneral* general = head->isPlayer() ? nullptr : head->getGeneral();
    const std::string id = general != nullptr ? general->getGeneralId() : "";
    const int templateId = general != nullptr ? general->getGeneralTemplateId() : 0;
    if (!BattleScriptHooks::current().luaCheckClickGeneralIco(id, templateId)) {
        return;
    }
    // Read after the script's hook, so a cooldown the script has just changed counts.
    const double cooldown = general != nullptr ? general->getEnterCityCooldown() : player->getEnterCityCooldown();
    if (cooldown > 0 || !selectedCity) {
        return;  // still cooling down, or the script closed the menu
    }
    pb::CityOpt order;
    order.set_charid(player->getCharId());
    // An order without a general's id stands for the player himself.
    if (general != nullptr) {
        order.set_generalid(id);
    }
    order.set_cityid(static_cast<int>(*selectedCity));
    BattleOrders::current().sendCityOpt(order);
}

void CityMenu::updateMenu(float dt)
{
    // Once closing has begun there is no selected city, so the heads stand still while the menu
    // shrinks.
    CCity* city = isShowMenu() ? getSelectedCity() : nullptr;
    if (city == nullptr) {
        return;
    }
    for (GeneralHeadMenuItem* head : heads) {
        head->updateStatus(city, dt);
    }
}
