#pragma once

#include "view/common/SpinnerBlockView.h"

// Shown while a request is outstanding; it removes itself after ten seconds
// (the request is not repeated). One hide removes it, whatever number of
// requests is outstanding.
class AsynchronousBlockView : public SpinnerBlockView {
public:
    static AsynchronousBlockView* create();

    const char* viewName() const override { return "AsynchronousBlockView"; }
    bool init(int touchPriority) override;
    void onEnter() override;

    void onTimeoutHander(float);
};
