#pragma once

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "base/ViewCallback.h"

#include <functional>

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
//     bag = BaseAutoExtendScrollView::create(SCROLLVIEW_DIR_VERTICAL, this,
//             [this] { return makeCell(); }, 24, 12, 6, VLSize(130, 118), 118,
//             [this] { fillCells(); });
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
    // Also lays the items out in a row (horizontal) or a column (vertical).
    void setDirection(vela::ui::SCROLLVIEW_DIR direction) override;

    void updateNodeTotalCount(int count);
    // The children's lengths along the list's axis, summed.
    float getCurrentContainerTotalLength();
    void removeOverstepNode();
    // Makes the next batch and tells the extension listener.
    void createScrollItem();
    // The items made so far.
    int getNodeTotalCount() const { return static_cast<int>(allNodes->count()); }
    vela::VLArray* getAllNodes() const { return allNodes; }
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

    ViewCallback<vela::VLNode*()> factory;
    ViewCallback<void()> extensionListener;
    vela::VLSize itemSize;
    vela::VLArray* allNodes = nullptr;
    int totalCount = 0;
    int firstBatch = 0;
    int extensionBatch = 0;
    int itemsPerLine = 0;
    float extendDistance = 0;
    bool reset = true;
    bool extensionBlocked = true;
    bool overflows = false;
};
