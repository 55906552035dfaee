// SPDX-License-Identifier: MIT
#include "PlaceLines.h"

namespace pindora::bench {
namespace {

// Address lines are put together from these word tables: Lines repeats TownLine or RuralLine, both
// begin with Street, and RuralLine adds a village from Name. Every draw advances the one random_,
// so a later call carries on from where the last one stopped. Pick uses a table's length as its
// modulus, so adding or removing an entry changes what a seed yields.
const char* const kStreets[] = {
    "Kooli",     "Vana-Kooli",      "Uus-Kooli",     "V\xe4ike-Kooli", "Suur-Kooli", "Koolimaja",
    "Kooliaia",  "Ala-Kooli",       "\xdclem-Kooli", "Kesk-Kooli",     "Koolitare",  "Koolimetsa",
    "Kooliraja", "Kooliv\xe4ljaku", "Koolivahe",     "M\xe4nni",
};
// "tn" stands three times among six entries, which gives it about half of the draws.
const char* const kStreetKinds[] = {"tn", "tn", "tn", "tee", "p\xf5ik", "pst"};
// Name lowers the first byte by 32, so a syllable added here must start with a small letter for
// which that gives the capital: 'k' 107 becomes 'K' 75.
const char* const kSyllables[] = {"ka",    "ru", "t\xf5", "v\xe4", "l\xfc", "pa", "mi",
                                  "s\xf6", "nu", "ja",    "ke",    "ho",    "la", "re",
                                  "aa",    "br", "ve",    "se",    "\xf0i", "to"};
const char* const kTowns[] = {"Tartu",    "P\xe4rnu", "Narva",    "V\xf5ru",    "Valga",
                              "Viljandi", "Rakvere",  "Haapsalu", "Kuressaare", "Paide",
                              "J\xf5hvi", "P\xf5lva", "Rapla",    "K\xe4rdla",  "J\xf5geva"};
const char* const kParishes[] = {"R\xf5uge",         "Antsla",       "Setomaa", "V\xf5ru",
                                 "Kastre",           "Elva",         "Luunja",  "N\xf5o",
                                 "Peipsi\xe4\xe4re", "Otep\xe4\xe4", "Kanepi",  "P\xf5lva",
                                 "R\xe4pina",        "Saarde",       "Kihnu"};
const char* const kCounties[] = {"V\xf5ru",   "Tartu",    "P\xf5lva",        "Valga",
                                 "Viljandi",  "P\xe4rnu", "Harju",           "L\xe4\xe4ne",
                                 "Saare",     "Hiiu",     "Rapla",           "J\xe4rva",
                                 "J\xf5geva", "Ida-Viru", "L\xe4\xe4ne-Viru"};

}  // namespace

std::string PlaceLines::Name() {
    std::string name;
    // Two to four syllables, so name[0] below always exists.
    const int count = 2 + static_cast<int>(random_.Below(3));
    for (int i = 0; i < count; ++i) name += random_.Pick(kSyllables);
    // The capital of the first letter (all the syllables start in a-z or in
    // the range whose capitals lie 32 lower).
    name[0] = static_cast<char>(name[0] - 32);
    return name;
}

std::string PlaceLines::Street() {
    std::string street = random_.Pick(kStreets);
    street += ' ';
    street += random_.Pick(kStreetKinds);
    street += ' ';
    // Below(120) gives 0 to 119, hence house numbers 1 to 120.
    street += std::to_string(1 + random_.Below(120));
    return street;
}

// Town and county are drawn independently, so a line may pair a town with a county it does not lie
// in.
std::string PlaceLines::TownLine() {
    return Street() + ", " + random_.Pick(kTowns) + " linn, " + random_.Pick(kCounties) +
           " maakond\r\n";
}

std::string PlaceLines::RuralLine() {
    return Street() + ", " + Name() + " k\xfcla, " + random_.Pick(kParishes) + " vald, " +
           random_.Pick(kCounties) + " maakond\r\n";
}

// The size is tested before each line is added, so the text may run over by less than one line:
// for 100 bytes and lines of 45 it returns three, 135 bytes. Callers must count the size returned;
// 0 bytes gives an empty text.
std::string PlaceLines::Lines(std::uint64_t bytes, bool towns) {
    std::string text;
    while (text.size() < bytes) text += towns ? TownLine() : RuralLine();
    return text;
}

}  // namespace pindora::bench
