#pragma once

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "base/ViewCallback.h"
#include "model/CardInfoStruct.h"
#include "pb/goods.pb.h"

#include <functional>

namespace vela::ui {
class LabelAtlas;
}

// One drawn card of a draw's result: invisible (scale 0) until playAnimation
// bounces it in to its scale after a delay; 0.4 s into the bounce it tells
// its listener, and from then on it bobs up and down. A card shown as goods
// holds a goods cell (icon, quality frame, count); one that is not shows the
// goods' picture with the count in the card digits. A touch shows the goods'
// tips while the finger is down; an unknown template shows an empty cell
// and no tips. Main thread only.
//
//     DropItemCell* cell = DropItemCell::create();
//     cell->setCardInfo(card);
//     cell->addAnimationCompleteCallback(this, [this](DropItemCell* done) { next(done); });
//     cell->playAnimation(0, 1.6f);
class DropItemCell : public vela::ui::ImageView {
public:
    static constexpr const char* kCardDigits = "ui/card_shop_panel/card_number.png";
    static constexpr float kSide = 128;
    static constexpr float kBounceSeconds = 0.8f;
    static constexpr float kCompletedAfter = 0.4f;
    static constexpr float kBob = 16;

    static DropItemCell* create();
    bool init() override;

    void setCardInfo(const CardInfoStruct& card);
    // The cell's own copy, which the caller may change.
    CardInfoStruct* getCardInfo() { return &card; }
    pb::GoodsTemplateDef* getGoodsTemplate() const { return goods; }
    // Only the first call counts.
    void playAnimation(float delay, float scale);
    void addAnimationCompleteCallback(vela::VLObject* target, std::function<void(DropItemCell*)> callback);

    bool isStarted() const { return started; }
    vela::ui::LabelAtlas* countLabel() const { return count; }

private:
    void onTimer();
    void onTouchItemHandler(vela::ui::TouchEventType type);

    bool started = false;
    vela::ui::LabelAtlas* count = nullptr;
    pb::GoodsTemplateDef* goods = nullptr;
    float targetScale = 1;
    CardInfoStruct card;
    ViewCallback<void(DropItemCell*)> completed;
};
