#pragma once

#include "pb/pve.pb.h"

#include <initializer_list>
#include <utility>

namespace vela::test {

// The star shop's tiers of (level, stars needed), with no goods, as the server's reply lists them.
inline pb::msg_pveShopConfigs starShopTiers(std::initializer_list<std::pair<int, int>> tiers, int reloadPrice)
{
    pb::msg_pveShopConfigs reply;
    for (auto [level, stars] : tiers) {
        pb::PveShopConfigDef* tier = reply.add_configs();
        tier->set_level(level);
        tier->set_needstarcount(stars);
        for (auto set : {&pb::PveShopConfigDef::set_templateid1, &pb::PveShopConfigDef::set_templateid2,
                         &pb::PveShopConfigDef::set_templateid3, &pb::PveShopConfigDef::set_templateid4,
                         &pb::PveShopConfigDef::set_templateid5, &pb::PveShopConfigDef::set_templateid6}) {
            (tier->*set)(0);
        }
    }
    reply.set_reloadneedmoney(reloadPrice);
    return reply;
}

}  // namespace vela::test
