// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

// The fonts both windows are drawn with.
namespace pindora::Look {

// A font of the given family at a height in pixels, so that the windows look
// the same whatever the screen's resolution.
inline QFont PixelFont(const QString& family, int pixels, bool bold = false) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Arial, 11 pixels: the windows' font.
inline QFont WindowFont() { return PixelFont(QStringLiteral("Arial"), 11); }

// The windows' font underlined, for the links.
inline QFont LinkFont() {
    QFont font = WindowFont();
    font.setUnderline(true);
    return font;
}

}  // namespace pindora::Look
