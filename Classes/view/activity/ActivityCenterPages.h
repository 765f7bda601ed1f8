#pragma once

#include "base/ViewLayout.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"

#include <string>

namespace vela::ui {
class ImageView;
class Label;
class ListView;
}  // namespace vela::ui

// A page of the activity centre, built for one activity type: the centre
// shows it (showView) whenever its tab is chosen and refreshes it
// (refreshView) after a claim of its type or new activity data.
class BaseActivityCenterPage : public vela::ui::Widget {
public:
    virtual void refreshView() {}
    virtual void showView() {}
    using Widget::init;
    virtual bool init(int activityType);
    int getActivityType() const { return activityType; }

private:
    int activityType = 0;
};

// A page of a layout file with a header: the activity's name, its period
// and a prompt line the page fills. The header is the first item of the
// page's list of 550 x 400 at (10, 15).
class BaseActivityCenterType1Page : public BaseActivityCenterPage {
public:
    ~BaseActivityCenterType1Page() override;
    using BaseActivityCenterPage::init;
    virtual bool init(const std::string& layoutFile, int activityType);
    void setPrompetText(const std::string& text);
    vela::ui::ListView* list() const { return listView; }
    vela::ui::Label* promptLabel() const { return prompt; }

protected:
    ViewLayout layout;

private:
    vela::ui::Widget* header = nullptr;
    vela::ui::Label* period = nullptr;
    vela::ui::Label* prompt = nullptr;
    vela::ui::ListView* listView = nullptr;
};

// A page of the header alone (the welfare texts).
class StaticTextView : public BaseActivityCenterType1Page {
public:
    static StaticTextView* create(const std::string& layoutFile, int activityType)
    {
        return vela::vlCreate<StaticTextView>(layoutFile, activityType);
    }
};

// A page of one reward row per prize of its type (ActivityCenterGoodsItem),
// made once; a refresh shows each row's state again and the prompt, and a
// showing scrolls back to the top.
class PrizeListPage : public BaseActivityCenterType1Page {
public:
    using BaseActivityCenterType1Page::init;
    bool init(const std::string& layoutFile, int activityType) override;
    void refreshView() override;
    void showView() override;

protected:
    // The prompt of the page now; empty keeps the layout's.
    virtual std::string promptText() const = 0;
};

// The prizes of the character's total recharge.
class TotalRechargeView : public PrizeListPage {
public:
    static constexpr int kType = 3;
    std::string promptText() const override;
};

// The recharge prizes of the first seven days, by the calendar day since the character's creation.
class SevenDayRechargeRewardView : public PrizeListPage {
public:
    static constexpr int kType = 17;
    std::string promptText() const override;
    // 1 on the creation date, 2 on the next calendar date...; 0 when a date cannot be formed.
    static int dayNumber(int64_t now, const std::string& createTime);
};

// The first recharge's prize.
class FirstRechargeView : public PrizeListPage {
public:
    static constexpr int kType = 4;
    std::string promptText() const override;
};

// The prize of a second recharge on the first recharge's date.
class FirstRechargeMorrowView : public PrizeListPage {
public:
    static constexpr int kType = 5;
    std::string promptText() const override;
};

// The level gifts.
class LevelGiftView : public PrizeListPage {
public:
    static constexpr int kType = 2;
    std::string promptText() const override;
};

// The prizes of the race to level 40 (one goods to choose).
class LevelRankRewardView : public PrizeListPage {
public:
    static constexpr int kType = 6;
    std::string promptText() const override;
};

// Makes a prize-list page of the class.
template <typename Page>
Page* makePrizeListPage(const std::string& layoutFile)
{
    return vela::vlCreate<Page>(layoutFile, Page::kType);
}
