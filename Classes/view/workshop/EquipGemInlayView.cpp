/*
 * Shows the gem holes of one piece and keeps them in step with the model's notices.
 * updateCharEquipInfo stores the ids of the piece and deals each hole its gem type, its bag item
 * and the gems of that type. A tap on a hole goes through showPopView to the one pop-up they
 * share. The answer comes back as a notice to onGemChanged, which redraws the holes, closes the
 * pop-up and plays the effect on the hole last opened. Holes ask the page for the strengthen level
 * while they redraw, so the page's ids must be set before any hole is updated.
 */
#include "view/workshop/EquipGemInlayView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/TouchRelay.h"
#include "base/ViewDepths.h"
#include "base/ViewNotices.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "model/ModelNotices.h"
#include "model/data/EquipData.h"
#include "model/data/GoodsData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/EquipProxy.h"
#include "tips/TipsNotices.h"
#include "view/workshop/EquipGemInlayPopView.h"
#include "view/workshop/GemBonus.h"

using namespace vela;
using extension::VLArmature;

namespace {
constexpr const char* kEquipGemInlayViewLayout = "ui/equip_gem_inlay_view.json";
constexpr const char* kEquipGemInlayViewItemLayout = "ui/equip_gem_inlay_item.json";
constexpr const char* kEffectFile = "Animation/Synthesis1/Synthesis1.ExportJson";
constexpr const char* kEffect = "Synthesis1";
constexpr VLPoint kEffectPosition(-159, 161);
constexpr VLPoint kArrowPosition(70, 120);
// Indexed by the hole's position less one, like the page's holes.
constexpr VLPoint kHolePositions[EquipGemInlayView::kHoles] = {
    {140, 255}, {-25, 155}, {290, 155}, {40, -25}, {230, -25}};
// The hole names by gem type 1 to 8.
constexpr const char* kHoleNames[] = {"ATTACK_GEM_HOLE",     "DEFENSE_GEM_HOLE", "CONSCRIBE_SPEED_GEM_HOLE",
                                      "WALK_SPEED_GEM_HOLE", "CRIT_GEM_HOLE",    "ANTI_CRIT_GEM_HOLE",
                                      "EVADE_GEM_HOLE",      "HIT_GEM_HOLE"};
// The quality whose colour is given to the name of a hole that shows no gem.
constexpr int kHoleNameQuality = 4;
}  // namespace

// The effect may still be playing on the layout, and its listener captures this hole. It is taken
// off first, then the hole's own reference is dropped.
EquipGemInlayViewItem::~EquipGemInlayViewItem()
{
    if (effect) {
        effect->removeFromParent();
    }
    vlReleaseNull(effect);
}

bool EquipGemInlayViewItem::init(int position, EquipGemInlayView* owner)
{
    pos = position;
    page = owner;
    if (!Widget::init() || !layout.loadInto(this, "EquipGemInlayViewItem", kEquipGemInlayViewItemLayout)) {
        return false;
    }
    cellBg = layout.find<ui::ImageView>("cell_bg");
    lock = layout.find<ui::ImageView>("locak_image");
    nameText = layout.find<ui::Label>("name_text");
    openText = layout.find<ui::Label>("open_text");
    if (!cellBg || !lock || !nameText || !openText) {
        return false;
    }
    // The handler is set once but reads gemType when tapped, so it follows every later
    // updateGoodsInfo.
    TouchRelay::onTap(cellBg, this, [this] {
        if (page) {
            page->showPopView(gemType, pos);
        }
    });
    return true;
}

// Type and item are stored before the redraw because refreshView takes them from the fields; only
// the list is passed to it.
void EquipGemInlayViewItem::updateGoodsInfo(int type, const std::string& gemItem,
                                            std::vector<pb::GoodsTemplateDef*> ofType)
{
    gemType = type;
    gemItemId = gemItem;
    gems = std::move(ofType);
    refreshView(gems);
}

