// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "search/CatalogueReader.h"

namespace pindora::test {

// Hands out the lines of a catalogue reader one at a time, without their line
// ends, by cutting up the runs of whole lines the reader gives. It reads only
// when every line read so far has been handed out, so a read that fails
// fails before the first line it would have given.
class LineReader {
public:
    explicit LineReader(CatalogueReader& reader) : reader_(reader) {}

    // True at the physical end and at the first byte 26. May read.
    bool Eof();
    // The next line; only after Eof has said false. The view stays valid until
    // the next call of Eof or ReadLine.
    std::string_view ReadLine();

private:
    CatalogueReader& reader_;
    std::string_view run_;  // whole lines read and not yet handed out
    bool ended_ = false;
};

}  // namespace pindora::test
