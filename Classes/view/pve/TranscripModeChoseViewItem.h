#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

#include <string>

namespace vela::ui {
class Label;
}

// The instance modes, in the order of their numbers.
enum TranscripMode {
    kEarnGoldMode = 0,
    kCorpseMode = 1,
    kLiveSealMode = 2,
    kStreetRushMode = 3,
    kClimbingTowerMode = 4
};

// One card of the instance-mode chooser: the mode's picture and title and
// the count of its attempts or resets left today. Main thread only.
class TranscripModeChoseViewItem : public vela::ui::Widget {
public:
    static TranscripModeChoseViewItem* create(TranscripMode mode);
    using vela::ui::Widget::init;
    bool init(TranscripMode mode);

    void setCountStr(const std::string& text);
    std::string countStr() const;
    TranscripMode mode() const { return shownMode; }

private:
    TranscripMode shownMode = kEarnGoldMode;
    vela::ui::Label* count = nullptr;
};
