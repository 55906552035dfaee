// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <functional>
#include <optional>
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
// It is hidden until it is first shown, and reads its map then, once: a map that could not be
// read is not tried again. It is handed the list's lines and its current line whether it shows
// or not, keeps them, and puts them on the map while it shows; each time it shows it puts them
// there anew, the view fitting them.
//
// A screen reader hears from the map what the picture shows: its description says how many of
// the listed places are on the map, what land the view shows and how many of them are in it,
// and what the selected one is, with its details, and is sent again whenever the list, the
// selection or the view changes.
class MapPane : public QFrame {
    Q_OBJECT

public:
    // Reads the map file at its path; what it throws says why the pane has no map
    // (map::EMapFile by its problem).
    using Reader = std::function<map::PlaceMap(const std::string& path)>;

    // `folder`: the folder of the map file, ending in '/'.
    MapPane(QWidget* parent, std::string folder, Reader read);

    MapView* View() const { return vMap; }
    QLabel* Details() const { return lMapPlace; }

    // Shows or hides the pane; the first time it shows, it reads the map.
    void SetShown(bool shown);
    bool Shown() const { return !isHidden(); }

    // The listed lines, as the catalogue holds them, in the list's order, and the list's current
    // line, whose place is the selected one (-1 for none).
    void SetLines(const std::vector<std::string>& lines, int currentLine);
    void SetCurrentLine(int line);
    // The same for a list that a search is still filling, line by line: the pane catches up on
    // the next turn of the event loop (the search's yield) or at CatchUp(), once for many lines.
    void SetLinesLater(const std::vector<std::string>& lines, int currentLine);
    void CatchUp();

signals:
    // The user chose a listed line on the map.
    void lineChosen(int line);
    // The list's line whose place the map has selected, for the list to mark, sent whenever the
    // map takes the list's lines or its current line; -1 when the pane hides.
    void lineShown(int line);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ReadMapOnce();
    void SetUnavailable(const QString& reason);
    void ShowLines();
    void ShowSelected();
    void Describe();
    void LayOut();

    std::string path_;
    Reader read_;
    // The map, read when the pane is first shown and kept.
    std::optional<map::PlaceMap> map_;
    bool mapRead_ = false;

    // The list as handed, and what the map shows of it.
    std::vector<std::string> lines_;
    int current_ = -1;
    std::vector<const map::Place*> places_;  // of the listed lines, nullptr where none
    int onMap_ = 0;
    // The map has yet to catch up with the list.
    bool behind_ = false;

    MapView* vMap = nullptr;
    QLabel* lMapCount = nullptr;
    QLabel* lMapPlace = nullptr;
    QLabel* lMapNote = nullptr;
};

}  // namespace pindora
