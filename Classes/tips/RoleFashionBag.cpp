/*
 * Draws one bag cell for a goods item or a piece of equipment: icon, quality frame, glow,
 * strengthen level, gem holes and a remind mark. init has to succeed first, since the setters use
 * its widgets without testing them. setItemInfo starts from a bag item and looks up its equipment
 * record, while setEquipInfo starts from the record; both hand the level and holes to
 * showEquipInfo. Both also add the lower glow, then the icon, then the upper glow, so that the
 * icon lies between the two. clearCell hides it all again for reuse.
 */
#include "tips/RoleFashionBag.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "base/BaseRemindFlagDelegate.h"
#include "model/data/EquipData.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/EquipProxy.h"
#include "pb/equip.pb.h"
#include "pb/fashion.pb.h"
#include "pb/goods.pb.h"
#include "sprite_nodes/VLSprite.h"
#include "utils/TextFormat.h"

using namespace vela;
using extension::VLArmature;

namespace {
constexpr float kLayoutInset = 6;
constexpr float kGemScale = 0.15f;
constexpr int kHoleTag = 1000;
constexpr int kGemTag = 2000;
const VLPoint kRemindPosition(40, 40);
constexpr const char* kDefaultIcon = "ui/common/ico/default_item_icon.png";
constexpr const char* kPieceIconFolder = "item/toumuzhuangbei/";
// A level of one digit stands further right, its label with it.
constexpr float kOneDigitShift = 9;
constexpr float kOneDigitLabelShift = 23;
constexpr float kTwoDigitsLabelShift = 14;

// The worn avatar's slot of each fashion second type that marks a fashion able to fill it.
using AvatarSlot = const std::string& (pb::AvatarInfo::*)() const;
struct FashionSlot {
    int secondType;
    AvatarSlot worn;
};
constexpr FashionSlot kRemindSlots[] = {
    {1001, &pb::AvatarInfo::hat},         {1003, &pb::AvatarInfo::clothes}, {1007, &pb::AvatarInfo::backtrinket},
    {1004, &pb::AvatarInfo::facetrinket}, {1002, &pb::AvatarInfo::hair},    {1008, &pb::AvatarInfo::faceexpression},
};

// True for a type in the table whose slot on the worn avatar is an empty string. Type 1003 with no
// clothes worn gives true, with clothes worn false; 1005 is not in the table and gives false.
bool fillsEmptySlot(int secondType)
{
    const pb::AvatarInfo& avatar = PlayerInfoData::getInstance()->getAvatarInfo();
    for (const FashionSlot& slot : kRemindSlots) {
        if (slot.secondType == secondType) {
            return (avatar.*slot.worn)().empty();
        }
    }
    return false;
}
}  // namespace

RoleFashionBag::RoleFashionBag() = default;
// Defined here, where BaseRemindFlagDelegate is a complete type, which deleting the remind
// delegate needs.
RoleFashionBag::~RoleFashionBag() = default;

bool RoleFashionBag::init(const char* background)
{
    if (!BaseCell::init(background) || !layout.load("RoleFashionBag", kLayout)) {
        return false;
    }
    ui::Widget* root = layout.root();
    const VLSize size = getSize();
    // Moves the layout's corner from the cell's centre to its lower left, and a little beyond: a
    // cell of 100 by 100 puts it at (-56, -56).
    root->setPosition(VLPoint(-size.width / 2 - kLayoutInset, -size.height / 2 - kLayoutInset));
    addChild(root);
    frame = ui::ImageView::create();
    frame->setPosition(VLPoint(root->getSize().width / 2, root->getSize().height / 2));
    frame->setVisible(false);
    root->addChild(frame);
    auto* bg = layout.find<ui::Widget>("bg");
    levelText = bg ? layout.findIn<ui::LabelAtlas>(bg, "strengthen_level_text") : nullptr;
    levelBg = bg ? layout.findIn<ui::Widget>(bg, "strengthen_level_bg") : nullptr;
    // Without bg both pointers are null, so this test also covers the use of bg in the loop below.
    if (!levelText || !levelBg) {
        return false;
    }
    for (int i = 0; i < kHoles; ++i) {
        // Names count from 0: for i = 1 the hole is mosaic_level_1 and its gem mosaic_level_0_1,
        // with tags 1001 and 2001.
        holes[i] = layout.findIn<ui::ImageView>(bg, TextFormat::formatOne("mosaic_level_%d", i).c_str());
        gems[i] = layout.findIn<ui::ImageView>(bg, TextFormat::formatOne("mosaic_level_0_%d", i).c_str());
        if (!holes[i] || !gems[i]) {
            return false;
        }
        holes[i]->setTag(kHoleTag + i);
        gems[i]->setTag(kGemTag + i);
    }
    levelText->setVisible(false);
    levelBg->setVisible(false);
    // Kept so that showLevel always shifts from the same place; a reused cell would otherwise
    // drift with each level shown.
    levelHome = levelBg->getPosition();
    setMosaicVisiable(false);
    setTouchEnabled(true);
    // The layout covers the cell and would take the touch in its place.
    root->setTouchEnabled(false);
    return true;
}

