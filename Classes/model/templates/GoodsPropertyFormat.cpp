/*
 * Finds where a goods type keeps a named property and reads or writes the value there. A name goes
 * through findSlot, which cuts the slot text out of the type's format, and parseSlot, which turns
 * it into a kind and an index. The slot functions then reach the template through a table of
 * getters, or the item through protobuf reflection. A property that cannot be placed travels as a
 * NONE slot, which the slot functions answer with 0 or false, so callers need no check of their
 * own.
 */
#include "model/templates/GoodsPropertyFormat.h"

#include "platform/VLCommon.h"

#include <google/protobuf/descriptor.h>
#include <re2/re2.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

namespace {

using TemplateProperty = int32_t (pb::GoodsTemplateDef::*)() const;
// In slot order but counted from 0: slot index 1 is the element at 0, hence the "- 1" in
// templateSlotValue.
constexpr TemplateProperty kTemplateProperties[] = {&pb::GoodsTemplateDef::property1, &pb::GoodsTemplateDef::property2,
                                                    &pb::GoodsTemplateDef::property3, &pb::GoodsTemplateDef::property4,
                                                    &pb::GoodsTemplateDef::property5, &pb::GoodsTemplateDef::property6,
                                                    &pb::GoodsTemplateDef::property7, &pb::GoodsTemplateDef::property8};

// Free parameter p1 to p8 of an owned item.
const google::protobuf::FieldDescriptor& parameterField(int index)
{
    // The lookup result is dereferenced at once, so the index must be 1 to 8, as slotFromText
    // ensures.
    return *pb::CharacterGoodsItemDef::descriptor()->FindFieldByName("p" + std::to_string(index));
}

// The slot that a lower-case slot text names: "tp1".."tp8" or "p1".."p8".
GoodsPropertySlot slotFromText(const std::string& text)
{
    GoodsPropertySlot slot;
    auto numbered = [&](const char* prefix, GoodsPropertySlot::Kind kind) {
        std::size_t length = std::char_traits<char>::length(prefix);
        // The length is compared first, which makes text[length] a valid read and limits the
        // number to one digit: "tp3" gives TEMPLATE 3, while "p10", "p0" and "p9" stay NONE.
        if (text.size() == length + 1 && text.compare(0, length, prefix) == 0 && text[length] >= '1' &&
            text[length] <= '8') {
            slot.kind = kind;
            slot.index = text[length] - '0';
        }
    };
    // At most one of the two calls matches, since "tp" needs three characters and "p" needs two.
    numbered("tp", GoodsPropertySlot::TEMPLATE);
    numbered("p", GoodsPropertySlot::ITEM);
    return slot;
}

GoodsPropertySlot slotOf(const pb::GoodsSecondType* type, const std::string& name)
{
    return type ? GoodsPropertyFormat::findSlot(type->typeformat(), name) : GoodsPropertySlot();
}

}  // namespace

GoodsPropertySlot GoodsPropertyFormat::findSlot(const std::string& typeFormat, const std::string& name)
{
    // The name is literal text of the format, never a pattern of its own.
    std::string quoted = RE2::QuoteMeta(name);
    RE2::Options options;
    // RE2 stays quiet because the check below logs the error together with the property name.
    options.set_log_errors(false);
    // The group is greedy: "<A>p1</A>" yields "p1", but "<A>p1</A><A>p2</A>" yields "p1</A><A>p2",
    // which parseSlot turns into NONE. By default "." does not match a line break, so an entry
    // must stand on one line.
    RE2 entry("<" + quoted + ">(.*)</" + quoted + ">", options);
    VL_RETURN_IF(!entry.ok(), GoodsPropertySlot(), "no pattern for property %s: %s", name.c_str(),
                 entry.error().c_str());

    std::string text;
    if (!RE2::PartialMatch(typeFormat, entry, &text)) {
        return GoodsPropertySlot();
    }
    return parseSlot(text);
}

int32_t GoodsPropertyFormat::readTemplate(const pb::GoodsTemplateDef* goods, const pb::GoodsSecondType* type,
                                          const std::string& name)
{
    return goods ? templateSlotValue(goods, slotOf(type, name)) : 0;
}

int32_t GoodsPropertyFormat::readItem(const pb::CharacterGoodsItemDef& item, const pb::GoodsTemplateDef* goods,
                                      const pb::GoodsSecondType* type, const std::string& name)
{
    // Without a template even a property kept in the item's own parameters reads 0.
    if (goods == nullptr) {
        return 0;
    }
    GoodsPropertySlot slot = slotOf(type, name);
    // A NONE slot falls to itemSlotValue, which gives 0 for it.
    return slot.kind == GoodsPropertySlot::TEMPLATE ? templateSlotValue(goods, slot) : itemSlotValue(item, slot);
}

bool GoodsPropertyFormat::writeItem(pb::CharacterGoodsItemDef& item, const pb::GoodsSecondType* type,
                                    const std::string& name, int32_t value)
{
    return writeItemSlot(item, slotOf(type, name), value);
}

GoodsPropertySlot GoodsPropertyFormat::parseSlot(const std::string& slotText)
{
    std::string text = slotText;
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return slotFromText(text);
}

int32_t GoodsPropertyFormat::templateSlotValue(const pb::GoodsTemplateDef* goods, GoodsPropertySlot slot)
{
    if (goods == nullptr || slot.kind != GoodsPropertySlot::TEMPLATE) {
        return 0;
    }
    // The index is not checked here; a slot built by hand must keep it within 1 to 8.
    return (goods->*kTemplateProperties[slot.index - 1])();
}

int32_t GoodsPropertyFormat::itemSlotValue(const pb::CharacterGoodsItemDef& item, GoodsPropertySlot slot)
{
    if (slot.kind != GoodsPropertySlot::ITEM) {
        return 0;
    }
    return parameterValue(item.GetReflection()->GetString(item, &parameterField(slot.index)));
}

bool GoodsPropertyFormat::writeItemSlot(pb::CharacterGoodsItemDef& item, GoodsPropertySlot slot, int32_t value)
{
    if (slot.kind != GoodsPropertySlot::ITEM) {
        return false;
    }
    item.GetReflection()->SetString(&item, &parameterField(slot.index), std::to_string(value));
    return true;
}

int32_t GoodsPropertyFormat::parameterValue(const std::string& text)
{
    // "12abc" gives 12, an empty text gives 0, and "99999999999" is clamped to 2147483647.
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    // strtoll saturates at its own range; clamp further to the field's.
    value = std::clamp<long long>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(value);
}
