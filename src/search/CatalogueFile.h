// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "search/CatalogueReader.h"

namespace pindora {

// The two catalogue files, looked for in the program's folder only.
inline constexpr const char* FileLinnad = "Linnad.dat";
inline constexpr const char* FileMaa = "Maa.dat";

// Opens a catalogue file for one scan: read-only, and held with a shared lock,
// so that other readers may share it while a program holding it open for
// writing (with an exclusive lock) makes the open fail with I/O error 32.
// Only a regular file is read, up to the length it has when opened: a folder
// fails as "File access denied", anything else (a pipe, a device) as "Not a
// regular file", before a byte is read and without waiting for anything.
// Throws EInOutError. The file is closed when the reader goes.
CatalogueReader OpenCatalogue(const std::string& path,
                              std::size_t blockSize = CatalogueReader::kBlockSize);

// Whether a catalogue file counts as present: an entry of that name exists and
// is not a folder.
bool CatalogueFilePresent(const std::string& path);

// The text of the box that reports a missing catalogue file.
std::string MissingFileText(const std::string& bareName);

}  // namespace pindora
