/*
 * Fills one ranking row from an entry and the kind of list it stands in. init picks one of two
 * layouts and adds a background and a number figure of its own; updateInfo then hides the
 * kind-specific parts and shows those its list needs. Level, power and arena rows go through
 * showFigure, while elite rows show a badge and a zone name instead.
 */
#include "view/arena/RankItem.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "model/login/ZoneManager.h"
#include "model/proxy/BattleModeProxy2.h"
#include "view/arena/NumberText.h"

using namespace vela;

namespace {

// Width of one digit in both number strips; their heights differ and come from the caller.
constexpr int kFigureWidth = 21;

}  // namespace

bool RankItem::init(bool top)
{
    topForm = top;
    if (!Widget::init()) {
        return false;
    }
    ui::Widget* root = layout.loadInto(this, "RankItem", top ? "ui/rank_item.json" : "ui/rank_item_2.json");
    if (!root) {
        return false;
    }
    name = layout.find<ui::Label>("name_text");
    zone = layout.find<ui::Label>("zone_txt");
    rankImage = layout.find<ui::ImageView>("rank_image");
    powerIcon = layout.find<ui::Widget>("power_font");
    levelIcon = layout.find<ui::Widget>("level_font");
    // The same field is a different label in each form: the signature for the top places, the
    // written place for the rest.
    placeText = layout.find<ui::Label>(top ? "signature_text" : "level_text");
    if (!name || !zone || !rankImage || !powerIcon || !levelIcon || !placeText) {
        return false;
    }
    ground = ui::ImageView::create();
    // Order -1 puts the background behind the layout's own widgets.
    root->addChild(ground, -1);
    ground->setPosition(VLPoint(root->getSize().width / 2, root->getSize().height / 2));
    figure = ui::LabelAtlas::create();
    root->addChild(figure);
    setAnchorPoint(VLPoint(0, 0));
    return true;
}

void RankItem::updateInfo(const pb::RankPlayerDef* shown, int listType)
{
    if (!shown) {
        return;
    }
    entry = *shown;
    // A top row at rank 2 loads item_bg2.png; rows of the other form share item_bg0.png.
    ground->loadTexture(numberText("ui/rank_panel/item_bg%d.png", topForm ? shown->rank() : 0).c_str());
    // Another player's name and signature show as they are, mark-up and all.
    name->setText(shown->charname());
    // Cleared before the switch, so a row updated again for another list keeps nothing of the
    // former kind. A type without a case shows just the name and the place text.
    zone->setText("");
    rankImage->setVisible(false);
    powerIcon->setVisible(false);
    levelIcon->setVisible(false);
    figure->setVisible(false);
    placeText->setText(topForm ? shown->signature() : std::to_string(shown->rank()));
    switch (listType) {
    case pb::LEVEL:
        showFigure(levelIcon, shown->value(), "ui/common/number/level_number.png", 28, 0);
        break;
    case pb::FIGHT_POWER:
        showFigure(powerIcon, shown->value(), "ui/common/number2/power_number.png", 23, 2);
        break;
    case pb::ARENA:
        // An arena entry shows the player's level from its own field, where the level list takes
        // the entry's value.
        showFigure(levelIcon, shown->level(), "ui/common/number/level_number.png", 28, 0);
        break;
    case pb::ELITE: {
        rankImage->setVisible(true);
        rankImage->loadTexture(numberText("ui/ashvane_mode_view/small_rank%d.png",
                                          CBattleModeProxy2::byScoreGetEliteRankType(shown->value()))
                                   .c_str());
        const std::shared_ptr<Zone> found = ZoneManager::getInstance()->getZone(shown->zoneid());
        zone->setText(found ? found->getZoneName() : "");
        // Needs the new name and the badge's texture already set, as both widths count: a name at
        // x 100, 80 wide, puts a badge 40 wide at 200.
        rankImage->setPositionX(name->getPositionX() + name->getSize().width + rankImage->getSize().width / 2);
    } break;
    }
}

void RankItem::showFigure(ui::Widget* icon, int value, const char* charMap, int height, float dropY)
{
    icon->setVisible(true);
    figure->setVisible(true);
    // The text must be set before the position is worked out, because the figure's width depends
    // on its digits. An icon at x 50, 40 wide, with a figure 63 wide gives 101.5, cut to 101 so
    // the figure sits on whole units.
    figure->setProperty(std::to_string(value), charMap, kFigureWidth, height, "0");
    const float x = icon->getPositionX() + icon->getSize().width / 2 + figure->getContentSize().width / 2;
    const float y = icon->getPositionY() - dropY;
    figure->setPosition(VLPoint(static_cast<int>(x), static_cast<int>(y)));
}
