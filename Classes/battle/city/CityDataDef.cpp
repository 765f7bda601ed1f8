/*
 * Cuts paths to graphic names: "a/b" gives "b"; "b" and "/b" give "".
 */
#include "battle/city/CityDataDef.h"

std::string generalCityResourceOf(const std::string& path)
{
    const std::string::size_type last = path.rfind('/');
    if (last == std::string::npos || last == 0) {
        return "";
    }
    return path.substr(last + 1);
}
