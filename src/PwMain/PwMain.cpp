// SPDX-License-Identifier: MIT
#include "PwMain/PwMain.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QTextBlock>
#include <initializer_list>
#include <limits>

#include "Paths/Ini.h"
#include "PwAbout/PwAbout.h"
#include "PwMain/HelpPage.h"
#include "PwMain/ResultEdit.h"
#include "PwMain/StatusPanel.h"
#include "PwMain/WindowSearch.h"
#include "base/Texts.h"
#include "gui/Accessible.h"
#include "gui/Application.h"
#include "gui/LinkLabel.h"
#include "gui/Links.h"
#include "gui/Look.h"
#include "gui/MessageBox.h"
#include "gui/ReentryGuard.h"
#include "gui/SpeedButton.h"
#include "gui/WidgetText.h"
#include "map/MapFile.h"
#include "mappane/MapPane.h"
#include "mappane/MapView.h"
#include "search/CatalogueFile.h"

namespace pindora {
namespace {

constexpr QPoint kPlace{116, 145};
// Eight toolbar buttons wide, with a pixel to spare on either side.
constexpr QSize kClientSize{403, 436};
// Measured on the whole window, frame included.
constexpr QSize kMinimumSize{411, 200};
// The frame the window was designed with, taken until the window system tells
// the real one.
constexpr QMargins kDesignedFrame{4, 23, 4, 4};

constexpr int kToolbarHeight = 50;
constexpr int kSearchPanelHeight = 63;
constexpr int kStatusHeight = 18;
constexpr int kBevel = 1;
constexpr int kTextHeight = 14;
constexpr int kFindMargin = 8;
constexpr int kLabel2Top = 4;
constexpr int kLabel1Top = 16;
constexpr int kFindTop = 33;
// While the map pane shows, the result list keeps the width it was designed with, as far as the
// window allows, and the pane takes the rest, but no less than kLeastMapWidth; the window widens
// to give the pane kMapWidth.
constexpr int kListWidth = 353;
constexpr int kMapWidth = 320;
constexpr int kLeastMapWidth = 240;

}  // namespace

map::PlaceMap TwMainSetup::ReadMap(const std::string& path) { return map::ReadMapFile(path); }

TwMain::TwMain(TwMainSetup setup)
    : Tim(*this, "Tim"),
      frame_(*this, kDesignedFrame),
      placement_(*this, frame_),
      setup_(std::move(setup)) {
    SetWindowLook();
    BuildToolbar();
    BuildSearchPanel();
    BuildResultList();
    BuildMapPane();
    BuildStatusPanel();
    SetTabOrder();
    FollowPalette();
    WireHandlers();
    ShowingFailure([this] { FormCreate(); });
}

TwMain::~TwMain() = default;

void TwMain::SetAbout(TwAbout* about) { wAbout_ = about; }

// ---- The window and its controls ----

void TwMain::SetWindowLook() {
    setObjectName(QStringLiteral("wMain"));
    setWindowTitle(QStringLiteral("Pindora"));
    Accessible::SetRole(*this, QAccessible::Window);
    setAccessibleName(QStringLiteral("Pindora"));
    setFont(Look::WindowFont());
    move(kPlace);
    resize(kClientSize);
    frame_.SetMinimum(kMinimumSize);
}

// A toolbar button: where it lies, what it shows and says.
struct TwMain::ButtonDesign {
    TSpeedButton* TwMain::*button;
    const char* name;
    int left;
    const char* caption;  // UTF-8
    const char* hint;     // UTF-8, naming the access key
    const char* picture;
    int spacing;  // between picture and caption
    Qt::Key key;  // with Alt, a letter of the caption
    bool glyph;   // a sign that a dark palette lightens
};

void TwMain::BuildToolbar() {
    static constexpr ButtonDesign kButtons[] = {
        {&TwMain::bCopy, "bCopy", 1, "Kopeeri", "Kopeeri (Alt+P)", ":/copy.bmp", 4, Qt::Key_P,
         false},
        {&TwMain::bCase, "bCase", 52, "Tähed", "Suurte/väikeste tähtede tundlik (Alt+T)",
         ":/case.bmp", 2, Qt::Key_T, true},
        {&TwMain::bFAll, "bFAll", 102, "Kõik", "Kõik (Alt+K)", ":/all.bmp", 0, Qt::Key_K, false},
        {&TwMain::bFLinn, "bFLinn", 152, "Linnad", "Linnad (Alt+L)", ":/towns.bmp", 0, Qt::Key_L,
         false},
        {&TwMain::bFMaa, "bFMaa", 202, "Maa", "Maakohad (Alt+M)", ":/rural.bmp", 0, Qt::Key_M,
         false},
        {&TwMain::bHelp, "bHelp", 252, "Abi", "Abi (F1, Alt+A)", ":/help.bmp", 0, Qt::Key_A, true},
        {&TwMain::bInfo, "bInfo", 302, "Info", "Info (Alt+I)", ":/info.bmp", 0, Qt::Key_I, true},
        {&TwMain::bMap, "bMap", 352, "Kaart", "Kaart (Alt+R)", ":/map.bmp", 0, Qt::Key_R, false},
    };
    Panel2 = MakePanel("Panel2", QFrame::Raised);
    Accessible::SetRole(*Panel2, QAccessible::ToolBar);
    Panel2->setAccessibleName(QStringLiteral("Tööriistad"));
    for (const ButtonDesign& design : kButtons) this->*design.button = MakeButton(design);

    // Tähed and Kaart toggle on their own; exactly one of the scope buttons is down.
    bCase->setCheckable(true);
    bMap->setCheckable(true);
    scopeGroup_ = new QButtonGroup(this);
    scopeGroup_->setExclusive(true);
    for (TSpeedButton* scope : {bFAll, bFLinn, bFMaa}) {
        scope->setCheckable(true);
        scopeGroup_->addButton(scope);
    }
    bFAll->setChecked(true);
}

void TwMain::BuildSearchPanel() {
    Panel1 = MakePanel("Panel1", QFrame::Raised);
    Accessible::SetRole(*Panel1, QAccessible::Grouping);
    Panel1->setAccessibleName(QStringLiteral("Otsing"));
    Label2 = MakeLabel(Panel1, "Label2", QStringLiteral("Kirjuta otsitav koht või osa sellest."),
                       {8, kLabel2Top});
    Label1 = MakeLabel(
        Panel1, "Label1",
        QStringLiteral("Täpsema otsingu jaoks kirjuta mitu otsingusõna, eraldades tühikuga."),
        {8, kLabel1Top});

    eFind = new QLineEdit(Panel1);
    eFind->setObjectName(QStringLiteral("eFind"));
    eFind->setGeometry(8, kFindTop, 337, 22);
    eFind->setMaxLength(std::numeric_limits<int>::max());
    eFind->setFocusPolicy(Qt::StrongFocus);
    eFind->setAccessibleName(QStringLiteral("Otsitav koht"));
    eFind->setAccessibleDescription(
        QStringLiteral("Kirjuta koha nimi või osa sellest. Mitu tühikuga eraldatud sõna "
                       "annavad täpsema otsingu."));
    eFind->setFocus();  // the first tab stop: typing goes here once the window is active
}

void TwMain::BuildResultList() {
    Mem = new TResultEdit(this);
    Mem->setObjectName(QStringLiteral("Mem"));
    Mem->setReadOnly(true);
    // Read-only, but with a caret that the keys move and that selects.
    Mem->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    Mem->setLineWrapMode(QPlainTextEdit::NoWrap);
    Mem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Mem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Mem->setFrameShape(QFrame::NoFrame);
    Mem->setTabChangesFocus(true);
    Mem->setUndoRedoEnabled(false);
    Mem->setFocusPolicy(Qt::StrongFocus);
    Mem->setAccessibleName(QStringLiteral("Leitud kohad"));
    Mem->setAccessibleDescription(
        QStringLiteral("Kataloogi read, milles on kõik otsingusõnad (kuni 40 rida)."));
    Mem->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
}

// Hidden until the user asks for it; the map is read only then.
void TwMain::BuildMapPane() {
    pMap = new MapPane(this, setup_.progDir, setup_.readMap);
    pMap->setObjectName(QStringLiteral("pMap"));
}

void TwMain::BuildStatusPanel() {
    pBar = new TStatusPanel(this);
    pBar->setObjectName(QStringLiteral("pBar"));

    aSponsor = new TLinkLabel(QStringLiteral("Tolvara Remmik "), Links::Text(Links::WebHost), pBar,
                              TLinkLabel::Colour::WindowText);
    aSponsor->setObjectName(QStringLiteral("aSponsor"));
    aSponsor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    aSponsor->resize(aSponsor->sizeHint().width(), kStatusHeight - 2 * kBevel);
}

// The search field and the result list first, as the user needs them most, the map and the
// selected place's details while they show, then the toolbar from left to right and the sponsor
// link.
void TwMain::SetTabOrder() {
    QWidget* previous = eFind;
    for (QWidget* next :
         std::initializer_list<QWidget*>{Mem, pMap->View(), pMap->Details(), bCopy, bCase, bFAll,
                                         bFLinn, bFMaa, bHelp, bInfo, bMap, aSponsor}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

// The colours the controls take from the window's palette, again whenever it changes (the
// desktop's theme). The result list has the window's colour; the search field and the list show
// their selection only while they have the focus (losing it to another control of the window
// drops the field's selection anyway).
void TwMain::FollowPalette() {
    const ReentryGuard guard(followingPalette_);
    if (guard.Reentered()) return;
    const QPalette window = palette();
    const QColor face = window.color(QPalette::Window);

    QPalette find = eFind->palette();
    find.setColor(QPalette::Inactive, QPalette::Highlight, window.color(QPalette::Base));
    find.setColor(QPalette::Inactive, QPalette::HighlightedText, window.color(QPalette::Text));
    eFind->setPalette(find);

    QPalette list = Mem->palette();
    list.setColor(QPalette::Base, face);
    list.setColor(QPalette::Inactive, QPalette::Highlight, face);
    list.setColor(QPalette::Inactive, QPalette::HighlightedText, window.color(QPalette::Text));
    Mem->setPalette(list);
}

void TwMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        FollowPalette();
    if (event->type() == QEvent::FontChange && Panel1) LayOutBands();
}

void TwMain::WireHandlers() {
    connect(eFind, &QLineEdit::textChanged, this, &TwMain::eFindChange);
    for (TSpeedButton* option : {bCase, bFAll, bFLinn, bFMaa})
        connect(option, &QAbstractButton::clicked, this, &TwMain::eFindChange);
    connect(&Tim.Clock(), &QTimer::timeout, this, &TwMain::TimTimer);
    connect(bCopy, &QAbstractButton::clicked, this, &TwMain::mCopyClick);
    connect(bHelp, &QAbstractButton::clicked, this, &TwMain::bHelpClick);
    // F1 opens the help page wherever the focus is in the window.
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    helpKey->setObjectName(QStringLiteral("helpKey"));
    connect(helpKey, &QShortcut::activated, this, &TwMain::bHelpClick);
    connect(bInfo, &QAbstractButton::clicked, this, &TwMain::bInfoClick);
    connect(bMap, &QAbstractButton::clicked, this, &TwMain::bMapClick);
    // The map pane follows the list: its lines, its current line, which the list marks while
    // the map selects its place; a dot chosen on the map becomes the current line.
    connect(Mem, &QPlainTextEdit::textChanged, this, &TwMain::MemChange);
    connect(Mem, &QPlainTextEdit::cursorPositionChanged, this, &TwMain::MemCursorMove);
    connect(Mem, &QPlainTextEdit::selectionChanged, this, &TwMain::MemCursorMove);
    connect(pMap, &MapPane::lineShown, Mem, &TResultEdit::MarkLine);
    connect(pMap, &MapPane::lineChosen, this, &TwMain::MapLineChosen);
    connect(aSponsor, &TLinkLabel::clicked, this, &TwMain::aSponsorClick);
}

QFrame* TwMain::MakePanel(const char* name, QFrame::Shadow shadow) {
    auto* panel = new QFrame(this);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | shadow);
    panel->setLineWidth(kBevel);
    return panel;
}

QLabel* TwMain::MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->move(place);
    return label;
}

