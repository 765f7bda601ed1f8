#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

namespace pb {
class StreetRushBuildingInfo;
}
namespace vela {
class VLArray;
namespace extension {
class VLArmature;
}
namespace ui {
class ImageView;
class Label;
}  // namespace ui
}  // namespace vela

// A building's size on the street (the record's buildingType).
enum SectionType {
    SECTION_TYPE_SMALL = 1,
    SECTION_TYPE_MIDDLE = 2,
    SECTION_TYPE_BIG = 3,
    SECTION_TYPE_HUGE = 4,
};

// Where the player stands with a building.
enum SectionStatus {
    SECTION_STATUS_NEXT = 0,
    SECTION_STATUS_PASSED = 1,
    SECTION_STATUS_LOCKED = 2,
};

// One building of the street-overlord street: its picture and name by its
// size, its status figure, the garrison's head once it has one, and the
// hints of the first and the huge buildings. It keeps the building's
// position and looks the record up in StreetRushProxy each time, because
// each street-rush reply replaces the list. Disabled until its record
// arrives. Main thread only.
class StreetOverlordItem : public vela::ui::Widget {
public:
    static constexpr const char* kStatusFile = "Animation/yuanzhengmoshixiaodi/yuanzhengmoshixiaodi.ExportJson";
    static constexpr const char* kStatusArmature = "yuanzhengmoshixiaodi";
    static constexpr const char* kNeonFile = "Animation/Nihongdeng_2015_6_8/Nihongdeng_2015_6_8.ExportJson";
    static constexpr const char* kNeonArmature = "Nihongdeng_2015_6_8";
    static constexpr const char* kStartHintFile = "Animation/Dianjikaishi_2015_6_9/Dianjikaishi_2015_6_9.ExportJson";
    static constexpr const char* kStartHintArmature = "Dianjikaishi_2015_6_9";

    static StreetOverlordItem* create(int type);
    ~StreetOverlordItem() override;
    using Widget::init;
    virtual bool init(int type);

    // Shows the record's building; the item then follows that position.
    void setInfo(const pb::StreetRushBuildingInfo* record);
    // The record at the item's position in the proxy's list; null before the first or when the list lacks it.
    pb::StreetRushBuildingInfo* getInfo() const;
    int position() const { return pos; }
    void setStatus(SectionStatus status);
    SectionStatus status() const { return shownStatus; }
    void showGeneralHead(bool show);

    // The name key, the name colour and the width on the street of a type; 0 / empty for another type.
    static const char* nameKeyOf(int type);
    static vela::vlColor3B colourOf(int type);
    static int widthOf(int type);
    static const char* movementOf(SectionStatus status);

    vela::ui::Label* nameLabel() const { return name; }
    vela::ui::ImageView* garrisonFrame() const { return frame; }
    vela::extension::VLArmature* neonArmature() const { return neon; }
    vela::extension::VLArmature* startHintArmature() const { return startHint; }

private:
    void showBuilding(int type);
    void showGarrison(const pb::StreetRushBuildingInfo& record);
    // Takes a figure of an earlier call off the item.
    void dropNode(vela::extension::VLArmature*& armature);
    // Plays the first movement of a fresh armature of the file at the point, or null.
    vela::extension::VLArmature* playHint(const char* file, const char* armature, vela::VLPoint at);

    vela::ui::Label* name = nullptr;
    vela::ui::ImageView* building = nullptr;
    vela::ui::ImageView* frame = nullptr;
    vela::VLArray* cells = nullptr;  // retained
    vela::extension::VLArmature* statusFigure = nullptr;
    vela::extension::VLArmature* neon = nullptr;
    vela::extension::VLArmature* startHint = nullptr;
    SectionStatus shownStatus = SECTION_STATUS_LOCKED;
    int pos = -1;
};
