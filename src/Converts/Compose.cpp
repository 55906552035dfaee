// SPDX-License-Identifier: MIT
#include "Converts/Compose.h"

#include <string_view>

namespace pindora {
namespace {

// For each combining mark, the base letters it goes with and, at the same
// places, the letters they make.
struct MarkRow {
    char32_t mark;
    std::u32string_view bases;
    std::u32string_view letters;
};

constexpr MarkRow kRows[] = {
    {0x0301, U"CENOSZcenosz", U"ĆÉŃÓŚŹćéńóśź"},  // acute
    {0x0303, U"Oo", U"Õõ"},                      // tilde
    {0x0304, U"AEIOUaeiou", U"ĀĒĪŌŪāēīōū"},      // macron
    {0x0307, U"EZez", U"ĖŻėż"},                  // dot above
    {0x0308, U"AOUaou", U"ÄÖÜäöü"},              // diaeresis
    {0x030A, U"Aa", U"Åå"},                      // ring above
    {0x030C, U"CSZcsz", U"ČŠŽčšž"},              // caron
    {0x0327, U"GKLNRgklnr", U"ĢĶĻŅŖģķļņŗ"},      // cedilla
    {0x0328, U"AEIUaeiu", U"ĄĘĮŲąęįų"},          // ogonek
};

constexpr char32_t kAcuteToneMark = 0x0341;  // the same as the acute, canonically

}  // namespace

char32_t Composed(char32_t base, char32_t mark) {
    if (mark == kAcuteToneMark) mark = 0x0301;
    for (const MarkRow& row : kRows) {
        if (row.mark != mark) continue;
        const std::size_t at = row.bases.find(base);
        return at == std::u32string_view::npos ? 0 : row.letters[at];
    }
    return 0;
}

}  // namespace pindora
