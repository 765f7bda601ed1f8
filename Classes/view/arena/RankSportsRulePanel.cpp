#include "view/arena/RankSportsRulePanel.h"

#include "Studio/GUI/UIWidgets/UILabel.h"

using namespace vela;

bool RankSportsRulePanel::init()
{
    // The page's words are its layout's own: a layout without its title or rules fails.
    ui::Label* title = nullptr;
    ui::Label* rules = nullptr;
    return initPopup("ui/rank_sports_rule_panel.json") && bind(title, "title") && bind(rules, "rules");
}
