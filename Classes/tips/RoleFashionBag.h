#pragma once

#include "base/BaseCell.h"
#include "base/ViewLayout.h"

#include <array>
#include <memory>
#include <string>

namespace vela {
namespace extension {
class VLArmature;
}
namespace ui {
class ImageView;
class LabelAtlas;
}  // namespace ui
}  // namespace vela
namespace pb {
class CharacterEquipDef;
class CharacterGoodsItemDef;
class GoodsTemplateDef;
}  // namespace pb
class BaseRemindFlagDelegate;

// A cell of one piece of equipment or one fashion of the leader: its icon,
// the quality frame with the quality's glow below and above the icon, the
// strengthen level in a corner and the piece's five gem holes, and a red dot
// on a fashion that would fill an empty slot of the worn avatar. It keeps
// the ids of what it shows (the model replaces its records), and looks
// them up again when asked. Main thread only.
//
//     RoleFashionBag* cell = RoleFashionBag::create("ui/common/grid/goods_cell.png");
//     cell->setItemInfo(item);
class RoleFashionBag : public BaseCell {
public:
    static constexpr const char* kLayout = "ui/role_fashion_cell_1.json";
    static constexpr int kHoles = 5;
    // Hole modes.
    enum HoleMode { kLocked = 0, kOpen = 1, kGem = 2 };

    static RoleFashionBag* create(const char* background) { return vela::vlCreate<RoleFashionBag>(background); }
    RoleFashionBag();
    ~RoleFashionBag() override;

    using BaseCell::init;
    bool init(const char* background) override;
    void onEnter() override;
    void onExit() override;
    void clearCell() override;

    // A goods item of the bag (a fashion, or a piece held there); null shows nothing more.
    virtual void setItemInfo(const pb::CharacterGoodsItemDef* item);
    virtual void setTemplateInfo(const pb::GoodsTemplateDef* goods);
    virtual void setEquipInfo(const pb::CharacterEquipDef* piece);
    void setMosaicVisiable(bool visible);
    void setMosaicMode(int position, int mode, const char* gemFile);
    void setRedDotVisible(bool visible);

    // What the cell shows, looked up again in the model; null when none or gone.
    pb::CharacterGoodsItemDef* getItemInfo() const;
    const std::string& itemId() const { return shownItemId; }
    int templateId() const { return shownTemplateId; }
    int holeMode(int position) const { return holeModes[position]; }
    bool isRedDotShown() const;
    bool hasGlow() const { return glowBelow != nullptr; }
    vela::ui::ImageView* qualityFrame() const { return frame; }
    vela::ui::LabelAtlas* levelLabel() const { return levelText; }
    vela::ui::Widget* levelBackground() const { return levelBg; }
    float levelHomeX() const { return levelHome.x; }

private:
    void removeGlows();
    void addGlow(const std::string& name, bool above);
    void showFrame(int quality);
    void showEquipInfo(const pb::CharacterEquipDef& piece);
    void showLevel(int level);

    ViewLayout layout;
    std::array<vela::ui::ImageView*, kHoles> holes{};
    std::array<vela::ui::ImageView*, kHoles> gems{};
    std::array<int, kHoles> holeModes{};
    vela::ui::LabelAtlas* levelText = nullptr;
    vela::ui::Widget* levelBg = nullptr;
    vela::VLPoint levelHome;
    std::unique_ptr<BaseRemindFlagDelegate> remind;
    vela::extension::VLArmature* glowBelow = nullptr;
    vela::extension::VLArmature* glowAbove = nullptr;
    vela::ui::ImageView* frame = nullptr;
    std::string shownItemId;
    int shownTemplateId = 0;
};
