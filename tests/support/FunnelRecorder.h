#pragma once

#include "model/login/LoginPlatform.h"

#include <vector>

namespace vela::test {

// Answers for the platform while it lives, recording the client reports'
// funnel points the game reaches: the points, and the chapters whose map
// was entered. What was installed before comes back at its end.
class FunnelRecorder : public LoginPlatform {
public:
    FunnelRecorder() : before(isInstalled() ? &current() : nullptr)
    {
        install(nullptr);
        install(this);
    }
    ~FunnelRecorder() override
    {
        install(nullptr);
        install(before);
    }
    FunnelRecorder(const FunnelRecorder&) = delete;
    FunnelRecorder& operator=(const FunnelRecorder&) = delete;

    void reportRemain(int point) override { points.push_back(point); }
    void reportChapterRemain(int chapter) override { chapters.push_back(chapter); }

    std::vector<int> points;
    std::vector<int> chapters;

private:
    LoginPlatform* before;
};

}  // namespace vela::test
