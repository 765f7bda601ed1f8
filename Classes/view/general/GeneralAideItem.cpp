/*
 * Fills and refreshes the aide rows of a general, with two plain text lines that go with them. A
 * row is hidden and without size until setGeneralAide receives its ids; that call stores them,
 * decides by level whether the row is locked, and writes the pictures, texts and rates. While on
 * stage the row listens for two notices: one lets the chooser panel be opened again, the other
 * reports a changed aide and sends the row back through setGeneralAide. The widgets are looked up
 * and checked once in init, so the later methods use them unchecked.
 */
#include "view/general/GeneralAideItem.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/TouchRelay.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "model/ModelNotices.h"
#include "model/data/AbilityData.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/GeneralProxy2.h"
#include "tips/TipsManager.h"
#include "utils/TextFormat.h"
#include "view/general/AidePanel.h"
#include "view/general/GeneralNotices.h"

using namespace vela;

namespace {

// Head pictures of different sizes are all scaled to this width.
constexpr float kHeadWidth = 104;
// Green marks the rate that applies to the present aide, brown the other one.
const vlColor3B kGreen = vlc3(35, 140, 14);
const vlColor3B kBrown = vlc3(107, 79, 52);

// Loads a layout centred on the item's origin, the item sized by hand.
ui::Widget* loadCentred(ui::Widget* item, ViewLayout& layout, const char* view, const char* file)
{
    if (!layout.load(view, file)) {
        return nullptr;
    }
    ui::Widget* root = layout.root();
    // The root is placed by its lower left corner: a layout of 600x134 goes to (-300, -67), so its
    // middle falls on the item's origin.
    root->setPosition(VLPoint(-root->getSize().width / 2, -root->getSize().height / 2));
    item->addChild(root);
    // Makes the size given to setSize count, which the items use to take room in a list or to give
    // it up.
    item->ignoreContentAdaptWithSize(false);
    return root;
}

const pb::GeneralTemplateDef2* templateOf(int templateId)
{
    return GeneralData2::getInstance()->getGeneralTemplate(templateId);
}

}  // namespace

vela::ui::Widget* GeneralAideItem::touchTarget() const
{
    return bg;
}

bool GeneralAideItem::init(int general, int aide, int pos, int recommended)
{
    if (!Widget::init() || !loadCentred(this, layout, "GeneralAideItem", "ui/aide_item.json")) {
        return false;
    }
    bg = layout.find<ui::ImageView>("bg");
    ui::Widget* cell = bg ? layout.findIn<ui::Widget>(bg, "cell_bg") : nullptr;
    if (!cell) {
        return false;
    }
    head = layout.findIn<ui::ImageView>(cell, "head");
    star = layout.findIn<ui::ImageView>(cell, "star");
    quality = layout.findIn<ui::ImageView>(cell, "quality");
    cellLimit = layout.findIn<ui::Widget>(bg, "cell_limit");
    textBg = layout.findIn<ui::ImageView>(bg, "text_bg");
    achieve = layout.findIn<ui::Widget>(bg, "achieve");
    textPanel = layout.findIn<ui::Widget>(bg, "text_panel");
    if (!head || !star || !quality || !cellLimit || !textBg || !achieve || !textPanel) {
        return false;
    }
    // Each name that is later passed to label() is tried here, because the callers use the result
    // without a null check.
    for (const char* name : {"aide_name", "suggest", "attribute", "power", "text", "power_1", "power_2"}) {
        if (!label(name)) {
            return false;
        }
    }
    // These three are fetched directly and not through label(): two belong to the lock cover, and
    // the text panel has an "attribute" of its own beside the one label() finds.
    if (!layout.findIn<ui::Label>(cellLimit, "label_level") || !layout.findIn<ui::Label>(cellLimit, "label_level_0") ||
        !layout.findIn<ui::Label>(textPanel, "attribute")) {
        return false;
    }
    TouchRelay::onTap(bg, this, [this] { onTouchItemHandler(); });
    panelOpenCount = 0;
    // The row starts hidden, and setGeneralAide enables it. With all four ids 0 that call returns
    // early, so the row stays hidden until real ids come.
    setItemEnabel(false);
    setGeneralAide(general, aide, pos, recommended);
    return true;
}

// Chooses the parent to search by the name: the two rates lie in the text panel, the aide's name
// on its own background, the rest directly under bg. The std::string on one side makes the
// comparison go by characters; two const char pointers would compare addresses.
ui::Label* GeneralAideItem::label(const char* name) const
{
    ui::Widget* within = bg;
    if (name == std::string("power_1") || name == std::string("power_2")) {
        within = textPanel;
    } else if (name == std::string("aide_name")) {
        within = textBg;
    }
    return within ? layout.findIn<ui::Label>(within, name) : nullptr;
}

void GeneralAideItem::onEnter()
{
    Widget::onEnter();
    // The observers capture this, so they are held only between onEnter and onExit. Entering again
    // subscribes afresh.
    observations.push_back(GeneralNotices::kUpdateGeneralAideItemNum.observe([this] { updateItemNum(); }));
    observations.push_back(
        ModelNotices::kUpdateGeneralAideItem.observe([this](const SetAideInfo* info) { updateAideItem(*info); }));
}

