// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace pindora {

// The result list's widget. It shows catalogue lines with their control
// characters as visible symbols (WidgetText::ForDisplay), but every copy of
// its selection, Ctrl+C, the context menu and a drag as much as Copy, gets the
// catalogue's own text, with CR LF between the lines.
class TResultEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TResultEdit(QWidget* parent) : QPlainTextEdit(parent) {}

    // The selection as the catalogue holds it; empty when nothing is selected.
    QString SelectedText() const;

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace pindora
