#pragma once

#include "battle/layer/operate/OperateFigures.h"

namespace vela {
class VLNode;
}
class BattleRoot;
class CityMenu;

// The city menu's side of what the touch input shows: one CityMenu on the
// touch input's layer, which it opens, feeds touches and refreshes. The
// circles and arrows keep the empty bodies; the figures that draw them
// derive from this. Main thread only.
//
//     input->setFigures(std::make_unique<CityMenuFigures>(*input, *root));
class CityMenuFigures : public OperateFigures {
public:
    // The menu goes on `layer`, whose points are screen points.
    CityMenuFigures(vela::VLNode& layer, const BattleRoot& battle);
    ~CityMenuFigures() override;
    CityMenuFigures(const CityMenuFigures&) = delete;
    CityMenuFigures& operator=(const CityMenuFigures&) = delete;

    bool isShowMenu() const override;
    CCity* getMenuCity() const override;
    void showMenu(CCity& city) override;
    void hideMenu() override;
    void menuTouchBegan(float x, float y) override;
    void menuTouchEnded(float x, float y) override;
    void updateMenu(float dt) override;

    // Null when its pictures are missing (then no menu opens).
    CityMenu* getMenu() const { return menu; }

private:
    CityMenu* menu = nullptr;  // retained, a child of the layer
};
