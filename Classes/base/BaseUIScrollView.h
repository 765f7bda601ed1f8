#pragma once

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "base/ViewCallback.h"

#include <functional>

class BaseScrollBar;

// The game's scroll view. Its content rests flush with its top (and right)
// edge. With paging, a fling that slows to the stop speed snaps to a
// multiple of the page length at 320 points a second, and every move of the
// content after the first reports the child of the current page. It scrolls
// by an offset on request, removes a child by shrinking it while those
// behind it slide into the gap (touches masked meanwhile, and unmasked
// however the child leaves), and moves an optional scroll bar with the
// content, which shows while the content moves and fades out half a second
// after. Listeners' owners are not retained (each is held while its
// listener runs), nor is the bar: whoever placed it in the scene owns it.
// Main thread only.
//
//     BaseUIScrollView* list = BaseUIScrollView::create(SCROLLVIEW_DIR_HORIZONTAL, nullptr, true, 152, 200, -1000);
//     list->setPageListener(this, [this](vela::VLObject* child) { showPage(child); });
class BaseUIScrollView : public vela::ui::ScrollView {
public:
    static constexpr float kSnapSpeed = 320;
    static constexpr float kBarFadeSeconds = 0.5f;

    static BaseUIScrollView* create(vela::ui::SCROLLVIEW_DIR direction, BaseScrollBar* scrollBar, bool pagingEnabled,
                                    float pageLength, float stopSpeed, float acceleration);

    using ScrollView::init;
    virtual bool init(vela::ui::SCROLLVIEW_DIR direction, BaseScrollBar* scrollBar, bool pagingEnabled,
                      float pageLength, float stopSpeed, float acceleration);
    void onEnter() override;
    void onExit() override;

    // The base's, then the content rests flush with the top and the bar gets its length.
    void setInnerContainerSize(const vela::VLSize& size);
    bool scrollChildren(float touchOffsetX, float touchOffsetY) override;
    void moveChildren(float offsetX, float offsetY) override;
    void stopAutoScrollChildren() override;
    void updateScrollBar();
    // Snaps the content to the nearest multiple of the page length, then reports the page.
    void autoAdjustPosition();
    // Tells the page listener the child of the current page.
    void updateAdjustIndex();
    void autoScrollChildrenBy(float dx, float dy, float time, bool attenuated);
    void removeChildWithTween(vela::VLNode* child, const vela::VLPoint& offset, float time);
    void delayRemoveChild(vela::VLNode* node);

    // The child of the current page, and the end of an automatic scroll.
    void setPageListener(vela::VLObject* owner, std::function<void(vela::VLObject* child)> listener);
    void setStopListener(vela::VLObject* owner, std::function<void()> listener);
    const vela::VLPoint& getRestingOffset() const { return restingOffset; }

protected:
    void onSizeChanged() override;

private:
    void rest();
    float axisOf(const vela::VLPoint& point) const;

    ViewCallback<void(vela::VLObject*)> pageListener;
    ViewCallback<void()> stopListener;
    BaseScrollBar* scrollBar = nullptr;
    vela::VLPoint restingOffset;
    bool pagingEnabled = false;
    bool skipNextPageReport = true;
    float pageLength = 0;
    float stopSpeed = 0;
    float snapSpeed = kSnapSpeed;
};
