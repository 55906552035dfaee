// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// Every text the core shows to the user, in one place. They are Windows-1257
// bytes, like all the program's text: a letter beyond ASCII is written as its
// byte (\xe4 is ä, \xf5 is õ, \xfc is ü). The window converts them for the
// screen; the headless command for the terminal.
namespace pindora::Texts {

// The status line.
inline constexpr std::string_view StatusWaiting = "Ootel...";
inline constexpr std::string_view StatusSearching = "Otsin...";
inline constexpr std::string_view StatusDone = "Valmis.";
inline constexpr std::string_view StatusTooMany =
    "Kirjuta palun t\xe4psem otsingus\xf5na (\xfcle 40 vastuse).";
// After a search that found nothing, the second one, which ignores the marks
// of letters, found lines: fewer than 40, or 40. Both fit the status line
// beside the sponsor link at the window's smallest width, as the others do.
inline constexpr std::string_view StatusFoundWithoutMarks =
    "T\xe4pset vastet ei olnud; leitud t\xe4pit\xe4hti arvestamata.";
inline constexpr std::string_view StatusTooManyWithoutMarks =
    "Kirjuta t\xe4psem s\xf5na (t\xe4pit\xe4hti arvestamata \xfcle 40).";

// The box that reports a missing catalogue file: the text is MissingFileBefore,
// the file's bare name in double quotes, then MissingFileAfter.
inline constexpr std::string_view MissingFileCaption = "Andmebaasi fail on puudu";
inline constexpr std::string_view MissingFileBefore = "Ei leidnud faili ";
inline constexpr std::string_view MissingFileAfter =
    ", mis peab asuma programmiga samas kataloogis.";

// Input/output failures while a catalogue file is opened or read, by code;
// any other code reads IoErrorOther followed by the number.
inline constexpr std::string_view FileNotFound = "File not found";
inline constexpr std::string_view InvalidFilename = "Invalid filename";
inline constexpr std::string_view TooManyOpenFiles = "Too many open files";
inline constexpr std::string_view FileAccessDenied = "File access denied";
inline constexpr std::string_view ReadBeyondEnd = "Read beyond end of file";
inline constexpr std::string_view DiskFull = "Disk full";
inline constexpr std::string_view InvalidNumericInput = "Invalid numeric input";
inline constexpr std::string_view NotARegularFile = "Not a regular file";
inline constexpr std::string_view IoErrorOther = "I/O error ";

// Memory ran out: in practice only a catalogue line can be that long.
inline constexpr std::string_view OutOfMemory =
    "Andmebaasi failis on nii pikk rida, et see ei mahu m\xe4llu";

// Why the map shows nothing: there is no map file beside the catalogue, it
// cannot be read, or its bytes are not a map.
inline constexpr std::string_view MapFileMissing = "Kaardifaili ei ole.";
inline constexpr std::string_view MapFileUnreadable = "Kaardifaili ei saa lugeda.";
inline constexpr std::string_view MapFileDamaged = "Kaardifail on vigane.";

// A settings write that failed; the settings file's name follows.
inline constexpr std::string_view UnableToWrite = "Unable to write to ";

}  // namespace pindora::Texts
