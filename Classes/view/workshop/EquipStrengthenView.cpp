/*
 * Lists the equipment worn by one owner, a general or, with an empty id, the player, and prices
 * raising all of it to the owner's level. updateGeneralId leads to refreshList, which collects the
 * pieces, fills the cells and works out the total. generalId decides everywhere which list holds
 * the pieces: equipIds for a general, itemIds for the player, the other being empty. A tap on a
 * cell does not mark it here but posts a notice; the mark is set by selectItem. Strengthen and
 * gold notices are observed between onEnter and onExit.
 */
#include "view/workshop/EquipStrengthenView.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/TouchRelay.h"
#include "base/ViewNotices.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "model/ModelNotices.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/EquipProxy.h"
#include "utils/TextFormat.h"
#include "view/workshop/EquipStrengthenViewItem.h"
#include "view/workshop/WorkshopNotices.h"

#include <algorithm>

using namespace vela;

namespace {
constexpr const char* kEquipStrengthenViewLayout = "ui/equip_strengthen_view.json";
constexpr VLPoint kLayoutPosition(-3, 0);
constexpr float kColumnStep = 346;
constexpr float kRowStep = 148;
// With nothing left to pay, an owner of this level or above gets the full-level text, a lower one
// the text about lacking level.
constexpr int kFullLevelOwner = 60;
}  // namespace

bool EquipStrengthenView::init()
{
    ui::Widget* root = Widget::init() && layout.load(kName, kEquipStrengthenViewLayout) ? layout.root() : nullptr;
    if (!root) {
        return false;
    }
    addChild(root);
    root->setPosition(kLayoutPosition);
    for (int i = 0; i < 5; ++i) {
        // The layout counts from 1 and the array from 0: "text4", which shows the total, is
        // texts[3].
        const std::string name = TextFormat::format("text%d", {TextFormat::Arg(i + 1)});
        if (!(texts[i] = layout.find<ui::Label>(name.c_str()))) {
            return false;
        }
    }
    levelText = layout.find<ui::Label>("level_text1");
    allButton = layout.find<ui::Button>("equip_all_btn");
    if (!levelText || !allButton || !layout.onTap("equip_all_btn", [this] { onStrengthenAllHandler(); })) {
        return false;
    }
    for (int i = 0; i < kCells; ++i) {
        EquipStrengthenViewItem* item = EquipStrengthenViewItem::create();
        if (!item) {
            return false;
        }
        item->setName(TextFormat::format("item%d", {TextFormat::Arg(i)}).c_str());
        // Two cells a row, rows going down. Cell 3 is column 1 of row 1: x = 5 + 346 = 351, y =
        // 342 - 148 = 194.
        item->setPosition(VLPoint(5 + (i % 2) * kColumnStep, 342 - (i / 2) * kRowStep));
        TouchRelay::onTap(item, this, [this, item] { onClickListItem(item); });
        root->addChild(item);
        cells[i] = item;
    }
    return true;
}

void EquipStrengthenView::onEnter()
{
    Widget::onEnter();
    setTouchEnabled(true);
    observations.push_back(ModelNotices::kEquipStrengthenSucceed.observe(
        [this](const pb::CharacterEquipDef* record) { onEquipStrengthenSuccess(record); }));
    observations.push_back(ModelNotices::kUpdatePlayerFortuneInfo.observe([this] { onUpdateGold(); }));
    observations.push_back(ModelNotices::kEquipStrengthenGeneralAllEquip.observe([this] { refreshList(); }));
    ViewNotices::kViewShowed.post(kName);
    // No notices were heard while the page was off, so the total is worked out afresh.
    updateStrengthenAllGold();
}

// Undoes onEnter in reverse, with the base class last. Clearing the observations keeps a later
// entry from handling each notice twice.
void EquipStrengthenView::onExit()
{
    setTouchEnabled(false);
    ViewNotices::kViewHid.post(kName);
    observations.clear();
    Widget::onExit();
}

void EquipStrengthenView::updateGeneralId(const std::string& owner)
{
    generalId = owner;
    refreshList();
}

// The mark is taken off before the pointer is dropped, so at most one cell is marked.
void EquipStrengthenView::clearSelection()
{
    if (selected) {
        selected->setSelectStatus(false);
    }
    selected = nullptr;
}

