#pragma once

namespace vela {

// The text interface every label shares (TTF, bitmap-font and atlas labels,
// text fields), so menu items and scripts can change any label's text.
class VLLabelProtocol {
public:
    virtual ~VLLabelProtocol() = default;

    // UTF-8; null is taken as the empty text.
    virtual void setString(const char* label) = 0;
    virtual const char* getString() = 0;
};

}  // namespace vela
