/*
 * Loads one card's layout from a file, then dresses it with the pictures of the given mode.
 * Everything about the look is settled in init; afterwards only the count text changes, through
 * setCountStr.
 */
#include "view/pve/TranscripModeChoseViewItem.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/ViewLayout.h"

using namespace vela;

namespace {

// The pictures of one mode. The table below is indexed by the mode's number, so its entries must
// keep the order of the enum: kStreetRushMode = 3 takes the fourth.
struct CardLook {
    const char* card;
    const char* title;
    float titleScale;
};

// By TranscripMode.
constexpr CardLook kLooks[] = {
    {"ui/earn_gold_view/corpse_btn.png", "ui/earn_gold_view/ming.png", 0.8f},
    {"ui/corpse_mode_view/corpse_btn.png", "ui/corpse_mode_view/tittle_text.png", 1.0f},
    {"ui/satan_seal_panel/corpse_btn.png", "ui/satan_seal_panel/ming.png", 0.8f},
    {"ui/corpse_mode_view/boss_rush_btn.png", "ui/boss_rush_view/title_text.png", 0.8f},
    {"ui/climbing_tower_panel/xinshikong.png", "ui/climbing_tower_panel/title_font.png", 0.8f},
};

}  // namespace

// Returns an autoreleased card, or null when init fails, so the caller must add it to a parent to
// keep it.
TranscripModeChoseViewItem* TranscripModeChoseViewItem::create(TranscripMode mode)
{
    auto* item = new TranscripModeChoseViewItem();
    if (item->init(mode)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool TranscripModeChoseViewItem::init(TranscripMode mode)
{
    if (!Widget::init()) {
        return false;
    }
    shownMode = mode;
    ViewLayout layout;
    ui::Widget* root = layout.loadInto(this, "TranscripModeChoseViewItem", "ui/trianscrip_mode_choose_view_item.json");
    auto* card = layout.find<ui::ImageView>("bg1");
    auto* title = layout.find<ui::ImageView>("title");
    count = layout.find<ui::Label>("m_remind_count");
    // All the parts are checked before any is used, so count is valid for the later setters of
    // every card that create returns.
    if (!root || !card || !title || !count || !layout.find<ui::Widget>("refurbish_bg")) {
        return false;
    }
    ignoreContentAdaptWithSize(false);
    setAnchorPoint(VLPoint(0, 0));
    // The layout's root gives up touches so that the tap lands on the card itself, where the
    // chooser listens.
    root->setTouchEnabled(false);
    const CardLook& look = kLooks[mode];
    card->loadTexture(look.card);
    title->loadTexture(look.title);
    title->setScale(look.titleScale);
    return true;
}

void TranscripModeChoseViewItem::setCountStr(const std::string& text)
{
    count->setText(text.c_str());
}

std::string TranscripModeChoseViewItem::countStr() const
{
    return count->getStringValue();
}
