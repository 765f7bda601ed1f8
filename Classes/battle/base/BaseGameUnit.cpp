/*
 * Forwards city lookups to the unit's map; without one, gives null.
 */
#include "battle/base/BaseGameUnit.h"

#include "battle/map/MapLayer.h"

CCity* CBaseGameUnit::getCity(unsigned int mapCityId) const
{
    return mapLayer != nullptr ? mapLayer->getCity(mapCityId) : nullptr;
}
