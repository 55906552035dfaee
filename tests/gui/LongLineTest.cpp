// SPDX-License-Identifier: MIT
// A catalogue line of any length: the result list shows at most its first
// 4096 bytes, marked as cut, and Copy gives what the list shows.

#include <QApplication>
#include <QClipboard>
#include <QTextBlock>

#include "MainWindowFixture.h"
#include "gui/WidgetText.h"

using namespace pindora;
using namespace pindora::test;

class LongLineTest : public QObject {
    Q_OBJECT

private slots:
    void shownAndCopied_data();
    void shownAndCopied();
};

void LongLineTest::shownAndCopied_data() {
    QTest::addColumn<int>("length");  // of the catalogue line, in bytes
    QTest::addColumn<bool>("cut");

    QTest::newRow("short") << 100 << false;
    QTest::newRow("4096 bytes, shown whole") << 4096 << false;
    QTest::newRow("4097 bytes") << 4097 << true;
    // Shown whole, such lines take 862 MB, draw garbled at 20 MB and crash the program
    // at 200 MB.
    QTest::newRow("3 MB") << (3 << 20) << true;
}

void LongLineTest::shownAndCopied() {
    QFETCH(int, length);
    QFETCH(bool, cut);

    // "zz ", x up to an escape and an õ as the last two bytes that can show,
    // then y: the bytes at the edge of the cut are of every kind.
    QByteArray line = "zz " + QByteArray(4094 - 3, 'x') + "\x1b\xf5";
    line = line.left(length);
    line += QByteArray(length - line.size(), 'y');
    QByteArray shown = line.left(4096);
    shown.replace('\x1b', "\xe2\x90\x9b");  // the escape's visible symbol
    shown.replace('\xf5', "\xc3\xb5");      // õ in UTF-8
    QString expected = QString::fromUtf8(shown);
    if (cut) expected += QStringLiteral(" …");

    MainWindowFixture fixture({line.toStdString(), "zz short"}, {"Kose"});
    TwMain window(fixture.Setup());
    QVERIFY(ShowActive(window));
    QTest::keyClicks(Control(window, "eFind"), "zz");
    QTRY_COMPARE(Status(window), QStringLiteral("Valmis."));

    auto* list = Control<QPlainTextEdit>(window, "Mem");
    QCOMPARE(list->document()->blockCount(), 2);
    QCOMPARE(list->document()->firstBlock().text().size(), expected.size());
    QCOMPARE(list->document()->firstBlock().text(), expected);
    QCOMPARE(list->document()->lastBlock().text(), QStringLiteral("zz short"));

    // Copy gives the line as it is shown: its bytes, cut and marked as cut.
    list->setFocus();
    QTextCursor first(list->document()->firstBlock());
    first.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    list->setTextCursor(first);
    QTest::mouseClick(Control(window, "bCopy"), Qt::LeftButton);
    const Cp1257::Encoded copied = WidgetText::ToBytes(QGuiApplication::clipboard()->text());
    QCOMPARE(QByteArray::fromStdString(copied.bytes),
             cut ? line.left(4096) + " \x85" : line);  // 133 is the ellipsis in the code page
    QVERIFY(!copied.lossy);
    QVERIFY(fixture.boxes.Boxes().isEmpty());
}

PINDORA_GUI_TEST_MAIN(LongLineTest)
#include "LongLineTest.moc"
