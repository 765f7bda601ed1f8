/*
 * Works out in init how many stars a map still needs and which section to advise, and writes both
 * into a loaded layout. A panel is handed out only if a section is advised and all the widgets
 * were found. Both close buttons and the go button end in onClose, which shrinks the layout and
 * then removes the panel.
 */
#include "view/pve/PveStarTipPanel.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "manager/LanguageManager.h"
#include "model/data/PVEData.h"
#include "pb/pve.pb.h"
#include "platform/VLCommon.h"
#include "view/pve/PveViewNotices.h"

#include <string>

using namespace vela;

CPveStarTipPanel* CPveStarTipPanel::create(const pb::PveMap* map)
{
    auto* panel = new CPveStarTipPanel();
    if (panel->init(map)) {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

// For example, 7 gives 1, 107 gives 2 and 207 gives 3; the last two digits are the section itself.
int CPveStarTipPanel::difficultyOf(int section)
{
    return section >= 200 ? 3 : section >= 100 ? 2 : 1;
}

bool CPveStarTipPanel::init(const pb::PveMap* map)
{
    if (!map || !BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    PVEData* pve = PVEData::getInstance();
    recommended = pve->getRecommendPveMap();
    if (!recommended) {
        VLLog("CPveStarTipPanel: no section to advise");
        return false;
    }
    addDimLayer(-1, 85);
    if (!loadLayout("ui/pve_star_tip_panel.json", viewDepth().widgetPriority()) ||
        !onTap("close_btn", [this] { onClose(); }) || !onTap("close2_btn", [this] { onClose(); }) ||
        !onTap("go_btn", [this] { onGo(); })) {
        return false;
    }
    ui::Widget* stars = nullptr;
    ui::Widget* advice = nullptr;
    if (!bind(stars, "star_bg") || !bind(advice, "text_bg")) {
        return false;
    }
    // The plain difference, so the map should be one still out of reach: a limit of 30 with 24
    // stars gained shows 6.
    const std::string missing = std::to_string(map->enterstarlimit() - pve->getCurrentGainedStarCount());
    // An advised section 107 is put into the text as section 7, difficulty 2.
    const std::string advised =
        LanguageManager::translate("PVE_RECOMMEND_TIP", recommended->chapter(), recommended->section() % 100,
                                   difficultyOf(recommended->section()));
    // One label to fill. A null within means the name is looked up in the whole layout, otherwise
    // inside that widget. The text is held by value, so the translated strings last through the
    // loop.
    struct Text {
        ui::Widget* within;
        const char* name;
        std::string text;
    };
    const Text texts[] = {
        {stars, "star_count_txt1", missing},
        {stars, "star_count_txt2", missing},
        {advice, "show_txt1", advised},
        {advice, "show_txt2", advised},
        {nullptr, "star_tip_txt1", LanguageManager::translate("STAR_TIP_TXT1")},
        {nullptr, "star_tip_txt2", LanguageManager::translate("STAR_TIP_TXT1")},
        {nullptr, "tip_txt1", LanguageManager::translate("STAR_TIP_TXT2")},
        {nullptr, "tip_txt2", LanguageManager::translate("STAR_TIP_TXT2")},
        {nullptr, "recommend_txt1", LanguageManager::translate("STAR_TIP_TXT3")},
        {nullptr, "recommend_txt2", LanguageManager::translate("STAR_TIP_TXT3")},
    };
    for (const Text& shown : texts) {
        ui::Label* label = nullptr;
        // One label not found fails the whole panel, and create then returns null.
        if (!(shown.within ? bindIn(label, shown.within, shown.name) : bind(label, shown.name))) {
            return false;
        }
        label->setText(shown.text.c_str());
    }
    ui::Widget* root = layoutRoot();
    root->setScale(kSmallScale);
    root->runAction(VLScaleTo::create(kScaleSeconds, 1));
    return true;
}

void CPveStarTipPanel::onClose()
{
    // Further taps during the 0.2 seconds of shrinking are dropped, so close() is scheduled once.
    if (closing) {
        return;
    }
    closing = true;
    layoutRoot()->runAction(VLSequence::create(VLScaleTo::create(kScaleSeconds, kSmallScale),
                                               VLCallFunc::create([this] { close(); }), nullptr));
}

void CPveStarTipPanel::onGo()
{
    // The notice carries no map, so its receiver has to find the advised section itself. It goes
    // out before the shrinking starts, while this panel is still up.
    PveViewNotices::kOpenPveSectionPanel.post();
    onClose();
}
