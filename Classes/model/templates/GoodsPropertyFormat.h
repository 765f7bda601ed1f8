#pragma once

#include "pb/goods.pb.h"

#include <cstdint>
#include <string>

// Where a goods type keeps one named property of its goods.
struct GoodsPropertySlot {
    enum Kind {
        NONE,      // the type names no usable slot for the property
        TEMPLATE,  // property1 to property8 of the goods template ("tp1" to "tp8")
        ITEM       // free parameter p1 to p8 of the owned item ("p1" to "p8")
    };
    Kind kind = NONE;
    int index = 0;  // 1 to 8 for TEMPLATE and ITEM
};

// Named properties of goods, looked up through the property format
// (`typeFormat`) of the goods' second type. An entry of the format reads
// "<Name>slot</Name>"; the slot text is taken in lower case.
//
//     int32_t level = GoodsPropertyFormat::readItem(item, goods, type, "StrengthenLevel");
//
// A null template or second type stands for one that is not loaded: such
// goods have no properties (reads give 0, writes change nothing).
class GoodsPropertyFormat {
public:
    // The slot of `name` in `typeFormat`: the text between the first
    // "<name>" and the last "</name>" after it.
    static GoodsPropertySlot findSlot(const std::string& typeFormat, const std::string& name);

    // The template's value of property `name`; only template slots count.
    static int32_t readTemplate(const pb::GoodsTemplateDef* goods, const pb::GoodsSecondType* type,
                                const std::string& name);

    // The owned item's value of property `name`, from its template (of
    // which `goods` is the template and `type` its second type) or from its
    // free parameters.
    static int32_t readItem(const pb::CharacterGoodsItemDef& item, const pb::GoodsTemplateDef* goods,
                            const pb::GoodsSecondType* type, const std::string& name);

    // Stores `value` as decimal text in the free parameter that holds
    // property `name`; false, changing nothing, when the type keeps the
    // property in no free parameter.
    static bool writeItem(pb::CharacterGoodsItemDef& item, const pb::GoodsSecondType* type, const std::string& name,
                          int32_t value);

    // The slot that a slot text names, in any case: "tp1".."tp8" or
    // "p1".."p8"; NONE for any other text.
    static GoodsPropertySlot parseSlot(const std::string& slotText);
    // The value in a template slot; 0 for any other slot or a null template.
    static int32_t templateSlotValue(const pb::GoodsTemplateDef* goods, GoodsPropertySlot slot);
    // The value in an item slot; 0 for any other slot.
    static int32_t itemSlotValue(const pb::CharacterGoodsItemDef& item, GoodsPropertySlot slot);
    // Stores `value` as decimal text in an item slot; false for any other slot.
    static bool writeItemSlot(pb::CharacterGoodsItemDef& item, GoodsPropertySlot slot, int32_t value);

    // A free parameter read as a number: the decimal integer at the start of
    // the text (optional blanks, an optional sign, digits), clamped to int32;
    // 0 when the text starts otherwise.
    static int32_t parameterValue(const std::string& text);
};
