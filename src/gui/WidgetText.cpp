// SPDX-License-Identifier: MIT
#include "gui/WidgetText.h"

#include "Converts/ControlPictures.h"

namespace pindora::WidgetText {

QString FromBytes(std::string_view bytes) {
    const std::string utf8 = Cp1257::ToUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Cp1257::Encoded ToBytes(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Cp1257::FromUtf8(std::string_view(utf8.constData(), utf8.size()));
}

QString ForDisplay(std::string_view line) {
    std::string utf8;
    utf8.reserve(line.size() + line.size() / 4);
    Cp1257::AppendShownUtf8(utf8, line);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The control pictures lie in the Basic Multilingual Plane: each is one UTF-16
// unit.
QString FromDisplay(QString text) {
    for (QChar& c : text) c = QChar(char16_t(ControlPictures::FromShown(c.unicode())));
    return text;
}

}  // namespace pindora::WidgetText
