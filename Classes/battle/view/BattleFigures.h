#pragma once

#include "battle/city/CityView.h"
#include "battle/soldier/SoldierView.h"

// What the battle's view hands the logic for its cities and units until the
// battle scene draws them: every city and unit gets the view that shows
// nothing. They are installed by the start-up so that the logic
// always meets an installed seam; the battle scene replaces them with the
// real ones. Main thread only.
class BattleCityFigures : public CityViews {};

class BattleSoldierFigures : public SoldierViews {};
