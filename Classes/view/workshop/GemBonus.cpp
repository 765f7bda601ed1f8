/*
 * Writes a gem's bonus as text, and swaps a gem's picture and border in a host widget. The text
 * comes from a table that pairs each attribute's getter with its translation key. The picture
 * functions work on the caller's own pointers, which clearing sets to null.
 */
#include "view/workshop/GemBonus.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "manager/LanguageManager.h"
#include "manager/ViewManager.h"
#include "pb/goods.pb.h"
#include "utils/TextFormat.h"

namespace {
struct GemAttribute {
    int (pb::GoodsTemplateDef::*value)() const;
    const char* key;
};
// The order decides: the first entry of 1 or more is the one told. With attack 0, defence 12 and
// critrate 5, the format "+%d" gives the translated defence name and "+12", and the crit is left
// out.
constexpr GemAttribute kGemAttributes[] = {
    {&pb::GoodsTemplateDef::attack, "ATTRIBUTE_ATTACK"},
    {&pb::GoodsTemplateDef::defence, "ATTRIBUTE_DEFENCE"},
    {&pb::GoodsTemplateDef::walkspeed, "ATTRIBUTE_WALK_SPEED"},
    {&pb::GoodsTemplateDef::conscribespeed, "ATTRIBUTE_CONSCRIBE_SPEED"},
    {&pb::GoodsTemplateDef::critrate, "ATTRIBUTE_CRIT"},
    {&pb::GoodsTemplateDef::anticritrate, "ATTRIBUTE_ANTI_CRIT"},
    {&pb::GoodsTemplateDef::hitrate, "ATTRIBUTE_HIT"},
    {&pb::GoodsTemplateDef::evaderate, "ATTRIBUTE_DODGE"},
};
}  // namespace

std::string gemBonusText(const pb::GoodsTemplateDef& gem, const char* format)
{
    for (const GemAttribute& attribute : kGemAttributes) {
        const int value = (gem.*attribute.value)();
        if (value >= 1) {
            return LanguageManager::translate(attribute.key) + TextFormat::format(format, {TextFormat::Arg(value)});
        }
    }
    return "";
}

void clearGemPicture(vela::ui::ImageView*& icon, vela::ui::ImageView*& border)
{
    for (vela::ui::ImageView** image : {&icon, &border}) {
        // An image not shown is skipped, so a second call does nothing.
        if (*image) {
            (*image)->removeFromParent();
            *image = nullptr;
        }
    }
}

void showGemPicture(vela::ui::ImageView* host, vela::ui::ImageView*& icon, vela::ui::ImageView*& border,
                    const std::string& picture, int quality)
{
    clearGemPicture(icon, border);
    if ((icon = vela::ui::ImageView::create())) {
        icon->loadTexture((picture + ".png").c_str());
        host->addChild(icon);
        ViewManager::autoFit(icon, vela::VLSize(104, 104));
    }
    // The border is added after the picture, so that it is drawn over it.
    if ((border = vela::ui::ImageView::create())) {
        border->loadTexture(
            TextFormat::format("ui/common/grid2/quality%d_grid_border_big.png", {TextFormat::Arg(quality)}).c_str());
        host->addChild(border);
    }
}
