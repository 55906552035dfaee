#include "gui/WidgetText.h"

namespace pindora::WidgetText {
namespace {

constexpr char16_t kControlPictures = 0x2400;  // U+2400 SYMBOL FOR NULL, and on
constexpr char16_t kControlCount = 0x20;

bool ShownAsSymbol(char16_t c) { return c < kControlCount && c != u'\t'; }

}  // namespace

QString FromBytes(std::string_view bytes) {
    const std::string utf8 = Cp1257::ToUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Cp1257::Encoded ToBytes(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Cp1257::FromUtf8(std::string_view(utf8.constData(), utf8.size()));
}

QString ForDisplay(std::string_view line) {
    QString text = FromBytes(line);
    for (QChar& c : text) {
        if (ShownAsSymbol(c.unicode())) c = QChar(char16_t(kControlPictures + c.unicode()));
    }
    return text;
}

QString FromDisplay(QString text) {
    for (QChar& c : text) {
        const char16_t code = c.unicode();
        if (code >= kControlPictures && ShownAsSymbol(char16_t(code - kControlPictures)))
            c = QChar(char16_t(code - kControlPictures));
    }
    return text;
}

}  // namespace pindora::WidgetText
