// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QRect>
#include <vector>

#include "gui/Links.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace pindora {

class TLinkLabel;

// The About window: product title, version, copyright, a mail link to the maker, the sponsor's
// web and mail links, a notice on the use of the program and its data, and OK.
// Created once at start-up and kept hidden; the Info command shows it modally, and closing it
// only hides it, so it comes back where the user left it with the focus where it was.
class TwAbout : public QDialog {
    Q_OBJECT

public:
    // Its links are opened through `openLink`.
    explicit TwAbout(LinkOpener openLink, QWidget* parent = nullptr);

    // Shows the window modally and returns once OK, Enter or Esc has closed it.
    void ShowModal();

    // Esc ends the window with the same result as OK.
    void reject() override;

protected:
    // The window has no minimise box; a window manager that offers one anyway
    // must not hide a window that blocks the program. The colours follow the
    // palette and the layout the font.
    void changeEvent(QEvent* event) override;

private:
    void SetWindowLook();
    QLabel* MakeLabel(const char* name, const QString& text, const QRect& place);
    TLinkLabel* MakeLink(const char* name, const QString& text, const QString& hint,
                         const QRect& place);
    QTextEdit* MakeNotice();
    QPushButton* MakeOkButton();
    void SetTabOrder();
    void FollowPalette();
    void FitToFont();
    void ConnectLinks();
    void RememberFocus();

    void aMakerClick();
    void aWwwClick();
    void aEmailClick();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    TLinkLabel* aMaker;
    TLinkLabel* aWww;
    QLabel* Label7;
    QTextEdit* Memo1;
    TLinkLabel* aEmail;
    QPushButton* bOk;

    LinkOpener openLink_;
    QWidget* lastFocus_ = nullptr;
    bool followingPalette_ = false;
    // Each control with its place as designed, from the top.
    struct Design {
        QWidget* control;
        QRect place;
    };
    std::vector<Design> designs_;
};

}  // namespace pindora
