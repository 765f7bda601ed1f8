#pragma once

#include "seams/InstalledSeam.h"

#include <memory>

class CCity;

// What shows one city: the logic tells it, never asks it; what the view
// needs beyond (the torch radius in the dense fog, the owner's cities for
// the morale effects) it reads from the city. Every member's body is what
// happens with nothing drawn. The battle's view installs a
// CityViews that makes the real one; a city whose picture fails to load
// still lives and plays with the empty one.
class CityView {
public:
    virtual ~CityView() = default;
    virtual void setCurSoldiers(float, float) {}
    virtual void setCityMaxSoldiers(float, float) {}
    // Greys the city while too few soldiers are left to send.
    virtual void hideCityStyle(bool) {}
    virtual void setConscribeProgress(float) {}
    virtual void playRepairCityAnim(float, float) {}
    virtual void stopRepairCityAnim() {}
    virtual void playSendtroopsAnim() {}
    virtual void setVisible(bool) {}
    // A script hid the city (with its owner's leaving animation when asked)
    // or showed it again.
    virtual void playHideAnim(bool) {}
    virtual void showCityVisibleAnim() {}
    // The picture of a frame of a named animation in the owner's style
    // (the windmill of a synthesize city), the local player's or another's.
    virtual void setCityRes(const char*, bool, int) {}
    virtual void setHeadSpVisible(bool) {}
    // A stationed general's head picture (null: none) and name, and the
    // avatar animation of its entry (the view leaves it out in the dense
    // fog; `ignorePause` lets it play through a pause).
    virtual void setHead(const char*) {}
    virtual void setCityName(const char*) {}
    virtual void showGeneralEnterAnim(const char* /*avatar*/, bool /*ignorePause*/) {}
    // The city took a general's kind (a windmill or not).
    virtual void playEnterPlayerAnim(bool /*synthesize*/) {}
    // The picture of a city without owner, by its row's resource.
    virtual void replaceStaticCityResource(const char*) {}
    // The city's kind changed: its torch in the dense fog (getTorchRadius)
    // and its winner icon follow.
    virtual void updateTorchRadius() {}
    // The city passed to the local player's team (lit) or left it: its
    // torch in the dense fog is lit or put out.
    virtual void setTorchLit(bool) {}
    // Whether the dense fog covers the city, asked at every logic step and
    // after each change of owner; the answer hides or shows it.
    virtual void checkDenseFog() {}
    virtual void updateWinnerIco() {}
    // The winner icon over a city whose holding decides the battle.
    virtual void showWinnerIco() {}
    // The team index of the city's panels: -1 no owner, 0 the local player.
    virtual void setTeam(int) {}
    virtual void setBloodMaxLength(int) {}
    virtual void setTowerFireRange(int, bool) {}
    virtual void switchAttackAnim() {}
    // A pit trap's pictures: armed, armed again after its cooling (the
    // cooling kind), sprung.
    virtual void switchSkillCastAnim() {}
    virtual void switchSkillCompleteAnim() {}
    virtual void switchTrigerAnim() {}
    virtual void syncUpdate(float) {}
};

class CityViews : public InstalledSeam<CityViews> {
public:
    virtual ~CityViews() = default;
    virtual std::unique_ptr<CityView> createCityView(CCity&) { return std::make_unique<CityView>(); }
};
