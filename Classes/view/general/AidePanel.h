#pragma once

#include "base/ViewLayout.h"
#include "support/VLNotificationSubscription.h"
#include "view/common/BaseFullScreenPanel.h"
#include "view/general/GeneralRoutes.h"

#include <deque>
#include <vector>

namespace pb {
class CharacterGeneralDef2;
}
namespace vela::ui {
class ImageView;
class Label;
class ListView;
}  // namespace vela::ui
class RowPool;

// One candidate of the aide chooser: a general (by template id) with its
// head, stars, power, type, and whom it serves or that it fights in the
// formation. A tap focuses it ("UpdateAideFocused"). Main thread only.
class AidePanelItem : public vela::ui::Widget {
public:
    static constexpr float kWidth = 410;
    static constexpr float kHeight = 174;

    static AidePanelItem* create(int hostGeneralId, int candidateTemplateId, int pos)
    {
        return vela::vlCreate<AidePanelItem>(hostGeneralId, candidateTemplateId, pos);
    }
    using Widget::init;
    virtual bool init(int hostGeneralId, int candidateTemplateId, int pos);
    void onEnter() override;
    void onExit() override;
    // Nothing for a host of 0.
    void setGeneralInfo(int hostGeneralId, int candidateTemplateId, int pos);
    void clearInfo();
    void setFocusedVisiable(bool visible);
    int getCandidateTemplateId() const { return candidateTemplateId; }
    bool isFocused() const;
    vela::ui::Widget* touchTarget() const;

private:
    // "focus" shows only on the candidate focused.
    void onAideFocused(int focusedTemplateId);
    void onTouchItemHandler();

    ViewLayout layout;
    vela::ui::ImageView* bg = nullptr;
    vela::ui::ImageView* head = nullptr;
    vela::ui::ImageView* quality = nullptr;
    vela::ui::ImageView* star = nullptr;
    vela::ui::ImageView* battle = nullptr;
    vela::ui::ImageView* battleType = nullptr;
    vela::ui::ImageView* focus = nullptr;
    vela::ui::Label* name = nullptr;
    vela::ui::Label* power = nullptr;
    vela::ui::Label* aide = nullptr;
    int candidateTemplateId = 0;
    int aidePos = 0;
    int hostGeneralId = 0;
    std::vector<vela::VLNotificationSubscription> observations;
};

// A row of the chooser: two candidates (tags 1 and 2).
class AidePanelItemGroup : public vela::ui::Widget {
public:
    static AidePanelItemGroup* create() { return vela::vlCreate<AidePanelItemGroup>(); }
    bool init() override;
    AidePanelItem* getItem(int tag);
    // Item 1 missing or hidden.
    bool isEmpty();
    void clearItem(int tag);
    void setItemInfo(int hostGeneralId, int pos, int tag, int candidateTemplateId);
    int focusedTemplateId = 0;
};

// Whether general a is listed before b as an aide of a position whose
// recommended general is `recommendedTemplateId`: the recommended general
// first, then those outside the battle formation, then those who serve no
// one, each by fighting power.
bool sortAideGeneral(const pb::CharacterGeneralDef2* a, const pb::CharacterGeneralDef2* b, int recommendedTemplateId);

// The full-screen chooser of the aide at one position of a host general
// (by template id; 1 the leader): every owned general but the host, two a
// row, the best first and focused; rows are taken from the cache's pool at
// once (and given back when surplus or when the chooser leaves) and filled
// one a frame. Confirm appoints the focused general (refused here for one
// in the battle formation), clear empties the position; both send the
// request and close. Leaving posts "UpdateGeneralAideItemNum". Main thread only.
class AidePanel : public BaseFullScreenPanel {
public:
    static constexpr int kLeader = 1;

    static AidePanel* create(int hostGeneralId, int pos) { return vela::vlCreate<AidePanel>(hostGeneralId, pos); }
    const char* viewName() const override { return GeneralRoutes::kAidePanel.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    using BaseFullScreenPanel::init;
    virtual bool init(int hostGeneralId, int pos);
    void onEnter() override;
    void onExit() override;

    void updateList(int hostGeneralId, int pos);
    int getFocusedTemplateId() const { return focusedTemplateId; }
    vela::ui::ListView* list() const { return listView; }
    // Whether every candidate has been put into a row.
    bool isFilled() const { return candidates.empty(); }

private:
    void createAideListRow(int candidateCount);
    void giveBackLastRow(RowPool& pool);
    void onDelayCreateItem();
    void insertAideItem(AidePanelItemGroup* group, int tag);
    void onTouchConfirmHandler();
    void onTouchClearHandler();
    void onTouchHideViewHandler();
    void updateFocusedId(int templateId);
    std::string hostId() const;

    int hostGeneralId = 0;
    int aidePos = 0;

    vela::ui::ListView* listView = nullptr;
    int focusedTemplateId = 0;
    // Template ids of the candidates not yet put into a row, best first.
    std::deque<int> candidates;
};
