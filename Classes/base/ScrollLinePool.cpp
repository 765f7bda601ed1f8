/*
 * Shows a long list through a few line containers that move along with the scroll. A call to
 * place() sizes the pool to the view, finds the first line in the window, positions each container
 * where its line would sit, and hands the items that need it to the bind function. Three vectors
 * run in step, one entry per container, and the made array holds the items in the same order, so
 * slot * perLine + i finds an item without a search. itemAt() and indexOf() translate between list
 * indexes and that order.
 */
#include "base/ScrollLinePool.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "platform/VLCommon.h"

#include <algorithm>
#include <cmath>

using namespace vela;
using namespace vela::ui;

ScrollLinePool::ScrollLinePool(ScrollView* owner, const VLSize& size, int itemsPerLine, MakeItem makeItem,
                               BindItem bindItem)
    : list(owner),
      itemSize(size),
      perLine(std::max(1, itemsPerLine)),
      make(std::move(makeItem)),
      bind(std::move(bindItem))
{
    made = VLArray::create();
    made->retain();
}

ScrollLinePool::~ScrollLinePool()
{
    // clear() still uses the made array, so the array is released after it.
    clear();
    vlReleaseNull(made);
}

bool ScrollLinePool::horizontal() const
{
    return list->getDirection() == SCROLLVIEW_DIR_HORIZONTAL;
}

float ScrollLinePool::lineLength() const
{
    // At least a point, so that a list given no item size still finds its lines.
    return std::max(1.0f, horizontal() ? itemSize.width : itemSize.height);
}

int ScrollLinePool::linesOf(int count) const
{
    // Rounds up: 7 items at 3 per line give (7 + 2) / 3 = 3 lines, and a negative count gives
    // none.
    return (std::max(0, count) + perLine - 1) / perLine;
}

float ScrollLinePool::length(int count) const
{
    return static_cast<float>(linesOf(count)) * lineLength();
}

void ScrollLinePool::clear()
{
    // Back to a count of -1, which no real count equals, so the next placing is not skipped as
    // unchanged.
    placed = {};
    for (Layout* line : lines) {
        line->release();
    }
    lines.clear();
    lineShown.clear();
    filledShown.clear();
    made->removeAllObjects();
}

void ScrollLinePool::addLine()
{
    Layout* line = Layout::create();
    line->ignoreContentAdaptWithSize(false);
    line->setSize(horizontal() ? VLSize(itemSize.width, itemSize.height * perLine)
                               : VLSize(itemSize.width * perLine, itemSize.height));
    line->setLayoutType(horizontal() ? LAYOUT_LINEAR_VERTICAL : LAYOUT_LINEAR_HORIZONTAL);
    for (int i = 0; i < perLine; ++i) {
        VLNode* item = make();
        // Leaves before the line is recorded anywhere, so the vectors and the made array stay in
        // step; resize() sees that the pool did not grow and stops, where it would otherwise loop
        // forever.
        VL_RETURN_IF(!item, , "the list's factory made no item");
        line->addChild(item);
    }
    VLArray* items = line->getChildren();
    for (unsigned i = 0; i < items->count(); ++i) {
        made->addObject(items->objectAtIndex(i));
    }
    line->retain();
    lines.push_back(line);
    lineShown.push_back(-1);
    filledShown.push_back(0);
    list->addChild(line);
}

void ScrollLinePool::dropLine()
{
    Layout* line = lines.back();
    lines.pop_back();
    lineShown.pop_back();
    filledShown.pop_back();
    // Keeps the line, and with it its children, alive past the release below until the list has
    // let go of it. Taking the last line removes the tail of the made array, so the slots before
    // it keep their places.
    VLKeepAlive alive(line);
    line->release();
    VLArray* items = line->getChildren();
    for (unsigned i = 0; items && i < items->count(); ++i) {
        made->removeObject(items->objectAtIndex(i));
    }
    list->removeChild(line, true);
}

