#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/ViewLayout.h"
#include "support/VLNotificationSubscription.h"

#include <memory>
#include <string>
#include <vector>

namespace vela {
namespace ui {
class ImageView;
class Label;
}  // namespace ui
namespace extension {
class VLArmature;
}
}  // namespace vela
namespace pb {
class CharacterEquipDef;
class GoodsTemplateDef;
}  // namespace pb
class EquipGemInlayPopView;
class EquipGemInlayView;

// One gem hole of the selected piece: locked with the strengthen level that
// opens it, open and empty (an invitation to inlay), or holding a gem with
// its bonus. An arrow says a first or a better gem of its type is in the
// bag. A tap on an open hole opens the pop-up of its gems. Main thread only.
class EquipGemInlayViewItem : public vela::ui::Widget {
public:
    static EquipGemInlayViewItem* create(int pos, EquipGemInlayView* page)
    {
        return vela::vlCreate<EquipGemInlayViewItem>(pos, page);
    }
    ~EquipGemInlayViewItem() override;
    using Widget::init;
    virtual bool init(int pos, EquipGemInlayView* page);

    int getPos() const { return pos; }
    void updateGoodsInfo(int gemType, const std::string& gemItemId, std::vector<pb::GoodsTemplateDef*> gems);
    void refreshView(const std::vector<pb::GoodsTemplateDef*>& gems);
    void resetView();
    void inlayGemSuccess();
    bool isOpen() const;
    bool isArrowShown() const;
    // Whether the effect of a successful inlay is on the hole.
    bool isEffectShown() const;
    const std::string& getGemItemId() const { return gemItemId; }

private:
    void setDefaultAttributeName();

    int pos = 0;
    std::string gemItemId;
    vela::ui::ImageView* icon = nullptr;
    vela::ui::ImageView* border = nullptr;
    std::vector<pb::GoodsTemplateDef*> gems;
    int gemType = 0;
    ViewLayout layout;
    vela::ui::ImageView* cellBg = nullptr;
    vela::ui::ImageView* lock = nullptr;
    vela::ui::Label* nameText = nullptr;
    vela::ui::Label* openText = nullptr;
    EquipGemInlayView* page = nullptr;
    std::unique_ptr<BaseRemindFlagDelegate> arrow;
    vela::extension::VLArmature* effect = nullptr;  // retained
};

// The workshop's gem inlay page: the five holes of the selected piece, a
// button to the gem synthesis panel, and the pop-up of a touched hole's
// gems, kept between uses. The piece is kept by its ids and read again from
// the model on every refresh. Main thread only.
class EquipGemInlayView : public vela::ui::Widget {
public:
    static constexpr int kHoles = 5;
    static constexpr const char* kName = "EquipEnchaseView";

    static EquipGemInlayView* create() { return vela::vlCreate<EquipGemInlayView>(); }
    ~EquipGemInlayView() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The piece to show; null resets every hole.
    void updateCharEquipInfo(const pb::CharacterEquipDef* record);
    int getStrengthenLevel() const;
    void showPopView(int gemType, int pos);

    EquipGemInlayViewItem* hole(int index) const { return holes[index]; }
    EquipGemInlayPopView* popView() const { return popup; }

private:
    const pb::CharacterEquipDef* shownRecord() const;
    void onGemChanged(const pb::CharacterEquipDef* record, bool inlaid);

    ViewLayout layout;
    bool shown = false;
    std::string generalId;
    std::string itemId;
    int equipId = 0;
    EquipGemInlayViewItem* holes[kHoles] = {};
    EquipGemInlayPopView* popup = nullptr;  // retained
    int lastPos = 0;
    std::vector<vela::VLNotificationSubscription> observations;
};
