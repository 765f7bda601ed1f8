#pragma once

#include "base/BaseTouchLayer.h"
#include "pb/pve.pb.h"
#include "view/general/GeneralRoutes.h"

#include <memory>

class BaseUIScrollView;

// The warning that the fighting power is too low, over a row of eight
// pictures of the ways to raise it (about four show at a time; the scroll
// buttons move it by one picture). Given a story section (its own copy):
// fight anyway starts the section's battle and leaves the panel in place
// for it, the right button goes back. Without one, after a lost fight: one
// centre button closes it. A picture, the close button and going back close
// it; it takes every touch while it is shown. Main thread only.
class PromoteFightPowerPanel : public BaseTouchLayer {
public:
    static constexpr int kCells = 8;
    static constexpr float kCellWidth = 152;
    static constexpr float kScrollSeconds = 0.4f;

    ~PromoteFightPowerPanel() override;
    static PromoteFightPowerPanel* create(const pb::PveMap* map) { return vela::vlCreate<PromoteFightPowerPanel>(map); }
    const char* viewName() const override { return GeneralRoutes::kPromoteFightPowerPanel.name; }
    using BaseTouchLayer::init;
    virtual bool init(const pb::PveMap* map);
    void onEnter() override;

    BaseUIScrollView* cells() const { return scrollView; }

private:
    bool bindButtons();
    bool addCells();
    void scrollBy(float dx);
    // The buttons' taps.
    void onTouchButtonCloseHandler();
    void onTouchButtonScrollLeft();
    void onTouchButtonScrollRight();
    void onTouchButtonLeftHandler();
    void onTouchButtonRightHandler();
    void onTouchButtonCenterHandler();
    void onTouchButtonCellHandler();

    BaseUIScrollView* scrollView = nullptr;
    std::unique_ptr<pb::PveMap> pveMap;
};
