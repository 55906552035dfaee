#pragma once

#include <string>
#include <string_view>

namespace pindora {

// Folds Windows-1257 capitals to small letters by a fixed byte table that does
// not depend on the locale: A-Z, the capitals 192-222 (215 included), and
// 138, 140, 159. Every other byte stays as it is.
std::string FoldCase(std::string_view text);

// The same into a buffer the caller keeps, so that folding line after line
// allocates nothing once the buffer has grown to the longest line.
void FoldCaseInto(std::string_view text, std::string& out);

}  // namespace pindora
