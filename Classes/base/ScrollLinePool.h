#pragma once

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"

#include <functional>
#include <vector>

namespace vela {
class VLArray;
}

// The lines of a list that reuses its items (BaseAutoExtendScrollView::
// reuseItems): only as many line containers as cover the list's length and
// one more, each with its items, placed in the inner container where the line
// it shows would sit among all the lines, and bound anew when it comes to
// another line. Line containers are placed absolutely, as a linear layout of
// every line would place them; line k of n pool lines shows the line i in
// the window with i % n == k, so a scroll of one line rebinds one container.
// Items past the count on the last line are hidden and disabled. Owned by its
// list, whose children the containers are; main thread only.
class ScrollLinePool {
public:
    using MakeItem = std::function<vela::VLNode*()>;
    using BindItem = std::function<void(vela::VLNode* item, int index)>;

    ScrollLinePool(vela::ui::ScrollView* list, const vela::VLSize& itemSize, int itemsPerLine, MakeItem make,
                   BindItem bind);
    ~ScrollLinePool();
    ScrollLinePool(const ScrollLinePool&) = delete;
    ScrollLinePool& operator=(const ScrollLinePool&) = delete;

    // Makes or drops containers to cover the list for `count` items, places
    // them over the window the inner container shows and binds those that
    // came to another line or whose count of items changed (all of them when
    // `all`).
    void place(int count, bool all);
    // Forgets the containers (the list removed its children).
    void clear();
    // The length of `count` items' lines along the list's axis.
    float length(int count) const;
    // The item showing the index, or null when its line is not in the pool.
    vela::VLNode* itemAt(int index) const;
    // The index the item shows, or -1.
    int indexOf(const vela::VLNode* item) const;
    // The items made, container by container.
    vela::VLArray* items() const { return made; }

private:
    bool horizontal() const;
    float lineLength() const;
    int linesOf(int count) const;
    void resize(int lines);
    void addLine();
    void dropLine();
    int firstLineShown(int lines) const;
    void bindLine(int slot, int line, int count);

    vela::ui::ScrollView* list;
    vela::VLSize itemSize;
    int perLine;
    MakeItem make;
    BindItem bind;
    std::vector<vela::ui::Layout*> lines;  // retained
    std::vector<int> lineShown;            // the line each container shows, -1 before its first
    std::vector<int> filledShown;          // the items it showed on that line
    vela::VLArray* made = nullptr;
    // What the last placing was for: a frame that changed none of it places nothing.
    struct Placed {
        int first = -1;
        int count = -1;
        int lines = 0;
        vela::VLSize inner;
    } placed;
};
