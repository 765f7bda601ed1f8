/*
 * Draws one street building from its record and redraws it whenever setInfo is called again. A
 * building starts as a disabled picture of a given type; setInfo then stores the position, sizes
 * the building, fills the garrison frame, chooses the status figure and adds the hints. The size
 * comes first because the figures and the frame are placed by it. Armatures are replaced rather
 * than reused, each through a member that is null while nothing is shown.
 */
#include "view/battlemode/StreetOverlordItem.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseItemCell.h"
#include "cocoa/VLArray.h"
#include "manager/LanguageManager.h"
#include "model/data/GeneralData2.h"
#include "model/proxy/StreetRushProxy.h"
#include "pb/pve.pb.h"
#include "platform/VLCommon.h"

#include <string>

using namespace vela;
using extension::VLArmature;

namespace {

struct TypeLook {
    const char* nameKey;
    vlColor3B colour;
    int width;
};

// Indexed by type minus one, so the rows must stay in the order of SectionType.
constexpr TypeLook kLooks[] = {
    {"STREET_OVERLORD_MODE_STORE_SMALL", {12, 255, 0}, 164},
    {"STREET_OVERLORD_MODE_STORE_MIDDLE", {137, 195, 255}, 171},
    {"STREET_OVERLORD_MODE_STORE_BIG", {196, 148, 251}, 187},
    {"STREET_OVERLORD_MODE_STORE_HUGE", {255, 176, 115}, 197},
};

// Types 1 to 4 map to rows 0 to 3, so type 3 gives the third row, 187 wide. Any other type gives
// null, and the callers supply their own fallback.
const TypeLook* lookOf(int type)
{
    return type >= SECTION_TYPE_SMALL && type <= SECTION_TYPE_HUGE ? &kLooks[type - 1] : nullptr;
}

std::string pictureOf(int type)
{
    return "ui/street_overlord_mode_view/" + std::to_string(type) + ".png";
}

}  // namespace

const char* StreetOverlordItem::nameKeyOf(int type)
{
    const TypeLook* look = lookOf(type);
    return look ? look->nameKey : "";
}

vlColor3B StreetOverlordItem::colourOf(int type)
{
    const TypeLook* look = lookOf(type);
    return look ? look->colour : vlc3(255, 255, 255);
}

int StreetOverlordItem::widthOf(int type)
{
    const TypeLook* look = lookOf(type);
    return look ? look->width : 0;
}

// The names are movements inside the status armature and must match its animation data. A value
// outside the enum gives null, and setStatus then plays nothing.
const char* StreetOverlordItem::movementOf(SectionStatus status)
{
    switch (status) {
    case SECTION_STATUS_NEXT:
        return "renbeizhan";
    case SECTION_STATUS_PASSED:
        return "renzhanling1";
    case SECTION_STATUS_LOCKED:
        return "renzhanling2";
    }
    return nullptr;
}

