// SPDX-License-Identifier: MIT
#include "LineReader.h"

namespace pindora::test {

bool LineReader::Eof() {
    if (run_.empty() && !ended_) ended_ = !reader_.ReadLines(run_);
    return run_.empty();
}

std::string_view LineReader::ReadLine() {
    const std::size_t cr = run_.find(kCR);
    if (cr == std::string_view::npos) {  // the last line of the data, without a line end
        const std::string_view line = run_;
        run_ = {};
        return line;
    }
    const std::string_view line = run_.substr(0, cr);
    run_.remove_prefix(cr + 1);
    // The line feed of the line end, when the run holds it (after the run's
    // last carriage return the reader skips it itself).
    if (run_.starts_with(kLF)) run_.remove_prefix(1);
    return line;
}

}  // namespace pindora::test
