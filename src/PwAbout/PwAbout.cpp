// SPDX-License-Identifier: MIT
#include "PwAbout/PwAbout.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/DataSource.h"
#include "gui/Accessible.h"
#include "gui/LinkLabel.h"
#include "gui/Links.h"
#include "gui/Look.h"
#include "gui/ReentryGuard.h"

namespace pindora {

namespace {

constexpr QSize ClientSize(361, 305);
constexpr QPoint FirstPlace(192, 209);
constexpr QRect NoticePlace(8, 184, 345, 73);
constexpr QRect OkPlace(144, 272, 75, 25);

const QString Copyright = QStringLiteral("Autoriõigus © 2026 Pindora autorid. MIT litsents.");

// Three lines on use (the program's licence, the catalogue's own terms), an
// empty line, and where the place data come from.
const QString Notice = QStringLiteral(
                           "Pindora on vaba tarkvara MIT litsentsi alusel.\n"
                           "Programmi võib vabalt kasutada, kopeerida, muuta ja edasi anda.\n"
                           "Kohakataloogile kehtivad selle allika tingimused.\n"
                           "\n"
                           "Kohaandmed: ") +
                       QString::fromUtf8(kDataSource);

}  // namespace

TwAbout::TwAbout(LinkOpener openLink, QWidget* parent)
    : QDialog(parent), openLink_(std::move(openLink)) {
    const QString makerMail = Links::Text(Links::MakerMail);
    const QString webHost = Links::Text(Links::WebHost);
    const QString sponsorMail = Links::Text(Links::SponsorMail);

    SetWindowLook();
    Accessible::SetRole(*this, QAccessible::Dialog);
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
    SetTabOrder();
    ConnectLinks();
    RememberFocus();
    FollowPalette();
    FitToFont();
}

void TwAbout::ShowModal() {
    // A hidden window hears nothing of a change of theme.
    FollowPalette();
    lastFocus_->setFocus();
    exec();
}

void TwAbout::reject() { accept(); }

// A fixed dialog frame without system menu or boxes, in the button-face colour, placed once at
// its first position and never centred by the toolkit (an explicit move() turns that off).
void TwAbout::SetWindowLook() {
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(ClientSize);
    move(FirstPlace);
    setFont(Look::WindowFont());
    setAutoFillBackground(true);
}

// The window and the notice in the button-face colour, again whenever the palette changes (the
// desktop's theme).
void TwAbout::FollowPalette() {
    const ReentryGuard guard(followingPalette_);
    if (guard.Reentered()) return;
    // The window's own palette keeps the face colour it was given; the theme's comes from the
    // application.
    QPalette face = palette();
    face.setColor(QPalette::Window, QApplication::palette(this).color(QPalette::Button));
    setPalette(face);
    QPalette notice = Memo1->palette();
    notice.setColor(QPalette::Base, face.color(QPalette::Window));
    Memo1->setPalette(notice);
}

// OK first, as the one control most need, then the links from the top.
void TwAbout::SetTabOrder() {
    QWidget::setTabOrder(bOk, aMaker);
    QWidget::setTabOrder(aMaker, aWww);
    QWidget::setTabOrder(aWww, aEmail);
}

// The window is laid out for Arial's widths. With a wider font a label whose text does not fit
// wraps, a link widens about its centre, and the notice grows to hold all of its lines; what
// lies below moves down by as much and the window grows with it.
void TwAbout::FitToFont() {
    std::ranges::stable_sort(designs_, {}, [](const Design& d) { return d.place.top(); });
    int grown = 0;
    for (const Design& design : designs_) {
        QRect place = design.place.translated(0, grown);
        if (design.control == Memo1) {
            QTextDocument& notice = *Memo1->document();
            notice.setTextWidth(place.width());
            place.setHeight(std::max(place.height(), int(std::ceil(notice.size().height()))));
        } else if (auto* link = qobject_cast<TLinkLabel*>(design.control)) {
            const int text = link->fontMetrics().horizontalAdvance(link->text()) + 2;
            if (text > place.width())
                place.adjust(-(text - place.width() + 1) / 2, 0, (text - place.width()) / 2, 0);
        } else if (auto* label = qobject_cast<QLabel*>(design.control)) {
            const int text = label->fontMetrics().horizontalAdvance(label->text());
            label->setWordWrap(text > place.width());
            if (label->wordWrap())
                place.setHeight(std::max(place.height(), label->heightForWidth(place.width())));
        }
        design.control->setGeometry(place);
        grown += place.height() - design.place.height();
    }
    setFixedSize(ClientSize + QSize(0, grown));
}

void TwAbout::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        FollowPalette();
    if (event->type() == QEvent::FontChange) FitToFont();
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

QLabel* TwAbout::MakeLabel(const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setGeometry(place);
    designs_.push_back({label, place});
    return label;
}

TLinkLabel* TwAbout::MakeLink(const char* name, const QString& text, const QString& hint,
                              const QRect& place) {
    auto* link = new TLinkLabel(text, hint, this);
    link->setObjectName(QLatin1String(name));
    link->setGeometry(place);
    designs_.push_back({link, place});
    return link;
}

// The notice: read-only, borderless, in the window's colour, centred lines wrapped at its width,
// no scroll bars. It takes the focus only when clicked and leaves Enter and Esc to the window.
QTextEdit* TwAbout::MakeNotice() {
    auto* memo = new QTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setGeometry(NoticePlace);
    designs_.push_back({memo, NoticePlace});
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QTextEdit::WidgetWidth);
    memo->setFocusPolicy(Qt::ClickFocus);
    memo->setTabChangesFocus(true);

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
    button->setGeometry(OkPlace);
    designs_.push_back({button, OkPlace});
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

void TwAbout::aMakerClick() { openLink_(Links::MakerMailUrl(), {}); }

void TwAbout::aWwwClick() { openLink_(Links::WebSiteUrl(), {}); }

void TwAbout::aEmailClick() { openLink_(Links::SponsorMailUrl(), {}); }

}  // namespace pindora
