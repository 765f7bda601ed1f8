#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

namespace vela::ui {
class Button;
class Label;
}  // namespace vela::ui
namespace pb {
class CharacterEquipDef;
}
class EquipStrengthenViewItem;

// The workshop's strengthening page: the owner's (the leader's or a
// general's) pieces in six cells of two columns and three rows, in the
// owner's slot order, and below them the gold that strengthens every piece
// to the owner's level, with a button that does it one request at a time
// (the equipment proxy's run). A tap on a cell selects its piece in the
// whole workshop ("SwitchSelectEquip"). Main thread only.
class EquipStrengthenView : public vela::ui::Widget {
public:
    static constexpr int kCells = 6;
    static constexpr const char* kName = "EquipStrengthenView";

    static EquipStrengthenView* create() { return vela::vlCreate<EquipStrengthenView>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateGeneralId(const std::string& generalId);
    // Selects the first cell of the equipment id (1 or more) or of the goods item id (not empty).
    void selectItem(const std::string& itemId, int equipId, bool);
    void refreshList();
    void updateListInfo();
    void updateStrengthenAllGold();

    EquipStrengthenViewItem* cell(int index) const { return cells[index]; }
    EquipStrengthenViewItem* selectedCell() const { return selected; }
    int getAllGold() const { return allGold; }
    int getFirstStepGold() const { return firstStepGold; }
    vela::ui::Button* strengthenAllButton() const { return allButton; }

private:
    void onClickListItem(const EquipStrengthenViewItem* item);
    void onStrengthenAllHandler();
    void onEquipStrengthenSuccess(const pb::CharacterEquipDef* record);
    void onUpdateGold();
    void clearSelection();
    int listedCount() const;
    int ownerLevel() const;
    const pb::CharacterEquipDef* listedRecord(int index) const;

    ViewLayout layout;
    vela::ui::Label* texts[5] = {};
    vela::ui::Label* levelText = nullptr;
    vela::ui::Button* allButton = nullptr;
    EquipStrengthenViewItem* cells[kCells] = {};
    EquipStrengthenViewItem* selected = nullptr;
    std::string generalId;
    std::vector<int> equipIds;
    std::vector<std::string> itemIds;
    int allGold = 0;
    int firstStepGold = 0;
    std::vector<vela::VLNotificationSubscription> observations;
};
