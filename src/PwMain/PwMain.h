// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "PwMain/TickTimer.h"
#include "gui/FormPlacement.h"
#include "gui/OuterFrame.h"
#include "search/SearchRun.h"

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace pindora {

class TLinkLabel;
class TResultEdit;
class TSpeedButton;
class TwAbout;
class WindowSearch;
struct SearchSettings;

// The main window: the toolbar, the search panel with the search field, the
// result list and the status panel with the sponsor link. It searches while
// the user types, keeps its place and the search options in the settings file,
// and closing it ends the program.
class TwMain : public QWidget {
    Q_OBJECT

public:
    // The catalogue files lie in `progDir` (ending in '/'), or beside the
    // program when it is empty; `opener` opens them for each scan.
    explicit TwMain(std::string progDir = {},
                    SearchRun::Opener opener = SearchRun::DefaultOpener());
    ~TwMain() override;

    // The About window that Info shows.
    void SetAbout(TwAbout* about);

    // One search of the catalogue (the scheduler calls it).
    void GetData();

    void FormCreate();
    void FormShow();
    void FormClose();
    void eFindChange();
    void TimTimer();
    void aSponsorClick();
    void mCopyClick();
    void bInfoClick();
    void bHelpClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetWindowLook();
    void BuildToolbar();
    void BuildSearchPanel();
    void BuildResultList();
    void BuildStatusPanel();
    void WireHandlers();
    void RunFormCreate();

    QFrame* MakePanel(const char* name, QFrame::Shadow shadow);
    QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint place);
    struct ButtonDesign;
    TSpeedButton* MakeButton(const ButtonDesign& design);
    void LayOutBands();

    bool Searching() const;
    void PressOptionButtons(const SearchSettings& options);
    SearchSettings OptionsFromButtons() const;

    QFrame* Panel1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* eFind = nullptr;
    QFrame* Panel2 = nullptr;
    TickTimer Tim;
    QLabel* pBar = nullptr;
    TLinkLabel* aSponsor = nullptr;
    TResultEdit* Mem = nullptr;
    TSpeedButton* bCopy = nullptr;
    TSpeedButton* bCase = nullptr;
    TSpeedButton* bFAll = nullptr;
    TSpeedButton* bFLinn = nullptr;
    TSpeedButton* bFMaa = nullptr;
    TSpeedButton* bHelp = nullptr;
    TSpeedButton* bInfo = nullptr;
    QLabel* Label1 = nullptr;
    QButtonGroup* scopeGroup_ = nullptr;

    OuterFrame frame_;
    FormPlacement placement_;
    std::string progDir_;
    SearchRun::Opener opener_;
    std::unique_ptr<WindowSearch> search_;
    QPointer<TwAbout> wAbout_;
    // A close asked for while a search was under way, carried out after it.
    bool closeDeferred_ = false;
};

}  // namespace pindora
