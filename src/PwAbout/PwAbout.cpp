// SPDX-License-Identifier: MIT
#include "PwAbout/PwAbout.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>

#include "gui/LinkLabel.h"
#include "gui/Links.h"
#include "gui/Look.h"

namespace pindora {

namespace {

constexpr QSize ClientSize(361, 305);
constexpr QPoint FirstPlace(192, 209);

const QString Copyright = QStringLiteral("Autoriõigus © 2026 Pindora autorid. MIT litsents.");

// Three lines on use (the program's licence, the catalogue's own terms), an
// empty line, and where the place data come from.
const QString Notice = QStringLiteral(
    "Pindora on vaba tarkvara MIT litsentsi alusel.\n"
    "Programmi võib vabalt kasutada, kopeerida, muuta ja edasi anda.\n"
    "Kohakataloogile kehtivad selle allika tingimused.\n"
    "\n"
    "Kohaandmed: Maa-amet, EHAK (01.09.2018)");

}  // namespace

TwAbout::TwAbout(QWidget* parent) : QDialog(parent) {
    const QString makerMail = Links::Text(Links::MakerMail);
    const QString webHost = Links::Text(Links::WebHost);
    const QString sponsorMail = Links::Text(Links::SponsorMail);

    SetWindowLook();
    Label1 = MakeLabel("Label1", QStringLiteral("Pindora"), {8, 16, 345, 25});
    Label1->setFont(Look::PixelFont(QStringLiteral("MS Sans Serif"), 16, true));
    Label2 = MakeLabel("Label2", QStringLiteral("Versioon " PINDORA_VERSION), {8, 40, 345, 13});
    Label3 = MakeLabel("Label3", Copyright, {8, 64, 345, 13});
    Label4 = MakeLabel("Label4", QStringLiteral("Programm:"), {8, 88, 345, 13});
    aMaker = MakeLink("aMaker", QStringLiteral("Tolvara"), makerMail, {160, 104, 41, 14});
    aWww = MakeLink("aWww", QStringLiteral("Tolvara Remmik"), webHost, {128, 144, 105, 13});
    Label7 = MakeLabel("Label7", QStringLiteral("Sponsor:"), {8, 128, 345, 13});
    Memo1 = MakeNotice();
    aEmail = MakeLink("aEmail", sponsorMail, sponsorMail, {112, 160, 137, 13});
    bOk = MakeOkButton();
    ConnectLinks();
    RememberFocus();
}

void TwAbout::ShowModal() {
    lastFocus_->setFocus();
    exec();
}

void TwAbout::reject() { accept(); }

void TwAbout::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            raise();
            activateWindow();
        },
        Qt::QueuedConnection);
}

// A fixed dialog frame without system menu or boxes, in the button-face colour, placed once at
// its first position and never centred by the toolkit (an explicit move() turns that off).
void TwAbout::SetWindowLook() {
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(ClientSize);
    move(FirstPlace);
    setFont(Look::WindowFont());

    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
}

QLabel* TwAbout::MakeLabel(const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setGeometry(place);
    return label;
}

TLinkLabel* TwAbout::MakeLink(const char* name, const QString& text, const QString& hint,
                              const QRect& place) {
    auto* link = new TLinkLabel(text, hint, this);
    link->setObjectName(QLatin1String(name));
    link->setGeometry(place);
    return link;
}

// The notice: read-only, borderless, in the window's colour, centred lines wrapped at its width,
// no scroll bars. It takes the focus only when clicked and leaves Enter and Esc to the window.
QTextEdit* TwAbout::MakeNotice() {
    auto* memo = new QTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setGeometry(8, 184, 345, 73);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QTextEdit::WidgetWidth);
    memo->setFocusPolicy(Qt::ClickFocus);
    memo->setTabChangesFocus(true);

    QPalette windowColour = memo->palette();
    windowColour.setColor(QPalette::Base, palette().color(QPalette::Window));
    memo->setPalette(windowColour);

    memo->setPlainText(Notice);
    QTextCursor all(memo->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    return memo;
}

// OK is the default button (Enter) and, through reject(), the cancel button (Esc).
QPushButton* TwAbout::MakeOkButton() {
    auto* button = new QPushButton(QStringLiteral("OK"), this);
    button->setObjectName(QStringLiteral("bOk"));
    button->setGeometry(144, 272, 75, 25);
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &TwAbout::accept);
    return button;
}

void TwAbout::ConnectLinks() {
    connect(aMaker, &TLinkLabel::clicked, this, &TwAbout::aMakerClick);
    connect(aWww, &TLinkLabel::clicked, this, &TwAbout::aWwwClick);
    connect(aEmail, &TLinkLabel::clicked, this, &TwAbout::aEmailClick);
}

// OK has the focus at the first showing; later the control that had it when the window closed.
void TwAbout::RememberFocus() {
    lastFocus_ = bOk;
    connect(this, &QDialog::finished, this, [this] {
        if (QWidget* focus = focusWidget()) {
            lastFocus_ = focus;
        }
    });
}

// The desktop's answer is not examined: a link nobody can open fails silently.
void TwAbout::aMakerClick() { QDesktopServices::openUrl(Links::MakerMailUrl()); }

void TwAbout::aWwwClick() { QDesktopServices::openUrl(Links::WebSiteUrl()); }

void TwAbout::aEmailClick() { QDesktopServices::openUrl(Links::SponsorMailUrl()); }

}  // namespace pindora
