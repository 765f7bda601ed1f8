#pragma once

#include <vector>

// A PVE map's three star conditions: per star its condition code and the
// code's integer parameters, as the map's record carries them, and the
// map's chapter. Copied by value between the star-condition tracker, the
// battle's star panel and the PVE views.
struct ConditionsData {
    int star1Cond = 0;
    std::vector<int> star1CondParams;
    int star2Cond = 0;
    std::vector<int> star2CondParams;
    int star3Cond = 0;
    std::vector<int> star3CondParams;
    int chapter = 0;
};
