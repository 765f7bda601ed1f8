#pragma once

#include "seams/InstalledSeam.h"

#include <memory>
#include <string>

class CSoldier;

// What a unit's figures are made from: the resource and, in the places the
// dynamic cities' special figures use for their frame counts, the owner's
// team, the soldier count and the anger flag.
struct SoldierLook {
    std::string resource;
    int team = 0;
    unsigned int count = 0;
    bool anger = false;
};

// What shows one soldier unit: told its place, facing and count, never
// asked. The battle's view installs a SoldierViews that makes the real
// figures; a unit whose figures fail to load still marches and fights with
// the empty one.
class SoldierView {
public:
    virtual ~SoldierView() = default;
    virtual void setPosition(float, float) {}
    // 1 faces left, -1 right.
    virtual void setFacing(float) {}
    virtual void setSoldiers(unsigned int, float) {}
    virtual void setVisible(bool) {}
    virtual void showSoldierNum() {}
    virtual void hideSoldierNum() {}
    virtual void playRunAnim() {}
    virtual void playDeathAnim() {}
    // The ghost rising from a dead unit, over its place.
    virtual void playDeathGhost() {}
    virtual void stopAnim() {}
    // One attack, lasting the unit's attack interval in seconds.
    virtual void playAttackAnim(float) {}
    // 0 for the local player's units, else the owner's team.
    virtual void setNumColor(int) {}
    // A unit of the local player's team lights the dense fog around it; the
    // torch follows its walk and goes with the view.
    virtual void carryTorch() {}
    virtual void moveTorch() {}
    // Whether the dense fog covers the unit, asked at its entry and at every
    // logic step; the answer hides or shows it.
    virtual void checkDenseFog() {}
    // The morale effect beside the unit while its owner holds a windmill
    // city; the fog keeps it out of sight while it covers the unit.
    virtual void showMoraleEffect(bool) {}
    // Morale rose: the figures swell once, unless the fog covers them.
    virtual void playMoraleRise() {}
    // Once per logic step, with its length in seconds: the effect follows
    // the unit and a rise plays on.
    virtual void updateMoraleEffect(double) {}
};

class SoldierViews : public InstalledSeam<SoldierViews> {
public:
    virtual ~SoldierViews() = default;
    // The figures of `resource`; the units of the dynamic cities pass their
    // special figures with the counts of their walk, attack and death frames.
    virtual std::unique_ptr<SoldierView> createSoldierView(CSoldier&, const SoldierLook&)
    {
        return std::make_unique<SoldierView>();
    }
};
