#pragma once

#include "base_nodes/VLNode.h"

#include <optional>
#include <vector>

namespace vela {
class VLProgressTimer;
class VLSprite;
}  // namespace vela
class BattleRoot;
class CBattleGeneral;
class CBattlePlayer;
class CCity;

// One head of the city menu: the player's own or one general's portrait in
// its quality frame with its kind icon, a mark while it stands in a city, a
// cooldown mask while it may not enter one again, and a gentle pulse when
// it is ready.
class GeneralHeadMenuItem : public vela::VLNode {
public:
    // Null when the head's background cannot be loaded.
    static GeneralHeadMenuItem* create(bool isPlayer, CBattleGeneral* general);
    using VLNode::init;
    virtual bool init(bool isPlayer, CBattleGeneral* general);

    void setHead(const char* file);
    void setQuality(int quality);
    // The mask's share of the cooldown left; not above 0 hides it.
    void setCooldown(float percent);
    // Per frame while the menu is open over the city (and with 0 as it opens).
    void updateStatus(CCity* city, float dt);

    bool isPlayer() const { return player; }
    CBattleGeneral* getGeneral() const { return general; }
    vela::VLSprite* getBackground() const { return background; }
    vela::VLSprite* getInCityMark() const { return inCityMark; }
    vela::VLSprite* getPortrait() const { return portrait; }
    vela::VLProgressTimer* getCooldownMask() const { return cooldownMask; }

private:
    void pulse(float dt);

    vela::VLSprite* background = nullptr;  // children
    vela::VLSprite* inCityMark = nullptr;
    vela::VLSprite* portrait = nullptr;
    float portraitScale = 1;
    vela::VLProgressTimer* cooldownMask = nullptr;
    float pulseTime = 0;
    bool player = false;
    CBattleGeneral* general = nullptr;
};

// The circular menu that opens beside one of the player's own cities when
// he taps it: a head for himself and one for each of his generals of the
// battle. A tap on a head orders that general (or the player) into the
// city, as an order relayed like every other (BattleOrders); the menu
// changes nothing of the battle itself. The story script may veto opening
// it or a head, and forbid closing it. It never opens in rank sports. The
// touch input makes one, feeds it touches at points of its own parent
// (screen points), and refreshes it every frame. Main thread only.
//
//     CityMenu* menu = CityMenu::create(*root);
//     operateLayer->addChild(menu);
//     menu->showMenu(city);
//     ...
//     menu->onTouchEnded(x, y);   // sends the head's order, closes
class CityMenu : public vela::VLNode {
public:
    static CityMenu* create(const BattleRoot& battle);
    ~CityMenu() override;
    using VLNode::init;
    virtual bool init(const BattleRoot& battle);

    void showMenu(CCity* city);
    void hideMenu(bool animate);
    bool isShowMenu() const;
    bool onTouchBegan(float x, float y);
    void onTouchEnded(float x, float y);
    void onTouchGeneral(GeneralHeadMenuItem* head);
    void updateMenu(float dt);
    void onMenuHideActionComplete();
    static vela::VLPoint getGeneralGridPosition(int slot, const vela::VLSize& background);

    // The city the menu is open over, or null (also once the map lets it go).
    CCity* getSelectedCity() const;
    const std::vector<GeneralHeadMenuItem*>& getHeads() const { return heads; }
    vela::VLSprite* getBackground() const { return background; }

private:
    // The head under a point of the menu's parent, or null.
    GeneralHeadMenuItem* headAt(float x, float y) const;
    bool mayOpenOver(CCity* city) const;

    const BattleRoot* battle = nullptr;
    vela::VLSprite* background = nullptr;      // a child
    std::vector<GeneralHeadMenuItem*> heads;   // retained
    std::optional<unsigned int> selectedCity;  // a map city id: the map owns its cities
    CBattlePlayer* player = nullptr;
};
