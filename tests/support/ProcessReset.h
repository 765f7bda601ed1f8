#pragma once

namespace vela::test {

// Puts a test process back to the state of a fresh one after every case, so
// that the cases of a binary can share one process in any order: each
// library a binary links adds a step (tests/support/reset/) that drops the
// shared instances of that library, and the listener the tests' main()
// installs runs every step after each case. The director ends first, while
// everything its scenes may call on their way out still exists; then the
// layers from the top down, since a higher layer may still release what a
// lower one holds.
//
//     const ResetStep step{ResetLayer::Model, [] { GoodsData::destroyInstance(); }};
enum class ResetLayer {
    Director,
    Scenes,
    Mediator,
    Battle,
    Singletons,
    Model,
    Managers,
    Net,
    Utils,
    Seams,
    Studio,
    Audio,
    Extensions,
    Engine,
    Platform,
    Base,
};

class ResetStep {
public:
    ResetStep(ResetLayer layer, void (*reset)());
};

// Runs every registered step, in the order of their layers. The main() of
// the test binaries (TestMain.cpp) calls it after each case.
void resetProcess();

}  // namespace vela::test
