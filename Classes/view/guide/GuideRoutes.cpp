/*
 * Answers "ShowView" in one of two ways: a name with the VIP prefix becomes a prize panel notice
 * with its level, and other names go to the route table.
 */
#include "view/guide/GuideRoutes.h"

#include "manager/RouteTable.h"
#include "platform/VLCommon.h"
#include "view/activity/ActivityNotices.h"
#include "view/guide/GuideNotices.h"

#include <cstdlib>
#include <cstring>

namespace {

// The guide's name of the VIP gift panel, followed by a comma and the level.
constexpr const char* kGuideVipPrizePanel = "VIPPrizePanel,";

}  // namespace

// The handler keeps a reference to the table, which must therefore outlive it.
void registerGuideRoutes(RouteTable& routes)
{
    routes.route(GuideNotices::kShowView, [&routes](const char* name) {
        if (!name || !*name) {
            vela::VLLog("ShowView: no view named");
            return;
        }
        const size_t prefix = std::strlen(kGuideVipPrizePanel);
        if (std::strncmp(name, kGuideVipPrizePanel, prefix) == 0) {
            // "VIPPrizePanel,3" gives 3; text that is no number gives 0 and is refused below.
            const int level = std::atoi(name + prefix);
            if (level >= 1) {
                ActivityNotices::kShowVipPrizePanel.post(level);
            } else {
                vela::VLLog("ShowView: %s names no VIP level", name);
            }
            return;
        }
        routes.openView(Route(name));
    });
}
