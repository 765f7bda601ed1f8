/*
 * Passes the touch input's selection and arrow calls on to each city's graphic and to one arrow
 * per city. The graphic is asked for afresh at each call, while arrows are kept by map city id and
 * reused from one drag to the next. Only startArrow creates an arrow; the other arrow calls do
 * nothing until then.
 */
#include "battle/layer/operate/CityOperateFigures.h"

#include "battle/city/City.h"
#include "battle/view/BattleFigures.h"
#include "battle/view/CityGraphic.h"
#include "battle/view/OperateArrow.h"

using vela::VLPoint;

CityOperateFigures::CityOperateFigures(vela::VLNode& layer, const BattleRoot& battle, vela::VLNode* picture)
    : CityMenuFigures(layer, battle), mapPicture(picture)
{
    // A null picture is allowed and means that no arrows are made.
    if (mapPicture != nullptr) {
        mapPicture->retain();
    }
}

CityOperateFigures::~CityOperateFigures()
{
    // The arrows come off the picture before its reference is given up; the base class then takes
    // down the menu.
    for (auto& [id, arrow] : arrows) {
        arrow->removeFromParent();
        arrow->release();
    }
    if (mapPicture != nullptr) {
        mapPicture->release();
    }
}

VLPoint CityOperateFigures::centreOffset(CCity& city) const
{
    CCityGraphic* graphic = BattleFigures::graphicOf(city);
    // A city without a graphic has no offset, which leaves its own map point as the centre.
    return graphic != nullptr ? graphic->getCityCenterGraphicOff() : vela::VLPointZero;
}

void CityOperateFigures::showSelectSelf(CCity& city)
{
    if (CCityGraphic* graphic = BattleFigures::graphicOf(city)) {
        graphic->showSelectSelf();
    }
}

void CityOperateFigures::showSelectEnemy(CCity& city)
{
    if (CCityGraphic* graphic = BattleFigures::graphicOf(city)) {
        graphic->showSelectEnemy();
    }
}

void CityOperateFigures::hideSelect(CCity& city)
{
    if (CCityGraphic* graphic = BattleFigures::graphicOf(city)) {
        graphic->hideSelect();
    }
}

void CityOperateFigures::setSelectFade(CCity& city, bool fade)
{
    if (CCityGraphic* graphic = BattleFigures::graphicOf(city)) {
        graphic->setSelectFade(fade);
    }
}

void CityOperateFigures::shakeTiredAndRed(CCity& city)
{
    if (CCityGraphic* graphic = BattleFigures::graphicOf(city)) {
        graphic->shakeTiredAndRed();
    }
}

COperateArrow* CityOperateFigures::arrowOf(const CCity& city) const
{
    // find, unlike the index operator, adds no null entry for a city that has no arrow yet.
    auto found = arrows.find(city.getMapCityId());
    return found != arrows.end() ? found->second : nullptr;
}

COperateArrow* CityOperateFigures::makeArrow(CCity& city)
{
    if (COperateArrow* arrow = arrowOf(city)) {
        return arrow;
    }
    // Nothing is stored on failure, so a later start tries again, for instance once the city has
    // its graphic.
    if (mapPicture == nullptr || BattleFigures::graphicOf(city) == nullptr) {
        return nullptr;
    }
    const VLPoint centre = centreOffset(city);
    // A city at (200, 150) with an offset of (5, 20) gets its arrow at (205, 170). The point is
    // worked out only here, when the arrow is made.
    COperateArrow* arrow = COperateArrow::create(static_cast<float>(city.getXPos()) + centre.x,
                                                 static_cast<float>(city.getYPos()) + centre.y);
    if (arrow == nullptr) {
        return nullptr;
    }
    arrow->retain();
    mapPicture->addChild(arrow, kArrowZ);
    arrows[city.getMapCityId()] = arrow;
    return arrow;
}

void CityOperateFigures::startArrow(CCity& city, float x, float y)
{
    if (COperateArrow* arrow = makeArrow(city)) {
        arrow->start(static_cast<int>(city.getMapCityId()), x, y);
    }
}

void CityOperateFigures::stopArrow(CCity& city)
{
    if (COperateArrow* arrow = arrowOf(city)) {
        arrow->stop();
    }
}

void CityOperateFigures::aimArrow(CCity& city, float x, float y)
{
    if (COperateArrow* arrow = arrowOf(city)) {
        arrow->updateTarget(x, y);
    }
}

void CityOperateFigures::setArrowVisible(CCity& city, bool visible)
{
    if (COperateArrow* arrow = arrowOf(city)) {
        arrow->setVisible(visible);
    }
}

void CityOperateFigures::setArrowCanSend(CCity& city, bool can)
{
    if (COperateArrow* arrow = arrowOf(city)) {
        arrow->setValidTarget(can);
    }
}
