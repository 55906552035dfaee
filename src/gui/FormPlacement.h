// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "Paths/Placement.h"
#include "gui/OuterFrame.h"

namespace pindora {

// A top-level window's place as the settings store saves and restores it: the
// frame's position, the outer size and the window's state.
class FormPlacement : public WindowPlacement {
public:
    FormPlacement(QWidget& window, OuterFrame& frame) : window_(window), frame_(frame) {}

    int Left() const override { return frame_.Position().x(); }
    int Top() const override { return frame_.Position().y(); }
    int Width() const override { return frame_.Size().width(); }
    int Height() const override { return frame_.Size().height(); }
    void SetLeft(int left) override { frame_.SetLeft(left); }
    void SetTop(int top) override { frame_.SetTop(top); }
    void SetWidth(int width) override { frame_.SetWidth(width); }
    void SetHeight(int height) override { frame_.SetHeight(height); }

    WindowState State() const override;
    void SetState(WindowState state) override;

private:
    QWidget& window_;
    OuterFrame& frame_;
};

}  // namespace pindora
