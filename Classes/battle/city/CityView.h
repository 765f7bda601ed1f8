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
    // A script showed the city again.
    virtual void showCityVisibleAnim() {}
    virtual void setHeadSpVisible(bool) {}
    // The holder's head picture (null or empty: none) and name: a stationed
    // general's or the home city's character; and the avatar animation of a
    // general's entry (the view leaves it out in the dense fog;
    // `ignorePause` lets it play through a pause).
    virtual void setHead(const char*) {}
    virtual void setCityName(const char*) {}
    virtual void setCityNameVisible(bool) {}
    virtual void showGeneralEnterAnim(const char* /*avatar*/, bool /*ignorePause*/) {}
    // The effect of a capture, of a script hiding the city, or of the city
    // taking a general's kind (with the halo for a windmill).
    virtual void playEnterPlayerAnim(bool /*halo*/) {}
    // The city's picture by name: its row's resource, or a path of the
    // map's style, the holder's level and team ("style1/level1/team0/base").
    virtual void replaceStaticCityResource(const char*) {}
    // The background behind the city by its holder: 7 none, 8 a held boss
    // city, 0 the local player's, 9 a team-mate's, else the holder's team.
    virtual void playCityBackGroudAnim(int) {}
    // The garrison's number shown or hidden by the holder's side.
    virtual void showCityNum() {}
    virtual void hideCityNum() {}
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
    // A boss city fell.
    virtual void switchDestroyAnim() {}
    // A boss city's skill shakes the map it stands on: after `delay`
    // seconds, for `duration` seconds, by up to `strength` points.
    virtual void shakeMap(float /*delay*/, float /*duration*/, float /*strength*/) {}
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
