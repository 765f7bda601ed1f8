/*
 * Builds the elite season's screen from a layout and has its pages filled from the models. init
 * binds the widgets, writes the season's number and stacks the picture, the ranks and the week's
 * generals in one vertical list; it fails as a whole when the layout, a bound widget or a page is
 * missing. onEnter relies on those pages being there: it asks for the rank list, updates both
 * pages at once and updates each again when its notice comes.
 */
#include "view/elite/AshvaneEliteView.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "manager/LanguageManager.h"
#include "model/ArenaNotices.h"
#include "model/BattleModeNotices.h"
#include "model/ModelViews.h"
#include "model/data/TimeData.h"
#include "model/login/ZoneManager.h"
#include "model/proxy/RankProxy.h"
#include "view/elite/AshvaneElitePages.h"

#include <cmath>

using namespace vela;

namespace {

constexpr float kDay = 86400;
const VLSize kPagesSize(820, 305);
const VLPoint kPagesAt(-410, -155);

// The local midnight of a time; -1 when it cannot be formed.
time_t midnightOf(time_t at)
{
    struct tm day {};
    if (!localtime_r(&at, &day)) {
        return -1;
    }
    day.tm_hour = day.tm_min = day.tm_sec = 0;
    // The flag of the given hour may not hold at midnight on a day the clocks change, so mktime is
    // left to work it out.
    day.tm_isdst = -1;
    return std::mktime(&day);
}

}  // namespace

int AshvaneEliteView::seasonOf(time_t today, time_t openingDay)
{
    struct tm opened {};
    localtime_r(&openingDay, &opened);
    // A clock change between the two midnights leaves an hour too many or too few, which rounding
    // to the nearest day absorbs.
    const int days = static_cast<int>(std::lround(static_cast<double>(today - openingDay) / kDay));
    // Counts from the first Sunday after the opening. Opened on a Wednesday (3), that Sunday is
    // day 4: x is 0 and the season 1; the Monday gives x = 1, ceil(1 / 7.0) = 1 and season 2.
    const int x = days - (7 - opened.tm_wday);
    // Integer division would turn an x of 1 to 6 into 0 and start the new season only on the
    // following Sunday.
    return static_cast<int>(std::ceil(x / 7.0)) + 1;
}

bool AshvaneEliteView::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1);
    ui::Widget* pagesArea = nullptr;
    if (!loadLayout("ui/ashvane_elite_view.json") || !bind(pagesArea, "list_bg") || !bind(seasonLabel, "seasonTxt") ||
        !onTap("close_btn", [this] { close(); }) ||
        !onTap("practice_btn", [this] { onStartPracticeBattleHandler(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    root->setPosition(centredIn(visible, size));
    updateSeason();
    ranks = AshvaneRankView::create();
    week = AshvaneWeekGeneralsView::create();
    if (!ranks || !week) {
        return false;
    }
    list = ui::ListView::create();
    list->setDirection(ui::SCROLLVIEW_DIR_VERTICAL);
    list->setSize(kPagesSize);
    list->setPosition(kPagesAt);
    list->setItemsMargin(10);
    ui::ImageView* picture = ui::ImageView::create();
    picture->loadTexture("ui/ashvane_not_open_view/mode_info.png");
    ui::Widget* information = ui::Widget::create();
    information->ignoreContentAdaptWithSize(false);
    information->setSize(picture->getSize());
    information->setAnchorPoint(VLPoint(0, 0));
    // The wrapper's origin is its bottom left while the picture is placed by its centre, so half
    // its size makes it fill the wrapper exactly.
    picture->setPosition(VLPoint(picture->getSize().width / 2, picture->getSize().height / 2));
    information->addChild(picture);
    list->pushBackCustomItem(information);
    list->pushBackCustomItem(ranks);
    list->pushBackCustomItem(week);
    pagesArea->addChild(list);
    setTouchPriority(ViewDepths::kPanel.touchPriority);
    return true;
}

void AshvaneEliteView::onEnter()
{
    BaseView::onEnter();
    RankProxy::getInstance()->sendGetRankPlayerListMsg();
    observe(ArenaNotices::kRankUpdate, [this] { ranks->updateInfos(); });
    observe(BattleModeNotices::kUpdateAshvaneModeWeekGenerals, [this] { week->updateInfos(); });
    ranks->updateInfos();
    week->updateInfos();
}

bool AshvaneEliteView::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchBegan(touch, event);
    return true;
}

void AshvaneEliteView::updateSeason()
{
    // Emptied first, so that the early returns below leave no number on the screen.
    seasonLabel->setText("");
    const int32_t now = TimeData::getInstance()->getNowTimeStamp();
    if (!TimeData::getInstance()->getNowTime()) {
        return;
    }
    const time_t today = midnightOf(now);
    const time_t opened = midnightOf(ZoneManager::getInstance()->getFirstZoneOpenTime());
    if (today < 0 || opened < 0) {
        return;
    }
    seasonLabel->setText(LanguageManager::translate("ELIT_SEASON", seasonOf(today, opened)));
}

void AshvaneEliteView::onStartPracticeBattleHandler()
{
    // The mode choice with the mode view over it, whatever the hour.
    ModelViews::current().replaceScene(SceneNames::kEliteSeason);
}
