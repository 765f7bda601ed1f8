#pragma once

namespace vela::ui {

// The space a layout keeps around a child: left, top, right, bottom.
class Margin {
public:
    Margin() = default;
    Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    void setMargin(float l, float t, float r, float b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    bool equals(const Margin& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }

    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

extern const Margin MarginZero;

}  // namespace vela::ui
