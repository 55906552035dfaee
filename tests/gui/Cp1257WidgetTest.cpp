// SPDX-License-Identifier: MIT
// Text at the widgets' edge: every Windows-1257 byte shows as the character
// iconv (on Windows, the system) gives for it and goes back to the same byte,
// and a catalogue line of any bytes shows as one line and is copied back byte
// for byte.

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QTextCursor>

#ifdef Q_OS_WIN
#include <windows.h>
// The program's own MessageBox, not the system's macro of that name.
#undef MessageBox
#endif

#include "MainWindowFixture.h"
#include "gui/WidgetText.h"

using namespace pindora;
using namespace pindora::test;

namespace {

#ifdef Q_OS_WIN
// Windows's own character for one Windows-1257 byte; null when Windows has
// none for it.
QString ReferenceCharacter(char byte) {
    wchar_t character = 0;
    const int made = MultiByteToWideChar(1257, MB_ERR_INVALID_CHARS, &byte, 1, &character, 1);
    return made == 1 ? QString(QChar(char16_t(character))) : QString();
}
#else
// iconv's character for one Windows-1257 byte; null when iconv rejects the byte.
QString ReferenceCharacter(char byte) {
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP1257"),
                                          QStringLiteral("-t"), QStringLiteral("UTF-8")});
    if (!iconv.waitForStarted()) qFatal("iconv cannot be started");
    iconv.write(QByteArray(1, byte));
    iconv.closeWriteChannel();
    iconv.waitForFinished();
    const bool converted = iconv.exitStatus() == QProcess::NormalExit && iconv.exitCode() == 0;
    return converted ? QString::fromUtf8(iconv.readAllStandardOutput()) : QString();
}
#endif

}  // namespace

class Cp1257WidgetTest : public QObject {
    Q_OBJECT

private slots:
    void everyByte_data();
    void everyByte();
    void charactersTheCodePageLacks_data();
    void charactersTheCodePageLacks();
    void resultLineOfAnyBytes();
    void letterAndMarkAsUnicodeComposesThem();
};

void Cp1257WidgetTest::everyByte_data() {
    QTest::addColumn<int>("byte");
    for (int byte = 0; byte < 256; ++byte) QTest::addRow("%02x", byte) << byte;
}

// A byte iconv (the system) knows shows as its character; a byte the code page leaves
// undefined shows as the character of the same number. Either goes back to
// the byte it came from.
void Cp1257WidgetTest::everyByte() {
    QFETCH(int, byte);
    const char bytes[] = {static_cast<char>(byte)};
    const std::string_view one(bytes, 1);

    const QString shown = WidgetText::FromBytes(one);
    const QString expected = ReferenceCharacter(bytes[0]);
    if (!expected.isNull())
        QCOMPARE(shown, expected);
    else
        QCOMPARE(shown, QString(QChar(char16_t(byte))));

    const Cp1257::Encoded back = WidgetText::ToBytes(shown);
    QCOMPARE(QByteArray::fromStdString(back.bytes), QByteArray(bytes, 1));
    QVERIFY(!back.lossy);
}

void Cp1257WidgetTest::charactersTheCodePageLacks_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("lossy");

    QTest::newRow("Estonian") << "Õun žõ" << QByteArray("\xd5un \xfe\xf5") << false;
    QTest::newRow("Cyrillic") << "küla ж" << QByteArray("k\xfcla ?") << true;
    QTest::newRow("outside the BMP") << "a😀" << QByteArray("a?") << true;
}

void Cp1257WidgetTest::charactersTheCodePageLacks() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, lossy);

    const Cp1257::Encoded encoded = WidgetText::ToBytes(typed);
    QCOMPARE(QByteArray::fromStdString(encoded.bytes), bytes);
    QCOMPARE(encoded.lossy, lossy);
}

// Byte 0, the control bytes and a line feed inside a line neither split the
// line on screen nor get lost: the list shows one line, and copying it gives
// back the line's bytes.
void Cp1257WidgetTest::resultLineOfAnyBytes() {
    QByteArray line = "zzmark ";
    for (int byte = 0; byte < 256; ++byte)
        if (byte != '\r' && byte != 26) line += static_cast<char>(byte);  // line end, data end
    line += " end";
    MainWindowFixture fixture({"Tartu", line.toStdString()}, {"Kose"});
    TwMain window(fixture.Setup());
    QVERIFY(ShowActive(window));

    QTest::keyClicks(Control(window, "eFind"), "zzmark");
    QTRY_COMPARE(Status(window), QStringLiteral("Valmis."));
    auto* list = Control<QPlainTextEdit>(window, "Mem");
    QCOMPARE(list->document()->blockCount(), 1);

    list->setFocus();
    list->selectAll();
    QTest::mouseClick(Control(window, "bCopy"), Qt::LeftButton);
    const Cp1257::Encoded copied = WidgetText::ToBytes(QGuiApplication::clipboard()->text());
    QCOMPARE(QByteArray::fromStdString(copied.bytes), line);
    QVERIFY(!copied.lossy);
    QVERIFY(fixture.boxes.Boxes().isEmpty());
}

// A letter followed by a combining mark is the code page's letter exactly when
// Unicode's composition (NFC, here Qt's) makes one letter of them that the
// code page has; otherwise the text cannot be found. Every character of the
// code page is tried as the base, with every combining mark of U+0300-U+036F.
void Cp1257WidgetTest::letterAndMarkAsUnicodeComposesThem() {
    int composed = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t base = Cp1257::Decode(static_cast<unsigned char>(byte));
        for (char16_t mark = 0x0300; mark < 0x0370; ++mark) {
            const QString typed = QString(QChar(char16_t(base))) + QChar(mark);
            const QString nfc = typed.normalized(QString::NormalizationForm_C);
            const int letter = nfc.size() == 1 ? Cp1257::Encode(nfc.at(0).unicode()) : -1;

            const Cp1257::Encoded encoded = WidgetText::ToBytes(typed);
            const QString row = QStringLiteral("byte %1, mark U+%2")
                                    .arg(byte)
                                    .arg(int(mark), 4, 16, QLatin1Char('0'));
            QVERIFY2(encoded.lossy == (letter < 0), qPrintable(row));
            if (letter >= 0) {
                QVERIFY2(encoded.bytes == std::string(1, char(letter)), qPrintable(row));
                ++composed;
            }
        }
    }
    // The code page's 60 letters with a mark, and its 12 with an acute once more
    // through the acute tone mark U+0341.
    QCOMPARE(composed, 72);
}

PINDORA_GUI_TEST_MAIN(Cp1257WidgetTest)
#include "Cp1257WidgetTest.moc"
