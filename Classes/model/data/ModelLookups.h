#pragma once

#include "seams/InstalledSeam.h"

#include <string>
#include <vector>

namespace pb {
class CharacterEquipDef;
class EquipTemplateDef;
class GoodsTemplateDef;
class SoldierTemplateDef;
}  // namespace pb

// What the model's data asks of data it does not own: the soldier table
// (the general, formation and power models), the equipment pieces, tables,
// bag gems and worn fashions (the power model) and the player's generals
// (the equipment tables). The start-up installs the model's own answers
// (installModelSeams); a query nobody answers logs and finds nothing, and a
// quality increment then counts 100 %. Main thread only.
class ModelLookups : public InstalledSeam<ModelLookups> {
public:
    virtual ~ModelLookups() = default;

    virtual const pb::SoldierTemplateDef* soldierTemplate(int templateId) const;
    // The soldier kinds a player can field, in template-id order.
    virtual std::vector<const pb::SoldierTemplateDef*> soldierKinds() const;

    // A general's worn piece, by general id and equipment template id.
    virtual const pb::CharacterEquipDef* generalEquip(const std::string& generalId, int equipId) const;
    // The equipment record of a bag item (the character's worn fashions).
    virtual const pb::CharacterEquipDef* itemEquip(const std::string& itemId) const;
    virtual const pb::EquipTemplateDef* equipTemplate(int equipId) const;
    // The goods template of a bag item (an inlaid gem); null when the item is not in the bag.
    virtual const pb::GoodsTemplateDef* bagGoodsTemplate(const std::string& itemId) const;
    // The bag item ids the character wears as fashion, in order.
    virtual std::vector<std::string> equippedFashions() const;
    // The quality increment of equipment in percent, by quality.
    virtual int equipQualityInc(int quality) const;

    // The player's generals, by id and by template; false when the player has no such general.
    virtual bool generalTemplateOf(const std::string& generalId, int& templateId) const;
    virtual bool generalIdOf(int templateId, std::string& generalId) const;
};
