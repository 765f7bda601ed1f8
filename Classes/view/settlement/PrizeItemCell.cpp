/*
 * Fills a prize cell in two ways that share setCellInfo: a goods template goes to the base class,
 * while the other kinds look up an icon and a tip name in a table indexed by kind. The touch
 * handler later picks its tip by whether the base holds a template, so a cell without one depends
 * on the tip text built here. The tip flag kept by the base pairs a hide with an earlier show.
 */
#include "view/settlement/PrizeItemCell.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "manager/LanguageManager.h"
#include "tips/TipsManager.h"
#include "utils/TextFormat.h"
#include "view/common/PlayedArmature.h"

using namespace vela;

namespace {

constexpr float kTipRise = 60;
constexpr float kTextTipRise = 40;
constexpr float kGoodsTipShift = 194;

struct PrizeLook {
    const char* icon;
    const char* tipKey;
};

// By PrizeShowType; goods take their template's icon and no tip key.
const PrizeLook kLooks[] = {
    {"Common/gold.png", "GOLD"},
    {"ui/common/ico/money.png", "MONEY"},
    {"ui/common/ico/exp.png", "EXPERIENCE"},
    {nullptr, nullptr},
    {"Common/prestige.png", "PRESTIGE"},
    {"Common/voucher.png", "VOUCHER"},
    {"ui/common/ico/action_power_ico.png", "ACTION_POINT"},
};

}  // namespace

PrizeItemCell* PrizeItemCell::create()
{
    return vlCreate<PrizeItemCell>();
}

bool PrizeItemCell::init()
{
    return BaseFashionCell::init(kBackground);
}

void PrizeItemCell::setCellInfo(pb::GoodsTemplateDef* goods, int count, PrizeShowType kind, bool showCount,
                                bool touchable)
{
    if (touchable) {
        setTouchEnabled(true);
        addTouchEventListener(
            this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) { onTouchHandler(sender, type); });
    }
    setTemplateInfo(goods);
    if (showCount) {
        setCountInfo(count);
    }
    // The test guards the table index: kind 7 or -1 would read outside the seven entries, and the
    // goods entry holds null pointers. Such cells get no tip text.
    if (kind < PRIZE_SHOW_GOLD || kind > PRIZE_SHOW_ACTION_POINT || kind == PRIZE_SHOW_GOODS) {
        return;
    }
    const PrizeLook& look = kLooks[kind];
    setResource(look.icon);
    tipText = TextFormat::format("%s x %d", {LanguageManager::translate(look.tipKey), count});
    if (kind == PRIZE_SHOW_MONEY) {
        // The armature is a plain node, so a holder widget carries it into the background; when
        // there is no armature the cell simply has no glint.
        if (extension::VLArmature* glint = playedArmature("Animation/jikatexiao/jikatexiao.ExportJson", "jikatexiao")) {
            ui::Widget* holder = ui::Widget::create();
            holder->addNode(glint);
            getBackground()->addChild(holder);
        }
    }
}

void PrizeItemCell::setNumScale(float scale)
{
    if (ui::LabelAtlas* digits = countLabel()) {
        digits->setScale(scale);
    }
}

void PrizeItemCell::onTouchHandler(VLObject*, ui::TouchEventType event)
{
    if (event == ui::TOUCH_EVENT_BEGAN) {
        // From a touch at (300, 100) the goods tip goes to (106, 160) and the text tip to (300,
        // 200).
        VLPoint point = getTouchStartPos() + VLPoint(0, kTipRise);
        if (pb::GoodsTemplateDef* goods = getTemplateInfo()) {
            TipsManager::showTips(goods, point - VLPoint(kGoodsTipShift, 0));
        } else {
            TipsManager::showTips(tipText, point + VLPoint(0, kTextTipRise));
        }
        setTipsShown(true);
    } else if ((event == ui::TOUCH_EVENT_ENDED || event == ui::TOUCH_EVENT_CANCELED) && isTipsShown()) {
        TipsManager::hideTips();
        setTipsShown(false);
    }
}