void RoleFashionBag::onEnter()
{
    BaseCell::onEnter();
    // onExit turns touch off, so a cell that comes back to the scene needs it turned on again.
    setTouchEnabled(true);
    layout.root()->setTouchEnabled(false);
}

void RoleFashionBag::onExit()
{
    setTouchEnabled(false);
    layout.root()->setTouchEnabled(false);
    BaseCell::onExit();
}

pb::CharacterGoodsItemDef* RoleFashionBag::getItemInfo() const
{
    // The cell keeps the item's id and looks the record up at each call, so it holds no pointer to
    // data that GoodsData may replace. A cell with no item id gives null.
    return shownItemId.empty() ? nullptr : GoodsData::getInstance()->getCharacterGoods(shownItemId);
}

bool RoleFashionBag::isRedDotShown() const
{
    return remind && remind->isRemindFlagVisible();
}

void RoleFashionBag::removeGlows()
{
    // Goes through the fields' addresses so that each is nulled with its removal; the background
    // held the nodes, and the fields don't keep them alive.
    for (VLArmature** glow : {&glowBelow, &glowAbove}) {
        if (*glow) {
            (*glow)->removeFromParent();
            *glow = nullptr;
        }
    }
}

// The glow of a quality: its lower layer before the icon is set, its upper one after.
void RoleFashionBag::addGlow(const std::string& name, bool above)
{
    // An empty name means no glow, as for an item with no equipment record.
    if (name.empty()) {
        return;
    }
    // The armature's file must be registered before create can find it by name: "abc" is read from
    // Animation/abc/abc.ExportJson.
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        TextFormat::format("Animation/%s/%s.ExportJson", {TextFormat::Arg(name), TextFormat::Arg(name)}).c_str());
    VLArmature* glow = VLArmature::create(name.c_str());
    VL_RETURN_IF(!glow, , "RoleFashionBag: no armature %s", name.c_str());
    getBackground()->addNode(glow);
    glow->getAnimation()->play(above ? "shang" : "xia", -1, -1, -1, 10000);
    (above ? glowAbove : glowBelow) = glow;
}

void RoleFashionBag::showFrame(int quality)
{
    frame->loadTexture(TextFormat::formatOne("ui/common/grid2/equip_quality_%d.png", quality).c_str());
    frame->setVisible(true);
}

void RoleFashionBag::setTemplateInfo(const pb::GoodsTemplateDef* goods)
{
    // A null template leaves the icon and the shown template id untouched.
    if (!goods) {
        return;
    }
    shownTemplateId = goods->templateid();
    const std::string icon = TextFormat::format("%s%s", {TextFormat::Arg(goods->resource()), TextFormat::Arg(".png")});
    // A missing icon file leaves no sprite: the default icon stands in.
    setResource(icon.c_str());
    if (!getImage()) {
        setResource(kDefaultIcon);
    }
}

void RoleFashionBag::setEquipInfo(const pb::CharacterEquipDef* piece)
{
    removeGlows();
    if (!piece) {
        return;
    }
    showFrame(piece->quality());
    const std::string glow = GoodsData::byQualityGetEquipEffectName(piece->quality());
    addGlow(glow, false);
    // The general's id decides which table equipid belongs to: when it is empty, the goods
    // templates; otherwise the equipment templates, with the icon taken from kPieceIconFolder.
    if (piece->generalid().empty()) {
        setTemplateInfo(GoodsData::getInstance()->getGoodsTemplate(piece->equipid()));
    } else if (const pb::EquipTemplateDef* equip = EquipData::getInstance()->getEquipTemplate(piece->equipid())) {
        setResource((kPieceIconFolder + equip->resource() + ".png").c_str());
    }
    addGlow(glow, true);
    showEquipInfo(*piece);
}

