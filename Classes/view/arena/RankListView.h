#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "pb/rank.pb.h"

#include <vector>

namespace vela::ui {
class ListView;
}
class RankItem;
class RankRoleView;

// The ranking panel's list of one kind (the rank proxy's list of a
// pb::RankType) and the card of its selected player beside it. The rows
// are built a few at a time (3 every 0.05 s) so that a long list does not
// stall a frame; the first is selected once built, a tapped one takes the
// selection and the card. Main thread only.
class RankListView : public vela::ui::Widget {
public:
    static constexpr int kRowsPerStep = 3;
    static constexpr float kStepSeconds = 0.05f;

    static RankListView* create() { return vela::vlCreate<RankListView>(); }
    bool init() override;
    void onExit() override;

    // Rebuilds the list from the rank proxy's list of the type.
    void updateRankInfos(int type);
    // A tapped row also asks the server for its player's details (the ranking form's rows).
    void setAsksDetails(bool asks) { asksDetails = asks; }

    // The rank proxy's list of a type; an unknown type's is empty.
    static const std::vector<pb::RankPlayerDef>& rankList(int type);

    vela::ui::ListView* listView() const { return list; }
    RankRoleView* roleView() const { return role; }
    RankItem* selectedItem() const { return selected; }
    std::vector<RankItem*> rows() const;

private:
    void delayCreateListItem();
    void select(RankItem* row);

    vela::ui::ListView* list = nullptr;
    RankRoleView* role = nullptr;
    int rowsToCreate = 0;
    int type = pb::LEVEL;
    RankItem* selected = nullptr;
    bool asksDetails = false;
};
