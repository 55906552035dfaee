#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "search/CatalogueReader.h"
#include "search/WordList.h"

namespace pindora {

enum class ScanMethod { LineByLine, Blocks };

// The lines one scan finds in catalogue bytes held in memory, read in blocks
// of `blockSize`: for holding the two scans against each other in tests and
// fuzzing.
std::vector<std::string> ScanBytes(ScanMethod method, std::string_view catalogue,
                                   const WordList& words, bool caseSensitive, int cap,
                                   std::size_t blockSize = CatalogueReader::kBlockSize);

}  // namespace pindora