// Either id is enough for a match, and the first matching cell wins. If none matches, nothing
// stays selected.
void EquipStrengthenView::selectItem(const std::string& itemId, int equipId, bool)
{
    clearSelection();
    for (EquipStrengthenViewItem* item : cells) {
        // The two guards keep an equipment id of 0 or an empty item id, meaning not given, from
        // matching a cell that has none either.
        if ((equipId >= 1 && item->getEquipId() == equipId) || (!itemId.empty() && item->getItemId() == itemId)) {
            item->setSelectStatus(true);
            selected = item;
            return;
        }
    }
}

// Rebuilds the list from the model. The selection is dropped with it, since a cell may show
// another piece afterwards; the caller selects again if needed.
void EquipStrengthenView::refreshList()
{
    clearSelection();
    equipIds.clear();
    itemIds.clear();
    EquipProxy* equips = EquipProxy::getInstance();
    EquipData* templates = EquipData::getInstance();
    if (!generalId.empty()) {
        GeneralData2* generals = GeneralData2::getInstance();
        const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
        const pb::GeneralTemplateDef2* t = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
        if (t) {
            // The order here is the order of the cells. Slots without a piece are skipped, not
            // left blank: if only the first and third are filled, they take cells 0 and 1.
            for (int id : {t->clothesequipid(), t->backdecoratorequipid(), t->facedecoratorequipid(),
                           t->faceexpressionequipid(), t->headequipid(), t->hairequipid()}) {
                const pb::CharacterEquipDef* piece = id >= 1 ? equips->getEquipInfo(generalId, id) : nullptr;
                // Listed only if both the record and its template are known.
                if (piece && templates->getEquipTemplate(piece->equipid())) {
                    equipIds.push_back(id);
                }
            }
        }
    } else {
        // The player's pieces are named by bag item, so each must also be found among the goods
        // before its equipment record is asked for.
        const pb::AvatarInfo& avatar = PlayerInfoData::getInstance()->getAvatarInfo();
        for (const std::string& id : {avatar.hat(), avatar.hair(), avatar.facetrinket(), avatar.faceexpression(),
                                      avatar.clothes(), avatar.backtrinket()}) {
            const pb::CharacterEquipDef* piece =
                !id.empty() && GoodsData::getInstance()->getCharacterGoods(id) ? equips->getEquipInfo(id) : nullptr;
            if (piece && templates->getEquipTemplate(piece->equipid())) {
                itemIds.push_back(id);
            }
        }
    }
    // The cells first, then the total; both count on the id lists being complete by now.
    updateListInfo();
    updateStrengthenAllGold();
}

int EquipStrengthenView::listedCount() const
{
    return static_cast<int>(generalId.empty() ? itemIds.size() : equipIds.size());
}

void EquipStrengthenView::updateListInfo()
{
    const int listed = listedCount();
    for (int i = 0; i < kCells; ++i) {
        EquipStrengthenViewItem* item = cells[i];
        // This also switches cells back on that a shorter list had disabled. The check after it
        // keeps the index inside the id list.
        item->setEnabled(i < listed);
        if (i >= listed) {
            continue;
        }
        if (generalId.empty()) {
            item->updateItemId(generalId, itemIds[i]);
        } else {
            item->updateEquipId(generalId, equipIds[i]);
        }
    }
}

// A general that is not found gives level 0. No piece is then below its owner, so the total is 0
// and the button for all is disabled.
int EquipStrengthenView::ownerLevel() const
{
    if (generalId.empty()) {
        return PlayerInfoData::getInstance()->getCharDef().level();
    }
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
    return general ? general->level() : 0;
}

// The index must be below listedCount; it is not checked here. The result can be null if the model
// no longer has the piece, so callers test it.
const pb::CharacterEquipDef* EquipStrengthenView::listedRecord(int index) const
{
    EquipProxy* equips = EquipProxy::getInstance();
    return generalId.empty() ? equips->getEquipInfo(itemIds[index]) : equips->getEquipInfo(generalId, equipIds[index]);
}