void GeneralAideItem::onExit()
{
    observations.clear();
    Widget::onExit();
}

// A disabled row gets size 0, not just invisibility, so that it leaves no gap among its
// neighbours. Enabling turns touch on whatever the level, so setLevel has to run afterwards to
// lock a row again.
void GeneralAideItem::setItemEnabel(bool enabled)
{
    setSize(enabled ? VLSize(kWidth, kHeight) : VLSize(0, 0));
    setVisible(enabled);
    bg->setTouchEnabled(enabled);
}

void GeneralAideItem::setCellVisiable(bool visible)
{
    head->setVisible(visible);
    quality->setVisible(visible);
    star->setVisible(visible);
}

// The lock cover's visibility is the only record of the open state; setLevel keeps it.
bool GeneralAideItem::isOpen() const
{
    return !cellLimit->isVisible();
}

// Opens the row when the level has reached openLevel. At level 20, position 2 (needs 20) is open
// and position 3 (needs 30) is locked: it takes no taps and its cover names level 30 in both
// labels.
void GeneralAideItem::setLevel(int level, int openLevel)
{
    const bool open = level >= openLevel;
    bg->setTouchEnabled(open);
    bg->loadTexture(open ? "ui/aide_item/bg_2.png" : "ui/aide_item/bg_5.png");
    textBg->loadTexture(open ? "ui/adit_item/bg_1.png" : "ui/adit_item/bg_4.png");
    cellLimit->setVisible(!open);
    if (!open) {
        const std::string text = LanguageManager::translate("OPEN_BY_LEVEL", openLevel);
        layout.findIn<ui::Label>(cellLimit, "label_level")->setText(text);
        layout.findIn<ui::Label>(cellLimit, "label_level_0")->setText(text);
    }
}

// The property type picks the text by its key: type 2 reads "AIDE_TEXT_2".
void GeneralAideItem::setRates(int defaultRate, int recommendRate, int propertyType)
{
    label("power_1")->setText(LanguageManager::translate("AIDE_RATE_TEMP", defaultRate));
    label("power_2")->setText(LanguageManager::translate("AIDE_RATE_TEMP", recommendRate));
    layout.findIn<ui::Label>(textPanel, "attribute")
        ->setText(LanguageManager::translate(TextFormat::formatOne("AIDE_TEXT_%d", propertyType)));
}

// Stores the ids first, since the tap handler and updateAideItem work from them, then redraws the
// row for a filled or an empty position. It may be called again at any time on the same row.
void GeneralAideItem::setGeneralAide(int general, int aide, int pos, int recommended)
{
    if (general == 0 && aide == 0 && pos == 0 && recommended == 0) {
        return;
    }
    setItemEnabel(true);
    generalTemplateId = general;
    aideTemplateId = aide;
    aidePos = pos;
    recommendTemplateId = recommended;
    GeneralData2* generals = GeneralData2::getInstance();
    // The leader has no general record, so his level comes from the player's data. A general the
    // player does not own counts as level 0, which keeps positions 1 to 5 locked.
    const pb::CharacterGeneralDef2* owner = general == kLeader ? nullptr : generals->getCharacterGeneral(general);
    const int level =
        general == kLeader ? PlayerInfoData::getInstance()->getCharDef().level() : (owner ? owner->level() : 0);
    setLevel(level, pos * 10);
    const GeneralAidePosConfig config = generals->getGeneralAideConfig2(general, pos);
    const pb::GeneralTemplateDef2* recommendedTemplate = templateOf(recommended);
    if (aide != 0) {
        setCellVisiable(true);
        label("power")->setVisible(true);
        label("text")->setVisible(true);
        if (recommendedTemplate) {
            label("suggest")->setText(LanguageManager::translate("AIDE_TEXT2_3", recommendedTemplate->name()));
        }
        if (const pb::GeneralTemplateDef2* t = templateOf(aide)) {
            head->loadTexture(TextFormat::formatOne("Common/%sico.png", t->resource()).c_str());
            // The scale follows from the picture just loaded: one 130 wide gets 104 / 130 = 0.8. A
            // width of 0 is passed over, as it would divide by zero.
            if (const float width = head->getContentSize().width; width > 0) {
                head->setScale(kHeadWidth / width);
            }
            quality->loadTexture(
                TextFormat::formatOne("ui/common/grid2/quality%d_grid_border_big.png", t->quality()).c_str());
            label("aide_name")->setText(LanguageManager::translate("AIDE_TEXT2_2", t->name()));
        }
        if (const pb::CharacterGeneralDef2* owned = generals->getCharacterGeneral(aide)) {
            // setCellVisiable(true) has just shown the star, so a general with star level 0 must
            // have it hidden again.
            star->setVisible(owned->starlevel() != 0);
            if (owned->starlevel() != 0) {
                star->loadTexture(
                    TextFormat::formatOne("ui/common/ico2/role_list_star_%d.png", owned->starlevel()).c_str());
            }
            if (const FightingPowerDef* power = AbilityData::getInstance()->getGeneralPowerDef(owned->generalid())) {
                label("power")->setText(TextFormat::format("%0.0f", {TextFormat::Arg(power->total)}));
            }
            // The bonus depends on the owned aide and the position; the property type only chooses
            // the sentence around it.
            ui::Label* attribute = label("attribute");
            attribute->setText(
                LanguageManager::translate(TextFormat::formatOne("GENERAL_FATE_TEXT_%d", config.incPropertyType),
                                           AbilityData::getInstance()->getGeneralAideAttribute(general, pos, aide)));
            attribute->setVisible(true);
            setRates(config.defaultIncRate, config.recommendIncRate, config.incPropertyType);
        }
    } else {
        setCellVisiable(false);
        if (recommendedTemplate) {
            label("aide_name")->setText(LanguageManager::translate("AIDE_TEXT2_1"));
            label("suggest")->setText(LanguageManager::translate("AIDE_TEXT2_3", recommendedTemplate->name()));
            // These describe an aide, and there is none. The filled branch shows them again.
            for (const char* hidden : {"attribute", "power", "text"}) {
                label(hidden)->setVisible(false);
            }
            setRates(config.defaultIncRate, config.recommendIncRate, config.incPropertyType);
        }
    }
    // The test for 0 matters: an empty position without a recommendation has 0 on both sides and
    // would otherwise count as a match. With the recommended aide in place the second rate turns
    // green and the achieve mark shows; in other cases the default rate is the green one.
    const bool isRecommended = aide != 0 && aide == recommended;
    label("power_1")->setColor(isRecommended ? kBrown : kGreen);
    label("power_2")->setColor(isRecommended ? kGreen : kBrown);
    achieve->setVisible(isRecommended);
}

