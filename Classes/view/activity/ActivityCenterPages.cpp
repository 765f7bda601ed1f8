/*
 * Builds the pages of the activity centre: a header with name, period and prompt on top of a
 * scrolling list, followed by one reward row per prize. Construction runs through the chained init
 * methods, each of which stops at the first failure of its base. Showing a prize page refreshes
 * it, which reads the prizes and their state again and asks the subclass for its prompt text. The
 * prompt methods differ only in the player, recharge or date values they put into a translated
 * text.
 */
#include "view/activity/ActivityCenterPages.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"
#include "model/data/ActivityData.h"
#include "model/data/LocalDates.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "view/activity/ActivityCenterGoodsItem.h"

#include <ctime>

using namespace vela;

bool BaseActivityCenterPage::init(int type)
{
    if (!Widget::init()) {
        return false;
    }
    activityType = type;
    // The page's layout and list stand from its origin, where the centre places it: so does its box.
    setAnchorPoint(VLPoint(0, 0));
    return true;
}

BaseActivityCenterType1Page::~BaseActivityCenterType1Page()
{
    // Null when init failed before the header was made. Otherwise the page gives back the
    // reference it took with retain, after taking the header out of its parent.
    if (header) {
        header->removeFromParent();
        header->release();
    }
}

bool BaseActivityCenterType1Page::init(const std::string& layoutFile, int activityType)
{
    if (!BaseActivityCenterPage::init(activityType)) {
        return false;
    }
    ui::Widget* root = layout.loadInto(this, "ActivityCenterPage", layoutFile.c_str());
    ui::ImageView* description = root ? layout.find<ui::ImageView>("des_bg") : nullptr;
    ui::Label* name = root ? layout.find<ui::Label>("activity_name_txt") : nullptr;
    if (!description || !name) {
        return false;
    }
    period = layout.findIn<ui::Label>(description, "activity_time_txt");
    prompt = layout.findIn<ui::Label>(description, "prompt_txt1");
    if (!period || !prompt) {
        return false;
    }
    // Moves the description from the layout into the header. The extra reference keeps it alive
    // between leaving the old parent and joining the new one, and is released once the header
    // holds it.
    description->retain();
    description->removeFromParent();
    header = ui::Widget::create();
    header->retain();
    header->ignoreContentAdaptWithSize(false);
    header->setSize(description->getSize());
    header->setAnchorPoint(VLPoint(0, 0));
    description->setPosition(VLPoint(3, description->getSize().height));
    header->addChild(description);
    description->release();
    // An activity type without a template keeps the name and period texts of the layout file.
    if (const ActivityType* type = ActivityData::getInstance()->getActivityTypeTemplate(activityType)) {
        name->setText(type->name);
        period->setText(ActivityData::getInstance()->getActivityDateStr(activityType));
    }
    listView = ui::ListView::create();
    listView->setDirection(ui::SCROLLVIEW_DIR_VERTICAL);
    listView->ignoreContentAdaptWithSize(false);
    listView->setSize(VLSize(550, 400));
    listView->setPosition(VLPoint(10, 15));
    addChild(listView);
    // The header must go in before any row: refreshView counts on it being item 0.
    listView->pushBackCustomItem(header);
    return true;
}

void BaseActivityCenterType1Page::setPrompetText(const std::string& text)
{
    if (prompt) {
        prompt->setText(text);
    }
}

// Rows are created here only; later refreshes reuse them. The prompt is not set yet, as that
// happens in refreshView. A row that cannot be made fails the whole page.
bool PrizeListPage::init(const std::string& layoutFile, int activityType)
{
    if (!BaseActivityCenterType1Page::init(layoutFile, activityType)) {
        return false;
    }
    for (const ActivityPrize* prize : ActivityData::getInstance()->getPrizeListByType(activityType)) {
        ActivityCenterGoodsItem* row = ActivityCenterGoodsItem::create();
        if (!row) {
            return false;
        }
        list()->pushBackCustomItem(row);
        row->setInfo(prize->activityId, prize->activityType);
    }
    return true;
}

