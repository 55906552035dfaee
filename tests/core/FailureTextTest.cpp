// SPDX-License-Identifier: MIT
// What the user reads for a failure, in the window's error box and on the
// command's stderr alike.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "base/Exception.h"

namespace pindora {
namespace {

struct FailureCase {
    const char* label;
    std::function<void()> fail;
    std::string text;  // as the box shows it, full stop added
};

TEST(FailureText, SaysWhatHappened) {
    const std::string outOfMemory = "Andmebaasi failis on nii pikk rida, et see ei mahu m\xe4llu.";
    const FailureCase cases[] = {
        // Not the exception's type name ("std::bad_alloc.").
        {"memory ran out", [] { throw std::bad_alloc(); }, outOfMemory},
        {"an array too long for memory", [] { throw std::bad_array_new_length(); }, outOfMemory},
        {"input/output error", [] { throw EInOutError(2); }, "File not found."},
        {"the program's own failure", [] { throw Exception("Unable to write to Tolvara.ini"); },
         "Unable to write to Tolvara.ini."},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            c.fail();
            ADD_FAILURE() << "nothing failed";
        } catch (const std::exception& failure) {
            EXPECT_EQ(ErrorBoxText(FailureText(failure)), c.text);
        }
    }
}

}  // namespace
}  // namespace pindora
