// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>
#include <cstddef>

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

private:
    QPlainTextEdit& memo_;
    int count_ = 0;
};

}  // namespace pindora
