#pragma once

#include "battle/layer/operate/OperateFigures.h"

#include <map>

namespace vela {
class VLNode;
}
class COperateArrow;

// What the touch input shows, on the figures of the cities (BattleFigures):
// each city's selection circle on its picture, and its operation arrow
// (COperateArrow) made on the map's picture the first time the city sends,
// at the centre of its picture. There is no city menu yet. Cities without
// a picture show nothing. Main thread only.
//
//     input->setFigures(std::make_unique<CityOperateFigures>(mapView));
class CityOperateFigures : public OperateFigures {
public:
    static constexpr int kArrowZ = 900;

    // `mapPicture` is retained; the arrows are its children.
    explicit CityOperateFigures(vela::VLNode* mapPicture);
    ~CityOperateFigures() override;
    CityOperateFigures(const CityOperateFigures&) = delete;
    CityOperateFigures& operator=(const CityOperateFigures&) = delete;

    vela::VLPoint centreOffset(CCity& city) const override;
    void showSelectSelf(CCity& city) override;
    void showSelectEnemy(CCity& city) override;
    void hideSelect(CCity& city) override;
    void setSelectFade(CCity& city, bool fade) override;

    void startArrow(CCity& city, float x, float y) override;
    void stopArrow(CCity& city) override;
    void aimArrow(CCity& city, float x, float y) override;
    void setArrowVisible(CCity& city, bool visible) override;
    void setArrowCanSend(CCity& city, bool can) override;

    // The city's arrow, or null before it first sends.
    COperateArrow* arrowOf(const CCity& city) const;

private:
    COperateArrow* makeArrow(CCity& city);

    vela::VLNode* mapPicture;
    std::map<unsigned int, COperateArrow*> arrows;  // by map city id, retained
};
