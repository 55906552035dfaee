// SPDX-License-Identifier: MIT
// What the About window says about the program's licence: the copyright line
// names the authors and the year under the MIT licence, and the notice agrees
// with that licence; each fits its control on one line.

#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include "LinkLog.h"
#include "PwAbout/PwAbout.h"

using pindora::TwAbout;
using pindora::test::LinkLog;

class AboutLicenceTest : public QObject {
    Q_OBJECT

private slots:
    void copyrightLine();
    void noticeOnUse();

private:
    LinkLog links_;
};

// The copyright line grants what the notice says ("Kõik õigused kaitstud",
// all rights reserved, would contradict a notice that lets everyone copy the
// program).
void AboutLicenceTest::copyrightLine() {
    TwAbout about(links_.Opener());
    auto* label = about.findChild<QLabel*>(QStringLiteral("Label3"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Autoriõigus © 2026 Pindora autorid. MIT litsents."));
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    QCOMPARE(label->font().pixelSize(), 11);
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
             qPrintable(QString::number(label->fontMetrics().horizontalAdvance(label->text()))));
}

// The first three lines of the notice: free software under the MIT licence,
// what anyone may do with it, and the catalogue's own terms. Each stays one
// line on screen.
void AboutLicenceTest::noticeOnUse() {
    TwAbout about(links_.Opener());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto* notice = about.findChild<QTextEdit*>(QStringLiteral("Memo1"));
    QVERIFY(notice);

    const QStringList expected = {
        QStringLiteral("Pindora on vaba tarkvara MIT litsentsi alusel."),
        QStringLiteral("Programmi võib vabalt kasutada, kopeerida, muuta ja edasi anda."),
        QStringLiteral("Kohakataloogile kehtivad selle allika tingimused."),
    };
    QTextBlock block = notice->document()->begin();
    for (const QString& line : expected) {
        QVERIFY(block.isValid());
        QCOMPARE(block.text(), line);
        QCOMPARE(block.layout()->lineCount(), 1);
        block = block.next();
    }
}

QTEST_MAIN(AboutLicenceTest)
#include "AboutLicenceTest.moc"
