#include "view/arena/RankItem.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "model/login/ZoneManager.h"
#include "model/proxy/BattleModeProxy2.h"
#include "view/arena/NumberText.h"

using namespace vela;

namespace {

constexpr float kSelectedScale = 1.03f;
constexpr int kFigureWidth = 21;

}  // namespace

void RankItem::updateRankInfo(const pb::RankPlayerDef* shown)
{
    if (!shown) {
        return;
    }
    entry = *shown;
    const bool top = shown->rank() >= 1 && shown->rank() <= 3;
    ui::Widget* root = layout.loadInto(this, "RankItem", top ? "ui/rank_item.json" : "ui/rank_item_2.json");
    ui::Label* name = layout.find<ui::Label>("name_text");
    ui::Label* zone = layout.find<ui::Label>("zone_txt");
    ui::ImageView* rankImage = layout.find<ui::ImageView>("rank_image");
    ui::Widget* power = layout.find<ui::Widget>("power_font");
    ui::Widget* level = layout.find<ui::Widget>("level_font");
    ui::Label* place = top ? layout.find<ui::Label>("signature_text") : layout.find<ui::Label>("level_text");
    if (!root || !name || !zone || !rankImage || !power || !level || !place) {
        return;
    }
    ui::ImageView* ground = ui::ImageView::create();
    ground->loadTexture(numberText("ui/rank_panel/item_bg%d.png", top ? shown->rank() : 0).c_str());
    root->addChild(ground, -1);
    ground->setPosition(VLPoint(root->getSize().width / 2, root->getSize().height / 2));
    setAnchorPoint(VLPoint(0, 0));
    // Another player's name and signature show as they are, mark-up and all.
    name->setText(shown->charname());
    zone->setText("");
    rankImage->setVisible(false);
    power->setVisible(false);
    level->setVisible(false);
    place->setText(top ? shown->signature() : std::to_string(shown->rank()));
    switch (shown->ranktype()) {
    case pb::LEVEL:
        addFigure("level_font", shown->value(), "ui/common/number/level_number.png", 28, 0);
        break;
    case pb::FIGHT_POWER:
        addFigure("power_font", shown->value(), "ui/common/number2/power_number.png", 23, 2);
        break;
    case pb::ARENA:
        addFigure("level_font", shown->level(), "ui/common/number/level_number.png", 28, 0);
        break;
    case pb::ELITE: {
        rankImage->setVisible(true);
        rankImage->loadTexture(numberText("ui/ashvane_mode_view/small_rank%d.png",
                                          CBattleModeProxy2::byScoreGetEliteRankType(shown->value()))
                                   .c_str());
        const std::shared_ptr<Zone> found = ZoneManager::getInstance()->getZone(shown->zoneid());
        zone->setText(found ? found->getZoneName() : "");
        rankImage->setPositionX(name->getPositionX() + name->getSize().width + rankImage->getSize().width / 2);
    } break;
    }
}

void RankItem::addFigure(const char* iconName, int value, const char* charMap, int height, float dropY)
{
    ui::Widget* icon = layout.find<ui::Widget>(iconName);
    icon->setVisible(true);
    ui::LabelAtlas* figure = ui::LabelAtlas::create();
    figure->setProperty(std::to_string(value), charMap, kFigureWidth, height, "0");
    const float x = icon->getPositionX() + icon->getSize().width / 2 + figure->getContentSize().width / 2;
    const float y = icon->getPositionY() - dropY;
    figure->setPosition(VLPoint(static_cast<int>(x), static_cast<int>(y)));
    layout.root()->addChild(figure);
}

void RankItem::setSelectItem(bool selected)
{
    ui::Widget* root = layout.root();
    if (!root) {
        return;
    }
    const VLSize size = getSize();
    const float grown = kSelectedScale - 1;
    root->setScale(selected ? kSelectedScale : 1.0f);
    root->setPosition(selected ? VLPoint(-size.width * grown / 2, -size.height * grown / 2) : VLPoint(0, 0));
}
