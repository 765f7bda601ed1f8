/*
 * Forwards the touch input's menu calls to one CityMenu made in the constructor; without a menu,
 * actions do nothing and queries answer false or null.
 */
#include "battle/layer/operate/CityMenuFigures.h"

#include "battle/layer/operate/CityMenu.h"

CityMenuFigures::CityMenuFigures(vela::VLNode& layer, const BattleRoot& battle)
{
    menu = CityMenu::create(battle);
    if (menu != nullptr) {
        // Keeps the pointer valid for the destructor even if the layer lets its children go first.
        menu->retain();
        layer.addChild(menu);
    }
}

CityMenuFigures::~CityMenuFigures()
{
    if (menu != nullptr) {
        menu->removeFromParent();
        menu->release();
    }
}

bool CityMenuFigures::isShowMenu() const
{
    return menu != nullptr && menu->isShowMenu();
}

CCity* CityMenuFigures::getMenuCity() const
{
    return menu != nullptr ? menu->getSelectedCity() : nullptr;
}

void CityMenuFigures::showMenu(CCity& city)
{
    if (menu != nullptr) {
        menu->showMenu(&city);
    }
}

void CityMenuFigures::hideMenu()
{
    if (menu != nullptr) {
        menu->hideMenu(false);
    }
}

void CityMenuFigures::menuTouchBegan(float x, float y)
{
    if (menu != nullptr) {
        // The hit result is dropped here, as the end of the touch tests the point again.
        menu->onTouchBegan(x, y);
    }
}

void CityMenuFigures::menuTouchEnded(float x, float y)
{
    if (menu != nullptr) {
        menu->onTouchEnded(x, y);
    }
}

void CityMenuFigures::updateMenu(float dt)
{
    if (menu != nullptr) {
        menu->updateMenu(dt);
    }
}