// A label of the search panel as wide as its text, but no wider than the panel leaves it; a
// text that does not fit wraps onto more lines. Its height is at least the designed one. How
// much higher it came out than that.
int TwMain::FitLabel(QLabel& label, int top) {
    const int room = std::max(1, width() - label.x() - kFindMargin);
    const QFontMetrics metrics = label.fontMetrics();
    const int natural = std::max(metrics.horizontalAdvance(label.text()),
                                 metrics.boundingRect(label.text()).width() + 1);
    const int wide = std::min(natural, room);
    const int high = std::max(kTextHeight, label.heightForWidth(wide));
    label.setGeometry(label.x(), top, wide, high);
    return high - kTextHeight;
}

TSpeedButton* TwMain::MakeButton(const ButtonDesign& design) {
    auto* button = new TSpeedButton(QString::fromUtf8(design.caption),
                                    QLatin1String(design.picture), design.spacing, Panel2);
    button->setObjectName(QLatin1String(design.name));
    button->setToolTip(QString::fromUtf8(design.hint));
    button->SetAccessKey(QKeySequence(Qt::ALT | design.key));
    button->SetGlyph(design.glyph);
    button->move(design.left, 1);
    return button;
}

// The toolbar, the search panel and the status panel keep their heights; the
// result list takes what is left, and shares its band with the map pane when
// that shows. The search field and the sponsor link keep to the right edge.
void TwMain::LayOutBands() {
    const int w = width();
    const int h = height();
    Panel2->setGeometry(0, 0, w, kToolbarHeight);
    // Instruction lines that wrap push the lines below them down and the search panel grows.
    int grown = FitLabel(*Label2, kLabel2Top);
    grown += FitLabel(*Label1, kLabel1Top + grown);
    eFind->move(eFind->x(), kFindTop + grown);
    const int searchHeight = kSearchPanelHeight + grown;
    Panel1->setGeometry(0, kToolbarHeight, w, searchHeight);
    const int listTop = kToolbarHeight + searchHeight;
    const int statusTop = std::max(listTop, h - kStatusHeight);
    const int mapWidth =
        pMap->isHidden() ? 0 : std::min(w, std::max(kLeastMapWidth, w - kListWidth));
    Mem->setGeometry(0, listTop, w - mapWidth, statusTop - listTop);
    pMap->setGeometry(w - mapWidth, listTop, mapWidth, statusTop - listTop);
    pBar->setGeometry(0, statusTop, w, kStatusHeight);

    eFind->resize(std::max(0, w - eFind->x() - kFindMargin), eFind->height());
    aSponsor->move(w - kBevel - aSponsor->width(), kBevel);
}

void TwMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutBands();
}

// ---- Creating, showing and closing ----

bool TwMain::ShowingFailure(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& failure) {
        TApplication::ShowException(failure);
        return false;
    }
}

void TwMain::FormCreate() {
    // The search, and with it the empty word list.
    search_ = std::make_unique<WindowSearch>(
        WindowSearch::Controls{{*eFind, *bCase, *bFAll, *bFLinn, *bFMaa}, *Mem, *pBar, Tim},
        setup_.progDir, setup_.opener);
    setup_.ini.LoadForm("", placement_, true);
    PressOptionButtons(setup_.ini.LoadOptions());
    if (setup_.ini.LoadMapShown()) ShowMap(true);
}

void TwMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    ShowingFailure([this] { FormShow(); });
}

// Each missing catalogue file is reported, both files checked, and then the
// window closes. The window is still on its way to the screen here, so the
// close is carried out on the next turn of the event loop, once every box has
// been answered.
void TwMain::FormShow() {
    bool missing = false;
    for (const char* name : {FileLinnad, FileMaa}) {
        if (CatalogueFilePresent(setup_.progDir + name)) continue;
        MessageBox::Show({QMessageBox::Critical, WidgetText::FromBytes(Texts::MissingFileCaption),
                          WidgetText::FromBytes(MissingFileText(name))});
        missing = true;
    }
    if (missing) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TwMain::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (Searching()) {
        // The run still needs the word list: close once it has ended.
        closeDeferred_ = true;
        search_->Run().RequestStop();
        return;
    }
    closeDeferred_ = false;
    // When the settings cannot be saved, the window stays open.
    if (!ShowingFailure([this] { FormClose(); })) return;
    event->accept();
    // Closing the main window ends the program, even while a box of the
    // start-up check is still on screen and so keeps a window open.
    QCoreApplication::quit();
}

