#pragma once

// The reinforcement a city is receiving: the arriving soldiers and the
// extra soldiers skills add to them; the city gains both.
struct ReinforceNumerla {
    double baseSoldiers = 0;
    double extraSoldiers = 0;

    double getTotalSoldiers() const { return baseSoldiers + extraSoldiers; }
};
