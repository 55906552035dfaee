// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "PwMain/TickTimer.h"
#include "gui/FormPlacement.h"
#include "gui/Links.h"
#include "gui/OuterFrame.h"
#include "map/PlaceMap.h"
#include "search/SearchRun.h"

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace pindora {

class TLinkLabel;
class TIni;
class MapPane;
class TResultEdit;
class TSpeedButton;
class TStatusPanel;
class TwAbout;
class WindowSearch;
struct SearchSettings;

// What the main window works with, handed in by the program (or a test).
struct TwMainSetup {
    // The folder of the catalogue files and the help page, ending in '/'.
    std::string progDir;
    // Where the window keeps its place and the search options; it must last
    // as long as the window.
    TIni& ini;
    // Opens a link on the desktop (the sponsor's web site, the help page).
    LinkOpener openLink;
    // Opens a catalogue file for each scan.
    SearchRun::Opener opener = SearchRun::DefaultOpener();
    // Reads the map file, at its path, when the map pane is first shown; what it throws says
    // why the pane has no map (map::EMapFile by its problem).
    std::function<map::PlaceMap(const std::string& path)> readMap = ReadMap;

    // map::ReadMapFile, outlines and all.
    static map::PlaceMap ReadMap(const std::string& path);
};

// The main window: the toolbar, the search panel with the search field, the
// result list with the map pane beside it (shown on request) and the status
// panel with the sponsor link. It searches while the user types, keeps its
// place, the search options and whether the map shows in the settings file,
// and closing it ends the program.
class TwMain : public QWidget {
    Q_OBJECT

public:
    explicit TwMain(TwMainSetup setup);
    ~TwMain() override;

    // The About window that Info shows.
    void SetAbout(TwAbout* about);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void eFindChange();
    void TimTimer();
    void aSponsorClick();
    void mCopyClick();
    void bInfoClick();
    void bHelpClick();
    void bMapClick();
    void MemChange();
    void MemCursorMove();
    void MapLineChosen(int line);

private:
    void FormCreate();
    void FormShow();
    void FormClose();

    // Runs one of the window's steps; a failure is shown in the error box and
    // the event loop goes on. Whether it ran through.
    static bool ShowingFailure(const std::function<void()>& step);

    void SetWindowLook();
    void BuildToolbar();
    void BuildSearchPanel();
    void BuildResultList();
    void BuildMapPane();
    void BuildStatusPanel();
    void SetTabOrder();
    void FollowPalette();
    void WireHandlers();

    QFrame* MakePanel(const char* name, QFrame::Shadow shadow);
    QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint place);
    struct ButtonDesign;
    TSpeedButton* MakeButton(const ButtonDesign& design);
    int FitLabel(QLabel& label, int top);
    void LayOutBands();

    void ShowMap(bool shown);
    void FitWidthToMap(bool shown);
    int CurrentLine() const;

    bool Searching() const;
    void PressOptionButtons(const SearchSettings& options);
    SearchSettings OptionsFromButtons() const;

    QFrame* Panel1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* eFind = nullptr;
    QFrame* Panel2 = nullptr;
    TickTimer Tim;
    TStatusPanel* pBar = nullptr;
    TLinkLabel* aSponsor = nullptr;
    TResultEdit* Mem = nullptr;
    TSpeedButton* bCopy = nullptr;
    TSpeedButton* bCase = nullptr;
    TSpeedButton* bFAll = nullptr;
    TSpeedButton* bFLinn = nullptr;
    TSpeedButton* bFMaa = nullptr;
    TSpeedButton* bHelp = nullptr;
    TSpeedButton* bInfo = nullptr;
    TSpeedButton* bMap = nullptr;
    MapPane* pMap = nullptr;
    QLabel* Label1 = nullptr;
    QButtonGroup* scopeGroup_ = nullptr;

    OuterFrame frame_;
    FormPlacement placement_;
    TwMainSetup setup_;
    std::unique_ptr<WindowSearch> search_;
    QPointer<TwAbout> wAbout_;
    // How much wider the window was made for the map pane, to be given back when it is hidden.
    int widenedForMap_ = 0;
    // A close asked for while a search was under way, carried out after it.
    bool closeDeferred_ = false;
    bool followingPalette_ = false;
};

}  // namespace pindora
