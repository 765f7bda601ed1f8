#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"
#include "base/ViewLayout.h"

#include <string>
#include <vector>

namespace pb {
class CharacterSoldierDef;
}
class BaseAutoExtendScrollView;

// One soldier card of the ready panel: the soldier's picture, level,
// strengthening and the share its boss-rush battles took off it. It keeps
// the soldier's id and looks the record up in the soldier data, so a list
// the model replaces leaves no card pointing into it. Main thread only.
class CBossRushSoldierGrid : public vela::ui::Widget {
public:
    static CBossRushSoldierGrid* create(const pb::CharacterSoldierDef* soldier);
    using Widget::init;
    virtual bool init(const pb::CharacterSoldierDef* soldier);

    // The soldier's record, or null when the player no longer has it.
    pb::CharacterSoldierDef* getInfo() const;
    const std::string& soldierId() const { return id; }
    bool isSelect() const { return selected; }
    void normalStatus();
    void selectStatus();

private:
    void onClick(vela::VLObject* sender, vela::ui::TouchEventType type);

    ViewLayout layout;
    bool selected = false;
    std::string id;
};

// The modal panel in which the player picks the war soldier of the next
// boss-rush fight: a lazily filled row of soldier cards (the current war
// soldier first, then by level), the chosen soldier's eight attributes as
// they will count after its decline, and the start. The start request's
// answer hands the boss to the battle's start by mode. While it is open
// the map ignores touches. Main thread only.
class CBossRushReadyPanel : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr int kFirstBatch = 6;
    static constexpr int kExtensionBatch = 8;

    static CBossRushReadyPanel* create() { return vela::vlCreate<CBossRushReadyPanel>(); }
    const char* viewName() const override { return "CBossRushReadyPanel"; }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    vela::VLNode* onCreateSoldierGrid();
    void selectSoldierGrid(const pb::CharacterSoldierDef* soldier);
    void onSelectSoldierGrid(CBossRushSoldierGrid* card);
    void updateSoldierInfo(const pb::CharacterSoldierDef* soldier);
    void onStartBattleHandler();

    BaseAutoExtendScrollView* soldierList() const { return list; }

    // The share of the attributes left after `warCount` battles at `rate` percent each, applied to value.
    static unsigned int declined(unsigned int value, int warCount, int rate);
    // The boss-rush battles the soldier has fought.
    static int warCountOf(const std::string& soldierId);
    static int downRate();

private:
    void updateAttribute(const char* row, const char* titleKey, int value, int warCount);
    template <typename Visit>
    void eachCard(Visit visit) const;

    BaseAutoExtendScrollView* list = nullptr;
    unsigned int cardsMade = 0;
    std::vector<std::string> soldierIds;
};

// Whether `a` goes before `b`: the current war soldier first, then higher levels.
bool sortCharacterSoldier(const pb::CharacterSoldierDef* a, const pb::CharacterSoldierDef* b);
