#pragma once

#include "layers_scenes_transitions_nodes/VLLayer.h"

#include <cstdarg>
#include <vector>

namespace vela {

class VLMenuItem;

enum vlMenuState {
    kVLMenuStateWaiting = 0,
    kVLMenuStateTrackingTouch = 1,
};

// Served before ordinary layers (priority 0).
enum {
    kVLMenuHandlerPriority = -128,
};

// The VLInteger values of an array as unsigned numbers; null gives none.
std::vector<unsigned int> vlarray_to_std_vector(VLArray* array);

// A layer covering the window, its origin at the window's centre, that
// holds menu items as children and drives them with one touch at a time:
// the item under the finger is shown selected while the finger moves, the
// one under it when it lifts is activated. It registers as a targeted,
// swallowing delegate at kVLMenuHandlerPriority while on the stage, and
// claims only touches that begin on a visible, enabled item of a visible
// menu whose ancestors are all visible. It also lays its children out in
// a column, a row or a grid.
//
//     VLMenu* menu = VLMenu::create(play, quit, nullptr);
//     menu->alignItemsVertically();
class VLMenu : public VLLayerRGBA {
public:
    // Autoreleased, or null when init fails (without a director).
    static VLMenu* create();
    // The items up to a null one.
    static VLMenu* create(VLMenuItem* item, ...);
    static VLMenu* createWithItems(VLMenuItem* first, va_list items);
    static VLMenu* createWithItem(VLMenuItem* item);
    static VLMenu* createWithArray(VLArray* items);
    bool init() override;
    // The items (null for none) become children in array order, z-order
    // their index.
    bool initWithArray(VLArray* items);

    virtual bool isEnabled() const;
    // A disabled menu still draws but claims no touches.
    virtual void setEnabled(bool enabled);

    // Moves the running registration only; a later one uses the layer's
    // touch priority again.
    void setHandlerPriority(int priority);
    // The first visible, enabled item whose box (edges included) holds the
    // touch, in child order; null when none does.
    VLMenuItem* itemForTouch(VLTouch* touch);

    // One column from the top down, centred on the menu's origin; each
    // child takes its scaled height.
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    // One row from the left, centred on the menu's origin.
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    // A grid: counts[r] children in row r from the top, spread over the
    // window's width. Content sizes only, scale ignored. The counts must be
    // at least 1 each and add up to the number of children; otherwise the
    // layout logs and leaves every child where it is.
    void alignItemsInColumnsWithArray(VLArray* counts);
    // A grid: counts[c] children in column c from the left, each column
    // from the top of the window's height down. Checked as above.
    void alignItemsInRowsWithArray(VLArray* counts);

    using VLLayerRGBA::removeChild;
    // Forgets the selected item when it is the child removed.
    void removeChild(VLNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Ends any tracking: the selected item is unselected.
    void onExit() override;
    // Always targeted and swallowing, whatever the touch mode.
    void registerWithTouchDispatcher() override;

    bool vlTouchBegan(VLTouch* touch, VLEvent* event) override;
    void vlTouchMoved(VLTouch* touch, VLEvent* event) override;
    void vlTouchEnded(VLTouch* touch, VLEvent* event) override;
    void vlTouchCancelled(VLTouch* touch, VLEvent* event) override;

    vlMenuState getState() const { return state; }
    VLMenuItem* getSelectedItem() const { return selectedItem; }

protected:
    bool enabled = false;
    vlMenuState state = kVLMenuStateWaiting;
    VLMenuItem* selectedItem = nullptr;  // not retained: a child while set

private:
    bool hasHiddenAncestor();
    // True when counts fill the children exactly, one count per row or column.
    bool countsFitChildren(const std::vector<unsigned int>& counts);
};

}  // namespace vela
