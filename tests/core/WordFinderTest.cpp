// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search/FindKernels.h"
#include "search/WordFinder.h"

namespace pindora {
namespace {

// The first place of `word` in `text` compared in folded form: the rule the
// finders must keep, written the slow way.
std::size_t FirstPlace(const std::string& text, const std::string& word, const Folding& folding) {
    std::string folded;
    FoldInto(text, folding, folded);
    return folded.find(word);
}

struct Kernel {
    const char* name;
    find::Kernel find;
};

std::vector<Kernel> KernelsOfThisProcessor() {
    std::vector<Kernel> kernels = {{"plain", find::FindPlain}};
#if defined(__x86_64__)
    kernels.push_back({"sse2", find::FindSse2});
    if (__builtin_cpu_supports("avx2")) kernels.push_back({"avx2", find::FindAvx2});
#endif
    return kernels;
}

// One of the bytes that fold to `c` (c itself among them), picked at random.
char SomeFormOf(char c, const Folding& folding, std::mt19937& random) {
    std::string forms;
    for (int b = 0; b < 256; ++b)
        if (folding.Table()[b] == static_cast<unsigned char>(c)) forms += static_cast<char>(b);
    return forms[random() % forms.size()];
}

std::size_t PlaceOf(const WordFinder& finder, const std::string& text) {
    const char* found = finder.Find(text.data(), text.data() + text.size());
    return found ? static_cast<std::size_t>(found - text.data()) : std::string::npos;
}

// Every kernel, on texts long and short with the word anywhere (also at their
// ends, and many times), finds the first place the slow way finds.
TEST(WordFinder, EveryKernelFindsTheFirstPlace) {
    // Letters with their capitals and their marked forms, bytes that only look
    // like a capital's pair, and bytes that do not fold.
    const std::string bytes =
        "aAkK\xe4\xc4\x9a\x8a\x9c\x8c\xff\x9f\xf7\xd7\x8e\x9e\xdf@` \roO\xf5\xd5\xa8\xb8\xbf";
    for (const Kernel& kernel : KernelsOfThisProcessor()) {
        SCOPED_TRACE(kernel.name);
        std::mt19937 random(7);
        for (int round = 0; round < 4000; ++round) {
            std::string text(random() % 200, ' ');
            for (char& c : text) c = bytes[random() % (round % 2 ? 6 : bytes.size())];
            std::string word(1 + random() % 5, ' ');
            for (char& c : word) c = bytes[random() % bytes.size()];
            const Folding folding{random() % 3 == 0, random() % 2 == 0};
            std::string folded;
            FoldInto(word, folding, folded);
            word = folded;
            if (random() % 2 && word.size() <= text.size()) {
                // Plant it, in other forms now and then.
                std::string planted = word;
                if (random() % 2)
                    for (char& c : planted) c = SomeFormOf(c, folding, random);
                text.replace(random() % (text.size() - word.size() + 1), word.size(), planted);
            }
            EXPECT_EQ(PlaceOf(WordFinder(word, folding, kernel.find), text),
                      FirstPlace(text, word, folding))
                << testing::PrintToString(word) << " in " << testing::PrintToString(text);
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace pindora
