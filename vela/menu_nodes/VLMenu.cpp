/*
 * Turns a single touch into the selection and activation of a child item, and computes positions
 * for the children. The create functions all end in initWithArray, which sets up the touch
 * settings and the geometry before it adds the items. A touch enters through vlTouchBegan, which
 * claims it and sets the tracking state; moves then shift selectedItem from item to item, and the
 * end or cancel call sets the waiting state that the next touch needs. The layouts walk the
 * children twice in the same order, first to measure and then to place, because the first position
 * depends on the total size.
 */
#include "menu_nodes/VLMenu.h"

#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLKeepAlive.h"
#include "menu_nodes/VLMenuItem.h"
#include "platform/VLCommon.h"
#include "touch_dispatcher/VLTouch.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

namespace vela {

namespace {
constexpr float kDefaultPadding = 5;
constexpr int kRowSpacing = 5;
constexpr int kColumnGap = 10;

// The larger of a measure and a size, as an unsigned measure; a NaN size
// keeps the measure.
unsigned int widen(unsigned int measure, float size)
{
    // The cast drops the fraction, so a measure of 20 and a size of 33.9 give 33. A negative size
    // fails the comparison and is never cast.
    return size > static_cast<float>(measure) ? static_cast<unsigned int>(size) : measure;
}

// Calls fn on the children in array order, and not at all when there is no array. The measuring
// and placing passes of a layout rely on seeing the same order.
template <typename Fn>
void forEachNode(VLArray* children, Fn fn)
{
    if (!children) {
        return;
    }
    for (VLObject* child : *children) {
        fn(static_cast<VLNode*>(child));
    }
}
}  // namespace

std::vector<unsigned int> vlarray_to_std_vector(VLArray* array)
{
    std::vector<unsigned int> values;
    if (!array) {
        return values;
    }
    for (VLObject* object : *array) {
        auto* number = dynamic_cast<VLInteger*>(object);
        // An entry that is no VLInteger becomes 0, which countsFitChildren rejects, so one wrong
        // entry cancels the whole layout instead of shifting the later counts.
        values.push_back(number ? static_cast<unsigned int>(number->getValue()) : 0);
    }
    return values;
}

// ---- construction ----

VLMenu* VLMenu::create()
{
    return createWithArray(nullptr);
}

// The argument list has to end with a null pointer, since nothing else tells createWithItems where
// to stop.
VLMenu* VLMenu::create(VLMenuItem* item, ...)
{
    va_list items;
    va_start(items, item);
    VLMenu* menu = createWithItems(item, items);
    va_end(items);
    return menu;
}

VLMenu* VLMenu::createWithItems(VLMenuItem* first, va_list items)
{
    VLArray* array = nullptr;
    // With a null first item the argument list is not read at all, and the menu starts empty.
    if (first) {
        array = VLArray::createWithObject(first);
        while (VLMenuItem* item = va_arg(items, VLMenuItem*)) {
            array->addObject(item);
        }
    }
    return createWithArray(array);
}

VLMenu* VLMenu::createWithItem(VLMenuItem* item)
{
    return create(item, nullptr);
}

VLMenu* VLMenu::createWithArray(VLArray* items)
{
    auto* menu = new VLMenu();
    return vlAutoreleasedIfInit(menu, menu->initWithArray(items));
}

bool VLMenu::init()
{
    return initWithArray(nullptr);
}

bool VLMenu::initWithArray(VLArray* items)
{
    if (!VLLayer::init()) {
        return false;
    }
    // Checked before any item is added, so a wrong object in the array fails the whole init and no
    // half-filled menu results.
    VL_RETURN_FALSE_IF(items && !items->holdsOnly<VLMenuItem>(), "a menu of menu items only");
    setTouchPriority(kVLMenuHandlerPriority);
    setTouchMode(kVLTouchesOneByOne);
    setTouchEnabled(true);
    enabled = true;

    // The existing director only: asking for the shared one would make one.
    VLDirector* director = VLDirector::existingDirector();
    VL_RETURN_FALSE_IF(!director, "no director to take the window size from");
    const VLSize& window = director->getWinSize();
    // With the anchor ignored, the position places the layer's lower left corner. In a 480 x 320
    // window that corner lands on (240, 160), so a child at (0, 0) appears in the middle of the
    // window.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(vlp(0.5f, 0.5f));
    setContentSize(window);
    setPosition(vlp(window.width / 2, window.height / 2));

    if (items) {
        int z = 0;
        for (VLObject* item : *items) {
            addChild(static_cast<VLNode*>(item), z++);
        }
    }
    selectedItem = nullptr;
    state = kVLMenuStateWaiting;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool VLMenu::isEnabled() const
{
    return enabled;
}

void VLMenu::setEnabled(bool value)
{
    enabled = value;
}

void VLMenu::setHandlerPriority(int priority)
{
    VLDirector* director = VLDirector::existingDirector();
    VL_RETURN_IF(!director, , "no director whose dispatcher holds the menu");
    director->getTouchDispatcher()->setPriority(priority, this);
}

void VLMenu::registerWithTouchDispatcher()
{
    VLDirector* director = VLDirector::existingDirector();
    VL_RETURN_IF(!director, , "no director to register the menu with");
    director->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

// ---- children and the stage ----

void VLMenu::removeChild(VLNode* child, bool cleanup)
{
    // The pointer is not retained, so it is cleared before the base class can free the child. The
    // state stays as it is: a touch in progress goes on with no item selected, which the touch
    // methods allow for.
    if (child == selectedItem) {
        selectedItem = nullptr;
    }
    VLLayerRGBA::removeChild(child, cleanup);
}

void VLMenu::removeAllChildrenWithCleanup(bool cleanup)
{
    selectedItem = nullptr;
    VLLayerRGBA::removeAllChildrenWithCleanup(cleanup);
}

void VLMenu::onExit()
{
    // A menu that leaves the stage during a touch may get no end call for it. Left in the tracking
    // state, it would refuse every new touch after coming back.
    if (state == kVLMenuStateTrackingTouch) {
        if (selectedItem) {
            selectedItem->unselected();
            selectedItem = nullptr;
        }
        state = kVLMenuStateWaiting;
    }
    VLLayerRGBA::onExit();
}

// ---- touches ----

VLMenuItem* VLMenu::itemForTouch(VLTouch* touch)
{
    const VLPoint location = touch->getLocation();
    VLArray* kids = getChildren();
    if (!kids) {
        return nullptr;
    }
    for (VLObject* child : *kids) {
        // Children of other kinds may have been added after init; they are skipped.
        auto* item = dynamic_cast<VLMenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        // The touch is brought into the item's own space, where rotation and scale are already
        // accounted for. rect() gives the box in the parent's space, so its origin is replaced by
        // zero: an item of 100 x 40 is tested against (0, 0) to (100, 40) wherever it stands.
        const VLPoint local = item->convertToNodeSpace(location);
        VLRect box = item->rect();
        box.origin = VLPointZero;
        if (box.containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool VLMenu::hasHiddenAncestor()
{
    // Starts at the parent, because vlTouchBegan tests the menu's own visibility itself.
    for (VLNode* node = parent; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return true;
        }
    }
    return false;
}

bool VLMenu::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    // The state test turns away a second finger while the first is still tracked.
    if (state != kVLMenuStateWaiting || !visible || !enabled || hasHiddenAncestor()) {
        return false;
    }
    // Overwrites whatever the previous touch left: ending or cancelling a touch does not clear
    // selectedItem.
    selectedItem = itemForTouch(touch);
    if (!selectedItem) {
        return false;
    }
    state = kVLMenuStateTrackingTouch;
    selectedItem->selected();
    return true;
}

void VLMenu::vlTouchMoved(VLTouch* touch, VLEvent*)
{
    VLMenuItem* item = itemForTouch(touch);
    // Moves within the same item stop here, so its selection effect is not restarted by each one.
    // Off all items, item is null; sliding back onto an item selects it again, as the touch stays
    // claimed.
    if (item == selectedItem) {
        return;
    }
    if (selectedItem) {
        selectedItem->unselected();
    }
    selectedItem = item;
    if (selectedItem) {
        selectedItem->selected();
    }
}

void VLMenu::vlTouchEnded(VLTouch*, VLEvent*)
{
    // The item holds itself while its callback runs; the callback may also
    // remove the menu.
    VLKeepAlive alive(this);
    if (selectedItem) {
        // Unselected first, so the callback run by activate() already finds the item in its
        // unselected state.
        selectedItem->unselected();
        selectedItem->activate();
    }
    // Set only after the callback, so a touch that begins while it runs is still refused.
    state = kVLMenuStateWaiting;
}

void VLMenu::vlTouchCancelled(VLTouch*, VLEvent*)
{
    if (selectedItem) {
        selectedItem->unselected();
    }
    state = kVLMenuStateWaiting;
}

// ---- layouts ----

void VLMenu::alignItemsVertically()
{
    alignItemsVerticallyWithPadding(kDefaultPadding);
}

void VLMenu::alignItemsVerticallyWithPadding(float padding)
{
    // Starting one padding short leaves gaps only between children. Two children 40 high with
    // padding 5 give -5 + 45 + 45 = 85, so y starts at 42.5 and the positions are 22.5 and -22.5.
    float height = -padding;
    forEachNode(children,
                [&](VLNode* child) { height += child->getContentSize().height * child->getScaleY() + padding; });
    float y = height / 2.0f;
    forEachNode(children, [&](VLNode* child) {
        const float scaled = child->getContentSize().height * child->getScaleY();
        // The position is the middle of the child's slot, which centres a child whose anchor is in
        // its middle, as initWithTarget sets it.
        child->setPosition(vlp(0, y - scaled / 2.0f));
        y -= scaled + padding;
    });
}

void VLMenu::alignItemsHorizontally()
{
    alignItemsHorizontallyWithPadding(kDefaultPadding);
}

void VLMenu::alignItemsHorizontallyWithPadding(float padding)
{
    // Same sum as for the column. Widths 60 and 40 with padding 10 give 110, so x starts at -55
    // and the positions are -25 and 35.
    float width = -padding;
    forEachNode(children,
                [&](VLNode* child) { width += child->getContentSize().width * child->getScaleX() + padding; });
    float x = -width / 2.0f;
    forEachNode(children, [&](VLNode* child) {
        const float scaled = child->getContentSize().width * child->getScaleX();
        child->setPosition(vlp(x + scaled / 2.0f, 0));
        x += scaled + padding;
    });
}

bool VLMenu::countsFitChildren(const std::vector<unsigned int>& counts)
{
    const unsigned int items = getChildrenCount();
    // Wider than the counts, so that huge values, such as a negative number turned unsigned,
    // cannot wrap round to a matching total.
    unsigned long long total = 0;
    for (unsigned int count : counts) {
        // The layouts close a row after adding a child, so a row of 0 would still take one and
        // push the later rows out of step.
        VL_RETURN_FALSE_IF(count == 0, "a row or column of no items");
        total += count;
    }
    // An exact match keeps counts[row] and counts[column] within the vector in the layouts, and
    // makes sure that the last row or column is closed.
    VL_RETURN_FALSE_IF(total != items, "the counts add up to %llu for %u items", total, items);
    return true;
}

void VLMenu::alignItemsInColumnsWithArray(VLArray* countArray)
{
    VLDirector* director = VLDirector::existingDirector();
    VL_RETURN_IF(!director, , "no director to take the window size from");
    const std::vector<unsigned int> counts = vlarray_to_std_vector(countArray);
    if (!countsFitChildren(counts)) {
        return;
    }
    // Measure: each row as tall as its tallest child, 5 points between rows.
    int height = -kRowSpacing;
    unsigned int row = 0;
    unsigned int rowHeight = 0;
    unsigned int occupied = 0;
    forEachNode(children, [&](VLNode* child) {
        rowHeight = widen(rowHeight, child->getContentSize().height);
        // The last child closes the last row, so occupied and rowHeight are back at 0 when the
        // placing pass starts to use them. Rows {2, 1} with heights 40, 30 and 20 give -5 + 45 +
        // 25 = 65.
        if (++occupied >= counts[row]) {
            height += static_cast<int>(rowHeight) + kRowSpacing;
            occupied = 0;
            rowHeight = 0;
            ++row;
        }
    });

    // Place: the row's children spread evenly over the window's width.
    const float windowWidth = director->getWinSize().width;
    // Whole-number division: a height of 65 puts the top edge at 32.
    float y = static_cast<float>(height / 2);
    float x = 0;
    float step = 0;
    unsigned int inRow = 0;
    row = 0;
    forEachNode(children, [&](VLNode* child) {
        // Zero marks the start of a row. In a window 480 wide, two children get a step of 160 and
        // stand at 160 and 320, which is -80 and 80 from the menu's origin.
        if (inRow == 0) {
            inRow = counts[row];
            step = windowWidth / static_cast<float>(inRow + 1);
            x = step;
        }
        const float childHeight = child->getContentSize().height;
        rowHeight = widen(rowHeight, childHeight);
        // Subtracting half the child's own height lines up the top edges in a row, not the
        // middles.
        child->setPosition(vlp(x - windowWidth / 2, y - childHeight / 2));
        x += step;
        if (++occupied >= inRow) {
            y -= static_cast<float>(rowHeight + kRowSpacing);
            occupied = 0;
            inRow = 0;
            rowHeight = 0;
            ++row;
        }
    });
}

void VLMenu::alignItemsInRowsWithArray(VLArray* countArray)
{
    VLDirector* director = VLDirector::existingDirector();
    VL_RETURN_IF(!director, , "no director to take the window size from");
    const std::vector<unsigned int> counts = vlarray_to_std_vector(countArray);
    if (!countsFitChildren(counts)) {
        return;
    }
    // Measure each column (10 points between columns, 5 per child in a
    // column); placing below uses 5 and 10 the other way round.
    std::vector<unsigned int> columnWidths;
    std::vector<unsigned int> columnHeights;
    int width = -kColumnGap;
    int columnHeight = -kRowSpacing;
    unsigned int columnWidth = 0;
    unsigned int occupied = 0;
    unsigned int column = 0;
    forEachNode(children, [&](VLNode* child) {
        const VLSize& size = child->getContentSize();
        columnWidth = widen(columnWidth, size.width);
        columnHeight += static_cast<int>(size.height + kRowSpacing);
        if (++occupied >= counts[column]) {
            // Kept per column because the placing pass needs the full width and height at the
            // column's first child.
            columnWidths.push_back(columnWidth);
            columnHeights.push_back(static_cast<unsigned int>(columnHeight));
            width += static_cast<int>(columnWidth) + kColumnGap;
            columnHeight = -kRowSpacing;
            columnWidth = 0;
            occupied = 0;
            ++column;
        }
    });

    // Place: each column from its measured height down, against the window's height.
    const float windowHeight = director->getWinSize().height;
    float x = static_cast<float>(-width / 2);
    float y = 0;
    unsigned int inColumn = 0;
    column = 0;
    forEachNode(children, [&](VLNode* child) {
        // Zero marks the start of a column, where y is set from that column's own measured height.
        if (inColumn == 0) {
            inColumn = counts[column];
            y = static_cast<float>(columnHeights[column]);
        }
        const VLSize& size = child->getContentSize();
        columnWidth = widen(columnWidth, size.width);
        child->setPosition(vlp(x + static_cast<float>(columnWidths[column] / 2), y - windowHeight / 2));
        y -= size.height + kColumnGap;
        if (++occupied >= inColumn) {
            x += static_cast<float>(columnWidth + kRowSpacing);
            occupied = 0;
            inColumn = 0;
            columnWidth = 0;
            ++column;
        }
    });
}

}  // namespace vela
