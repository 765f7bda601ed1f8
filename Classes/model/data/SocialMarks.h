#pragma once

#include "seams/InstalledSeam.h"

// The red points the social store's changes raise above the model's data:
// the friend button's, which the reminders show. The start-up installs the
// model's own (installModelSeams); while nothing is installed a raise is
// logged and goes nowhere. Main thread only.
class SocialMarks : public InstalledSeam<SocialMarks> {
public:
    virtual ~SocialMarks() = default;
    // A friend request, a gift or a gained gift changed.
    virtual void raiseFriendMark();
};
