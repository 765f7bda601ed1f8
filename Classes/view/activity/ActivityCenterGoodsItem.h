#pragma once

#include "base/ViewLayout.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"

#include <array>

class AnimationManager;
namespace pb {
class GoodsTemplateDef;
}
namespace vela::ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace vela::ui

// One reward of a prize row: goods (from their template), else gold, else
// money (which plays its effect), with its count; empty until filled. Its
// name is the text of a gold or money cell's tip. Main thread only.
class ActivityCenterGoodsCell : public vela::ui::Widget {
public:
    static ActivityCenterGoodsCell* create(float scale) { return vela::vlCreate<ActivityCenterGoodsCell>(scale); }
    using Widget::init;
    virtual bool init(float scale);
    void onEnter() override;
    void onExit() override;

    void updateGoodsInfo(int templateId, int count, int gold, int money);
    void clearCell();
    bool isUsing() const { return icon != nullptr; }
    // The goods template shown; null for gold, money or an unknown template.
    pb::GoodsTemplateDef* getGoodsTemplateInfo() const;
    int gold() const { return goldAmount; }
    int money() const { return moneyAmount; }
    vela::ui::LabelAtlas* countLabel() const { return count; }
    AnimationManager* effect() const { return moneyEffect; }
    void setPleaseSelectImageVisible(bool shown);
    bool isPleaseSelectShown() const;

private:
    void loadResource(const std::string& resource, int quality, int amount);

    vela::ui::ImageView* frame = nullptr;
    vela::ui::ImageView* icon = nullptr;
    vela::ui::ImageView* border = nullptr;
    vela::ui::ImageView* pleaseSelect = nullptr;
    vela::ui::LabelAtlas* count = nullptr;
    AnimationManager* moneyEffect = nullptr;
    int templateId = 0;
    int goldAmount = 0;
    int moneyAmount = 0;
};

// One prize of an activity-centre page: its title, up to four rewards (gold,
// money, then goods in table order) and a claim button by its state:
// claimed (grey, stamped, no button), claimable (button in colour), not yet
// completed (button grey: a tap on it sends nothing and says the prize is
// not earned yet). A level-rank prize (type 6) is one reward to choose: its
// cells blink and a box marks the chosen one, whose goods the claim sends. The row sends the claim itself. Main thread
// only.
class ActivityCenterGoodsItem : public vela::ui::Widget {
public:
    static constexpr int kCells = 4;
    static constexpr int kChooseOneType = 6;

    static ActivityCenterGoodsItem* create() { return vela::vlCreate<ActivityCenterGoodsItem>(); }
    bool init() override;

    // Shows the prize of the id and its state now.
    void setInfo(int activityId, int activityType);
    void setGoodsCellInfo(int index, int templateId, int count, int gold, int money);
    void onGainReward();

    int activityId() const { return prizeId; }
    bool isEarned() const { return earned; }
    ActivityCenterGoodsCell* cell(int index) const { return cells[index]; }
    ActivityCenterGoodsCell* selectedCell() const { return selected; }
    vela::ui::Button* gainButton() const { return gain; }

private:
    void setGoodsInfo();
    void onClickCellHandler(ActivityCenterGoodsCell* cell, vela::ui::TouchEventType type);
    void showChoice(bool choosing);

    ViewLayout layout;
    std::array<ActivityCenterGoodsCell*, kCells> cells{};
    vela::ui::ImageView* titlePlate = nullptr;
    vela::ui::Label* title = nullptr;
    vela::ui::ImageView* gainedImage = nullptr;
    vela::ui::Button* gain = nullptr;
    vela::ui::ImageView* lightBg = nullptr;
    vela::ui::ImageView* greyBg = nullptr;
    vela::ui::ImageView* selectBox = nullptr;
    ActivityCenterGoodsCell* selected = nullptr;
    int type = 0;
    int prizeId = 0;
    bool earned = false;  // the prize's activity completed: the claim is sent
};
