// SPDX-License-Identifier: GPL-3.0-or-later

// strToInt against a reference written the other way round: the text is cut
// at its first NUL before anything else, the digits are checked against the
// base's digit set, the range is decided on the digit string itself (no
// arithmetic that could overflow), and only then is the value computed with
// std::from_chars and wrapped to 32 bits by modular arithmetic.

#include "finding.h"

#include "messages/errors.h"
#include "offsets/offsetsfile.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

// The digit string is at least as large as the limit when compared as
// numbers; both are free of leading zeros.
bool exceeds(std::string_view digits, std::string_view limit)
{
    if (digits.size() != limit.size())
        return digits.size() > limit.size();
    return digits > limit;
}

std::optional<std::int32_t> reference(std::string_view text)
{
    if (text.size() >= 256)
        return std::nullopt;
    std::string_view s = text.substr(0, text.find('\0'));
    s.remove_prefix(std::min(s.find_first_not_of(" \t"), s.size()));

    bool negative = false;
    if (startsWith(s, "-") || startsWith(s, "+")) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }

    struct Prefix {
        std::string_view text;
        int base;
    };
    // Longest first, so that "0x" is not read as the digit 0.
    static constexpr Prefix prefixes[] = {
        { "0x", 16 },
        { "0X", 16 },
        { "$", 16 },
        { "x", 16 },
        { "X", 16 },
        { "%", 2 },
        { "&", 8 },
    };
    int base = 10;
    for (const auto &prefix : prefixes) {
        if (startsWith(s, prefix.text)) {
            base = prefix.base;
            s.remove_prefix(prefix.text.size());
            break;
        }
    }

    if (s.empty())
        return std::nullopt;
    std::string digits;
    for (char c : s) {
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        if (std::string_view("0123456789abcdef").substr(0, static_cast<std::size_t>(base)).find(lower)
            == std::string_view::npos)
            return std::nullopt;
        digits += lower;
    }
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));

    std::string_view limit;
    switch (base) {
    case 10:
        limit = negative ? "2147483648" : "2147483647";
        break;
    case 16:
        limit = "ffffffff";
        break;
    case 8:
        limit = "37777777777";
        break;
    default:
        limit = "11111111111111111111111111111111";
        break;
    }
    if (exceeds(digits, limit))
        return std::nullopt;

    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (error != std::errc() || end != digits.data() + digits.size())
        std::abort(); // the checks above admit only what fits

    std::int64_t value
        = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    // Base 10 is in range already; the other bases wrap as 32-bit two's
    // complement.
    constexpr std::int64_t modulus = std::int64_t { 1 } << 32;
    value = ((value % modulus) + modulus) % modulus;
    if (value >= modulus / 2)
        value -= modulus;
    return static_cast<std::int32_t>(value);
}

[[noreturn]] void mismatch(std::string_view text, const std::string &core, const std::string &expected)
{
    std::fprintf(stderr, "strToInt mismatch for %zu bytes: core %s, reference %s\n", text.size(),
        core.c_str(), expected.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto expected = reference(text);
    const std::string expectedText = expected ? std::to_string(*expected) : "invalid";
    try {
        const std::int32_t got = corvelle::strToInt(text);
        if (!expected || got != *expected)
            mismatch(text, std::to_string(got), expectedText);
    } catch (const corvelle::EConvertError &error) {
        if (expected)
            mismatch(text, "invalid", expectedText);
        // what() is a C string: a NUL in the text ends the message there.
        const std::string message = "\"" + std::string(text) + "\" is an invalid integer";
        if (error.what() != message.substr(0, message.find('\0')))
            mismatch(text, "a wrong message", "the text in quotation marks");
    }
    return 0;
}
