#pragma once

// Puts a test's implementation in a seam's place for the stand-in's life,
// whatever was installed there (the start-up's, or none), and puts that back
// at its end. The one it replaces must outlive the stand-in.
//
//     RecordedStarts starts;
//     SeamStandIn<FormationBattleStart> standIn{starts};
template <typename Interface>
class SeamStandIn {
public:
    explicit SeamStandIn(Interface& standIn) : replaced(Interface::isInstalled() ? &Interface::current() : nullptr)
    {
        Interface::install(nullptr);
        Interface::install(&standIn);
    }
    ~SeamStandIn()
    {
        Interface::install(nullptr);
        Interface::install(replaced);
    }
    SeamStandIn(const SeamStandIn&) = delete;
    SeamStandIn& operator=(const SeamStandIn&) = delete;

private:
    Interface* replaced;
};
