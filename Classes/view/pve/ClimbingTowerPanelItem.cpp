/*
 * Draws one tower floor and the tips box opened from it. The panel creates the items, gives each
 * its floor through setSection at every refresh and turns them from its timer. An item looks its
 * floor up in the PVE tables and compares it with the character record to choose the mark and the
 * scale. A tap hands the shown floor number to a new tips view, which looks the same map up again
 * and fills its own labels and icons. Both take their general pictures from towerGeneralPicture,
 * each with its own suffix.
 */
#include "view/pve/ClimbingTowerPanelItem.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "VLDirector.h"
#include "base/TouchRelay.h"
#include "manager/LanguageManager.h"
#include "manager/SceneManager.h"
#include "manager/ViewManager.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "pb/goods.pb.h"
#include "pb/pve.pb.h"
#include "touch_dispatcher/VLTouch.h"
#include "view/pve/ClimbingTowerPanel.h"

#include <cstdlib>
#include <string>

using namespace vela;

namespace {

constexpr const char* kTowerItemLayout = "ui/climbing_tower_panel_item.json";
constexpr const char* kTowerTipsLayout = "ui/climbing_tower_panel_item_tips.json";

// The picture of a general template's folder; empty when the template is unknown.
std::string towerGeneralPicture(int generalId, const char* suffix)
{
    const pb::GeneralTemplateDef2* general = GeneralData2::getInstance()->getGeneralTemplate(generalId);
    // The parts are joined as they are, so any separator between the folder and the file name must
    // come from the resource or the suffix.
    return general ? "Common/" + general->resource() + suffix : std::string();
}

}  // namespace

bool ClimbingTowerPanelItem::init()
{
    if (!Widget::init()) {
        return false;
    }
    ui::Widget* root = layout.loadInto(this, "ClimbingTowerPanelItem", kTowerItemLayout);
    ui::Widget* chests = nullptr;
    // The members are assigned inside the condition, which stops at the first widget not found, so
    // the ones after it stay null when init fails.
    if (!root || !(turning = layout.find<ui::Widget>("bg")) || !(chests = layout.find<ui::Widget>("treasure_chests")) ||
        !(complete = layout.find<ui::ImageView>("complete_image")) ||
        !(font = layout.find<ui::ImageView>("section_font")) ||
        !(number = layout.find<ui::LabelAtlas>("section_num"))) {
        return false;
    }
    // Its box around its centre, where the layout stands (centred on the item below).
    setAnchorPoint(VLPoint(0.5f, 0.5f));
    chests->setVisible(false);
    const VLSize size = root->getSize();
    // A layout of 200 by 300 goes to (-100, -150), which puts its middle on the item's origin.
    root->setPosition(VLPoint(-size.width / 2, -size.height / 2));
    root->setTouchEnabled(true);
    TouchRelay::onTap(root, this, [this] { onShowTipsHandler(); });
    return true;
}

// Runs many times on the same item, so both the blank and the filled path must set every
// visibility and the scale again; otherwise a floor would keep the look of the one before.
void ClimbingTowerPanelItem::setSection(int section)
{
    shown = section;
    // The parent holds the avatar, so the pointer is cleared along with its removal. On the early
    // return below avatar() is then null instead of pointing at a removed view.
    if (face) {
        face->removeFromParent();
        face = nullptr;
    }
    const pb::PveMap* map = PVEData::getInstance()->getPveMap(ClimbingTowerPanel::kChapter, section);
    if (!map) {
        setScale(kSmallScale);
        // Zero is what makes onShowTipsHandler ignore a tap on a blank floor.
        shown = 0;
        complete->setVisible(false);
        number->setVisible(false);
        font->setVisible(false);
        return;
    }
    number->setVisible(true);
    font->setVisible(true);
    number->setStringValue(std::to_string(section));
    // Made even when no guard or picture is found, so avatar() is not null for a floor the tables
    // know.
    face = ui::ImageView::create();
    if (const NpcInfo* npc = PVEData::getInstance()->getPveNpcInfo(map)) {
        const std::string picture = towerGeneralPicture(npc->defaultWarGeneralId, "avatar.png");
        if (!picture.empty()) {
            face->loadTexture(picture.c_str());
        }
    }
    // The negative order draws the avatar behind the item's children of order 0.
    addChild(face, -1);
    // With 12 passed, next is 13: floor 12 is small with the mark, 13 is full size without it, and
    // 14 is small without it.
    const int next = PlayerInfoData::getInstance()->getCharDef().towermodecurpasssection() + 1;
    complete->setVisible(section < next);
    setScale(section == next ? 1.0f : kSmallScale);
}

