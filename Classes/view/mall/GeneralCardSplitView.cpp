/*
 * Adds the soul output of a card split to the stack dialog it derives from. The base class binds
 * the shared widgets, keeps the chosen count and sends the request, while this class supplies the
 * layout names, the amount per card and the total. The base calls updateTotal() after a count
 * change.
 */
#include "view/mall/GeneralCardSplitView.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "model/data/GoodsData.h"

#include <string>

using namespace vela;

namespace {

// The souls one card of the template splits into (0 for a quality without souls).
int soulsPerCard(const pb::GoodsTemplateDef& card)
{
    // The looked-up pair holds the soul's template id first and the number of souls second.
    return GoodsData::getGeneralCardSplitGoodsByQuality(card.quality()).second;
}

}  // namespace

bool GeneralCardSplitView::init(pb::CharacterGoodsItemDef* owned)
{
    // This must run first, since it sets goods and totalLabel, which the code below uses.
    if (!initSale(owned, {"ui/general_card_split_view.json",
                          "split_count",
                          "total_output_info",
                          {{"count_caption", "SPLIT_COUNT_CAPTION"},
                           {"output_caption", "SPLIT_OUTPUT_CAPTION"},
                           {"total_caption", "SPLIT_TOTAL_CAPTION"}},
                          "SPLIT_GOODS_LIMIT"})) {
        return false;
    }
    ui::ImageView* icons[2] = {};
    ui::Label* perCard = nullptr;
    if (!bind(icons[0], "output_goods_icon_1") || !bind(icons[1], "output_goods_icon_2") ||
        !bind(perCard, "output_info")) {
        return false;
    }
    if (goods) {
        const int soulTemplate = GoodsData::getGeneralCardSplitGoodsByQuality(goods->quality()).first;
        if (const pb::GoodsTemplateDef* soul = GoodsData::getInstance()->getGoodsTemplate(soulTemplate)) {
            // The icons keep the layout's size whatever the size of the soul's image.
            for (ui::ImageView* icon : icons) {
                const VLSize size = icon->getSize();
                icon->loadTexture((soul->resource() + ".png").c_str());
                icon->ignoreContentAdaptWithSize(false);
                icon->setSize(size);
            }
        }
        perCard->setText("X" + std::to_string(soulsPerCard(*goods)));
    }
    // Until the count changes, the total repeats the text for one card.
    totalLabel->setText(perCard->getStringValue());
    return true;
}

void GeneralCardSplitView::updateTotal()
{
    // The product is computed in 64 bits; 30 souls a card and 3 cards give "X90". goods is not
    // null here, because the step and max handlers check it before they call showCount().
    totalLabel->setText("X" + std::to_string(static_cast<int64_t>(soulsPerCard(*goods)) * count()));
}
