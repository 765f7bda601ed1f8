#pragma once

#include "base/BaseTouchLayer.h"
#include "view/workshop/WorkshopRoutes.h"

#include <string>
#include <vector>

class GemBagCell;
namespace vela {
namespace ui {
class Button;
class ListView;
}  // namespace ui
namespace extension {
class VLArmature;
}
}  // namespace vela
namespace pb {
class CharacterGoodsItemDef;
}

// The gem synthesis: the player's gems of one attribute (eight tabs) in a
// list; a gem picked with four pieces free shows four times in the material
// slots around the result slot's gem of the next level, and the synthesise
// button asks the server to make it. On success the four icons fly into the
// result and a success armature plays; the panel then reads the bag again.
// It waits for one answer at a time: busy from the request to its success's
// end, a refusal (the model's alert) or a connection lost before the answer
// (a success already in plays to its end). It keeps gems by
// item id, never a record the model may replace. Opened on
// "SHOW_GEM_SYNTHETIC_PANEL" on the tab of the gem template given (0: the
// attack tab). Main thread only.
class GemSyntheticPanel : public BaseTouchLayer {
public:
    static constexpr int kTabs = 8;
    static constexpr int kTabTagBase = 1000;
    static constexpr int kMaterials = 4;

    static GemSyntheticPanel* create(int templateId);
    ~GemSyntheticPanel() override;
    const char* viewName() const override { return WorkshopRoutes::kGemSyntheticPanel.name; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    // Shows the tab of the template's attribute; an unknown template changes nothing.
    void switchTabByTemplateId(int templateId);
    void refreshPanel(int tab);
    void onGemSelect(const std::string& itemId);
    void clearPanel();

    int currentTab() const { return tab; }
    bool isBusy() const { return busy; }
    GemBagCell* resultSlot() const { return result; }
    const std::vector<GemBagCell*>& materialSlots() const { return materials; }
    // The list's cell of the template (its first), or null.
    GemBagCell* listCellOf(int templateId);
    std::vector<GemBagCell*> listCells();

    // The list's order: gems with a template first, then the higher quality, then the higher template id.
    static bool sortGemByQuality(const pb::CharacterGoodsItemDef* a, const pb::CharacterGoodsItemDef* b);

private:
    void focusTab(int tab);
    void enableActions(bool enabled);
    void onTouchSyntheticPanel();
    void onGemSyntheticSucceed();
    void onGemSyntheticAni();
    void onSuccessEnd();
    void resetBackdrop();
    void releaseBusy();

    vela::ui::ListView* list = nullptr;
    vela::ui::Button* tabButtons[kTabs] = {};
    vela::ui::Button* clearButton = nullptr;
    vela::ui::Button* synthesiseButton = nullptr;
    GemBagCell* result = nullptr;
    std::vector<GemBagCell*> materials;
    vela::extension::VLArmature* backdrop = nullptr;
    vela::extension::VLArmature* success = nullptr;  // retained
    std::string selected;
    int tab = 1;
    int arrived = 0;
    bool busy = false;
    bool flying = false;  // the four icons on their way into the result
    bool successPlaying = false;
};
