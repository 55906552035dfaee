#pragma once

#include <QPlainTextEdit>

#include "search/Ports.h"

namespace pindora {

// The result list over the read-only memo. It counts the lines it was given
// itself, so that what the list shows never changes the count.
class ResultMemo : public ResultList {
public:
    explicit ResultMemo(QPlainTextEdit& memo) : memo_(memo) {}

    void Clear() override;
    int Count() const override { return count_; }
    void Append(std::string_view line) override;

private:
    QPlainTextEdit& memo_;
    int count_ = 0;
};

}  // namespace pindora
