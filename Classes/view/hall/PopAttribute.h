#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UITouchGroup.h"

#include <string>
#include <vector>

namespace vela {
class VLArray;
}

// One line of gains: the icon naming the attribute and the amount in image
// digits, centred together on the line's position.
class PopAttributeItem : public vela::ui::Widget {
public:
    static constexpr const char* kDigits = "ui/pop_attribute/pop_attribute_num.png";

    static PopAttributeItem* create(const std::string& icon, int amount);
    using vela::ui::Widget::init;
    virtual bool init(const std::string& icon, int amount);
};

// The gains of an attribute change floating up from the middle of the
// screen: lines are queued, one comes out every second frame and pushes the
// earlier ones up, and each rises and fades for about 2 s. The layer leaves
// the scene once its last line has gone. While a message stands over the
// pop-ups on the same scene (a prize panel: a view deeper than kPopup, below
// the tips) no line shows: those out go back to the queue, and all come out
// once it is gone, so that none crosses the message's words. Main thread only.
//
//     PopAttribute* pop = PopAttribute::create();
//     layer->addChild(pop, INT_MAX);
//     pop->popAttributeTxt({1, -1}, {120, 350});  // attack +120, fighting power +350
class PopAttribute : public vela::ui::TouchGroup {
public:
    static PopAttribute* create();
    ~PopAttribute() override;
    bool init() override;

    // The icon of an attribute kind (-1 fighting power, 1 to 8); null for the others.
    static const char* iconOf(int kind);

    // Nothing when the lists are empty or differ in length; kinds without an icon are skipped.
    void popAttributeTxt(const std::vector<int>& kinds, const std::vector<int>& amounts);
    // Amounts below 1 are ignored.
    void popItem(const std::string& icon, int amount);
    // Whether a message over the pop-ups stands on the layer's scene.
    bool isHeldBack();
    void addItem();
    void update(float dt) override;
    void onEffect1Complete(vela::VLNode* line);
    void onEffect2Complete(vela::VLNode* line);

    vela::VLArray* showingLines() const { return showing; }
    vela::VLArray* waitingLines() const { return waiting; }

private:
    // The lines out go back to the head of the queue, in order.
    void takeBackShown();

    vela::VLArray* showing = nullptr;  // retained
    vela::VLArray* waiting = nullptr;  // retained
    vela::ui::Widget* container = nullptr;
    int frameCounter = 0;
};