// The window's place and the search options, in one save.
void TwMain::FormClose() {
    TIniChanges changes;
    setup_.ini.SaveForm(changes, "", placement_, true);
    setup_.ini.SaveOptions(changes, OptionsFromButtons());
    setup_.ini.SaveMapShown(changes, bMap->isChecked());
    setup_.ini.Save(changes);
    search_->Run().ReleaseWords();
}

bool TwMain::Searching() const { return search_ && search_->Searching(); }

void TwMain::PressOptionButtons(const SearchSettings& options) {
    switch (options.scope) {
        case Scope::All:
            bFAll->setChecked(true);
            break;
        case Scope::Towns:
            bFLinn->setChecked(true);
            break;
        case Scope::Rural:
            bFMaa->setChecked(true);
            break;
    }
    bCase->setChecked(options.caseSensitive);
}

SearchSettings TwMain::OptionsFromButtons() const {
    SearchSettings options;
    options.scope = bFMaa->isChecked()    ? Scope::Rural
                    : bFLinn->isChecked() ? Scope::Towns
                                          : Scope::All;
    options.caseSensitive = bCase->isChecked();
    return options;
}

// ---- Searching ----

void TwMain::eFindChange() { search_->Schedule().eFindChange(); }

void TwMain::TimTimer() {
    ShowingFailure([this] { search_->Schedule().TimTimer(); });
    pMap->CatchUp();
    if (closeDeferred_ && !Searching()) close();
}

