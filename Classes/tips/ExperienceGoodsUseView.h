#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/BaseTouchLayer.h"

#include <map>
#include <string>
#include <vector>

class BaseAutoExtendScrollView;
class ExperienceGoodsUseItem;
namespace pb {
class CharacterGeneralDef2;
}
namespace vela::ui {
class Label;
}

// The modal pop-up in which the player feeds experience goods to generals:
// every general as a card in an auto-extending list. A tap on a card uses
// one level's worth of goods; holding it uses one level's worth every 0.3 s,
// the card's bar and level moving ahead of the server; the release sends one
// request for what was used. Opened for goods (from the bag) or for one
// general (from its attribute panel: that general first, the others greyed,
// the goods of least experience picked). Levels moved ahead are put back
// when the server refuses the request, or when the view closes before its
// answer. It keeps generals by id and looks their records up. Main thread
// only.
class ExperienceGoodsUseView : public BaseTouchLayer {
public:
    static constexpr const char* kLayout = "ui/experience_goods_use_view.json";
    static constexpr int kTopLevel = 60;
    static constexpr float kHoldDelay = 0.5f;
    static constexpr float kHoldInterval = 0.3f;
    static constexpr float kAlertInterval = 3;
    static constexpr float kScrollDistance = 32;

    static ExperienceGoodsUseView* create(int goodsTemplateId);
    static ExperienceGoodsUseView* create(const std::string& generalId);

    const char* viewName() const override { return "ExperienceGoodsUseView"; }
    using BaseTouchLayer::init;
    // Opened for goods: the argument is a goods template id, not a priority.
    bool init(int goodsTemplateId) override;
    bool init(const std::string& generalId);
    void onEnter() override;
    void onExit() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    vela::VLNode* createScrollItem();
    void onTouchButtonCloseHandler(vela::VLObject* sender, vela::ui::TouchEventType event);
    void onTouchCellHandler(vela::VLObject* sender, vela::ui::TouchEventType event);
    void onStartConsumeTimer(float dt);
    void onUpgradeProgress(float dt);
    void onShowAlertIntervalTimer(float dt);

    int getGoodsTemplateId() const { return goodsTemplateId; }
    BaseAutoExtendScrollView* getList() const { return list; }
    static const std::string& getChosenGeneralId() { return chosenGeneralId; }

private:
    bool initCommonComponent();
    void updateInfo();
    void onUpgradeGeneralLevel(const std::string& generalId);
    void onUpgradeGeneralLevelFailed(const std::string& generalId);
    void updateProgressBar();
    void onCellReleased();
    void refreshCard(const std::string& generalId);
    bool sortGeneral(const pb::CharacterGeneralDef2& a, const pb::CharacterGeneralDef2& b) const;
    pb::CharacterGeneralDef2* touchedGeneral() const;
    // The goods that take the general to his next level.
    int goodsToNextLevel(const pb::CharacterGeneralDef2& general) const;
    int ownedCount() const;
    void showRemainCount(int count);
    // The general's level and experience before the view moved them ahead,
    // kept until the server answers.
    void rememberServerState(const pb::CharacterGeneralDef2& general);
    // Puts the general's (every general's for "") level and experience back
    // to the server's and shows them.
    void restoreServerStates(const std::string& generalId);
    void stopTouchTimers();

    struct ServerState {
        int level = 0;
        int curExp = 0;
    };

    vela::ui::Widget* closeButton = nullptr;  // in the layout, which the view holds
    BaseAutoExtendScrollView* list = nullptr;
    vela::ui::Label* remainLabel = nullptr;
    std::vector<std::string> generals;  // ids in display order
    std::map<std::string, ServerState> serverStates;
    int consumedCount = 0;
    int sendCount = 0;
    int stepCount = 0;
    int goodsTemplateId = 0;
    int expPerGoods = 0;
    int cardsMade = 0;
    bool moved = false;
    bool levelLimitReached = false;
    bool goodsUsedUp = false;
    bool holding = false;
    ExperienceGoodsUseItem* touchedCard = nullptr;  // a card of the list, which holds it

    static std::string chosenGeneralId;
};