void RoleFashionBag::showEquipInfo(const pb::CharacterEquipDef& piece)
{
    GoodsData* goods = GoodsData::getInstance();
    for (int position = 0; position < kHoles; ++position) {
        // The cell counts holes from 0, the equipment data from 1, so position 0 asks about hole 1
        // and takes the gem whose pos is 1. If that hole opens at level 10, a piece at 9 shows it
        // locked and one at 10 shows it open or filled.
        if (piece.strengthenlevel() < EquipData::getInstance()->getEquipInlayPosOpenStrengthenLevel(position + 1)) {
            setMosaicMode(position, kLocked, nullptr);
            continue;
        }
        const pb::GoodsTemplateDef* gem = nullptr;
        for (const pb::CharacterEquipDef::InlayGem& inlaid : piece.inlaygemlist()) {
            const pb::CharacterGoodsItemDef* item =
                inlaid.pos() == position + 1 ? goods->getCharacterGoods(inlaid.itemid()) : nullptr;
            // A gem whose goods record isn't found is passed over. One whose template is missing
            // ends the search with gem still null, so in both cases the hole can show as open.
            if (item) {
                gem = goods->getGoodsTemplate(item->templateid());
                break;
            }
        }
        if (gem) {
            setMosaicMode(position, kGem, TextFormat::formatOne("%s.png", gem->resource()).c_str());
        } else {
            setMosaicMode(position, kOpen, nullptr);
        }
    }
    showLevel(piece.strengthenlevel());
}

void RoleFashionBag::showLevel(int level)
{
    levelText->setStringValue(TextFormat::formatOne("%d", level));
    levelText->setVisible(level > 0);
    levelBg->setVisible(level > 0);
    // Level 5 puts the background 9 and the label 23 right of home; level 12 puts them at 0 and
    // 14. The label thus keeps 14 from its background either way. At level 0 both are hidden.
    if (level < 10) {
        levelBg->setPositionX(levelHome.x + kOneDigitShift);
        levelText->setPositionX(levelHome.x + kOneDigitLabelShift);
    } else {
        levelBg->setPositionX(levelHome.x);
        levelText->setPositionX(levelHome.x + kTwoDigitsLabelShift);
    }
}

void RoleFashionBag::setItemInfo(const pb::CharacterGoodsItemDef* item)
{
    shownItemId = item ? item->itemid() : "";
    removeGlows();
    if (!item) {
        return;
    }
    const pb::CharacterEquipDef* piece = EquipProxy::getInstance()->getEquipInfo(item->itemid());
    // An item without an equipment record gets the frame of quality 0 and no glow.
    const int quality = piece ? piece->quality() : 0;
    showFrame(quality);
    const std::string glow = piece ? GoodsData::byQualityGetEquipEffectName(quality) : "";
    addGlow(glow, false);
    const pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(item->templateid());
    setTemplateInfo(goods);
    addGlow(glow, true);
    if (piece) {
        showEquipInfo(*piece);
    } else if (!goods) {
        // With neither a record nor a template there is nothing to draw; clearing also forgets the
        // item id stored above.
        clearCell();
        return;
    }
    if (goods && fillsEmptySlot(goods->secondtypeid())) {
        // The mark is only switched on here; clearCell or a direct call switches it off.
        setRedDotVisible(true);
    }
}

void RoleFashionBag::setMosaicVisiable(bool visible)
{
    for (int i = 0; i < kHoles; ++i) {
        holes[i]->setVisible(visible);
        gems[i]->setVisible(visible);
    }
}

void RoleFashionBag::setMosaicMode(int position, int mode, const char* gemFile)
{
    if (position < 0 || position >= kHoles) {
        return;
    }
    holeModes[position] = mode;
    holes[position]->setVisible(true);
    gems[position]->setScale(kGemScale);
    if (mode == kGem) {
        holes[position]->loadTexture("ui/common/grid2/round_1.png");
        gems[position]->loadTexture(gemFile ? gemFile : "");
        gems[position]->setVisible(true);
        return;
    }
    // Outside kGem the mode's own number picks the picture, so the values of kLocked and kOpen are
    // tied to the file names. kGem uses round_1 as the ring around the gem.
    holes[position]->loadTexture(TextFormat::formatOne("ui/common/grid2/round_%d.png", mode).c_str());
    gems[position]->setVisible(false);
}

void RoleFashionBag::setRedDotVisible(bool visible)
{
    // The delegate is made at the first mark shown; hiding one that was never shown creates
    // nothing.
    if (visible && !remind) {
        remind = std::make_unique<BaseRemindFlagDelegate>(static_cast<ui::Widget*>(this), kRemindPosition);
    }
    if (remind) {
        remind->showRemindFlag(visible);
    }
}

void RoleFashionBag::clearCell()
{
    // The layout's widgets are hidden and kept for the next item, but the glows are removed
    // outright, since they depend on the quality and are created anew.
    BaseCell::clearCell();
    levelBg->setVisible(false);
    levelText->setVisible(false);
    setMosaicVisiable(false);
    setRedDotVisible(false);
    removeGlows();
    shownItemId.clear();
    shownTemplateId = 0;
    frame->setVisible(false);
}
