/*
 * Fills a small notice from a level info item: init loads the layout and looks up four labels, and
 * updateInfo writes the level and the title to two labels each.
 */
#include "view/hall/LevelOpenView.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "common/ConfigManager.h"

#include <string>

using namespace vela;

LevelOpenView* LevelOpenView::create()
{
    auto* view = new LevelOpenView();
    return vlAutoreleasedIfInit(view, view->init());
}

bool LevelOpenView::init()
{
    if (!ui::Widget::init()) {
        return false;
    }
    if (!layout.load("LevelOpenView", "ui/level_open_view.json")) {
        return false;
    }
    addChild(layout.root());
    levelText = layout.find<ui::Label>("level_txt");
    infoText = layout.find<ui::Label>("info_txt");
    levelTextTwin = layout.find<ui::Label>("level_txt_1");
    infoTextTwin = layout.find<ui::Label>("info_txt_1");
    // All four labels must be found or init fails, which is why updateInfo writes to them without
    // null checks. A null item there leaves the old texts standing.
    return levelText && infoText && levelTextTwin && infoTextTwin;
}

void LevelOpenView::updateInfo(const LevelOpenLevelInfoItem* item)
{
    if (!item) {
        return;
    }
    const std::string level = std::to_string(item->level);
    levelText->setText(level);
    levelTextTwin->setText(level);
    infoText->setText(item->title);
    infoTextTwin->setText(item->title);
}