// Opens the chooser for this general and position. A count other than 0 means that this row has
// already opened one, and further taps are dropped until updateItemNum sets it back to 0.
void GeneralAideItem::onTouchItemHandler()
{
    if (panelOpenCount != 0) {
        return;
    }
    if (GeneralData2::getInstance()->getGeneralTempId(generalTemplateId) != 0) {
        TipsManager::showAlert(LanguageManager::translate("AIDE_TEXT2_7"));
        return;
    }
    // A full-screen panel over the role attribute panel that holds the row, on whichever scene it lies.
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    if (AidePanel* panel = running ? AidePanel::create(generalTemplateId, aidePos) : nullptr) {
        running->addChild(panel, panel->viewDepth().zOrder);
        // Counted only when a panel was really made, so a failed creation leaves the row answering
        // taps.
        ++panelOpenCount;
    }
}

// The notice names generals by their own ids while the row holds template ids, so both are looked
// up first. An owner without a record is taken as the leader. Example: a general's aide goes from
// position 2 to 4. Row 4 matches the position and takes the aide; row 2 finds its own aide named
// for another position and empties itself.
void GeneralAideItem::updateAideItem(const SetAideInfo& info)
{
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* owner = generals->getCharacterGeneral(info.generalId);
    const pb::CharacterGeneralDef2* aide = generals->getCharacterGeneral(info.adjutantId);
    const int ownerTemplate = owner ? owner->templateid() : kLeader;
    if (ownerTemplate != generalTemplateId) {
        return;
    }
    if (info.pos == aidePos) {
        // An aide id without a record becomes template 0, which empties the row. The
        // recommendation does not change with the aide.
        setGeneralAide(ownerTemplate, aide ? aide->templateid() : 0, aidePos, recommendTemplateId);
    } else if (aide && aide->templateid() == aideTemplateId) {
        // The aide moved away from this row.
        setGeneralAide(ownerTemplate, 0, aidePos, recommendTemplateId);
    }
}

bool AideLabelItem::init()
{
    if (!Widget::init() || !loadCentred(this, layout, "AideLabelItem", "ui/aide_label_item.json")) {
        return false;
    }
    text = layout.find<ui::Label>("text");
    return text != nullptr;
}

// As with the rows, size 0 gives up the line's room in the list.
void AideLabelItem::setItemEnabled(bool enabled)
{
    setSize(enabled ? VLSize(526, 50) : VLSize(0, 0));
    setVisible(enabled);
}

void AideLabelItem::setAideContent(int masterTemplateId, int generalTemplateId)
{
    if (masterTemplateId == 0) {
        setItemEnabled(false);
        return;
    }
    const pb::GeneralTemplateDef2* master = templateOf(masterTemplateId);
    const pb::GeneralTemplateDef2* general = templateOf(generalTemplateId);
    // If either template is unknown, the line keeps its present text, size and visibility.
    if (master && general) {
        setItemEnabled(true);
        text->setText(LanguageManager::translate("AIDE_TEXT2_6", general->name(), master->name()));
    }
}

bool AideTextItem::init()
{
    if (!Widget::init() || !loadCentred(this, layout, "AideTextItem", "ui/aide_text_item.json")) {
        return false;
    }
    // This line has a fixed size from the start, equal to that of a shown AideLabelItem.
    setSize(VLSize(526, 50));
    return true;
}
