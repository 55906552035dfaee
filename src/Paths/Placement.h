// SPDX-License-Identifier: MIT
#pragma once

namespace pindora {

enum class WindowState { Normal, Minimized, Maximized };

// Where a window lies on the screen and how it is shown, so that its place
// can be saved and restored without a window toolkit. The desktop program
// adapts its windows to this; the tests bring their own.
class WindowPlacement {
public:
    virtual ~WindowPlacement() = default;
    // The outer rectangle, frame included, in screen pixels.
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetLeft(int left) = 0;
    virtual void SetTop(int top) = 0;
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
    virtual WindowState State() const = 0;
    virtual void SetState(WindowState state) = 0;
};

}  // namespace pindora