// Draws one of three states, locked, open and empty, or filled, and returns after each of the
// first two. The old picture is cleared first, as only the filled state draws a new one.
void EquipGemInlayViewItem::refreshView(const std::vector<pb::GoodsTemplateDef*>& ofType)
{
    clearGemPicture(icon, border);
    // Made at the first redraw and kept; a hole that has only been reset has none, hence the null
    // checks elsewhere.
    if (!arrow) {
        arrow = std::make_unique<BaseRemindFlagDelegate>(static_cast<ui::Widget*>(this), kArrowPosition);
    }
    const int opensAt = EquipData::getInstance()->getEquipInlayPosOpenStrengthenLevel(pos);
    // The opening level itself counts as open: a hole that opens at 20 is locked at 19 and open at
    // 20.
    if (page->getStrengthenLevel() < opensAt) {
        // Touch is also the record of the state: isOpen reads it back, so it must be set in both
        // branches.
        cellBg->setTouchEnabled(false);
        setDefaultAttributeName();
        openText->setText(LanguageManager::translate("STRENGTHEN_OPEN_GEM_HOLE", opensAt));
        lock->setVisible(true);
        arrow->showArrowFlag(false);
        return;
    }
    cellBg->setTouchEnabled(true);
    lock->setVisible(false);
    AlertProxy* alerts = AlertProxy::getInstance();
    if (gemItemId.empty()) {
        setDefaultAttributeName();
        openText->setText(LanguageManager::translate("GOLE_INLAY_CLICK_CAN_INLAY"));
        // Empty hole: any gem of its type in the bag is reason enough for the arrow. A filled hole
        // compares against the level of its gem instead.
        arrow->showArrowFlag(alerts->bagHaveSameTypeGoods(gemType, ofType));
        return;
    }
    GoodsData* goods = GoodsData::getInstance();
    const pb::CharacterGoodsItemDef* item = goods->getCharacterGoods(gemItemId);
    const pb::GoodsTemplateDef* gem = item ? goods->getGoodsTemplate(item->templateid()) : nullptr;
    if (!gem) {
        return;
    }
    nameText->setText(gem->name());
    nameText->setColor(GoodsData::getQualityColor(gem->quality()));
    if (const std::string text = gemBonusText(*gem, "+%d"); !text.empty()) {
        openText->setText(text);
    }
    showGemPicture(cellBg, icon, border, gem->resource(), gem->quality());
    arrow->showArrowFlag(alerts->bagHaveHighLevelGem(gemType, gem->level(), ofType));
}

// Types count from 1 and the table from 0, so type 3 reads entry 2, CONSCRIBE_SPEED_GEM_HOLE. The
// range check keeps other types from reading outside the table.
void EquipGemInlayViewItem::setDefaultAttributeName()
{
    nameText->setColor(GoodsData::getQualityColor(kHoleNameQuality));
    if (gemType >= 1 && gemType <= static_cast<int>(std::size(kHoleNames))) {
        nameText->setText(LanguageManager::translate(kHoleNames[gemType - 1]));
    }
}

// For a hole the piece does not have, or when there is no piece. Unlike a locked hole it shows no
// name and no opening level.
void EquipGemInlayViewItem::resetView()
{
    clearGemPicture(icon, border);
    lock->setVisible(true);
    cellBg->setTouchEnabled(false);
    if (arrow) {
        arrow->showArrowFlag(false);
    }
    openText->setText("");
    nameText->setText("");
    gemItemId.clear();
}

bool EquipGemInlayViewItem::isOpen() const
{
    return cellBg->isTouchEnabled();
}

bool EquipGemInlayViewItem::isArrowShown() const
{
    return arrow && arrow->isRemindFlagVisible();
}

void EquipGemInlayViewItem::inlayGemSuccess()
{
    if (!effect) {
        // The file has to be registered before the armature can be created by name.
        extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kEffectFile);
        effect = VLArmature::create(kEffect);
        VL_RETURN_IF(!effect, , "EquipGemInlayViewItem: no armature %s", kEffect);
        // The hole's own reference: the listener takes the effect off its parent after each run,
        // which would otherwise destroy it.
        effect->retain();
        effect->setPosition(kEffectPosition);
        // The effect leaves the hole at the end of its movement, looping or not; the next success plays it
        // from the start.
        effect->getAnimation()->setMovementEventListener(
            this, [this](VLArmature*, extension::MovementEventType type, const char*) {
                // A looping movement reports only the end of each loop, so both events count as
                // the end; otherwise a looping effect would stay on the hole.
                if (type == extension::MOVEMENT_COMPLETE || type == extension::MOVEMENT_LOOP_COMPLETE) {
                    effect->getAnimation()->stop();
                    effect->removeFromParent();
                }
            });
    }
    // After an earlier run the effect has no parent, so it is added again before it plays.
    if (!effect->getParent()) {
        layout.root()->addNode(effect);
    }
    // An effect still running is not restarted.
    if (!effect->getAnimation()->getIsPlaying()) {
        effect->getAnimation()->playWithIndex(0);
    }
}

// Having a parent is the sign, since the listener removes the effect when its movement ends.
bool EquipGemInlayViewItem::isEffectShown() const
{
    return effect && effect->getParent();
}

// The pop-up is a child of the scene, not of this page, so it would stay open after the page is
// gone unless removed here. The page's reference goes last.
EquipGemInlayView::~EquipGemInlayView()
{
    if (popup && popup->getParent()) {
        popup->removeFromParent();
    }
    vlReleaseNull(popup);
}

bool EquipGemInlayView::init()
{
    ui::Widget* root = Widget::init() && layout.load(kName, kEquipGemInlayViewLayout) ? layout.root() : nullptr;
    if (!root || !layout.onTap("synthesis_gem_btn", [] { TipsNotices::kShowGemSyntheticPanel.post(0); })) {
        return false;
    }
    addChild(root);
    for (int i = 0; i < kHoles; ++i) {
        // Positions start at 1: holes[0] is position 1. The inlaid gems of a record are matched by
        // this number.
        if (!(holes[i] = EquipGemInlayViewItem::create(i + 1, this))) {
            return false;
        }
        holes[i]->setPosition(kHolePositions[i]);
        root->addChild(holes[i]);
    }
    return true;
}

