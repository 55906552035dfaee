// Writes a large synthetic catalogue pair for the benchmarks: Linnad.dat (a
// fifth of the size) and Maa.dat, Windows-1257, CR LF line ends and a final
// byte 26, with lines like
//   Kooli tn 12, Aabra k\xfcla, R\xf5uge vald, V\xf5ru maakond
// The output depends only on the size and the seed, on any machine.
//
//   make-catalogue DIR MEGABYTES [SEED]   the pair, MEGABYTES (10^6 bytes) together
//   make-catalogue --one-line FILE MEGABYTES
//                                         one line without a line end, for the
//                                         memory check of a very long line
//
// Most street names hold "kooli", so that the query "maakond kooli zzqq" finds
// its first two words in almost every line and its third in none.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// A small generator with a fixed algorithm (the standard distributions differ
// between libraries; this does not).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed * 0x9e3779b97f4a7c15u + 1) {}
    std::uint32_t Below(std::uint32_t n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint32_t>((state_ >> 32) % n);
    }
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }

private:
    std::uint64_t state_;
};

const char* const kStreets[] = {
    "Kooli",     "Vana-Kooli",      "Uus-Kooli",     "V\xe4ike-Kooli", "Suur-Kooli", "Koolimaja",
    "Kooliaia",  "Ala-Kooli",       "\xdclem-Kooli", "Kesk-Kooli",     "Koolitare",  "Koolimetsa",
    "Kooliraja", "Kooliv\xe4ljaku", "Koolivahe",     "M\xe4nni",
};
const char* const kStreetKinds[] = {"tn", "tn", "tn", "tee", "p\xf5ik", "pst"};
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

std::string Name(Random& random) {
    std::string name;
    const int count = 2 + static_cast<int>(random.Below(3));
    for (int i = 0; i < count; ++i) name += random.Pick(kSyllables);
    // The capital of the first letter (all the syllables start in a-z or in
    // the range whose capitals lie 32 lower).
    name[0] = static_cast<char>(name[0] - 32);
    return name;
}

std::string Street(Random& random) {
    std::string street = random.Pick(kStreets);
    street += ' ';
    street += random.Pick(kStreetKinds);
    street += ' ';
    street += std::to_string(1 + random.Below(120));
    return street;
}

std::string TownLine(Random& random) {
    return Street(random) + ", " + random.Pick(kTowns) + " linn, " + random.Pick(kCounties) +
           " maakond\r\n";
}

std::string RuralLine(Random& random) {
    return Street(random) + ", " + Name(random) + " k\xfcla, " + random.Pick(kParishes) +
           " vald, " + random.Pick(kCounties) + " maakond\r\n";
}

bool WriteFile(const std::string& path, std::uint64_t bytes, Random& random,
               std::string (*line)(Random&), bool endOfData) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    std::uint64_t written = 0;
    std::string chunk;
    while (written < bytes) {
        chunk.clear();
        while (chunk.size() < (1u << 20) && written + chunk.size() < bytes) chunk += line(random);
        written += chunk.size();
        std::fwrite(chunk.data(), 1, chunk.size(), out);
    }
    if (endOfData) std::fputc(26, out);
    return std::fclose(out) == 0;
}

// Address text with blanks instead of line ends: one line of `bytes` bytes.
std::string OneLineText(Random& random) {
    std::string text = RuralLine(random);
    text.resize(text.size() - 2);
    return text + ' ';
}

bool WriteOneLine(const std::string& path, std::uint64_t bytes) {
    Random random(7);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    std::uint64_t written = 0;
    std::string chunk;
    while (written < bytes) {
        chunk.clear();
        while (chunk.size() < (1u << 20)) chunk += OneLineText(random);
        if (chunk.size() > bytes - written) chunk.resize(bytes - written);
        written += chunk.size();
        std::fwrite(chunk.data(), 1, chunk.size(), out);
    }
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "--one-line" && argc == 4) {
        const std::uint64_t bytes = std::strtoull(argv[3], nullptr, 10) * 1000000;
        return WriteOneLine(argv[2], bytes) ? 0 : 1;
    }
    if (argc < 3 || argc > 4 || first.starts_with("-")) {
        std::fputs(
            "usage: make-catalogue DIR MEGABYTES [SEED]\n"
            "       make-catalogue --one-line FILE MEGABYTES\n",
            stderr);
        return 2;
    }
    const std::string dir = argv[1];
    const std::uint64_t bytes = std::strtoull(argv[2], nullptr, 10) * 1000000;
    Random random(argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 1);
    const bool ok = WriteFile(dir + "/Linnad.dat", bytes / 5, random, TownLine, true) &&
                    WriteFile(dir + "/Maa.dat", bytes - bytes / 5, random, RuralLine, true);
    if (!ok) std::perror(dir.c_str());
    return ok ? 0 : 1;
}
