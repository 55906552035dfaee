// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <string>
#include <vector>

#include "map/PlaceMap.h"

class QLabel;

namespace pindora {

class MapView;

// The map pane beside the result list: the map (vMap), under it how many of the listed places
// it shows (lMapCount) and the selected place's details as text the user can select and copy
// (lMapPlace). When the map could not be read, the reason (lMapNote) stands in the map's place
// and the rest of the window works on as before.
//
// A screen reader hears from the map what the picture shows: its description says how many of
// the listed places are on the map, what land the view shows and how many of them are in it,
// and what the selected one is, with its details, and is sent again whenever the list, the
// selection or the view changes.
class MapPane : public QFrame {
    Q_OBJECT

public:
    explicit MapPane(QWidget* parent);

    MapView* View() const { return vMap; }
    QLabel* Details() const { return lMapPlace; }

    // The map to show; it must last as long as the pane.
    void SetMap(const map::PlaceMap& map);
    // Why there is no map to show.
    void SetUnavailable(const QString& reason);

    // The listed lines, as the catalogue holds them, in the list's order.
    void SetLines(const std::vector<std::string>& lines);
    // The list's current line, whose place is the selected one; -1 for none.
    void SetCurrentLine(int line);

signals:
    // The user chose a listed line on the map.
    void lineChosen(int line);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowSelected();
    void Describe();
    void LayOut();

    const map::PlaceMap* map_ = nullptr;
    std::vector<const map::Place*> places_;  // of the listed lines, nullptr where none
    int onMap_ = 0;
    int current_ = -1;

    MapView* vMap = nullptr;
    QLabel* lMapCount = nullptr;
    QLabel* lMapPlace = nullptr;
    QLabel* lMapNote = nullptr;
};

}  // namespace pindora