void ScrollLinePool::resize(int wanted)
{
    while (static_cast<int>(lines.size()) > wanted) {
        dropLine();
    }
    while (static_cast<int>(lines.size()) < wanted) {
        const size_t before = lines.size();
        addLine();
        if (lines.size() == before) {
            return;
        }
    }
}

int ScrollLinePool::firstLineShown(int lineCount) const
{
    Layout* inner = list->getInnerContainer();
    const float offset = horizontal() ? -inner->getLeftInParent() : inner->getTopInParent() - list->getSize().height;
    const int first = static_cast<int>(std::floor(offset / lineLength()));
    return std::clamp(first, 0, std::max(0, lineCount - static_cast<int>(lines.size())));
}

void ScrollLinePool::place(int count, bool all)
{
    // The factory and bind functions run inside this call; the list, which owns this pool, is held
    // until it ends.
    VLKeepAlive alive(list);
    const int lineCount = linesOf(count);
    const float view = horizontal() ? list->getSize().width : list->getSize().height;
    const int onView = static_cast<int>(std::ceil(view / lineLength()));
    resize(std::min(lineCount, onView + 1));
    const int pool = static_cast<int>(lines.size());
    if (pool == 0) {
        return;
    }
    // Read after resize(), as the clamp inside depends on the number of containers.
    const int first = firstLineShown(lineCount);
    const VLSize inner = list->getInnerContainerSize();
    if (!all && first == placed.first && count == placed.count && pool == placed.lines && inner.equals(placed.inner)) {
        return;
    }
    placed = {first, count, pool, inner};
    for (int slot = 0; slot < pool; ++slot) {
        const int line = first + ((slot - first) % pool + pool) % pool;
        Layout* container = lines[static_cast<size_t>(slot)];
        const float along = static_cast<float>(line) * lineLength();
        container->setPosition(horizontal() ? VLPoint(along, inner.height - container->getSize().height)
                                            : VLPoint(0, inner.height - along - container->getSize().height));
        const int filled = std::clamp(count - line * perLine, 0, perLine);
        if (all || line != lineShown[static_cast<size_t>(slot)] || filled != filledShown[static_cast<size_t>(slot)]) {
            bindLine(slot, line, count);
        }
    }
}

void ScrollLinePool::bindLine(int slot, int line, int count)
{
    // Recorded before the items are bound, so a bind function that asks indexOf() about its item
    // gets the new index.
    lineShown[static_cast<size_t>(slot)] = line;
    filledShown[static_cast<size_t>(slot)] = std::clamp(count - line * perLine, 0, perLine);
    for (int i = 0; i < perLine; ++i) {
        auto* item = static_cast<VLNode*>(made->objectAtIndex(static_cast<unsigned>(slot * perLine + i)));
        const int index = line * perLine + i;
        const bool shown = index < count;
        item->setVisible(shown);
        if (auto* widget = dynamic_cast<Widget*>(item)) {
            widget->setEnabled(shown);
        }
        if (shown) {
            bind(item, index);
        }
    }
}

VLNode* ScrollLinePool::itemAt(int index) const
{
    const int pool = static_cast<int>(lines.size());
    if (index < 0 || pool == 0) {
        return nullptr;
    }
    const int line = index / perLine;
    const int slot = line % pool;
    if (lineShown[static_cast<size_t>(slot)] != line || index % perLine >= filledShown[static_cast<size_t>(slot)]) {
        return nullptr;
    }
    return static_cast<VLNode*>(made->objectAtIndex(static_cast<unsigned>(slot * perLine + index % perLine)));
}

int ScrollLinePool::indexOf(const VLNode* item) const
{
    for (unsigned i = 0; i < made->count(); ++i) {
        if (made->objectAtIndex(i) != item) {
            continue;
        }
        const int slot = static_cast<int>(i) / perLine;
        const int at = static_cast<int>(i) % perLine;
        if (lineShown[static_cast<size_t>(slot)] < 0 || at >= filledShown[static_cast<size_t>(slot)]) {
            return -1;
        }
        return lineShown[static_cast<size_t>(slot)] * perLine + at;
    }
    return -1;
}
