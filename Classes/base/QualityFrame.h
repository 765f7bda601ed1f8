#pragma once

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "pb/goods.pb.h"

#include <array>
#include <string>

// The frame an item cell shows for an item's quality: one image per
// quality, white to red. The names are copied. Main thread only.
class QualityFrame : public vela::ui::ImageView {
public:
    static constexpr int kQualities = 6;

    static QualityFrame* create();

    bool init() override;
    // Loads the image of a quality 0 to 5; any other value changes nothing.
    void setQualityValue(pb::QualityTypeDef quality);
    QualityFrame* setQualityFrameAssets(const char* white, const char* green, const char* blue, const char* purple,
                                        const char* orange, const char* red);
    const std::string& assetOf(int quality) const { return assets[quality]; }

private:
    std::array<std::string, kQualities> assets;
};
