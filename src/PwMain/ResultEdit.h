// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace pindora {

// The result list's widget. It shows catalogue lines with their control
// characters as visible symbols (WidgetText::ForDisplay), but every copy of
// its selection, Ctrl+C, the context menu and a drag as much as Copy, gets the
// catalogue's own text, with CR LF between the lines.
//
// While the map pane shows, the list marks the line whose place the map has selected, across the
// list's width, with or without the focus: a tint of the selection's colour under the text, as
// readable as the text on the list itself.
class TResultEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TResultEdit(QWidget* parent) : QPlainTextEdit(parent) {}

    // The selection as the catalogue holds it; empty when nothing is selected.
    QString SelectedText() const;

    // The line to mark; -1 for none.
    void MarkLine(int line);
    int MarkedLine() const { return marked_; }
    // The mark's colour for a palette.
    static QColor MarkColour(const QPalette& palette);

protected:
    void changeEvent(QEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void ShowMark();

    int marked_ = -1;
};

}  // namespace pindora