// A failed init deletes the item at once. A good one is autoreleased, so the caller has to add it
// to a parent or retain it to keep it.
StreetOverlordItem* StreetOverlordItem::create(int type)
{
    auto* item = new StreetOverlordItem();
    if (!item->init(type)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

StreetOverlordItem::~StreetOverlordItem()
{
    vlReleaseNull(cells);
}

bool StreetOverlordItem::init(int type)
{
    if (!Widget::init()) {
        return false;
    }
    // The array is created autoreleased and must be retained to outlive this call; the destructor
    // gives the reference back.
    vlSetRetained(cells, VLArray::createWithCapacity(4));
    setAnchorPoint(VLPoint(0, 0));
    building = ui::ImageView::create();
    building->setAnchorPoint(VLPoint(0, 0));
    addChild(building);
    name = ui::Label::create();
    name->setTextAreaSize(VLSize(128, 32));
    name->setFontSize(18);
    name->setColor(vlc3(255, 255, 255));
    addChild(name);
    // Makes the item keep the size that showBuilding sets instead of deriving one from its
    // content.
    ignoreContentAdaptWithSize(false);
    // Needs both the picture and the name label, so it comes after they are created.
    showBuilding(type);
    setEnabled(false);
    return true;
}

void StreetOverlordItem::showBuilding(int type)
{
    // Only the four sizes have a picture; another type shows none and takes no room, rather than keeping the
    // placeholder's picture of a random size.
    const bool pictured = lookOf(type) != nullptr;
    building->setVisible(pictured);
    if (pictured) {
        building->loadTexture(pictureOf(type).c_str());
    } else {
        VLLog("StreetOverlordItem: building type %d has no picture", type);
    }
    const VLSize size = pictured ? building->getSize() : VLSize(0, 0);
    // The item takes the picture's size, and setInfo, setStatus and showGeneralHead place their
    // parts by it. A picture of 164 by 200 puts the name at (82, 56).
    setSize(size);
    // The name stands under the garrison's frame (centred 28 above the middle), above the status figure.
    name->setPosition(VLPoint(size.width / 2, size.height / 2 - 44));
}

pb::StreetRushBuildingInfo* StreetOverlordItem::getInfo() const
{
    // The position is -1 until the first setInfo, so a placeholder has no record.
    return pos < 0 ? nullptr : StreetRushProxy::getInstance()->getBuildingInfoByPos(pos);
}

void StreetOverlordItem::setInfo(const pb::StreetRushBuildingInfo* record)
{
    if (!record) {
        return;
    }
    pos = record->pos();
    setEnabled(true);
    const int type = record->buildingtype();
    showBuilding(type);
    name->setColor(colourOf(type));
    // Has to run before showGarrison: it empties the cell of an earlier call, or creates the frame
    // and its cell the first time.
    showGeneralHead(record->garrisongenerals_size() > 0);
    showGarrison(*record);

    const int passed = StreetRushProxy::getInstance()->getMaxPassedRecord();
    if (record->ispass()) {
        setStatus(SECTION_STATUS_PASSED);
    } else {
        // The passed count doubles as the position of the next building, since positions start at
        // 0. With 3 passed, an unpassed building at 3 is next and one at 4 is locked.
        setStatus(pos == 0 || pos == passed ? SECTION_STATUS_NEXT : SECTION_STATUS_LOCKED);
    }
    // setInfo runs again on each update, so the earlier hints are taken off first; otherwise they
    // would pile up on the item.
    dropNode(neon);
    dropNode(startHint);
    const float middle = getSize().width * 0.5f;
    // The start hint belongs to a street on which nothing has been passed yet, and to its first
    // building.
    if (passed == 0 && pos == 0) {
        startHint = playHint(kStartHintFile, kStartHintArmature, VLPoint(middle, 140));
    }
    name->setText(LanguageManager::translate(nameKeyOf(type)));
    if (type == SECTION_TYPE_HUGE) {
        neon = playHint(kNeonFile, kNeonArmature, VLPoint(98, 94));
    }
}

void StreetOverlordItem::showGarrison(const pb::StreetRushBuildingInfo& record)
{
    const GeneralData2* generals = GeneralData2::getInstance();
    for (const std::string& id : record.garrisongenerals()) {
        const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(id);
        const pb::GeneralTemplateDef2* kind = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
        if (!kind) {
            // A garrison the player has no record of shows an empty frame.
            continue;
        }
        // Takes the first cell not in use. When none is free, the general is left out without a
        // message.
        for (unsigned int i = 0; i < cells->count(); ++i) {
            auto* cell = static_cast<BaseItemCell*>(cells->objectAtIndex(i));
            if (!cell->isUsing()) {
                cell->setResource(("Common/" + kind->resource() + "ico.png").c_str());
                cell->setQuality(static_cast<pb::QualityTypeDef>(kind->quality()));
                break;
            }
        }
    }
}

VLArmature* StreetOverlordItem::playHint(const char* file, const char* armatureName, VLPoint at)
{
    // The file's armature data must be registered before an armature can be created by name.
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    VLArmature* armature = VLArmature::create(armatureName);
    VL_RETURN_NULL_IF(!armature, "no armature %s in %s", armatureName, file);
    armature->getAnimation()->playWithIndex(0, -1, -1, -1, 10000);
    armature->setPosition(at);
    addNode(armature);
    return armature;
}

// Takes the pointer by reference so that the member itself becomes null; the removal may free the
// armature, and a later call must not touch it again.
void StreetOverlordItem::dropNode(VLArmature*& armature)
{
    if (armature) {
        removeNode(armature);
        armature = nullptr;
    }
}

void StreetOverlordItem::setStatus(SectionStatus status)
{
    dropNode(statusFigure);
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kStatusFile);
    statusFigure = VLArmature::create(kStatusArmature);
    VL_RETURN_IF(!statusFigure, , "no armature %s in %s", kStatusArmature, kStatusFile);
    // Stored only once the figure exists, so after a failed creation status() still reports the
    // previous value.
    shownStatus = status;
    if (const char* movement = movementOf(status)) {
        statusFigure->getAnimation()->play(movement);
    }
    statusFigure->setPosition(VLPoint(getSize().width / 2, 16));
    addNode(statusFigure);
}

void StreetOverlordItem::showGeneralHead(bool show)
{
    // A building that never had a garrison gets no frame at all; the frame is created the first
    // time one has to be shown and is afterwards merely hidden.
    if (!frame && !show) {
        return;
    }
    if (frame) {
        for (unsigned int i = 0; i < cells->count(); ++i) {
            auto* cell = static_cast<BaseItemCell*>(cells->objectAtIndex(i));
            if (cell->isUsing()) {
                cell->clearCell();
            }
        }
    } else {
        frame = ui::ImageView::create();
        frame->loadTexture("ui/street_overlord_mode_view/garrison_general_cell.png");
        frame->setPosition(VLPoint(getSize().width / 2, getSize().height / 2 + 28));
        auto* cell = vlCreate<BaseItemCell>("ui/common/grid/goods_cell.png", -8, 16);
        if (cell) {
            cell->setScale(0.8f);
            frame->addChild(cell);
            cells->addObject(cell);
        }
    }
    frame->setVisible(show);
    if (!frame->getParent()) {
        addChild(frame);
    }
}
