#pragma once

#include "view/mall/BaseMallTabPanel.h"

#include "support/VLNotificationSubscription.h"

#include <string>
#include <utility>
#include <vector>

namespace vela {
class VLBool;
}
namespace vela::ui {
class Label;
class ListView;
}  // namespace vela::ui

// The mall's exchange tab: the money price of the day's next gold
// exchange, the gold it yields, the exchanges left under the VIP level (a
// limit above 10000 is none), the exchange button (grey once the day's are
// used), a button to the VIP view and the last exchanges with their luck
// rate, newest at the bottom. Refreshed on each entering and on
// "UpdateExchangeGoldCountInfo", whose true object plays the lucky effect.
// The exchange is the server's: the button checks the money and sends the
// request. Main thread only.
class ExchangePanel : public BaseMallTabPanel {
public:
    static constexpr int kUnlimited = 10000;

    static ExchangePanel* create() { return vela::vlCreate<ExchangePanel>(); }
    // The (rate, gold) entries of the stored record "r,g|r,g"; entries of another shape are skipped.
    static std::vector<std::pair<int, int>> parseRecord(const std::string& record);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onUpdateExchangeGoldCount(vela::VLBool* lucky);
    void onTouchButtonExchange();

    vela::ui::ListView* recordList() const { return list; }

private:
    ViewLayout page;
    vela::ui::Label* money = nullptr;
    vela::ui::Label* gold = nullptr;
    vela::ui::Label* remaining = nullptr;
    vela::ui::Widget* exchangeButton = nullptr;
    vela::ui::ListView* list = nullptr;
    std::vector<vela::VLNotificationSubscription> observations;
};

// One line of the exchange record: the luck rate, coloured by its size, and the gold.
class ExchangeGoldInfoItem : public vela::ui::Widget {
public:
    static ExchangeGoldInfoItem* create(int rate, int gold) { return vela::vlCreate<ExchangeGoldInfoItem>(rate, gold); }
    using Widget::init;
    virtual bool init(int rate, int gold);

private:
    ViewLayout layout;
};
