#pragma once

#include "base/BaseTouchLayer.h"
#include "manager/WealthSeams.h"
#include "view/pve/PveRoutes.h"

#include <vector>

namespace pb {
class GeneralTemplateDef2;
class GoodsTemplateDef;
class PveMap;
class StreetRushBuildingInfo;
class msg_StartBattlefieldRaidsRes;
}  // namespace pb
namespace vela::ui {
class Button;
class ImageView;
class Label;
}  // namespace vela::ui
class BaseAutoExtendScrollView;
class BaseTabGroup;
class GeneralCell2;
class PVEStarPanel;
class SectionTab;

// One story section's detail over the chapter map: the normal and elite
// tabs (the elite one grey until it opens), the name, recommended fighting
// power and best stars, the battles left today with the purchase of more,
// the action power a battle costs, the sweep vouchers owned, the experience
// and gold a battle wins, the enemy line-up and the goods it can drop; the
// challenge (through the formation panel), one sweep or several, and the
// star conditions. It keeps the section's chapter and number and looks the
// map up in PVEData each time. The street variant shows one street-rush
// building instead (its defending player and his generals, his fighting
// power and the gold prize, only the challenge active), kept by its
// position and looked up in StreetRushProxy. Main thread only.
class PVESectionInfoView : public BaseTouchLayer {
public:
    static constexpr int kSweepVoucher = 426001;
    static constexpr int kNormalCost = 6;
    static constexpr int kEliteCost = 12;
    static constexpr int kMaxSweeps = 10;
    // The money of the day's first, second and third reset of a section's battles, as the server charges them.
    static constexpr int kResetPrices[] = {20, 50, 100};
    // The resets of a section's battles a day the VIP level allows: 1 below VIP 5, 2 to VIP 9, 3 from VIP 10.
    static int resetsAllowed(int vipLevel) { return vipLevel < 5 ? 1 : vipLevel < 10 ? 2 : 3; }
    static constexpr int kMallMoneyTab = 4;
    // Several sweeps at once need this VIP level, or this character level.
    static constexpr int kMultiSweepVip = 5;
    static constexpr int kMultiSweepLevel = 25;
    static constexpr int kNoBuilding = -1;

    static PVESectionInfoView* create() { return vela::vlCreate<PVESectionInfoView>(); }
    ~PVESectionInfoView() override;
    const char* viewName() const override { return PveRoutes::kPVESectionInfoView.name; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Shows the section; with followMode the chapter map's mode picks its difficulty.
    void setSectionInfo(const pb::PveMap* map, bool followMode);
    void updateInfo(const pb::PveMap* map);
    void updateStarInfo();
    // Shows the street-rush building at the position; false (logged) when the street has none.
    bool setStreetOverlordInfo(int buildingPos);

    // Battles left today, at least 0 (ten for a section without a daily limit).
    int remainingBattles() const;
    // The sweeps one touch may run: the battles left, at most the vouchers owned and ten.
    int sweepableCount() const;
    pb::PveMap* currentMap() const;
    // The street-rush building shown, or null (the section variant).
    const pb::StreetRushBuildingInfo* streetBuilding() const;
    SectionTab* tab(int difficulty) const;

    void onTouchButtonNextHandler();
    void onTouchButtonSweepHandler();
    void onTouchButtonSweepNHandler();
    void onTouchButtonAddBattleTimesHandler();
    void onConfirmReset(ConfirmBoxResultType result);
    // The current section's resets of its battles today, and the money of the next one.
    int todayResets() const;
    int resetPrice() const;
    void onMoneyNotEnoughConfirmBox(ConfirmBoxResultType result);
    void onStartBattlefieldRaidsSucceed(const pb::msg_StartBattlefieldRaidsRes& reply);

private:
    bool bindWidgets();
    // The challenge button beats for as long as the view lives.
    void beatChallenge();
    void buildTabs();
    void buildLists();
    void onSwitchTab(vela::VLObject* tab);
    void onTouchGrayTab();
    void refreshTabs(const pb::PveMap& map);
    bool eliteTabOpens(const pb::PveMap& map) const;
    void updateSweepButtons(const pb::PveMap& map);
    // The voucher count and, for the map, the sweep buttons.
    void updateVouchers(const pb::PveMap* map);
    void setButtonOn(vela::ui::Button* button, bool on, bool textOn);
    void fillLists(const pb::PveMap& map);
    // One sweep, or as many as the battles and vouchers left allow.
    void sweep(bool several);
    // A normal section sweeps only after three stars; false (with the box) otherwise.
    bool mayBeSwept(const pb::PveMap& map) const;
    void offerReset();
    void openStarPanel();
    vela::VLNode* makeGeneralCell();
    vela::VLNode* makeItemCell();
    void bindStreetWidgets();
    void hideSectionWidgets();
    void showStreetPlayerCell(GeneralCell2& cell, const pb::StreetRushBuildingInfo& building) const;
    void addStreetPrizeCell(const pb::StreetRushBuildingInfo& building);
    void showStreetQuality(int buildingType);

    vela::ui::Label* nameLabel = nullptr;
    vela::ui::Label* powerLabel = nullptr;
    vela::ui::Label* remainingLabel = nullptr;
    vela::ui::Label* costLabel = nullptr;
    vela::ui::Label* expLabel = nullptr;
    vela::ui::Label* goldLabel = nullptr;
    vela::ui::Label* voucherLabel = nullptr;
    vela::ui::Label* enterLimit = nullptr;
    vela::ui::Button* challenge = nullptr;
    vela::ui::Button* sweepOnce = nullptr;
    vela::ui::Button* sweepMany = nullptr;
    vela::ui::ImageView* sweepCountImage = nullptr;
    vela::ui::Button* addTimes = nullptr;
    vela::ui::ImageView* stars[3] = {};
    vela::ui::ImageView* starBackgrounds[3] = {};
    vela::ui::ImageView* starButton = nullptr;
    vela::ui::ImageView* streetQuality = nullptr;
    // The street variant's band and its prize cell's place, and what only a section shows.
    vela::ui::Widget* streetInfo = nullptr;
    vela::ui::Widget* prizeBase = nullptr;
    vela::ui::Widget* outputHolder = nullptr;
    std::vector<vela::ui::Widget*> sectionOnly;
    BaseTabGroup* tabs = nullptr;
    std::vector<SectionTab*> tabList;  // held by the tab group
    BaseAutoExtendScrollView* enemyList = nullptr;
    BaseAutoExtendScrollView* outputList = nullptr;
    std::vector<const pb::GeneralTemplateDef2*> enemyGenerals;
    std::vector<pb::GoodsTemplateDef*> outputGoods;
    int chapter = 0;
    int section = 0;
    int streetPos = kNoBuilding;
    int sweepCount = 0;
    long lastSweepTime = 0;
    bool elite = false;
    bool starPanelOpen = false;
};
