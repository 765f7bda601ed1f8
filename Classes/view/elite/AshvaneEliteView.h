#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "view/elite/EliteRoutes.h"

#include <ctime>
#include <string>

class AshvaneRankView;
class AshvaneWeekGeneralsView;
namespace vela::ui {
class Label;
class ListView;
}  // namespace vela::ui

// The elite season's information screen, shown outside its open hours: the
// season's number, a list of the mode's picture, the first ten of the elite
// rank list and the week's generals, and a practice button that opens the
// mode view at once, at any hour. Main thread only.
//
//     SceneManager::getInstance()->addToRunSceneCommon(AshvaneEliteView::create(), -1);
class AshvaneEliteView : public BaseView<vela::ui::TouchGroup> {
public:
    static AshvaneEliteView* create() { return vela::vlCreate<AshvaneEliteView>(); }
    const char* viewName() const override { return EliteRoutes::kAshvaneEliteView.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    bool init() override;
    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    // The season of a day, counted from the zones' opening day: the first runs to the first Sunday after it,
    // each later one Monday to Sunday (a Sunday opening is season 0). Both at local midnight.
    static int seasonOf(time_t today, time_t openingDay);
    void updateSeason();
    void onStartPracticeBattleHandler();

    AshvaneRankView* rankPage() const { return ranks; }
    AshvaneWeekGeneralsView* weekPage() const { return week; }
    vela::ui::ListView* pages() const { return list; }
    vela::ui::Label* season() const { return seasonLabel; }

private:
    vela::ui::ListView* list = nullptr;
    AshvaneRankView* ranks = nullptr;
    AshvaneWeekGeneralsView* week = nullptr;
    vela::ui::Label* seasonLabel = nullptr;
};