// ---- Commands ----

void TwMain::mCopyClick() {
    const QString text = focusWidget() == eFind             ? eFind->selectedText()
                         : focusWidget() == pMap->Details() ? pMap->Details()->selectedText()
                                                            : Mem->SelectedText();
    if (text.isEmpty()) return;
    QGuiApplication::clipboard()->setText(text);
}

// The About window is modal; once it is closed the main window is the active
// one again, and its focus is where it was.
void TwMain::bInfoClick() {
    if (!wAbout_) return;
    wAbout_->ShowModal();
    activateWindow();
}

void TwMain::bHelpClick() { HelpPage::Open(setup_.progDir, setup_.openLink); }

void TwMain::aSponsorClick() { setup_.openLink(Links::WebSiteUrl(), {}); }

void TwMain::bMapClick() { ShowMap(bMap->isChecked()); }

// ---- The map pane ----

void TwMain::ShowMap(bool shown) {
    bMap->setChecked(shown);
    if (shown == pMap->Shown()) return;
    // The focus stays in the list rather than going on to the toolbar.
    if (!shown && pMap->isAncestorOf(focusWidget())) Mem->setFocus();
    pMap->SetShown(shown);
    FitWidthToMap(shown);
    LayOutBands();
}

// A window in the normal state too narrow for the list and the pane side by side widens,
// within the screen, while the pane shows, and gives the width back when it is hidden.
void TwMain::FitWidthToMap(bool shown) {
    const int outerWidth = frame_.Size().width();
    const bool normal = windowState() == Qt::WindowNoState;
    if (!shown) {
        if (widenedForMap_ > 0 && normal) frame_.SetOwnWidth(outerWidth - widenedForMap_);
        widenedForMap_ = 0;
        return;
    }
    const int wanted = outerWidth - width() + kListWidth + kMapWidth;
    if (!normal || outerWidth >= wanted) return;
    widenedForMap_ = std::max(0, frame_.SetOwnWidth(wanted) - outerWidth);
}

// The line the list's caret is on, or the first of its selection.
int TwMain::CurrentLine() const {
    const QTextCursor cursor = Mem->textCursor();
    return Mem->document()->findBlock(cursor.selectionStart()).blockNumber();
}

// While a search fills the list, line by line, the pane catches up at the search's yields and
// at its end, once for many lines; otherwise at once.
void TwMain::MemChange() {
    if (!search_) return;
    if (Searching())
        pMap->SetLinesLater(search_->Results().Lines(), CurrentLine());
    else
        pMap->SetLines(search_->Results().Lines(), CurrentLine());
}

void TwMain::MemCursorMove() {
    if (Searching())
        pMap->SetLinesLater(search_->Results().Lines(), CurrentLine());
    else
        pMap->SetCurrentLine(CurrentLine());
}

void TwMain::MapLineChosen(int line) {
    QTextCursor cursor(Mem->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    Mem->setTextCursor(cursor);
    Mem->ensureCursorVisible();
}

}  // namespace pindora
