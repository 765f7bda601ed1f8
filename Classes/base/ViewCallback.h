#pragma once

#include "cocoa/VLKeepAlive.h"
#include "cocoa/VLObject.h"

#include <functional>
#include <utility>

template <typename Signature>
class ViewCallback;

// A function a base widget calls back (a tap, a tab switch, a number's
// step), with the object it runs for: its owner, most often the view whose
// lambda it is, not retained. The call may remove or release the sender or
// the owner, so send() holds both for the call, and runs a copy of the
// function, which the call may replace. An empty callback does nothing
// (and gives a value-initialised result). Main thread only.
//
//     tabs->addSwitchTabHandler(this, [this](vela::VLObject* tab) { showTab(tab); });
//     ...
//     switchHandler.send(this, tab);
template <typename Result, typename... Args>
class ViewCallback<Result(Args...)> {
public:
    ViewCallback() = default;
    ViewCallback(vela::VLObject* owner, std::function<Result(Args...)> function)
        : owner(owner), function(std::move(function))
    {}

    explicit operator bool() const { return static_cast<bool>(function); }

    template <typename Sender>
    Result send(Sender* sender, Args... args) const
    {
        if (!function) {
            return Result();
        }
        vela::VLKeepAlive alive(sender, owner);
        const std::function<Result(Args...)> call = function;
        return call(std::forward<Args>(args)...);
    }

private:
    vela::VLObject* owner = nullptr;
    std::function<Result(Args...)> function;
};
