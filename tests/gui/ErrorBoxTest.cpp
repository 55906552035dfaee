// SPDX-License-Identifier: MIT
// The standard error box and the top-level handler: a failure leaving a
// handler is shown with the application's title, its text with a full stop
// added, the error icon and one OK button, modal for the whole program; then
// the program goes on.

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <new>
#include <stdexcept>

#include "MainWindowFixture.h"
#include "base/Exception.h"

using namespace pindora;
using namespace pindora::test;

namespace {

// An object whose event handler fails with the given text.
class FailingObject : public QObject {
public:
    explicit FailingObject(std::string text) : text_(std::move(text)) {}
    int handled = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        ++handled;
        throw Exception(text_);
    }

private:
    std::string text_;
};

}  // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void realBox_data();
    void realBox();
    void handlerFailureIsShownAndProgramGoesOn();
    void outOfMemoryIsExplained();
};

void ErrorBoxTest::realBox_data() {
    QTest::addColumn<QByteArray>("failure");  // Windows-1257 bytes
    QTest::addColumn<QString>("text");

    QTest::newRow("refused settings write")
        << QByteArray("Unable to write to Tolvara.ini") << "Unable to write to Tolvara.ini.";
    QTest::newRow("I/O error") << QByteArray("I/O error 32") << "I/O error 32.";
    QTest::newRow("Estonian letter last") << QByteArray("Viga: t\xe4") << "Viga: tä.";
    QTest::newRow("ends in a full stop") << QByteArray("Valmis.") << "Valmis.";
    QTest::newRow("ends before the full stop") << QByteArray("Viga (1)") << "Viga (1)";
    // A file or folder name is shown as it is, never read as markup.
    QTest::newRow("looks like markup")
        << QByteArray("Ei leidnud <b>x</b> &amp; y") << "Ei leidnud <b>x</b> &amp; y.";
}

void ErrorBoxTest::realBox() {
    QFETCH(QByteArray, failure);
    QFETCH(QString, text);

    QString caption, shown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        caption = box->windowTitle();
        shown = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        modality = box->windowModality();
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    TApplication::ShowException(Exception(failure.toStdString()));

    QCOMPARE(caption, QStringLiteral("Pindora"));
    QCOMPARE(shown, text);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(format, Qt::PlainText);
}

// The handler's failure reaches the application object, which shows it; the
// next event is handled as usual.
void ErrorBoxTest::handlerFailureIsShownAndProgramGoesOn() {
    AnsweredBoxes boxes;
    FailingObject failing("File not found");

    QEvent first(QEvent::User);
    QCoreApplication::sendEvent(&failing, &first);
    QCOMPARE(boxes.Texts(), QStringList{"File not found."});

    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QTRY_COMPARE(failing.handled, 2);
    QCOMPARE(boxes.Texts(), (QStringList{"File not found.", "File not found."}));
    QCOMPARE(boxes.Boxes().last().caption, QStringLiteral("Pindora"));
}

// Memory that ran out in a handler (a catalogue line too long for it): the box
// says what happened, not the exception's type name ("std::bad_alloc.").
void ErrorBoxTest::outOfMemoryIsExplained() {
    struct OutOfMemory : QObject {
        bool event(QEvent* event) override {
            if (event->type() != QEvent::User) return QObject::event(event);
            throw std::bad_alloc();
        }
    } failing;
    AnsweredBoxes boxes;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&failing, &event);
    QCOMPARE(boxes.Texts(),
             QStringList{"Andmebaasi failis on nii pikk rida, et see ei mahu mällu."});
    QCOMPARE(boxes.Boxes().first().icon, QMessageBox::Critical);
    QCOMPARE(boxes.Boxes().first().caption, QStringLiteral("Pindora"));
}

PINDORA_GUI_TEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"
