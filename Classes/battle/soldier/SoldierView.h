#pragma once

#include "seams/InstalledSeam.h"

#include <memory>

class CSoldier;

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
    virtual void hideSoldierNum() {}
};

class SoldierViews : public InstalledSeam<SoldierViews> {
public:
    virtual ~SoldierViews() = default;
    virtual std::unique_ptr<SoldierView> createSoldierView(CSoldier&, const char* /*resource*/, int /*team*/,
                                                           unsigned int /*count*/)
    {
        return std::make_unique<SoldierView>();
    }
};