void PrizeListPage::refreshView()
{
    const std::vector<const ActivityPrize*> prizes = ActivityData::getInstance()->getPrizeListByType(getActivityType());
    VLArray* items = list()->getItems();
    // Pairs rows and prizes by position, shifted by one for the header: item 1 shows prize 0, item
    // 3 shows prize 2. The loop ends at the shorter of the two, so a prize beyond the existing
    // rows gets no row, and a row beyond the prizes keeps what it showed.
    for (unsigned int i = 1; i < items->count() && i - 1 < prizes.size(); ++i) {
        if (auto* row = dynamic_cast<ActivityCenterGoodsItem*>(items->objectAtIndex(i))) {
            row->setInfo(prizes[i - 1]->activityId, prizes[i - 1]->activityType);
        }
    }
    const std::string text = promptText();
    // An empty text leaves the prompt as it is, be it the layout's or that of an earlier refresh.
    if (!text.empty()) {
        setPrompetText(text);
    }
}

void PrizeListPage::showView()
{
    refreshView();
    list()->jumpToTop();
}

namespace {

const pb::CharDef& self()
{
    return PlayerInfoData::getInstance()->getCharDef();
}

}  // namespace

std::string TotalRechargeView::promptText() const
{
    // Integer division drops the remainder: a total of 125 is shown as 12.
    return LanguageManager::translate("ACTIVITY_TOTAL_RECHARGE_MONEY", self().rechargetotalmoney() / 10);
}

int SevenDayRechargeRewardView::dayNumber(int64_t now, const std::string& createTime)
{
    const int32_t created = TimeData::getInstance()->getTimeStampByDateString(createTime);
    struct tm date {};
    // The dateOf calls only test that both times can be turned into a local date; the filled date
    // is not used. A negative creation time counts as unreadable and is caught first.
    if (created < 0 || !LocalDates::dateOf(created, date) || !LocalDates::dateOf(now, date)) {
        return 0;
    }
    // Midnights passed, not 24-hour spans: a change of daylight-saving time shifts nothing.
    return LocalDates::daysBetween(created, now) + 1;
}

std::string SevenDayRechargeRewardView::promptText() const
{
    const int day = dayNumber(TimeData::getInstance()->getNowTimeStamp(), self().createtime());
    // Day 0 means that no day could be worked out, and the empty string makes refreshView keep the
    // current prompt.
    return day > 0 ? LanguageManager::translate("ACITIVY_SEVEN_DAY_RECHARGE_REWARD_PROMPT", day) : std::string();
}

std::string FirstRechargeView::promptText() const
{
    // A first recharge time of 0 or less stands for no recharge yet, here and in
    // FirstRechargeMorrowView.
    return LanguageManager::translate(ActivityData::getInstance()->getFirstRechargeTime() > 0
                                          ? "ACTIVITY_HAVE_RECHARGE_RECORD"
                                          : "ACTIVITY_NOT_HAVE_RECHARGE_RECORD");
}

std::string FirstRechargeMorrowView::promptText() const
{
    const int first = ActivityData::getInstance()->getFirstRechargeTime();
    struct tm date {};
    // Checked before the conversion, because 0 would otherwise turn into a valid date near the
    // start of 1970.
    if (first <= 0) {
        return LanguageManager::translate("ACTIVITY_NOT_HAVE_RECHARGE_RECORD");
    }
    if (!LocalDates::dateOf(first, date)) {
        return std::string();
    }
    // The tm fields count years from 1900 and months from 0, so a tm_year of 124 and a tm_mon of 0
    // give 2024 and 1.
    return LanguageManager::translate("ACTIVITY_FIRST_RECHARGE_TIME", date.tm_year + 1900, date.tm_mon + 1,
                                      date.tm_mday);
}

std::string LevelGiftView::promptText() const
{
    return LanguageManager::translate("ACTIVITY_CURRENT_CHARACTER_LEVEL", self().level());
}

std::string LevelRankRewardView::promptText() const
{
    // Passes two numbers to the text: the character's own level first, then the count of players
    // at level 40.
    return LanguageManager::translate("ACTIVITY_LEVEL_RANK_REWARD_PROMPT", self().level(),
                                      ActivityData::getInstance()->getLevel40PlayerCount());
}
