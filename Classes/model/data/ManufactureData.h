#pragma once

#include "pb/fashion.pb.h"
#include "pb/goods.pb.h"
#include "seams/Singleton.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The fashion workshop: the configurations the server sends after login
// (strengthen levels, gem-cell opening costs, synthesis formulas, the price
// of preventing a level drop), the three gem cells a fashion item keeps in
// its free parameters p3 to p5 ("-1" closed, "" open and empty, else the
// gem's item id), and what the character wears of the bag (the nine avatar
// slots hat, hair, face base, face expression, face trinket, clothes, back
// trinket, background and foreground, in that order). Returned pointers
// point into the bag or the tables. Main thread only.
class ManufactureData : public Singleton<ManufactureData> {
    friend Singleton<ManufactureData>;

public:
    // Forgets the server's configurations and the price (a fresh login, tests).
    void clearPlayerState();

    void setOpenFashionEnchaseCellCost(const pb::OpenFashionInsetCellCost& cost);
    void setFashionStrengthenLevelConfig(const pb::FashionStrengthenLevelConfigDef& config);
    pb::FashionStrengthenLevelConfigDef* getFashionStrengthenLevelConfig(int level);
    void setGoodsSynthetizeFormulas(const pb::GoodsSynthetizeFormula& formula);
    pb::OpenFashionInsetCellCost* getOpenFashionEnchaseCellCost(int pos);
    pb::GoodsSynthetizeFormula* getGoodsSynthetizeFormula(int targetTemplateId);

    // Cells 1 to 3; any other position reads closed and changes nothing.
    static bool isFashionEnchaseCellOpened(const pb::CharacterGoodsItemDef* item, int position);
    static void openFashionEnchaseCellByPosition(pb::CharacterGoodsItemDef* item, int position);
    // Whether the cell is open or closed.
    static void setFashionGemByPosition(pb::CharacterGoodsItemDef* item, int position, const std::string& gemItemId);
    // Empties an open cell; a closed one stays closed.
    static void removeFashionGemByPosition(pb::CharacterGoodsItemDef* item, int position);

    // One entry per worn slot, null where the bag lacks the worn item.
    std::vector<pb::CharacterGoodsItemDef*> getEquippedFashions() const;
    bool isFashionEquipped(const pb::CharacterGoodsItemDef* item) const;
    // Whether a slot holds this template id (an unset slot holds 0).
    bool isSpecifiedCategoryFahionEquipped(int templateId) const;
    // The bag item of the first slot of the template, or null.
    pb::CharacterGoodsItemDef* getEquippedFashionByTemplateId(int templateId) const;
    // Fashion other than backgrounds and foregrounds; false for null or an
    // item whose template is not in the table.
    static bool isFashionTypeCanStrengthen(const pb::CharacterGoodsItemDef* item);
    // The bag's fashion items that can be strengthened, used-up ones included.
    std::vector<pb::CharacterGoodsItemDef*> getCanStrengthenFashions() const;

    // The money price of keeping a fashion strengthen from dropping a level, as the server sent it.
    int32_t getPreventDropLevelMoneyPrice() const { return preventDropLevelMoneyPrice; }
    void setPreventDropLevelMoneyPrice(int32_t price) { preventDropLevelMoneyPrice = price; }

    std::map<int, pb::OpenFashionInsetCellCost> openFashionEnchaseCellCosts;
    std::map<int, pb::FashionStrengthenLevelConfigDef> fashionStrengthenLevelConfigs;
    std::map<int, pb::GoodsSynthetizeFormula> goodsSynthetizeFormulas;

private:
    ManufactureData() = default;

    int32_t preventDropLevelMoneyPrice = 0;
};
