// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>
#include <cstddef>
#include <string>
#include <vector>

#include "search/Ports.h"

namespace pindora {

// The result list over the read-only memo. It counts the lines it was given
// itself, so that what the list shows never changes the count.
//
// A line longer than ShownBytes shows only its first ShownBytes bytes followed
// by CutMark(), and only that much of it is ever converted: the list stays small
// and quick to draw however long the catalogue's lines are. Copy then gives
// what the list shows, the mark included, so a copied cut line says that it
// was cut.
//
// It keeps the lines it lists as the catalogue holds them, for the map pane; a line longer than
// ShownBytes, which no map knows, is kept as an empty one. The lines are kept before the memo
// changes, so that whoever the memo's change tells finds them already.
class ResultMemo : public ResultList {
public:
    static constexpr std::size_t ShownBytes = 4096;
    // A blank and an ellipsis.
    static QString CutMark() { return QStringLiteral(" \u2026"); }

    explicit ResultMemo(QPlainTextEdit& memo) : memo_(memo) {}

    void Clear() override;
    int Count() const override { return count_; }
    void Append(std::string_view line) override;

    // A line as the list shows it.
    static QString Shown(std::string_view line);

    // The listed lines, in the list's order.
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    QPlainTextEdit& memo_;
    std::vector<std::string> lines_;
    int count_ = 0;
};

}  // namespace pindora
