// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace pindora::test {

// The contrast ratio of the Web Content Accessibility Guidelines, worked out here on its own
// rather than by the program's Contrast, whose choices the tests check with it.
inline double ContrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double x = luminance(a) + 0.05;
    const double y = luminance(b) + 0.05;
    return std::max(x, y) / std::min(x, y);
}

// A dark theme as qt6ct's dark scheme and Adwaita-dark have it: dark faces, light text, a
// mid-blue highlight and the pure blue link colour that is hard to read on them.
inline QPalette DarkPalette() {
    QPalette dark;
    const QColor face(53, 53, 53);
    for (const auto& [role, colour] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
             {QPalette::Window, face},
             {QPalette::WindowText, QColor(238, 238, 236)},
             {QPalette::Base, QColor(45, 45, 45)},
             {QPalette::AlternateBase, face},
             {QPalette::Text, QColor(238, 238, 236)},
             {QPalette::Button, face},
             {QPalette::ButtonText, QColor(238, 238, 236)},
             {QPalette::Light, QColor(230, 230, 230)},
             {QPalette::Midlight, QColor(90, 90, 90)},
             {QPalette::Mid, QColor(40, 40, 40)},
             {QPalette::Dark, QColor(25, 25, 25)},
             {QPalette::Shadow, QColor(0, 0, 0)},
             {QPalette::Highlight, QColor(21, 83, 158)},
             {QPalette::HighlightedText, QColor(255, 255, 255)},
             {QPalette::Link, QColor(0, 0, 238)},
         })
        dark.setColor(role, colour);
    return dark;
}

}  // namespace pindora::test
