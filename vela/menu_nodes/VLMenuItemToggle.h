#pragma once

#include "menu_nodes/VLMenuItem.h"

namespace vela {

class VLArray;

// An item that shows one of its sub-items (the child tagged
// kVLCurrentItem, centred in the toggle, whose size the toggle takes) and
// steps to the next one on every activation, before its own callback runs,
// so the callback sees the new index. Selection and the enabled state are
// passed on to the sub-items. With no sub-items activation does nothing.
class VLMenuItemToggle : public VLMenuItem {
public:
    // Autoreleased; the item may be null for a toggle filled later.
    static VLMenuItemToggle* create(VLMenuItem* item);
    bool initWithItem(VLMenuItem* item);
    ~VLMenuItemToggle() override;

    virtual unsigned int getSelectedIndex() const;
    // Shows the sub-item at index; an index out of range is ignored.
    virtual void setSelectedIndex(unsigned int index);
    virtual VLArray* getSubItems() const;
    // Retains the array (of VLMenuItem) and releases the old one.
    virtual void setSubItems(VLArray* items);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    void addSubItem(VLMenuItem* item);
    // The sub-item at the selected index, or null when there is none.
    VLMenuItem* selectedItem();

protected:
    unsigned int selectedIndex = 0;
    VLArray* subItems = nullptr;
};

}  // namespace vela
