// The walks' fault filter: a guard's line by where it stands, a fault by its
// words, and the program's ordinary lines, shaped like a guard or carrying
// a fault's word inside another, let through.
#include "FaultLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

TEST(FaultLinesTest, GuardsAndFaultWordsAreFaultsTheProgramsOrdinaryLinesAreNot)
{
    const struct {
        const char* line;
        bool fault;
    } cases[] = {
        {"Vela: parseReply: parse of msg_loginRes (3 bytes)", true},
        {"Vela: init: the layout has no button", true},
        {"Vela: operator(): no cell at 4", true},
        {"Vela: ~RankPanel: a request was still out", true},
        {"Vela: RoleAvatarPanel::setInfo: no avatar", true},
        {"Vela: login: no store is installed", true},  // SdkWrapper::login's guard
        {"Vela: TMX: layer data of 3 bytes is not whole GIDs; it is dropped", true},
        {"Vela: OpenGL error 0x0502 in glUniform4fv", true},
        {"Vela: asset not found: goods/1.png", true},
        {"Vela: parse msg_rechargeRes failed!", true},
        {"Vela: stats: view TouchMaskLayer from frame 158", false},
        {"Vela: login: zone 1 answered 4 at monotonic 73713.249 s", false},
        {"Vela: ConfigManager::parseServerConfigInfo httpServerIp:127.0.0.1 httpServerPort:8080", false},
        {"Vela: ConfigManager: the HTTP server is 127.0.0.1:41649", false},
        {"Vela: RookieGuide::onCheckGuideConditionWithKeyword---->BATTLE_FAILED_RESULT", false},
        {"Vela: executeAction key:<ShowArrowView> value:<general_button>", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(faultLines(std::string("Vela: first\n") + c.line + "\nVela: last\n").size(), c.fault ? 1u : 0u)
            << c.line;
    }
}

}  // namespace
}  // namespace vela::test
