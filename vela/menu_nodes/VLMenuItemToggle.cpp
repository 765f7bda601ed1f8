/*
 * Holds a retained array of menu items and shows the one at selectedIndex by adding it as the
 * child tagged kVLCurrentItem. setSelectedIndex does the swap, and activate() goes through it
 * before the base class is called. Selection reaches only the current item, while the enabled
 * state goes to every item in the array.
 */
#include "menu_nodes/VLMenuItemToggle.h"

#include "cocoa/VLArray.h"

#include <limits>

namespace vela {

namespace {
constexpr unsigned int kNoIndex = std::numeric_limits<unsigned int>::max();
}  // namespace

VLMenuItemToggle* VLMenuItemToggle::create(VLMenuItem* item)
{
    auto* toggle = new VLMenuItemToggle();
    return vlAutoreleasedIfInit(toggle, toggle->initWithItem(item));
}

bool VLMenuItemToggle::initWithItem(VLMenuItem* item)
{
    if (!initWithTarget(nullptr, nullptr)) {
        return false;
    }
    setSubItems(VLArray::create());
    if (item) {
        subItems->addObject(item);
    }
    // The index is 0 by default, so setSelectedIndex(0) would return without adding the child. If
    // the array is empty this value stays, and the first activation after filling it gives index
    // 0, since the unsigned maximum plus 1 wraps to 0.
    selectedIndex = kNoIndex;
    setSelectedIndex(0);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

VLMenuItemToggle::~VLMenuItemToggle()
{
    vlReleaseNull(subItems);
}

unsigned int VLMenuItemToggle::getSelectedIndex() const
{
    return selectedIndex;
}

void VLMenuItemToggle::setSelectedIndex(unsigned int index)
{
    if (index == selectedIndex || !subItems || index >= subItems->count()) {
        return;
    }
    selectedIndex = index;
    if (VLNode* current = getChildByTag(kVLCurrentItem)) {
        // No cleanup, because the array still holds the item and may show it again.
        removeChild(current, false);
    }
    VLMenuItem* item = selectedItem();
    addChild(item, 0, kVLCurrentItem);
    const VLSize& size = item->getContentSize();
    setContentSize(size);
    item->setPosition(vlp(size.width / 2, size.height / 2));
}

VLArray* VLMenuItemToggle::getSubItems() const
{
    return subItems;
}

void VLMenuItemToggle::setSubItems(VLArray* items)
{
    vlSetRetained(subItems, items);
}

// Only appends; the shown child stays the same. The array must exist, as it does after
// initWithItem.
void VLMenuItemToggle::addSubItem(VLMenuItem* item)
{
    subItems->addObject(item);
}

VLMenuItem* VLMenuItemToggle::selectedItem()
{
    if (!subItems || selectedIndex >= subItems->count()) {
        return nullptr;
    }
    return static_cast<VLMenuItem*>(subItems->objectAtIndex(selectedIndex));
}

void VLMenuItemToggle::activate()
{
    if (!subItems || subItems->count() == 0) {
        return;
    }
    if (enabled) {
        // With three items, index 2 steps to (2 + 1) % 3 = 0. A single item steps to itself and
        // stays in place.
        setSelectedIndex((selectedIndex + 1) % subItems->count());
    }
    VLMenuItem::activate();
}

void VLMenuItemToggle::selected()
{
    VLMenuItem::selected();
    if (VLMenuItem* item = selectedItem()) {
        item->selected();
    }
}

void VLMenuItemToggle::unselected()
{
    VLMenuItem::unselected();
    if (VLMenuItem* item = selectedItem()) {
        item->unselected();
    }
}

void VLMenuItemToggle::setEnabled(bool value)
{
    if (value == enabled) {
        return;
    }
    VLMenuItem::setEnabled(value);
    if (!subItems) {
        return;
    }
    for (VLObject* item : *subItems) {
        static_cast<VLMenuItem*>(item)->setEnabled(value);
    }
}

}  // namespace vela
