// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>

class QWidget;

// What assistive tools (a screen reader) are told about the program's own
// controls: the toolbar buttons are buttons whose press action clicks them,
// the link labels are links whose press action opens them, and a widget can
// be given the role it plays (a window, a tool bar, a status bar).
namespace pindora::Accessible {

// Makes the interfaces known to the toolkit; calling it again does nothing
// more. The controls call it when they are made.
void Install();

// The role a widget is presented with; set it before anything asks.
void SetRole(QWidget& widget, QAccessible::Role role);

}  // namespace pindora::Accessible
