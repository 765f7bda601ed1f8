/*
 * Draws one prize as a background with an icon, a quality border, a count and a badge, and shows
 * its tip while it is touched. A cell from create() is bare until setInfo() gives it its content.
 * setNumber() reads the style set there, and the badges are added as children after the icon so
 * that they lie over it. A touch shows the goods' own tip when the cell has goods, and the stored
 * text otherwise.
 */
#include "view/pve/PveSectionItemPrize.h"

#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "base/TouchRelay.h"
#include "manager/ViewManager.h"
#include "pb/goods.pb.h"
#include "tips/TipsManager.h"

#include <string>

using namespace vela;

namespace {

constexpr float kBadgeX = 19;
constexpr float kBadgeY = 43;
constexpr float kBorderBox = 100;
// The tip stands above the finger; a goods tip also to its left.
constexpr float kTipAbove = 60;
// Added on top of kTipAbove, so a text tip stands 60 + 40 = 100 above the touch.
constexpr float kTextTipAbove = 40;
constexpr float kGoodsTipLeft = 194;

// Null for an unknown style, in which case setInfo() loads no background.
const char* backgroundOf(int style)
{
    switch (style) {
    case 1:
        return "ui/common/grid/award_grid.png";
    case 2:
        return "ui/common/grid/award_grid_big.png";
    case 3:
        return "ui/common/grid/goods_cell.png";
    default:
        return nullptr;
    }
}

bool isBig(int style)
{
    return style == 2 || style == 3;
}

}  // namespace

// An empty string means no single icon stands for the type, as with goods, whose picture comes
// from their template. setInfo() then draws no icon.
const char* CPveSectionItemPrize::iconOf(PrizeType type)
{
    switch (type) {
    case PRIZE_GOLD:
        return "ui/common/ico/gold.png";
    case PRIZE_MONEY:
        return "ui/common/ico/money.png";
    case PRIZE_EXP:
        return "ui/common/ico/exp.png";
    case PRIZE_PRESTIGE:
        return "Common/prestige.png";
    case PRIZE_ACTION_POWER:
        return "ui/common/ico/action_power_ico.png";
    case PRIZE_KO:
        return "ui/common/ico/ko_big_ico.png";
    case PRIZE_BOSS_RUSH_TICKET:
        return "ui/common/ico/boss_rush_ticket_ico.png";
    default:
        return "";
    }
}

// The qualified call runs Widget's own init() and no override of it. Returns an autoreleased cell,
// or null on failure.
CPveSectionItemPrize* CPveSectionItemPrize::create()
{
    auto* cell = new CPveSectionItemPrize();
    if (cell->Widget::init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

// Call it once for a cell: each call adds another icon and border over the earlier ones. The goods
// pointer is kept and read again at each touch, so the template must outlive the cell. A null tip
// text counts as empty.
void CPveSectionItemPrize::setInfo(const pb::GoodsTemplateDef* shownGoods, const char* tipText, PrizeType shownType,
                                   int shownStyle)
{
    goods = shownGoods;
    tip = tipText ? tipText : "";
    style = shownStyle;
    type = shownType;
    setTouchEnabled(true);
    TouchRelay::listen(this, this, [this](VLObject*, ui::TouchEventType event) { onTouch(event); });
    if (const char* background = backgroundOf(style)) {
        loadTexture(background);
    }
    ignoreContentAdaptWithSize(false);
    // Fixes the cell at its background's size, so the texture has to be loaded first. The icon and
    // border are centred from the same size.
    setSize(getContentSize());
    setAnchorPoint(VLPoint(0, 0));
    // An empty cell is only its background; onTouch() ignores it as well.
    if (type == PRIZE_EMPTY) {
        return;
    }
    const std::string image = type == PRIZE_GOODS ? (goods ? goods->resource() + ".png" : "") : iconOf(type);
    if (image.empty()) {
        return;
    }
    const VLSize cell = getContentSize();
    iconImage = ui::ImageView::create();
    iconImage->loadTexture(image.c_str());
    const float width = iconImage->getContentSize().width;
    // A picture without width would divide by zero, so it keeps its scale.
    if (width > 0) {
        iconImage->setScale(kIconWidth / width);
    }
    iconImage->setPosition(VLPoint(cell.width / 2, cell.height / 2));
    // In a small cell the icon's box leaves 2 free on each side: a cell 70 wide gives a box of 66.
    // The big styles use a fixed box instead.
    ViewManager::autoFit(iconImage,
                         isBig(style) ? VLSize(kBigIcon, kBigIcon) : VLSize(cell.width - 4, cell.height - 4));
    addChild(iconImage);
    // Quality 0 means no border. Any other value picks the file by number, so quality 3 needs a
    // picture quality3_grid_border.png.
    if (goods && goods->quality() != 0) {
        auto* border = ui::ImageView::create();
        border->loadTexture(("ui/common/grid/quality" + std::to_string(goods->quality()) + "_grid_border.png").c_str());
        border->setPosition(VLPoint(cell.width / 2, cell.height / 2));
        // A small cell's border frames the cell itself, so cells side by side stay apart.
        ViewManager::autoFit(border, style == 1 ? cell : VLSize(kBorderBox, kBorderBox));
        addChild(border);
    }
}

// A single item shows no number, so counts below 2 add nothing. Call it after setInfo(), since the
// style and the cell's size decide the digits' picture and place.
void CPveSectionItemPrize::setNumber(int count)
{
    if (count < 2) {
        return;
    }
    auto* number = ui::LabelAtlas::create();
    const bool big = isBig(style);
    number->setProperty(std::to_string(count), big ? "Common/number.png" : "ui/common/number2/number.png", 15, 21, "0");
    if (big) {
        // Anchored at the right edge, so a longer number grows to the left and stays inside the
        // cell.
        number->setAnchorPoint(VLPoint(1, 0.5f));
        number->setPosition(VLPoint(90, 20));
    } else {
        number->setAnchorPoint(VLPoint(0.5f, 0.5f));
        number->setPosition(VLPoint(getContentSize().width - 10, number->getContentSize().height / 2));
    }
    addChild(number);
}

void CPveSectionItemPrize::addBadge(const char* image)
{
    auto* badge = ui::ImageView::create();
    badge->loadTexture(image);
    badge->setPosition(VLPoint(kBadgeX, kBadgeY));
    addChild(badge);
}

void CPveSectionItemPrize::setFirst()
{
    addBadge("ui/common/ico/first.png");
}

void CPveSectionItemPrize::setRandom()
{
    addBadge("ui/common/ico/random.png");
}

// The tip lives as long as the touch; a cancelled touch must hide it too, or it would stay on
// screen. For a touch begun at (300, 200) a goods tip goes to (106, 260) and a text tip to (300,
// 300).
void CPveSectionItemPrize::onTouch(ui::TouchEventType event)
{
    if (type == PRIZE_EMPTY) {
        return;
    }
    if (event == ui::TOUCH_EVENT_BEGAN) {
        VLPoint point = getTouchStartPos();
        point.y += kTipAbove;
        if (goods) {
            point.x -= kGoodsTipLeft;
            TipsManager::showTips(goods, point);
        } else {
            point.y += kTextTipAbove;
            TipsManager::showTips(tip, point);
        }
    } else if (event == ui::TOUCH_EVENT_ENDED || event == ui::TOUCH_EVENT_CANCELED) {
        TipsManager::hideTips();
    }
}
