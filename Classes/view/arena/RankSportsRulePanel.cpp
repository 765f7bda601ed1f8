#include "view/arena/RankSportsRulePanel.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"

using namespace vela;

namespace {

ui::Label* ruleLabel(const char* key, int fontSize, const VLSize& area, const VLPoint& at)
{
    ui::Label* label = ui::Label::create();
    label->setFontSize(fontSize);
    label->setTextHorizontalAlignment(kVLTextAlignmentLeft);
    label->setTextVerticalAlignment(kVLVerticalTextAlignmentCenter);
    label->setTextAreaSize(area);
    label->setPosition(at);
    label->setText(LanguageManager::translate(key));
    return label;
}

}  // namespace

bool RankSportsRulePanel::init()
{
    if (!initPopup("ui/rank_sports_rule_panel.json")) {
        return false;
    }
    // The page's title stands at its top, left of the close button; the rules fill the rest but for its margins.
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    root->addChild(ruleLabel("RANK_SPORTS_RULE_TITLE", 28, VLSize(size.width - 140, 40),
                             VLPoint(size.width / 2 - 30, size.height - 40)));
    root->addChild(ruleLabel("RANK_SPORTS_RULE_CONTENT", 22, VLSize(size.width - 60, size.height - 110),
                             VLPoint(size.width / 2, (size.height - 70) / 2)));
    return true;
}
