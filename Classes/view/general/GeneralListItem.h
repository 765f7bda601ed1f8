#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "support/VLNotificationSubscription.h"

#include <functional>
#include <string>
#include <vector>

namespace pb {
class CharacterGeneralDef2;
}
namespace vela::ui {
class ListView;
}

// The column of the leader and the owned generals beside the role attribute panel (mode 0) and in the
// equipment workshop (mode 1): the leader's entry first, made at once, then the generals in the column's
// order (sortGeneralList), made in batches of up to six every 0.05 s so that a long list never stalls a frame.
// showCharacter and showGeneral (and a tap on an entry) mark that entry and hand its id (empty for the leader)
// to the host, which holds the panels that show it; selectGrid marks the entry shown, and once the list is
// complete it scrolls to it once. Whether a general or the leader is
// shown follows the last "CurrentGeneralId" heard while on screen (or updateGeneralInfo), and is the
// leader again once the column leaves: the workshop, entered anew, reads it to start on the leader. A
// star or a level raised selects its owner and shows the entry's new level. Main thread only.
class GeneralListItem : public vela::ui::Widget {
public:
    static constexpr int kBatch = 6;
    static constexpr float kBatchSeconds = 0.05f;
    static constexpr float kWidth = 260;
    static constexpr float kHeight = 600;
    static constexpr float kEntryMargin = 6;
    // The scroll to the selected entry at index i of n: (i - 1) x this / (n - 1) percent.
    static constexpr double kScrollPercentPerEntry = 114;

    static GeneralListItem* create(int workshopMode) { return vela::vlCreate<GeneralListItem>(workshopMode); }
    // Whether general a comes before b: the general of template 2107 while in battle formation 1, then by
    // quality, star level, level and experience, each higher first.
    static bool sortGeneralList(const pb::CharacterGeneralDef2* a, const pb::CharacterGeneralDef2* b);
    // The ids the column shows: the leader (empty) first, then the owned generals sorted.
    static std::vector<std::string> columnIds();
    using Widget::init;
    bool init(int workshopMode);
    void onEnter() override;
    void onExit() override;

    // Rebuilds the column from the model: the leader now, the generals batch by batch.
    void updateGeneralList();
    // Selects the leader, or an owned general, and has the host show him.
    void showCharacter();
    void showGeneral(const char* generalId);
    // Marks the entry of the id (empty: the leader) selected and the others not.
    void selectGrid(const std::string& generalId);
    // The host's showing of the selected one (empty: the leader) beside the column.
    void setOnSelect(std::function<void(const std::string&)> select) { onSelect = std::move(select); }
    // A general's id (empty: the leader) now shown beside the column.
    void updateGeneralInfo(const std::string& generalId) { showingGeneral = !generalId.empty(); }
    bool isShowingGeneral() const { return showingGeneral; }

    const std::string& getSelectGeneralId() const { return selectedGeneralId; }
    bool isComplete() const { return pendingGenerals.empty(); }
    vela::ui::ListView* list() const { return listView; }

private:
    void addEntry(const std::string& generalId);
    // A tap on the entry of the general (empty: the leader).
    void onClickListItem(const std::string& generalId);
    void show(const std::string& generalId);
    void onUpgradeStarSuccess(const std::string& generalId);
    void delayCreateListItem();
    void scrollToSelected();

    int workshopMode = 0;
    bool scrollPending = false;
    bool showingGeneral = false;
    std::string selectedGeneralId;
    vela::ui::ListView* listView = nullptr;  // a child
    std::vector<std::string> pendingGenerals;
    std::function<void(const std::string&)> onSelect;
    std::vector<vela::VLNotificationSubscription> observations;
};
