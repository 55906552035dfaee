// SPDX-License-Identifier: MIT
// The code page at the terminal's edge: decomposed letters typed in UTF-8 are
// taken as the code page's letters, and a catalogue line printed in UTF-8
// shows its control characters as visible symbols.

#include <gtest/gtest.h>

#include <string>

#include "Converts/Cp1257.h"

namespace pindora {
namespace {

struct EncodeCase {
    const char* label;
    std::string utf8;
    std::string bytes;
    bool lossy;
};

TEST(FromUtf8, ComposesALetterAndItsMark) {
    const EncodeCase cases[] = {
        {"o + tilde", "vo\xcc\x83ru", "v\xf5ru", false},
        {"O + tilde", "VO\xcc\x83RU", "V\xd5RU", false},
        {"a + diaeresis, u + diaeresis", "ka\xcc\x88la u\xcc\x88le", "k\xe4la \xfcle", false},
        {"s + caron, Z + caron", "s\xcc\x8cZ\xcc\x8c", "\xf0\xde", false},
        {"e + ogonek, l + cedilla", "e\xcc\xa8l\xcc\xa7", "\xe6\xef", false},
        {"acute tone mark is the acute", "e\xcd\x81", "\xe9", false},
        {"precomposed stays", "v\xc3\xb5ru", "v\xf5ru", false},
        {"mark at the start", "\xcc\x83o", "?o", true},
        {"mark the letter lacks", "o\xcc\x82", "o?", true},
        {"two marks", "o\xcc\x83\xcc\x88", "\xf5?", true},
        {"mark after a precomposed letter", "\xc3\xb5\xcc\x88", "\xf5?", true},
        {"mark after a blank", "a \xcc\x88", "a ?", true},
        {"letter before a broken sequence", "o\xcc", "o?", true},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.label);
        const Cp1257::Encoded encoded = Cp1257::FromUtf8(c.utf8);
        EXPECT_EQ(encoded.bytes, c.bytes);
        EXPECT_EQ(encoded.lossy, c.lossy);
    }
}

struct ShownCase {
    const char* label;
    std::string bytes;
    std::string utf8;
};

TEST(AppendShownUtf8, ShowsControlCharactersAsSymbols) {
    const ShownCase cases[] = {
        {"plain text", "V\xf5ru linn", "V\xc3\xb5ru linn"},
        {"byte 0", std::string("a\0b", 3),
         "a\xe2\x90\x80"
         "b"},
        {"line feed", "a\nb",
         "a\xe2\x90\x8a"
         "b"},
        {"carriage return", "a\rb",
         "a\xe2\x90\x8d"
         "b"},
        {"escape sequence", "\x1b[2J", "\xe2\x90\x9b[2J"},
        {"unit separator", "\x1f", "\xe2\x90\x9f"},
        {"delete", "\x7f", "\xe2\x90\xa1"},
        {"tab stays", "a\tb", "a\tb"},
        {"blank stays", " ", " "},
        {"byte undefined in the code page", "\x81", "\xc2\x81"},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string out = "kept:";
        Cp1257::AppendShownUtf8(out, c.bytes);
        EXPECT_EQ(out, "kept:" + c.utf8);
    }
}

// For a terminal also the bytes the code page leaves undefined, which decode
// to the control characters U+0080 to U+009F, print as U+FFFD.
TEST(AppendTerminalUtf8, NoByteSteersTheTerminal) {
    const ShownCase cases[] = {
        {"plain text", "V\xf5ru linn", "V\xc3\xb5ru linn"},
        {"escape sequence", "\x1b[2J", "\xe2\x90\x9b[2J"},
        {"tab stays", "a\tb", "a\tb"},
        {"start of a device control string", "\x90q", "\xef\xbf\xbdq"},
        {"every undefined byte", "\x81\x83\x88\x8a\x8c\x90\x98\x9a\x9c\x9f",
         "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"
         "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"defined neighbours stay", "\x80\x8b\x9b", "\xe2\x82\xac\xe2\x80\xb9\xe2\x80\xba"},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string out = "kept:";
        Cp1257::AppendTerminalUtf8(out, c.bytes);
        EXPECT_EQ(out, "kept:" + c.utf8);
    }
}

}  // namespace
}  // namespace pindora
