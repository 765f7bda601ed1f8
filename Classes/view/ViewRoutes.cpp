/*
 * Fills one RouteTable by handing the same reference to each feature's register function in turn,
 * so a feature's routes reach the game only through its call here. The notices of screens without
 * a view go in last, through the table itself.
 */
#include "view/ViewRoutes.h"

#include "manager/RouteTable.h"
#include "tips/TipsRoutes.h"
#include "view/NotBuilt.h"
#include "view/activity/ActivityRoutes.h"
#include "view/arena/ArenaRoutes.h"
#include "view/bag/BagRoutes.h"
#include "view/battlemode/BattleModeRoutes.h"
#include "view/common/CommonRoutes.h"
#include "view/elite/EliteRoutes.h"
#include "view/formation/FormationRoutes.h"
#include "view/general/GeneralRoutes.h"
#include "view/guide/GuideRoutes.h"
#include "view/hall/HallRoutes.h"
#include "view/login/LoginRoutes.h"
#include "view/mall/MallRoutes.h"
#include "view/pve/PveRoutes.h"
#include "view/pvp/PvpRoutes.h"
#include "view/settlement/SettlementRoutes.h"
#include "view/social/SocialRoutes.h"
#include "view/workshop/WorkshopRoutes.h"

void registerViewRoutes(RouteTable& routes)
{
    registerTipsRoutes(routes);
    registerCommonRoutes(routes);
    registerLoginRoutes(routes);
    registerHallRoutes(routes);
    registerBattleModeRoutes(routes);
    registerFormationRoutes(routes);
    registerSettlementRoutes(routes);
    registerPvpRoutes(routes);
    registerActivityRoutes(routes);
    registerPveRoutes(routes);
    registerGuideRoutes(routes);
    registerMallRoutes(routes);
    registerGeneralRoutes(routes);
    registerSocialRoutes(routes);
    registerBagRoutes(routes);
    registerWorkshopRoutes(routes);
    registerArenaRoutes(routes);
    registerEliteRoutes(routes);
    // kNotices is empty now, so this call passes no names. It stays so that a name put on the list
    // needs no change here.
    routes.notBuilt(NotBuilt::kNotices);
}
