#include "view/workshop/WorkshopRoutes.h"

#include "base/ViewDepths.h"
#include "cocoa/VLString.h"
#include "manager/RouteTable.h"
#include "model/ModelNotices.h"
#include "tips/TipsNotices.h"
#include "view/workshop/EquipSuitView.h"
#include "view/workshop/EquipUpgradeView.h"
#include "view/workshop/GemSyntheticPanel.h"
#include "view/workshop/WorkshopNotices.h"

#include <memory>

namespace {
// The workshop the table keeps (made on its first showing, never released),
// and the record and z-order of the showing under way.
struct KeptWorkshop {
    EquipUpgradeView* view = nullptr;  // retained while the routes live
    const SwitchEquip* record = nullptr;
    int zOrder = 0;

    ~KeptWorkshop() { vela::vlReleaseNull(view); }
    // Made on first use, not shown: on the record's target and page, or (none) the strengthening page.
    EquipUpgradeView* obtain()
    {
        if (!view && (view = EquipUpgradeView::create()) != nullptr) {
            view->retain();
            if (record) {
                view->setSwitchEquipInfo(record);
            } else {
                view->showViewByTag(kStrengthenTag);
            }
        }
        return view;
    }
};

// Opens the workshop on the record's target and page at its z-order (no
// record: the strengthening page at 0), taken off its old parent first.
void showWorkshop(RouteTable& routes, KeptWorkshop& kept, const SwitchEquip* record)
{
    kept.record = record;
    kept.zOrder = record ? record->zOrder : 0;
    routes.showKeptView(WorkshopRoutes::kEquipUpgradeView, false);
    if (kept.view) {
        if (record) {
            kept.view->setSwitchEquipInfo(record);
        } else {
            kept.view->showViewByTag(kStrengthenTag);
        }
    }
    routes.showKeptView(WorkshopRoutes::kEquipUpgradeView, true);
    kept.record = nullptr;
}

EquipUpgradeView* onScreen(const KeptWorkshop& kept)
{
    return kept.view && kept.view->getParent() ? kept.view : nullptr;
}
}  // namespace

void registerWorkshopRoutes(RouteTable& routes)
{
    routes.addView(WorkshopRoutes::kGemSyntheticPanel, TipsNotices::kShowGemSyntheticPanel,
                   [](int templateId) { return GemSyntheticPanel::create(templateId); });
    routes.openOn(TipsNotices::kShowGemSyntheticPanel, WorkshopRoutes::kGemSyntheticPanel);

    auto kept = std::make_shared<KeptWorkshop>();
    routes.keepView(
        WorkshopRoutes::kEquipUpgradeView, [kept]() -> vela::VLNode* { return kept->obtain(); },
        [kept] { return kept->zOrder; });
    routes.route(TipsNotices::kShowEquipUpgradePanel,
                 [&routes, kept](const SwitchEquip* record) { showWorkshop(routes, *kept, record); });
    routes.route(WorkshopNotices::kSelectGeneral, [kept](vela::VLString* owner) {
        if (EquipUpgradeView* view = kept->obtain()) {
            view->selectGeneral(owner ? owner->getCString() : "");
        }
    });
    routes.route(WorkshopNotices::kSwitchEquipUpgradeViewTag, [kept](const SwitchEquip* record) {
        if (EquipUpgradeView* view = onScreen(*kept)) {
            view->byInfoSwitchTag(record);
        }
    });
    routes.route(WorkshopNotices::kSwitchSelectEquip, [kept](const SwitchEquip* record) {
        if (EquipUpgradeView* view = onScreen(*kept)) {
            view->selectEquip(record);
        }
    });
    routes.addView(WorkshopRoutes::kEquipSuitView, ModelNotices::kShowEquipSuitView, [](vela::VLString* generalId) {
        EquipSuitView* view = EquipSuitView::create();
        if (view) {
            view->setGeneralId(generalId ? generalId->getCString() : "");
        }
        return view;
    });
    routes.openOn(ModelNotices::kShowEquipSuitView, WorkshopRoutes::kEquipSuitView);
}
