// SPDX-License-Identifier: MIT
// The reader of whole numbers in settings values against its rules, written
// with text comparisons instead of arithmetic.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "Paths/IniText.h"

namespace {

bool AllOf(std::string_view s, std::string_view digits) {
    return !s.empty() && s.find_first_not_of(digits) == std::string_view::npos;
}

std::string_view WithoutLeadingZeros(std::string_view s) {
    while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
    return s;
}

// Whether the decimal digits `s` stand for at most `limit` (also decimal).
bool AtMost(std::string_view s, std::string_view limit) {
    s = WithoutLeadingZeros(s);
    return s.size() < limit.size() || (s.size() == limit.size() && s <= limit);
}

// Only the first 2047 characters count; leading spaces do not. Then either a
// signed decimal number within 32 bits, or after "$", "x", "X", "0x", "0X" up
// to 32 bits of hexadecimal digits, taken as signed.
std::optional<int> Model(std::string_view value) {
    std::string_view s = value.substr(0, 2047);
    s.remove_prefix(std::min(s.find_first_not_of(' '), s.size()));
    constexpr std::string_view kDecimal = "0123456789";
    constexpr std::string_view kHex = "0123456789abcdefABCDEF";
    std::string_view hex;
    bool isHex = false;
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (s.starts_with(prefix)) {
            hex = s.substr(prefix.size());
            isHex = true;
            break;
        }
    }
    if (isHex) {
        if (!AllOf(hex, kHex) || WithoutLeadingZeros(hex).size() > 8) return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(
            std::stoul(std::string(WithoutLeadingZeros(hex)), nullptr, 16));
        return static_cast<std::int32_t>(bits);
    }
    const bool negative = s.starts_with("-");
    if (negative || s.starts_with("+")) s.remove_prefix(1);
    if (!AllOf(s, kDecimal) || !AtMost(s, negative ? "2147483648" : "2147483647"))
        return std::nullopt;
    const long long n = std::stoll(std::string(WithoutLeadingZeros(s)));
    return static_cast<int>(negative ? -n : n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view value(reinterpret_cast<const char*>(data), size);
    if (pindora::IniInteger(value) != Model(value)) std::abort();
    return 0;
}
