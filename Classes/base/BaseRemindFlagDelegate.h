#pragma once

#include "cocoa/VLGeometry.h"

namespace vela {
class VLNode;
namespace ui {
class Widget;
}
namespace extension {
class VLArmature;
}
}  // namespace vela

// An animated red dot (or arrow) that a view shows on a button, tab or cell
// to draw the player to something that can be done. The flag is made on the
// first show, with the animation of whichever call made it, and kept for the
// delegate's life; hiding takes it off its host. The host is not retained:
// it outlives the delegate, which its view keeps beside it. Main thread only.
//
//     remind = std::make_unique<BaseRemindFlagDelegate>(button, VLPoint(60, 40));
//     remind->showRemindFlag(hasNews);
class BaseRemindFlagDelegate {
public:
    static constexpr const char* kDotFile = "Animation/hongsetishi/hongsetishi.ExportJson";
    static constexpr const char* kDotName = "hongsetishi";
    static constexpr const char* kArrowFile = "Animation/zhuangbeijinjietishi/zhuangbeijinjietishi.ExportJson";
    static constexpr const char* kArrowName = "zhuangbeijinjietishi";

    BaseRemindFlagDelegate(vela::VLNode* host, vela::VLPoint position);
    BaseRemindFlagDelegate(vela::ui::Widget* host, vela::VLPoint position);
    virtual ~BaseRemindFlagDelegate();
    BaseRemindFlagDelegate(const BaseRemindFlagDelegate&) = delete;
    BaseRemindFlagDelegate& operator=(const BaseRemindFlagDelegate&) = delete;

    virtual void showRemindFlag(bool show);
    virtual void showArrowFlag(bool show);
    // The last state asked for; false before any.
    virtual bool isRemindFlagVisible() const { return visible; }
    vela::extension::VLArmature* flagNode() const { return flag; }

private:
    void showFlag(bool show, const char* file, const char* name);

    vela::VLPoint position;
    vela::VLNode* hostNode = nullptr;
    vela::ui::Widget* hostWidget = nullptr;
    vela::extension::VLArmature* flag = nullptr;
    bool visible = false;
    bool onWidget = false;
};