void EquipGemInlayView::onEnter()
{
    Widget::onEnter();
    setTouchEnabled(true);
    observations.push_back(ModelNotices::kEquipUnInlayGemSucceed.observe(
        [this](const pb::CharacterEquipDef* record) { onGemChanged(record, false); }));
    observations.push_back(ModelNotices::kEquipInlayGemSucceed.observe(
        [this](const pb::CharacterEquipDef* record) { onGemChanged(record, true); }));
    // Posted last, when both observers are already listening.
    ViewNotices::kViewShowed.post(kName);
}

void EquipGemInlayView::onExit()
{
    Widget::onExit();
    setTouchEnabled(false);
    // Ends the subscriptions, so that the next onEnter does not register each handler twice. Gem
    // notices that arrive while the page is off are not handled here.
    observations.clear();
}

const pb::CharacterEquipDef* EquipGemInlayView::shownRecord() const
{
    // The flag is needed because the ids alone cannot tell: with no piece the general is empty,
    // which otherwise means a lookup by item id.
    if (!shown) {
        return nullptr;
    }
    EquipProxy* equips = EquipProxy::getInstance();
    return generalId.empty() ? equips->getEquipInfo(itemId) : equips->getEquipInfo(generalId, equipId);
}

// Called by the holes in the middle of updateCharEquipInfo. Without a record the level is 0.
int EquipGemInlayView::getStrengthenLevel() const
{
    const pb::CharacterEquipDef* record = shownRecord();
    return record ? record->strengthenlevel() : 0;
}

void EquipGemInlayView::updateCharEquipInfo(const pb::CharacterEquipDef* record)
{
    // All four fields are set before any hole is touched, as the holes read the strengthen level
    // through them.
    shown = record != nullptr;
    generalId = record ? record->generalid() : "";
    itemId = record ? record->itemid() : "";
    equipId = record ? record->equipid() : 0;
    const pb::EquipTemplateDef* equip =
        record ? EquipData::getInstance()->getEquipTemplate(record->equipid()) : nullptr;
    if (!equip) {
        for (EquipGemInlayViewItem* hole : holes) {
            hole->resetView();
        }
        return;
    }
    // A local copy: looking up a type without gems adds an empty list to it and leaves the model
    // alone.
    std::map<int, std::vector<pb::GoodsTemplateDef*>> byType = AlertProxy::getInstance()->getGemTypeGoodsList();
    for (int i = 0; i < kHoles; ++i) {
        // A piece with fewer holes than the page shows none of the last piece's beyond them.
        if (i >= equip->needinlaygemlist_size()) {
            holes[i]->resetView();
            continue;
        }
        // The template gives the gem type by index, the record gives the gem by position. With two
        // types listed, holes[0] and holes[1] are filled in and the other three reset.
        const int type = equip->needinlaygemlist(i);
        std::string gem;
        // No match leaves the id empty, which the hole shows as open and empty if the strengthen
        // level allows.
        for (const auto& inlaid : record->inlaygemlist()) {
            if (inlaid.pos() == holes[i]->getPos()) {
                gem = inlaid.itemid();
                break;
            }
        }
        holes[i]->updateGoodsInfo(type, gem, byType[type]);
    }
}

void EquipGemInlayView::showPopView(int gemType, int pos)
{
    if (!popup) {
        VL_RETURN_IF(!(popup = EquipGemInlayPopView::create()), , "EquipGemInlayView: no pop-up");
        // Kept by the page, because closing removes the pop-up from its scene and the next tap
        // uses it again.
        popup->retain();
    }
    // Remembered for onGemChanged, which uses it to choose the hole for the effect.
    lastPos = pos;
    popup->updateInfo(gemType, pos, equipId, itemId, generalId);
    // A pop-up over the full-screen workshop, on whichever scene it lies.
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    // A pop-up already on a scene only gets the new hole's gems; adding a node that has a parent
    // is not allowed. With no running scene it stays off.
    if (!popup->getParent() && running) {
        running->addChild(popup, ViewDepths::kPopup.zOrder);
    }
}

void EquipGemInlayView::onGemChanged(const pb::CharacterEquipDef* record, bool inlaid)
{
    if (!record) {
        return;
    }
    // Makes the record's piece the shown one, whichever was shown before, so the holes are current
    // before the effect starts.
    updateCharEquipInfo(record);
    if (popup && popup->getParent()) {
        popup->removeFromParent();
    }
    // The effect is for an inlay, not for a take-down. lastPos is 0 until a hole has been opened,
    // which the range check rejects; position 3 plays on holes[2].
    if (inlaid && lastPos >= 1 && lastPos <= kHoles) {
        holes[lastPos - 1]->inlayGemSuccess();
    }
}
