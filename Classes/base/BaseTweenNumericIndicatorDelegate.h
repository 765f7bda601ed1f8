#pragma once

#include "base/ViewCallback.h"
#include "cocoa/VLObject.h"

#include <cstdint>
#include <functional>

namespace vela {
class VLNodeRGBA;
class VLScheduler;
}  // namespace vela

// A tween's listener, taking the number to show.
using TweenNumberListener = std::function<void(int number)>;

// Counts a shown number frame by frame towards the last one set, by a whole
// step that makes a change last about the duration whatever its size, and
// blinks a node red three times when the number goes down and green when it
// goes up (through EffectManager). It draws nothing: each frame of a tween it calls the listener
// with the number to show. The first number set, and one set after
// skipTween(true), is shown at once. The listener's owner and the blink
// node are not retained (the owner is held while the listener runs): the owner calls addEventListener in its onEnter
// and removeEventListener in its onExit (and before it goes), which also stops the per-frame update the director's
// scheduler holds this by. Main thread only.
//
//     tween = new BaseTweenNumericIndicatorDelegate(this, [this](int number) { onNumber(number); }, 2, label);
//     tween->setNumber(1200);
class BaseTweenNumericIndicatorDelegate : public vela::VLObject {
public:
    // setNumber ignores this value.
    static constexpr int kIgnoredNumber = 2147483647;
    static constexpr int kBlinks = 3;

    BaseTweenNumericIndicatorDelegate(vela::VLObject* owner, TweenNumberListener listener, int seconds,
                                      vela::VLNodeRGBA* blinkNode);

    void setNumber(int number);
    // The last number set, not the one shown.
    int getCurrentNumber() const { return targetNumber; }
    int getShownNumber() const { return shownNumber; }
    bool isTweening() const { return step != 0; }
    // The next setNumber shows its number at once.
    void skipTween(bool skip) { skipNext = skip; }
    void addEventListener(vela::VLObject* owner, TweenNumberListener listener, int seconds,
                          vela::VLNodeRGBA* blinkNode);
    void removeEventListener();

    void update(float dt) override;

private:
    void setListener(vela::VLObject* owner, TweenNumberListener listener, int seconds, vela::VLNodeRGBA* blinkNode);
    void jumpTo(int number);
    void startTween();
    void tell();

    vela::VLNodeRGBA* blinkNode = nullptr;
    ViewCallback<void(int)> listener;
    vela::VLScheduler* scheduler = nullptr;
    float duration = 1;
    // Whole units a frame, 0 while idle; 64 bits hold any distance between two ints.
    int64_t step = 0;
    int targetNumber = 0;
    int shownNumber = 0;
    bool first = true;
    bool rising = true;
    bool skipNext = false;
};
