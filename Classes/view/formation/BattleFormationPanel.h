#pragma once

#include "base/BaseTouchLayer.h"
#include "pb/pve.pb.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

class AnimationManager;
class FormationHeadIco;
struct FightingPowerDef;
struct FormationSetUp;
class TouchGeneralIcoNotification;
namespace vela::ui {
class Button;
class ImageView;
class Label;
class ListView;
class Widget;
}  // namespace vela::ui

// The modal panel between a mode's view and its battle: the character's
// head and up to four generals in the war slots, the war soldier, eight
// attributes with the soldier's bonus and the fighting power, and the
// player's generals in rows of five, filtered by type. A tap on a general
// in the list moves him into the first free slot or out of the line-up
// (the character proxy's edited line-up changes at once, the attributes
// when the head's flight ends). The start button saves the line-up and
// starts the mode's battle (FormationBattleStart); in save use (formation 2,
// the arena's defending squad) it only saves and closes. Closing saves too,
// except in street rush, which picks its generals afresh every battle.
//
// It keeps no record of the model's lists: the arena opponent and the
// street-rush building are ids looked up when the battle starts, the
// section's map is a copy, and the list holds general ids. Main thread only.
class BattleFormationPanel : public BaseTouchLayer {
public:
    static constexpr int kNoFormation = 0;
    static constexpr int kStoryFormation = 1;
    static constexpr int kDefendingSquad = 2;
    static constexpr int kWarSlots = 4;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr const char* kNewSoldierMark = "Animation/xinxinxintubiao/xinxinxintubiao.ExportJson";

    // The battle mode (a pb::BattleMode value), the formation and the section's map (copied; may be null).
    static BattleFormationPanel* create(int battleMode, int formationId, const pb::PveMap* map);
    // The same from a notice's set-up (null: a story line-up without a section).
    static BattleFormationPanel* create(const FormationSetUp* setUp);
    const char* viewName() const override { return "BattleFormationPanel"; }
    using BaseTouchLayer::init;
    virtual bool init(int battleMode, int formationId, const pb::PveMap* map);
    void onEnter() override;

    // The arena opponent, by character id among the arena's opponents.
    void setRankPlayer(const std::string& charId) { rankOpponentId = charId; }
    // The street-rush building to attack, by position.
    void setTargetBuilding(int pos) { targetBuildingPos = pos; }

    // The buttons and the battle starts.
    void onClickStartWar();
    void onTouchButtonCloseHandler();
    void startPveWar();
    void startMatchWar();
    void startRobotWar();
    void startRankWar();
    void startLiveWar();
    void startStreetRushWar();
    // The purchase of action points, or why there is none today.
    void showActionPointTips();
    void onDailyStreetRushResetHandler();

    // The list (type 0: every general, 1 to 3: one general type) and the join-battle guide.
    void selectTab(int type);
    void refreshGeneralList(int type);
    bool isGeneralWarGuideEnable() const;
    void addWarGuide(FormationHeadIco* head);
    void refurbishGeneralStatus(const std::string& generalId);

    // The attributes, the power and the war soldier.
    void updateAttributeInfo(bool showChange);
    void setPropertyValue(const std::string& row, int value, int increase);
    // The soldier's bonus to a line-up value: its field is in ten-thousandths of the value.
    static int soldierBonus(int value, int field);
    void setPower(int power);
    void setWarSoldierName(const std::string& name);
    void onPopImageComplete(vela::VLNode* image);
    void onClickSwitchWarSoldier();
    // `redraw`: the slots, list and attributes too (another view set the soldier).
    void onSetWarSoldierSucceedHandler(bool redraw);

    // The war slots.
    void updateWarGeneralShow();
    void showWarCharacter();
    void onTouchGeneralHandler(const TouchGeneralIcoNotification* tap);
    void showWarGeneral(const std::string& generalId, const vela::VLPoint& from);
    void removeWarGeneral(const std::string& generalId);
    void showWarGeneralComplete(vela::VLNode* head);
    void showWarGeneralCompleteRemoveId(const std::string& generalId);
    void removeWarGeneralComplete(vela::VLNode* head);
    void moveWarGeneralIcoComplete(vela::VLNode* head, void* slot);
    void completeAllRemoveAction();

    int getBattleMode() const { return battleMode; }
    int getShownSoldier() const { return shownSoldier; }
    int getLastPower() const { return lastPower; }
    bool isAnimating(const std::string& generalId) const { return animatingIds.count(generalId) != 0; }
    vela::ui::ImageView* getWarSlot(int number) const;
    vela::ui::ListView* getGeneralList() const { return generalList; }
    AnimationManager* getNewSoldierMark() const { return newSoldierMark; }

private:
    struct MoveItemInfo {
        FormationHeadIco* head = nullptr;
        vela::ui::Widget* slot = nullptr;
    };

    bool bindWidgets();
    // Each attribute row with its bonus label; false when one is missing.
    bool bindAttributeRows();
    void dressStartButton();
    // The content slides to its place (in) or off the top, closing the panel then.
    void slide(bool in);
    void saveFormation() const;
    // The section's map, or null (logged) for a mode that needs one.
    const pb::PveMap* sectionMap() const;
    void showAttributes(const FightingPowerDef& power);
    void popPowerChange(int change);
    FormationHeadIco* newSlotHead(const std::string& generalId) const;
    static bool isFreeSlot(vela::ui::Widget* slot);
    static void emptySlot(vela::ui::Widget* slot);
    void closeNow() { close(); }

    vela::ui::Widget* root = nullptr;
    std::array<vela::ui::Button*, 4> tabs{};
    vela::ui::Button* startButton = nullptr;
    vela::ui::ListView* generalList = nullptr;
    vela::ui::Label* emptyTip = nullptr;
    vela::ui::ImageView* warBackground = nullptr;
    std::array<vela::ui::ImageView*, kWarSlots> warSlots{};
    vela::ui::Label* streetRushTip = nullptr;
    vela::ui::Widget* properties = nullptr;
    vela::ui::Label* soldierName = nullptr;
    FormationHeadIco* characterHead = nullptr;
    std::array<std::vector<std::string>, 3> generalsByType;
    std::set<std::string> animatingIds;
    std::set<std::string> arrivingIds;
    std::unique_ptr<pb::PveMap> map;
    int shownSoldier = 0;
    int formationId = 0;
    int battleMode = 0;
    std::string rankOpponentId;
    int targetBuildingPos = 0;
    std::vector<std::string> streetRushGenerals;
    int streetRushSoldier = 0;
    AnimationManager* newSoldierMark = nullptr;
    bool guideShown = false;
    std::vector<MoveItemInfo> pendingMoves;
    FormationHeadIco* leavingHead = nullptr;
    int lastPower = 0;
};
