#pragma once

#include "base_nodes/VLNodeRGBA.h"

#include <functional>

namespace vela {

// The tag of a label item's zoom action and that of a toggle's current
// sub-item (negative as signed values).
constexpr int kVLZoomActionTag = static_cast<int>(0xc0c05002u);
constexpr int kVLCurrentItem = static_cast<int>(0xc0c05001u);

// A button a VLMenu hit-tests and drives: the menu marks it selected while
// the finger is over it and activates it when the finger lifts there.
// Activation calls the target's selector with the item as sender, then the
// script engine's menu-item event. The target is not retained. The base
// shows nothing; the subclasses add labels and images.
//
//     VLMenuItem* item = VLMenuItem::create(this, VL_MENU_SELECTOR(Scene::onPlay));
class VLMenuItem : public VLNodeRGBA {
public:
    ~VLMenuItem() override;

    // Autoreleased, or null when init fails.
    static VLMenuItem* create();
    static VLMenuItem* create(VLObject* target, SEL_MenuHandler selector);
    // Anchor in the middle, the target stored, enabled, not selected. The
    // initialisers of every item kind start here.
    bool initWithTarget(VLObject* target, SEL_MenuHandler selector);

    // Only while enabled: the selector (when target and selector are both
    // set), then the script event (when a script engine listens).
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    // Replaces (and removes from the script engine) the previous handler.
    virtual void registerScriptTapHandler(int handler);
    virtual void unregisterScriptTapHandler();
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual bool isSelected() const;

    // The item's box in its parent's space, ignoring rotation and scale.
    VLRect rect();
    void setTarget(VLObject* target, SEL_MenuHandler selector);
    // The function form of the selector: the owner, the object the function
    // runs for, is not retained; it and the item are held for the call.
    // Replaces the target and selector, as they replace it.
    using TapListener = std::function<void(VLObject* sender)>;
    void setTapListener(VLObject* owner, TapListener listener);
    int getScriptTapHandler() const { return scriptTapHandler; }

protected:
    bool selectedFlag = false;
    bool enabled = false;
    VLObject* listener = nullptr;
    SEL_MenuHandler selector = nullptr;
    TapListener tapListener;
    int scriptTapHandler = 0;
};

}  // namespace vela
