#pragma once

#include "cocoa/VLGeometry.h"

class CCity;

// What the touch input shows on the cities it works with and the city
// menu it opens: each city's selection circle, its operation arrow and the
// centre of its picture, which the city pictures own. Every member's body
// is what happens with no picture (no circle, no arrow, no menu). Points
// are map points. Main thread only.
class OperateFigures {
public:
    virtual ~OperateFigures() = default;

    // The centre of the city's picture, from the city's position.
    virtual vela::VLPoint centreOffset(CCity&) const { return vela::VLPointZero; }
    virtual void showSelectSelf(CCity&) {}
    virtual void showSelectEnemy(CCity&) {}
    virtual void hideSelect(CCity&) {}
    // Greys the selection circle, or restores it.
    virtual void setSelectFade(CCity&, bool) {}
    virtual void shakeTiredAndRed(CCity&) {}

    virtual void startArrow(CCity&, float /*x*/, float /*y*/) {}
    virtual void stopArrow(CCity&) {}
    virtual void aimArrow(CCity&, float /*x*/, float /*y*/) {}
    virtual void setArrowVisible(CCity&, bool) {}
    // The arrow draws its can-send look.
    virtual void setArrowCanSend(CCity&, bool) {}

    // The city menu of generals, at touch points of the screen.
    virtual bool isShowMenu() const { return false; }
    virtual CCity* getMenuCity() const { return nullptr; }
    virtual void showMenu(CCity&) {}
    virtual void hideMenu() {}
    virtual void menuTouchBegan(float /*x*/, float /*y*/) {}
    virtual void menuTouchEnded(float /*x*/, float /*y*/) {}
    virtual void updateMenu(float /*dt*/) {}
};
