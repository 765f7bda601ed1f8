#pragma once

#include "battle/layer/operate/CityMenuFigures.h"

#include <map>

namespace vela {
class VLNode;
}
class COperateArrow;

// What the touch input shows, on the figures of the cities (BattleFigures):
// each city's selection circle on its picture, and its operation arrow
// (COperateArrow) made on the map's picture the first time the city sends,
// at the centre of its picture; the city menu is CityMenuFigures' on the
// touch input's layer. Cities without a picture show no circle or arrow.
// Main thread only.
//
//     input->setFigures(std::make_unique<CityOperateFigures>(*input, *root, mapView));
class CityOperateFigures : public CityMenuFigures {
public:
    static constexpr int kArrowZ = 900;

    // The menu goes on `layer` (see CityMenuFigures); `mapPicture` is
    // retained, and the arrows are its children.
    CityOperateFigures(vela::VLNode& layer, const BattleRoot& battle, vela::VLNode* mapPicture);
    ~CityOperateFigures() override;
    CityOperateFigures(const CityOperateFigures&) = delete;
    CityOperateFigures& operator=(const CityOperateFigures&) = delete;

    vela::VLPoint centreOffset(CCity& city) const override;
    void showSelectSelf(CCity& city) override;
    void showSelectEnemy(CCity& city) override;
    void hideSelect(CCity& city) override;
    void setSelectFade(CCity& city, bool fade) override;
    void shakeTiredAndRed(CCity& city) override;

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
