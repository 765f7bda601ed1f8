#pragma once

#include "base/BaseTouchLayer.h"
#include "view/general/GeneralRoutes.h"

#include <string>

namespace google::protobuf {
template <typename T>
class RepeatedPtrField;
}
namespace pb {
class GeneralTemplateDef2;
class GeneralTemplateDef2_UpgradeNeedGoods;
}  // namespace pb
namespace vela {
class VLArray;
}
namespace vela::extension {
class VLArmature;
}
namespace vela::ui {
class Button;
class ImageView;
class Label;
}  // namespace vela::ui

// The star upgrade pop-up of one owned general (or of the leader, the empty
// id): the five stars, the eight attributes with the gain of the next star,
// the goods the next star costs (a cell each, held over needed), and the
// innate ability it opens; the next star pulses. Its button sends the request
// while the goods suffice and the top star is not reached; a confirmed upgrade refills it from the model and
// plays the star effect over it, a refusal changes nothing. Main thread only.
class UpgradeStarView : public BaseTouchLayer {
public:
    static constexpr int kAttributes = 8;

    static UpgradeStarView* create(const std::string& generalId) { return vela::vlCreate<UpgradeStarView>(generalId); }
    ~UpgradeStarView() override;
    const char* viewName() const override { return GeneralRoutes::kUpgradeStarView.name; }
    using BaseTouchLayer::init;
    bool init(const std::string& id);
    void onEnter() override;

    void refreshView();
    int getStarLevel() const { return starLevel; }
    const std::string& getGeneralId() const { return generalId; }
    vela::extension::VLArmature* getStarEffect() const { return starEffect; }

private:
    struct AttributeLabels {
        vela::ui::Label* title = nullptr;
        vela::ui::Label* current = nullptr;
        vela::ui::Label* change = nullptr;
    };

    bool bindWidgets();
    // The attributes and goods of the leader or of the general; the innate ability the next star opens (0: none).
    int characterRefresh();
    int generalRefresh();
    void updateStars(int stars);
    void updateAttributeNum(int item, int current, int increase);
    void initAttributeItem();
    using NeedGoods = google::protobuf::RepeatedPtrField<pb::GeneralTemplateDef2_UpgradeNeedGoods>;
    // The goods of the next star, up to the top one.
    void getNeedGoods(const pb::GeneralTemplateDef2& generalTemplate);
    // A cell for each goods, centred on the goods' backing; the button answers while every one suffices.
    void updateGoodsInfos(const NeedGoods& goods);
    // The cells off the screen, kept for the next goods.
    void resetGoods();
    // The upgrade button's tap: asks for the next star while below the top one.
    void onClickButtonUpgradeStar();
    // The star effect over the view after a confirmed raise; it takes itself away when played.
    void playStarEffect();
    // The prize panel of a general's star gift.
    void showStarGift();

    std::string generalId;
    int starLevel = 0;
    vela::ui::Button* upgradeStarButton = nullptr;
    AttributeLabels attributes[kAttributes];
    vela::ui::ImageView* lights[5] = {};
    vela::ui::Widget* goodsBg = nullptr;
    vela::VLArray* goodsCells = nullptr;  // retained; CountGoodsCell, reused by index
    vela::ui::Label* innateText = nullptr;
    vela::ui::Label* fullLevelText = nullptr;
    vela::extension::VLArmature* starEffect = nullptr;  // while it plays; a child of the layout
};
