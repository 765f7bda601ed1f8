#pragma once

#include "platform/VLEGLViewProtocol.h"

namespace vela::test {

// The stand-in for a window wherever a test needs a GL view: a frame of a
// fixed size (480 x 320 unless told) on no surface. It is always ready;
// ending and presenting only count. The director deletes its view, so a
// test that reads the counts after that hands in counts of its own.
//
//     FakeView::Counts counts;
//     director->setOpenGLView(new FakeView(1280, 720, &counts));
//     ... counts.swaps, counts.ended, counts.deleted
class FakeView : public VLEGLViewProtocol {
public:
    struct Counts {
        int ended = 0;
        int swaps = 0;
        int deleted = 0;
    };

    explicit FakeView(float width = 480, float height = 320, Counts* counts = nullptr)
        : counts(counts ? counts : &ownCounts)
    {
        setFrameSize(width, height);
    }
    ~FakeView() override { ++counts->deleted; }
    FakeView(const FakeView&) = delete;
    FakeView& operator=(const FakeView&) = delete;

    void end() override { ++counts->ended; }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { ++counts->swaps; }
    void setIMEKeyboardState(bool) override {}

private:
    Counts ownCounts;
    Counts* counts;
};

}  // namespace vela::test
