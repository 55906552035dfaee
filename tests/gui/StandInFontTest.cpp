// SPDX-License-Identifier: MIT
// The windows are laid out for Arial's widths. With another font standing in
// for Arial, a narrow one and a wide one, no text is cut: the instruction
// lines and the About window's texts fit or wrap inside their windows, the
// notice shows all of its lines, the data credit included, and the status
// text ends before the sponsor link. With Arial's widths (Liberation Sans)
// everything stays as designed.

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTextEdit>

#include "MainWindowFixture.h"
#include "PwAbout/PwAbout.h"
#include "base/DataSource.h"

using namespace pindora;
using namespace pindora::test;

namespace {

const QString kArial = QStringLiteral("Arial");
const QString kTooMany = QStringLiteral("Kirjuta palun täpsem otsingusõna (üle 40 vastuse).");

QString Where(const QWidget& w) {
    const QRect r = w.geometry();
    return QStringLiteral("%1 at %2, %3, %4 x %5")
        .arg(w.objectName())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// The text of a label as drawn in it, wrapped when the label wraps, lies
// inside the label, and the label inside its window.
bool TextFits(const QLabel& label, const QWidget& window) {
    const QRect room = label.contentsRect();
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    const QRect text = label.fontMetrics().boundingRect(room, flags, label.text());
    const QRect inWindow(label.mapTo(&window, QPoint()), label.size());
    return text.width() <= room.width() && text.height() <= room.height() &&
           window.rect().contains(inWindow);
}

}  // namespace

class StandInFontTest : public QObject {
    Q_OBJECT

private slots:
    void noTextCut_data();
    void noTextCut();
    void cleanup();
};

void StandInFontTest::noTextCut_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("designed");  // Arial's widths: the layout as designed
    QTest::newRow("Arial's widths")
        << "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
        << "Liberation Sans" << true;
    QTest::newRow("narrow")
        << "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf"
        << "Liberation Sans Narrow" << false;
    QTest::newRow("wide") << "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
                          << "DejaVu Sans" << false;
}

void StandInFontTest::cleanup() { QFont::removeSubstitutions(kArial); }

void StandInFontTest::noTextCut() {
    QFETCH(QString, file);
    QFETCH(QString, family);
    QFETCH(bool, designed);
    // Adding the font also empties the toolkit's cache of fonts, so that
    // Arial is looked up again.
    if (QFontDatabase::addApplicationFont(file) < 0)
        QSKIP(
            qPrintable(file + QStringLiteral(" is missing (fonts-liberation, fonts-dejavu-core)")));
    QFont::removeSubstitutions(kArial);
    QFont::insertSubstitution(kArial, family);

    MainWindowFixture fixture;
    TwMain window(fixture.Setup());
    QVERIFY(ShowActive(window));
    QCOMPARE(QFontInfo(Control(window, "Label1")->font()).family(), family);

    // As opened, and at the narrowest the window can be.
    for (const int width : {window.width(), window.minimumWidth()}) {
        window.resize(width, 300);
        QTRY_COMPARE(window.width(), width);
        auto* label1 = Control<QLabel>(window, "Label1");
        auto* label2 = Control<QLabel>(window, "Label2");
        QWidget* find = Control(window, "eFind");
        for (QLabel* label : {label2, label1})
            QVERIFY2(TextFits(*label, window), qPrintable(Where(*label)));
        QVERIFY2(label2->geometry().bottom() <= label1->geometry().bottom() &&
                     label1->geometry().bottom() <= find->y() + 1,
                 qPrintable(Where(*label1) + QStringLiteral(", ") + Where(*find)));
        QVERIFY(find->geometry().bottom() < Control(window, "Panel1")->height());
        if (designed) QCOMPARE(Control(window, "Panel1")->height(), 63);

        // The longest status text ends before the sponsor link.
        auto* status = Control<TStatusPanel>(window, "pBar");
        status->SetStatus(kTooMany);
        const QWidget* sponsor = Control(window, "aSponsor");
        const QRect caption = status->CaptionRect();
        QVERIFY(caption.right() < sponsor->x());
        QVERIFY(status->fontMetrics().horizontalAdvance(status->ShownText()) <= caption.width());
        QVERIFY(status->ShownText() == kTooMany || status->ShownText().endsWith(QChar(0x2026)));
        if (designed) QCOMPARE(status->ShownText(), kTooMany);
    }

    TwAbout about(fixture.links.Opener());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    for (const char* name : {"Label2", "Label3", "Label4", "Label7", "aMaker", "aWww", "aEmail"}) {
        auto* label = Control<QLabel>(about, name);
        QVERIFY2(TextFits(*label, about), qPrintable(Where(*label)));
    }
    auto* notice = Control<QTextEdit>(about, "Memo1");
    notice->document()->setTextWidth(notice->viewport()->width());
    QVERIFY2(notice->document()->size().height() <= notice->viewport()->height(),
             qPrintable(Where(*notice)));
    QVERIFY(notice->toPlainText().endsWith(QStringLiteral("Kohaandmed: ") +
                                           QString::fromUtf8(pindora::kDataSource)));
    QWidget* ok = Control(about, "bOk");
    QVERIFY(ok->y() > notice->geometry().bottom());
    QVERIFY(about.rect().contains(ok->geometry()));
    if (designed) QCOMPARE(about.size(), QSize(361, 305));
}

PINDORA_GUI_TEST_MAIN(StandInFontTest)
#include "StandInFontTest.moc"
