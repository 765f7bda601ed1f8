#pragma once

#include "battle/city/CityView.h"
#include "battle/soldier/SoldierView.h"

#include <map>

namespace vela {
class VLNode;
}
class CBaseGameUnit;
class CCityGraphic;
class CloudLayer;
class SoldierCountPass;

// What the battle's view hands the logic for its cities and units: while a
// map's picture is shown (showOn), each city gets a CCityGraphic and each
// unit a CSoldierGraphic on that node; with none, or when a picture fails to
// load, the view that shows nothing, and the city or unit plays on. The
// battle's root layer shows its map's picture here when the battle starts and
// takes it back (null) at its end, which empties the battle cache (the
// copies made in advance while the battle loaded stay for the battle).
// The units' count panels are drawn after every unit (SoldierCountPass).
// With a dense fog shown (showFog) the local team's cities and units carry
// torches in it, and the logic's fog checks hide what it covers.
// Installed by the start-up as both CityViews and SoldierViews. Main
// thread only.
//
//     BattleFigures* figures = BattleFigures::installed();
//     figures->showOn(mapPicture);
class BattleFigures : public CityViews, public SoldierViews {
public:
    // Z-orders on the map's picture.
    static constexpr int kCityZ = 901;
    static constexpr int kSoldierZ = 1000;

    BattleFigures() = default;
    ~BattleFigures() override;
    BattleFigures(const BattleFigures&) = delete;
    BattleFigures& operator=(const BattleFigures&) = delete;

    void showOn(vela::VLNode* mapPicture);
    vela::VLNode* getMapPicture() const { return mapPicture; }
    // The dense fog the shown battle's torches light and its figures hide
    // in (null: none); showing another map's picture forgets it.
    void showFog(CloudLayer* fog);
    CloudLayer* getFog() const { return fog; }
    // The picture of a city these figures show, or null.
    static CCityGraphic* graphicOf(const CCity& city);

    std::unique_ptr<CityView> createCityView(CCity& city) override;
    std::unique_ptr<SoldierView> createSoldierView(CSoldier& unit, const SoldierLook& look) override;

    // The installed figures, or null while another CityViews answers.
    static BattleFigures* installed();
    // The picture of a city or unit while its view lives (a CCityGraphic or
    // a CSoldierGraphic), or null.
    vela::VLNode* figureOf(const CBaseGameUnit& unit) const;
    // Kept by each view that draws, from its making to its end.
    void list(const CBaseGameUnit& unit, vela::VLNode* figure) { figures[&unit] = figure; }
    void unlist(const CBaseGameUnit& unit) { figures.erase(&unit); }

private:
    vela::VLNode* mapPicture = nullptr;  // retained
    CloudLayer* fog = nullptr;           // retained
    // The units' count panels, drawn after them on the map's picture; retained.
    SoldierCountPass* countPass = nullptr;
    // Looked up by unit only, never walked.
    std::map<const CBaseGameUnit*, vela::VLNode*> figures;
};
