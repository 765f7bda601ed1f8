#include "view/mall/DropItemCell.h"

#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionEase.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "base/BaseItemCell.h"
#include "base/TouchRelay.h"
#include "model/data/GoodsData.h"
#include "tips/TipsManager.h"

#include <climits>
#include <string>
#include <utility>

using namespace vela;

namespace {

constexpr const char* kTimerKey = "DropItemCellTimer";
constexpr float kGoodsScale = 0.7f;

}  // namespace

DropItemCell* DropItemCell::create()
{
    return vlCreate<DropItemCell>();
}

bool DropItemCell::init()
{
    if (!ImageView::init()) {
        return false;
    }
    ignoreContentAdaptWithSize(false);
    setSize(VLSize(kSide, kSide));
    count = ui::LabelAtlas::create();
    count->setProperty("", kCardDigits, 24, 31, "0");
    count->setAnchorPoint(VLPoint(1, 0.5f));
    count->setPosition(VLPoint(kSide / 2 - 8, 16 - kSide / 2));
    addChild(count, INT_MAX);
    setScale(0);
    setTouchEnabled(true);
    TouchRelay::listen(this, this, [this](VLObject*, ui::TouchEventType type) { onTouchItemHandler(type); });
    return true;
}

void DropItemCell::setCardInfo(const CardInfoStruct& drawn)
{
    card = drawn;
    goods = GoodsData::getInstance()->getGoodsTemplate(card.templateId);
    if (!goods) {
        return;
    }
    if (!card.showAsItemCell) {
        // A card picture: the goods' own image, its count in the card digits.
        loadTexture((goods->resource() + ".png").c_str());
        count->setStringValue(std::to_string(card.count));
        return;
    }
    auto* cell = vlCreate<BaseItemCell>("ui/common/grid/goods_cell.png", -8, 16);
    if (!cell) {
        return;
    }
    cell->attachQualityFrame(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    cell->setTemplateInfo(goods);
    cell->setCountInfo(card.count);
    cell->setScale(kGoodsScale);
    addChild(cell);
}

void DropItemCell::playAnimation(float delay, float scale)
{
    if (started) {
        return;
    }
    started = true;
    targetScale = scale;
    scheduleOnce([this](float) { onTimer(); }, delay, kTimerKey);
}

void DropItemCell::addAnimationCompleteCallback(VLObject* target, std::function<void(DropItemCell*)> callback)
{
    completed = ViewCallback<void(DropItemCell*)>(target, std::move(callback));
}

void DropItemCell::onTimer()
{
    runAction(VLEaseBounceOut::create(VLScaleTo::create(kBounceSeconds, targetScale)));
    runAction(VLSequence::create(VLDelayTime::create(kCompletedAfter),
                                 VLCallFunc::create([this] { completed.send(this, this); }), nullptr));
    runAction(
        VLRepeatForever::create(VLSequence::create(VLMoveBy::create(kBounceSeconds, VLPoint(0, kBob)),
                                                   VLMoveBy::create(kBounceSeconds, VLPoint(0, -kBob)), nullptr)));
}

void DropItemCell::onTouchItemHandler(ui::TouchEventType type)
{
    if (type == ui::TOUCH_EVENT_BEGAN) {
        if (goods) {
            TipsManager::showTips(goods, getTouchStartPos());
        }
    } else if (type == ui::TOUCH_EVENT_ENDED || type == ui::TOUCH_EVENT_CANCELED) {
        TipsManager::hideTips();
    }
}
