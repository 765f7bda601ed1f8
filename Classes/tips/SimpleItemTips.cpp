/*
 * Builds a small floating tip from a stack of text blocks: a title, attribute rows for a fashion
 * template with bonuses, and a description. Both init overloads run the same sequence: base init,
 * blocks and separator lines added, updateSize, then the texts. The template is read during init
 * only, so the tip doesn't depend on it afterwards.
 */
#include "tips/SimpleItemTips.h"

#include "manager/LanguageManager.h"
#include "model/data/GoodsData.h"
#include "pb/goods.pb.h"

#include <string>
#include <utility>
#include <vector>

using namespace vela;

namespace {

constexpr const char* kBackground = "PopupTipsView/tips_bg.png";
const VLSize kRowSize(264, 32);
const VLSize kDescriptionSize(280, 128);
const vlColor3B kAttributeColor = vlc3(254, 245, 0);

// A fashion piece's bonus: its value and the word it shows.
using Attribute = std::pair<int, const char*>;

// Keeps the table's order and drops zero values, so a template with attack 12, hit rate 3 and
// zeros elsewhere yields two entries, attack first. An empty result means that init adds neither
// rows nor their separator.
std::vector<Attribute> attributesOf(const pb::GoodsTemplateDef& goods)
{
    const std::vector<Attribute> all = {
        {goods.attack(), "ATTRIBUTE_ATTACK"},        {goods.defence(), "ATTRIBUTE_DEFENCE"},
        {goods.walkspeed(), "ATTRIBUTE_WALK_SPEED"}, {goods.conscribespeed(), "ATTRIBUTE_CONSCRIBE_SPEED"},
        {goods.critrate(), "ATTRIBUTE_CRIT"},        {goods.anticritrate(), "ATTRIBUTE_ANTI_CRIT"},
        {goods.hitrate(), "ATTRIBUTE_HIT"},          {goods.evaderate(), "ATTRIBUTE_DODGE"},
    };
    std::vector<Attribute> shown;
    for (const Attribute& attribute : all) {
        if (attribute.first != 0) {
            shown.push_back(attribute);
        }
    }
    return shown;
}

// A second type that GoodsData doesn't know counts as not fashion, so such goods get no attribute
// rows.
bool isFashion(const pb::GoodsTemplateDef& goods)
{
    const pb::GoodsSecondType* type = GoodsData::getInstance()->getGoodsSecondType(goods.secondtypeid());
    return type && type->firsttypeid() == pb::FirstType::FASHION;
}

// addBlock and addDescription may return null, and their results reach this function unchecked, so
// a block that couldn't be made merely loses its text.
void setText(BaseTipsBlock* block, const std::string& text)
{
    if (block) {
        block->setText(text);
    }
}

}  // namespace

SimpleItemTips* SimpleItemTips::create(const pb::GoodsTemplateDef* goods)
{
    return goods ? vlCreate<SimpleItemTips>(goods) : nullptr;
}

SimpleItemTips* SimpleItemTips::create(const char* title, const char* content)
{
    return vlCreate<SimpleItemTips>(title, content);
}

bool SimpleItemTips::init(const pb::GoodsTemplateDef* goods)
{
    if (!BaseTips::init()) {
        return false;
    }
    BaseTipsBlock* name = addFrame(GoodsData::getQualityColor(goods->quality()));
    std::vector<Attribute> attributes;
    if (isFashion(*goods)) {
        attributes = attributesOf(*goods);
    }
    // One entry per attribute, null included, so that rows[i] and attributes[i] stay paired when
    // the texts are set below.
    std::vector<BaseTipsBlock*> rows;
    if (!attributes.empty()) {
        addSeperateLine();
        for (size_t i = 0; i < attributes.size(); ++i) {
            rows.push_back(addBlock(kAttributeColor, 24, kRowSize, VLPoint(42, 0), kVLTextAlignmentLeft));
        }
    }
    addSeperateLine();
    BaseTipsBlock* description = addDescription();
    // Runs once the blocks are in place. Their areas are fixed at creation, so the texts can
    // follow without being measured.
    updateSize();
    setText(name, goods->name());
    for (size_t i = 0; i < rows.size(); ++i) {
        // A value of 12 reads as the translated word followed by two spaces and "+12".
        setText(rows[i],
                LanguageManager::translate(attributes[i].second) + "  +" + std::to_string(attributes[i].first));
    }
    setText(description, goods->desc());
    return true;
}

bool SimpleItemTips::init(const char* title, const char* content)
{
    if (!BaseTips::init()) {
        return false;
    }
    BaseTipsBlock* heading = addFrame(vlWHITE);
    addSeperateLine();
    BaseTipsBlock* description = addDescription();
    updateSize();
    // A std::string must not be built from a null pointer, so a null title or content becomes an
    // empty text.
    setText(heading, title ? title : "");
    setText(description, content ? content : "");
    return true;
}

BaseTipsBlock* SimpleItemTips::addFrame(const vlColor3B& titleColor)
{
    setBackGroundImage(kBackground, ui::UI_TEX_TYPE_LOCAL);
    setBackGroundImageScale9Enabled(true);
    setBackGroundImageCapInsets(VLRect(16, 16, 352, 256));
    if (BaseTipsPlaceholder* band = BaseTipsPlaceholder::create()) {
        band->setSize(kRowSize);
        addChild(band);
    }
    return addBlock(titleColor, 28, kRowSize, VLPoint(42, 4), kVLTextAlignmentCenter);
}

BaseTipsBlock* SimpleItemTips::addBlock(const vlColor3B& color, int fontSize, const VLSize& size, const VLPoint& offset,
                                        VLTextAlignment hAlign)
{
    BaseTipsBlock* block = BaseTipsBlock::create(color, fontSize, size, offset, hAlign, kVLVerticalTextAlignmentCenter);
    if (block) {
        addChild(block);
    }
    return block;
}

BaseTipsBlock* SimpleItemTips::addDescription()
{
    BaseTipsBlock* block = BaseTipsBlock::create(vlWHITE, 24, kDescriptionSize, VLPoint(42, -4), kVLTextAlignmentLeft,
                                                 kVLVerticalTextAlignmentTop);
    if (block) {
        // With the anchor at the middle of the top edge, the block hangs down from its position.
        block->setAnchorPoint(VLPoint(0.5f, 1));
        addChild(block);
    }
    return block;
}
