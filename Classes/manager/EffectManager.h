#pragma once

#include <cstdint>

namespace vela {
class VLNode;
class VLNodeRGBA;
namespace ui {
class Widget;
}
}  // namespace vela

// The small effects views share: grey or restore a widget or node with its
// children; switch a widget's touch on or off with its widget subtree and
// grey look; blink, pulse, or flash a number red (down) or green (up). The
// grey operations do nothing for null. Main thread only.
//
//     EffectManager::enableComponent(button, false, true, true);   // untouchable and grey, with its children
//     EffectManager::fadeTarget(flag, 1, -1, 128, 255);              // pulses forever
class EffectManager {
public:
    static void grayComponent(vela::ui::Widget* widget, bool gray);
    static void grayComponent(vela::VLNode* node, bool gray);
    static void enableComponent(vela::ui::Widget* widget, bool enable, bool children, bool gray);
    static void enableChildren(vela::ui::Widget* widget, bool enable, bool gray);

    // Fades in then out over the duration each, forever.
    static void blinkTarget(vela::VLNode* node, float duration);
    // Pairs of fades to first then second; -1 times repeats forever, 0 runs nothing.
    static void fadeTarget(vela::VLNode* node, float duration, int times, uint8_t first, uint8_t second);
    // From white, tints red (or green) and back in 0.2 s each, the number of times.
    static void redBlinkTarget(vela::VLNodeRGBA* node, int times);
    static void greenBlinkTarget(vela::VLNodeRGBA* node, int times);
};
