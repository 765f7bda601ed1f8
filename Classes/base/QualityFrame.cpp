/*
 * Keeps six image names indexed by quality and loads the one asked for; init fills in default
 * names, and replacing them does not change the image shown until setQualityValue runs again.
 */
#include "base/QualityFrame.h"

using namespace vela;

QualityFrame* QualityFrame::create()
{
    auto* frame = new QualityFrame();
    return vlAutoreleasedIfInit(frame, frame->init());
}

bool QualityFrame::init()
{
    if (!ImageView::init()) {
        return false;
    }
    setQualityFrameAssets("Common/white.png", "Common/green.png", "Common/blue.png", "Common/purple.png",
                          "Common/orange.png", "Common/red.png");
    return true;
}

void QualityFrame::setQualityValue(pb::QualityTypeDef quality)
{
    const int value = static_cast<int>(quality);
    // Keeps the index inside the array: 5 picks the last name, while -1 or 6 returns early.
    if (value < 0 || value >= kQualities) {
        return;
    }
    loadTexture(assets[value].c_str());
}

QualityFrame* QualityFrame::setQualityFrameAssets(const char* white, const char* green, const char* blue,
                                                  const char* purple, const char* orange, const char* red)
{
    assets = {white, green, blue, purple, orange, red};
    return this;
}
