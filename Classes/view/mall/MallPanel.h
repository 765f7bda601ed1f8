#pragma once

#include "manager/ManagerNotices.h"
#include "view/common/BaseFullScreenPanel.h"
#include "view/mall/MallRoutes.h"

#include <map>

class BaseMallTabPanel;
class BaseTabGroup;

// The mall: a full-screen panel of four tabs (props, fashion, exchange,
// recharge) over the gold and money labels. Each tab's page is made on its
// first showing and kept for the panel's life; only one is attached. The
// mediator keeps the panel, so a request without a tab (0) reopens it on
// the tab it had. A page that cannot be made (the recharge tab before the
// server sent its tiers) leaves the tab
// toggled and no page shown; the next request tries again. Entering offers
// the rubbish sale or the first-recharge advertisement. Main thread only.
class MallPanel : public BaseFullScreenPanel {
public:
    static constexpr const char* kClickSound = "sound/notbattle/sound/click/click.mp3";

    static MallPanel* create() { return vela::vlCreate<MallPanel>(); }
    ~MallPanel() override;

    const char* viewName() const override { return MallRoutes::kMallPanel.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    using BaseFullScreenPanel::init;
    bool init() override;
    void onEnter() override;

    // Toggles the tab and shows its page; 0, the tab showing or an unknown tag change nothing.
    void showViewByTag(MallPanelTabTag tag);
    MallPanelTabTag currentTag() const { return tag; }
    BaseMallTabPanel* currentPage() const { return page; }
    BaseTabGroup* tabGroup() const { return tabs; }

private:
    void onSwitchTabHandler(vela::VLObject* tab);
    // On entering: the rubbish sale when the player owns rubbish, else, on the exchange tab, the
    // first-recharge advertisement (to recharge, or to collect its prize).
    void showEntryPopup();
    // The tab's page, made and kept on its first request; null when it cannot be made.
    BaseMallTabPanel* pageOf(MallPanelTabTag tag);

    MallPanelTabTag tag = MALL_TAB_KEEP;
    BaseMallTabPanel* page = nullptr;
    std::map<MallPanelTabTag, BaseMallTabPanel*> pages;  // retained
    BaseTabGroup* tabs = nullptr;
};
