// SPDX-License-Identifier: MIT
#include "mappane/MapPane.h"

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <exception>
#include <utility>

#include "base/Exception.h"
#include "gui/Accessible.h"
#include "gui/WidgetText.h"
#include "map/MapFile.h"
#include "mappane/MapView.h"
#include "mappane/PlaceDetails.h"

namespace pindora {
namespace {

constexpr int kPadding = 4;
constexpr int kGap = 4;
// The details keep room for this many lines, so that the map keeps its size while the
// selection moves from place to place.
constexpr int kDetailLines = 7;

QLabel* MakeText(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

MapPane::MapPane(QWidget* parent, std::string folder, Reader read)
    : QFrame(parent),
      path_(std::move(folder) + std::string(map::kMapFileName)),
      read_(std::move(read)) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    Accessible::SetRole(*this, QAccessible::Grouping);
    setAccessibleName(QStringLiteral("Kaart ja koha andmed"));

    vMap = new MapView(this);
    vMap->setObjectName(QStringLiteral("vMap"));
    vMap->setAccessibleName(QStringLiteral("Kaart"));
    connect(vMap, &MapView::lineClicked, this, &MapPane::lineChosen);
    connect(vMap, &MapView::viewChanged, this, &MapPane::Describe);

    lMapCount = MakeText(this, "lMapCount");
    lMapCount->setWordWrap(false);
    lMapPlace = MakeText(this, "lMapPlace");
    lMapPlace->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A tab stop after the map, so that the details can be selected and copied from the keys.
    lMapPlace->setFocusPolicy(Qt::StrongFocus);
    lMapPlace->setAccessibleName(QStringLiteral("Valitud koht"));
    lMapNote = MakeText(this, "lMapNote");
    lMapNote->hide();
    ShowSelected();
    hide();
}

void MapPane::SetShown(bool shown) {
    if (shown == Shown()) return;
    if (!shown) {
        emit lineShown(-1);
        hide();
        return;
    }
    ReadMapOnce();
    show();
    ShowLines();
}

void MapPane::ReadMapOnce() {
    if (mapRead_) return;
    mapRead_ = true;
    try {
        map_.emplace(read_(path_));
        vMap->SetMap(&*map_);
    } catch (const map::EMapFile& failure) {
        SetUnavailable(WidgetText::FromBytes(map::ProblemText(failure.GetProblem())));
    } catch (const std::exception& failure) {
        SetUnavailable(WidgetText::FromBytes(FailureText(failure)));
    }
}

void MapPane::SetUnavailable(const QString& reason) {
    map_.reset();
    vMap->SetMap(nullptr);
    lMapNote->setText(reason);
    for (QWidget* shown : std::initializer_list<QWidget*>{vMap, lMapCount, lMapPlace})
        shown->hide();
    lMapNote->show();
    LayOut();
}

void MapPane::SetLines(const std::vector<std::string>& lines, int currentLine) {
    lines_ = lines;
    current_ = currentLine;
    if (Shown()) ShowLines();
}

void MapPane::SetCurrentLine(int line) {
    const bool moved = line != current_;
    current_ = line;
    if (!Shown()) return;
    if (moved) ShowSelected();
    emit lineShown(current_);
}

void MapPane::SetLinesLater(const std::vector<std::string>& lines, int currentLine) {
    lines_ = lines;
    current_ = currentLine;
    if (behind_ || !Shown()) return;
    behind_ = true;
    QMetaObject::invokeMethod(this, &MapPane::CatchUp, Qt::QueuedConnection);
}

void MapPane::CatchUp() {
    if (!behind_) return;
    behind_ = false;
    if (Shown()) ShowLines();
}

// The handed lines' places on the map, the view fitting them, and the current line's selected.
void MapPane::ShowLines() {
    places_.clear();
    onMap_ = 0;
    for (const std::string& line : lines_) {
        const map::Place* place = map_ ? map_->Find(line) : nullptr;
        places_.push_back(place);
        if (place) ++onMap_;
    }
    vMap->SetPlaces(places_);
    ShowSelected();
    emit lineShown(current_);
}

// The selected place on the map and in words.
void MapPane::ShowSelected() {
    const bool listed = current_ >= 0 && current_ < int(places_.size());
    const map::Place* place = listed ? places_[current_] : nullptr;
    vMap->SetSelected(place ? current_ : -1);

    lMapCount->setText(PlaceDetails::Count(int(places_.size()), onMap_));
    QString details;
    if (place)
        details = PlaceDetails::Lines(*place).join(QLatin1Char('\n'));
    else if (listed)
        details = QStringLiteral("Valitud rida pole kaardil.");
    Describe();
    // Only the details can need another height.
    if (details == lMapPlace->text()) return;
    lMapPlace->setText(details);
    LayOut();
}

// What a screen reader hears of the map: how many places are listed and on the map, the land in
// view and how many of them it shows, and the selected place with its details.
void MapPane::Describe() {
    const bool listed = current_ >= 0 && current_ < int(places_.size());
    const map::Place* place = listed ? places_[current_] : nullptr;
    QString spoken = PlaceDetails::Count(int(places_.size()), onMap_) + QLatin1Char('.');
    if (map_) {
        spoken += QStringLiteral(" Vaates: ") + vMap->AreaInWords();
        const QString inView = PlaceDetails::InView(int(vMap->LinesInView().size()), onMap_);
        if (!inView.isEmpty()) spoken += QStringLiteral("; ") + inView;
        spoken += QLatin1Char('.');
    }
    if (place)
        spoken += QStringLiteral(" Valitud: ") +
                  PlaceDetails::Lines(*place).join(QStringLiteral(", ")) + QLatin1Char('.');
    else if (listed)
        spoken += QStringLiteral(" Valitud rida pole kaardil.");
    if (vMap->accessibleDescription() == spoken) return;
    vMap->setAccessibleDescription(spoken);
    QAccessibleEvent changed(vMap, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

// The map takes what the count (one line) and the details leave of the pane; the reason for a
// missing map takes all of it.
void MapPane::LayOut() {
    const QRect room = contentsRect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const int wide = std::max(0, room.width());
    const int line = fontMetrics().lineSpacing();
    lMapNote->setGeometry(room.left(), room.top(), wide, std::max(0, room.height()));

    const int countHigh = line;
    const int detailsHigh = std::min(std::max(kDetailLines * line, lMapPlace->heightForWidth(wide)),
                                     std::max(0, room.height() / 2));
    const int mapHigh = std::max(0, room.height() - countHigh - detailsHigh - 2 * kGap);
    vMap->setGeometry(room.left(), room.top(), wide, mapHigh);
    const int countTop = room.top() + mapHigh + kGap;
    lMapCount->setGeometry(room.left(), countTop, wide, countHigh);
    lMapPlace->setGeometry(room.left(), countTop + countHigh + kGap, wide, detailsHigh);
}

void MapPane::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    LayOut();
}

void MapPane::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) LayOut();
}

}  // namespace pindora
