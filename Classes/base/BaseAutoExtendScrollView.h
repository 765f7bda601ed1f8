#pragma once

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "base/ViewCallback.h"

#include <functional>
#include <memory>

class ScrollLinePool;

// The factory of an auto-extending list: a new autoreleased item.
using ScrollItemFactory = std::function<vela::VLNode*()>;

// A list that makes its items lazily: told how many there are in all, it
// makes a first batch, and another batch each time it is scrolled to its
// far end (then scrolls on by itself by the extend distance over a second).
// Items come from the owner's factory, and the extension listener hears
// after each batch, to fill the new items with data. From 2 items a line up,
// items sit in row containers of that many. A list whose items do not fill
// the view is rebuilt whole on the next change of the total, which from then
// on is its first batch size. The owner is not retained; it is held while
// the factory and the listener run. Main thread only.
//
// A list told to reuse its items (reuseItems, before its first total) holds
// its batches as a count only and makes the items of the lines over its
// length and one line more (ScrollLinePool): as it scrolls, an item that
// comes to another index is given to the binder with it, so a long list
// costs what one screen costs. Its nodes (getAllNodes) are then the items
// made, and itemAt finds the one showing an index.
//
//     bag = BaseAutoExtendScrollView::create(SCROLLVIEW_DIR_VERTICAL, this,
//             [this] { return makeCell(); }, 24, 12, 6, VLSize(130, 118), 118,
//             [this] { fillCells(); });
//     bag->reuseItems(this, [this](VLNode* cell, int index) { showItem(cell, index); });
//     bag->updateNodeTotalCount(100);
class BaseAutoExtendScrollView : public vela::ui::ScrollView {
public:
    static constexpr float kExtendSeconds = 1;

    ~BaseAutoExtendScrollView() override;
    static BaseAutoExtendScrollView* create(vela::VLObject* owner, ScrollItemFactory factory, int firstBatch,
                                            int extensionBatch, int itemsPerLine, const vela::VLSize& itemSize,
                                            float extendDistance, std::function<void()> extensionListener);
    static BaseAutoExtendScrollView* create(vela::ui::SCROLLVIEW_DIR direction, vela::VLObject* owner,
                                            ScrollItemFactory factory, int firstBatch, int extensionBatch,
                                            int itemsPerLine, const vela::VLSize& itemSize, float extendDistance,
                                            std::function<void()> extensionListener);

    using ScrollView::init;
    virtual bool init(vela::VLObject* owner, ScrollItemFactory factory, int firstBatch, int extensionBatch,
                      int itemsPerLine, const vela::VLSize& itemSize, float extendDistance,
                      std::function<void()> extensionListener);
    virtual bool init(vela::ui::SCROLLVIEW_DIR direction, vela::VLObject* owner, ScrollItemFactory factory,
                      int firstBatch, int extensionBatch, int itemsPerLine, const vela::VLSize& itemSize,
                      float extendDistance, std::function<void()> extensionListener);
    virtual void onScrollToSideHandler(vela::VLObject* sender, vela::ui::ScrollviewEventType event);
    void removeAllChildren() override;
    // Also moves a reusing list's lines to the window it scrolled to.
    void update(float dt) override;
    // Also lays the items out in a row (horizontal) or a column (vertical).
    void setDirection(vela::ui::SCROLLVIEW_DIR direction) override;

    void updateNodeTotalCount(int count);
    // The children's lengths along the list's axis, summed.
    float getCurrentContainerTotalLength();
    void removeOverstepNode();
    // Makes the next batch and tells the extension listener.
    void createScrollItem();
    // The items the list holds so far (a reusing list makes only those it shows).
    int getNodeTotalCount() const;
    vela::VLArray* getAllNodes() const;

    using ItemBinder = std::function<void(vela::VLNode* item, int index)>;
    // From now on the list reuses its items, bound to their indices by the binder.
    void reuseItems(vela::VLObject* owner, ItemBinder binder);
    // Binds every item a reusing list shows again (its data changed).
    void rebindItems();
    // The item showing the index, or null (a reusing list's line off the pool, or past the items).
    vela::VLNode* itemAt(int index) const;
    // The index an item shows, or -1.
    int indexOf(const vela::VLNode* item) const;
    bool isExtensionBlocked() const { return extensionBlocked; }
    bool isReset() const { return reset; }

private:
    void setUp(vela::VLObject* owner, ScrollItemFactory factory, int firstBatch, int extensionBatch, int itemsPerLine,
               const vela::VLSize& itemSize, float extendDistance, std::function<void()> extensionListener);
    vela::VLNode* makeItem();
    void addRows(int batch);
    void fitContainer();
    // Takes the row's items off, last first, while more than the total are made.
    void trimRow(vela::VLNode* row, bool whole);
    void placeLines(bool all);

    ViewCallback<vela::VLNode*()> factory;
    ViewCallback<void()> extensionListener;
    vela::VLSize itemSize;
    vela::VLArray* allNodes = nullptr;
    ViewCallback<void(vela::VLNode*, int)> binder;
    std::unique_ptr<ScrollLinePool> pool;  // while the list reuses its items
    int held = 0;                          // the items a reusing list holds
    int totalCount = 0;
    int firstBatch = 0;
    int extensionBatch = 0;
    int itemsPerLine = 0;
    float extendDistance = 0;
    bool reset = true;
    bool extensionBlocked = true;
    bool overflows = false;
};