void ClimbingTowerPanelItem::addRotation(float degrees)
{
    turning->setRotation(turning->getRotation() + degrees);
}

void ClimbingTowerPanelItem::onShowTipsHandler()
{
    if (shown == 0) {
        return;
    }
    ClimbingTowerPanelItemTips* tips = ClimbingTowerPanelItemTips::create();
    if (tips) {
        // Filled before it joins the scene, so it never appears with the layout's own texts.
        tips->setMapInfo(ClimbingTowerPanel::kChapter, shown);
        SceneManager::getInstance()->addToRunSceneCommon(tips, -1);
    }
}

bool ClimbingTowerPanelItemTips::init()
{
    if (!TouchGroup::init() || !loadLayout(kTowerTipsLayout)) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    root->setPosition(centredIn(visible, size));
    // Kept in the layout's own coordinates, hence the origin at 0, 0; outside() converts each
    // touch to the same space before comparing.
    frame = VLRect(0, 0, size.width, size.height);
    setTouchPriority(viewDepth().touchPriority);
    return true;
}

void ClimbingTowerPanelItemTips::setMapInfo(int chapter, int section)
{
    PVEData* pve = PVEData::getInstance();
    const pb::PveMap* map = pve->getPveMap(chapter, section);
    if (!map) {
        return;
    }
    if (const NpcInfo* npc = pve->getPveNpcInfo(map)) {
        // The index moves on only for generals that are set, so the icons stand without gaps. With
        // only the second and fourth set, grids 0 to 2 are used and the last loop hides 3 and 4.
        // One default and four others fill kGrids exactly.
        int index = 0;
        loadGeneralIcon(npc->defaultWarGeneralId, index++);
        for (int general : {npc->warGeneral1Id, npc->warGeneral2Id, npc->warGeneral3Id, npc->warGeneral4Id}) {
            if (general != 0) {
                loadGeneralIcon(general, index++);
            }
        }
        while (index < kGrids) {
            loadGeneralIcon(0, index++);
        }
    }
    struct Text {
        const char* name;
        std::string text;
    };
    std::string goods;
    // atoi reads just the leading number, so "1203,5" gives 1203. Text without one gives 0, and
    // the goods label is then set empty.
    const int goodsId = std::atoi(map->awardgoods().c_str());
    if (const pb::GoodsTemplateDef* good =
            goodsId >= 1 ? GoodsData::getInstance()->getGoodsTemplate(goodsId) : nullptr) {
        goods = good->name();
    }
    const Text texts[] = {
        {"section_txt", LanguageManager::translate("SECTION", section)},
        {"fighting_txt", map->difficultydesc()},
        {"gold_txt", std::to_string(map->gaingold())},
        {"exp_txt", std::to_string(map->awardexp())},
        {"drop_goods_txt", goods},
    };
    for (const Text& shown : texts) {
        ui::Label* label = nullptr;
        // A label missing from the layout is skipped and the others are still filled.
        if (bind(label, shown.name)) {
            label->setText(shown.text.c_str());
        }
    }
}

void ClimbingTowerPanelItemTips::loadGeneralIcon(int generalId, int index)
{
    ui::ImageView* grid = nullptr;
    if (!bind(grid, ("grid" + std::to_string(index)).c_str())) {
        return;
    }
    // An id below 1 hides the whole grid, while an unknown general leaves it visible without an
    // icon.
    grid->setVisible(generalId >= 1);
    const std::string picture = generalId >= 1 ? towerGeneralPicture(generalId, "ico.png") : std::string();
    if (picture.empty()) {
        return;
    }
    ui::ImageView* icon = ui::ImageView::create();
    icon->loadTexture(picture.c_str());
    ViewManager::autoFit(icon, VLSize(kIconSide, kIconSide));
    grid->addChild(icon);
}

bool ClimbingTowerPanelItemTips::outside(VLTouch* touch) const
{
    return !frame.containsPoint(layoutRoot()->convertToNodeSpace(touch->getLocation()));
}

bool ClimbingTowerPanelItemTips::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchBegan(touch, event);
    // Remembered for vlTouchEnded: a drag that starts inside the frame and ends outside must not
    // close the tips, nor one the other way round.
    beganOutside = outside(touch);
    return true;
}

void ClimbingTowerPanelItemTips::vlTouchEnded(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchEnded(touch, event);
    if (beganOutside && outside(touch)) {
        close();
    }
}