// Adds up every single step that takes each piece to the owner's level. For an owner at 5 with
// pieces at 3 and 4, level 3 adds the price of 4 for the first piece, and level 4 adds the price
// of 5 for both. The total is one price of 4 plus two of 5, and firstStepGold is the price of 4.
void EquipStrengthenView::updateStrengthenAllGold()
{
    const int owner = ownerLevel();
    std::vector<int> levels;
    for (int i = 0; i < listedCount(); ++i) {
        const pb::CharacterEquipDef* record = listedRecord(i);
        // Pieces already at the owner's level have no step to pay and are left out.
        if (record && record->strengthenlevel() < owner) {
            levels.push_back(record->strengthenlevel());
        }
    }
    allGold = 0;
    firstStepGold = 0;
    std::sort(levels.begin(), levels.end());
    // Level by level from the lowest: every piece at or below a level pays that level's next step.
    EquipData* equips = EquipData::getInstance();
    bool first = true;
    // With no piece to raise, v starts at the owner's level and the loop does not run; this also
    // avoids front() on an empty vector.
    for (int v = levels.empty() ? owner : levels.front(); v < owner; ++v) {
        for (int level : levels) {
            if (level <= v) {
                const int step = equips->getEquipStrengthNeedGold(v + 1);
                // Set once, by the lowest piece at the lowest level. onStrengthenAllHandler checks
                // the player's gold against it.
                if (first) {
                    firstStepGold = step;
                    first = false;
                }
                allGold += step;
            }
        }
    }
    if (allGold < 1) {
        for (ui::Label* text : texts) {
            text->setVisible(false);
        }
        allButton->setEnabled(false);
        levelText->setVisible(true);
        levelText->setText(LanguageManager::translate(owner >= kFullLevelOwner
                                                          ? "STRENGTHEN_ALL_GENERAL_EQUIP_FULL_LEVEL"
                                                          : "STRENGTHEN_ALL_GENERAL_EQUIP_LACK_LEVEL"));
        return;
    }
    texts[1]->setText(TextFormat::format("+%d", {TextFormat::Arg(owner)}));
    texts[3]->setText(TextFormat::format("%d", {TextFormat::Arg(allGold)}));
    // Placed right behind the total, whose width changes with its digits, so this must follow the
    // setText above.
    texts[4]->setPosition(
        VLPoint(texts[3]->getPosition().x + texts[3]->getContentSize().width, texts[3]->getPosition().y));
    for (ui::Label* text : texts) {
        text->setVisible(true);
    }
    // Both branches set the button, the labels and the level text, because the page moves between
    // the two states as levels and owners change.
    allButton->setEnabled(true);
    levelText->setVisible(false);
}

void EquipStrengthenView::onClickListItem(const EquipStrengthenViewItem* item)
{
    // The record lives on the stack and is posted by pointer, so an observer must copy what it
    // wants to keep.
    SwitchEquip record;
    record.generalId = generalId;
    record.goodsItemId = item->getItemId();
    record.equipId = item->getEquipId();
    record.page = kStrengthenTag;
    WorkshopNotices::kSwitchSelectEquip.post(&record);
}

void EquipStrengthenView::onStrengthenAllHandler()
{
    // Checks the gold for the first step only, not for the total, so the request also goes out
    // when the gold covers just part of the way.
    if (!DataManager::sharedDataManager()->validateWealthInfoByGold(firstStepGold, false)) {
        return;
    }
    // Names only the owner, not the pieces or the price; an empty id stands for the player.
    EquipProxy::getInstance()->sendStrengthenGeneralEquip(generalId);
    ModelNotices::kCheckGuideConditionWithKeyword.post("TOUCH_BUTTON_STRENGTHEN_ALL");
}

void EquipStrengthenView::onEquipStrengthenSuccess(const pb::CharacterEquipDef* record)
{
    // The answer may concern another owner than the one shown; then no cell reacts.
    if (record && record->generalid() == generalId) {
        for (int i = 0; i < listedCount(); ++i) {
            EquipStrengthenViewItem* item = cells[i];
            // Compares the id that the current list uses: item ids for the player, equipment ids
            // for a general.
            const bool shows =
                generalId.empty() ? item->getItemId() == record->itemid() : item->getEquipId() == record->equipid();
            if (shows) {
                item->strengthenSuccess();
                break;
            }
        }
    }
    // Outside the owner check, so the total is worked out again after every success.
    updateStrengthenAllGold();
}

// Passes the change to every cell, listed or not, and then works out the total again.
void EquipStrengthenView::onUpdateGold()
{
    for (EquipStrengthenViewItem* item : cells) {
        item->updateGold();
    }
    updateStrengthenAllGold();
}
