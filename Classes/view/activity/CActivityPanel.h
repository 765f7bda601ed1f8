#pragma once

#include "base/BaseTouchLayer.h"
#include "base/ViewLayout.h"
#include "view/activity/ActivityRoutes.h"

#include "cocoa/VLGeometry.h"

#include <functional>
#include <string>
#include <vector>

class BaseUIScrollView;
class PrizeItemCell;

namespace pb {
class ActivityDef;
}

namespace vela::ui {
class Button;
class ImageView;
class Label;
}  // namespace vela::ui

// One activity of the list: its name, icon, progress, time left and up to
// three prize cells, with a claim button while the prize can be claimed and
// otherwise a go-to button (none for a time activity). The template belongs
// to the activity proxy; the row is rebuilt with every list. Main thread only.
class CActivityItemPanel : public vela::ui::Widget {
public:
    static constexpr int kMaxCells = 3;

    static CActivityItemPanel* create(pb::ActivityDef* activity)
    {
        return vela::vlCreate<CActivityItemPanel>(activity);
    }
    using Widget::init;
    virtual bool init(pb::ActivityDef* activity);
    pb::ActivityDef* getTemplate() const { return activity; }
    int templateId() const;
    // The time left again, after the claim state.
    void updateTime();
    // Switches between the claim and the go-to button when the proxy's answer changed.
    void updateGainState();
    int cellCount() const { return cells; }
    bool isClaimable() const { return claimable; }

    // Where a fighting-power activity's go-to leads, from a first pick (0 soldiers, 1 generals, 2 workshop)
    // on to the next place whose module is open; kNoPlace when none is.
    enum Place { kSoldiers, kGenerals, kWorkshop, kNoPlace };
    static Place fightingPowerPlace(int firstPick, const std::function<bool(const char*)>& moduleOpen);

    // The time left as the row writes it: empty below a second.
    static std::string timeText(int64_t seconds);
    // An icon from the server is taken only when it is a relative path without "..".
    static bool isSafeIcon(const std::string& path);

private:
    void setTipName(const std::string& name);
    void showValue(unsigned current, unsigned target);
    void setIco(const std::string& icon);
    void showTime(int64_t seconds);
    void showPrize();
    bool showPrizeIco(int kind, int value);
    bool showPrizeIco();
    void addCell(PrizeItemCell* cell);
    void showGainBtn();
    void showGotoBtn();
    void onGainHandler();
    void onGotoHandler();
    void goToFightingPower();
    // The end of the activity's countdown by its time type; false when it has none.
    bool endTime(int64_t& end) const;

    ViewLayout layout;
    pb::ActivityDef* activity = nullptr;
    vela::ui::Label* names[2] = {};
    vela::ui::ImageView* icon = nullptr;
    vela::ui::ImageView* valueTip = nullptr;
    vela::ui::Label* value = nullptr;
    vela::ui::ImageView* timeTip = nullptr;
    vela::ui::Label* time = nullptr;
    vela::ui::ImageView* award = nullptr;
    vela::ui::Button* gain = nullptr;
    vela::ui::Button* go = nullptr;
    int cells = 0;
    bool claimable = true;
    int64_t created = 0;
};

// The activity list: a modal pop-up of a scroll list, a row per activity
// the proxy shows, the claimable ones first. A claimed or ended activity
// shrinks out of the list while the rows below slide up, and the list is
// rebuilt from the proxy 1.8 s later. It closes on its button, on a tap that
// begins and ends outside its frame, and after every go-to. Main thread only.
class CActivityPanel : public BaseTouchLayer {
public:
    static constexpr float kRowPitch = 165;

    static CActivityPanel* create() { return vela::vlCreate<CActivityPanel>(); }
    const char* viewName() const override { return ActivityRoutes::kCActivityPanel.name; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateActivityList();
    void delActivity(int templateId);
    void updateActivity(int templateId);
    std::vector<CActivityItemPanel*> rows() const;
    BaseUIScrollView* scrollView() const { return list; }
    // The widget's area on the screen, from its size and anchor.
    static vela::VLRect screenRectOf(vela::ui::Widget* widget);

private:
    void onTimer();

    BaseUIScrollView* list = nullptr;
};
