// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/codepattern.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace corvelle {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

[[noreturn]] void wrong(std::string_view text)
{
    throw std::invalid_argument("code pattern written wrongly: " + std::string(text));
}

std::vector<std::uint8_t> hexBytes(std::string_view text, std::string_view whole)
{
    std::vector<std::uint8_t> bytes;
    std::size_t k = 0;
    while (k < text.size()) {
        if (text[k] == ' ') {
            ++k;
            continue;
        }
        if (k + 1 >= text.size() || hexDigit(text[k]) < 0 || hexDigit(text[k + 1]) < 0)
            wrong(whole);
        bytes.push_back(static_cast<std::uint8_t>(hexDigit(text[k]) * 16 + hexDigit(text[k + 1])));
        k += 2;
    }
    return bytes;
}

} // namespace

std::optional<int> CodeMatch::operand(std::string_view name) const
{
    for (const auto &[key, value] : operands) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

CodePattern::CodePattern(std::string_view text)
{
    std::size_t k = 0;
    while (k < text.size()) {
        const char c = text[k];
        if (c == ' ') {
            ++k;
        } else if (c == '(') {
            const std::size_t close = text.find(')', k);
            if (close == std::string_view::npos)
                wrong(text);
            Token token;
            token.kind = Token::Kind::Choice;
            std::string_view inside = text.substr(k + 1, close - k - 1);
            for (std::size_t bar; (bar = inside.find('|')) != std::string_view::npos;) {
                token.alternatives.push_back(hexBytes(inside.substr(0, bar), text));
                inside.remove_prefix(bar + 1);
            }
            token.alternatives.push_back(hexBytes(inside, text));
            if (token.alternatives.size() < 2)
                wrong(text);
            tokens_.push_back(std::move(token));
            k = close + 1;
        } else if (c == '<') {
            const std::size_t close = text.find('>', k);
            if (close == std::string_view::npos || close == k + 1)
                wrong(text);
            Token token;
            token.kind = Token::Kind::Operand;
            std::string_view name = text.substr(k + 1, close - k - 1);
            token.width = 2;
            if (name.ends_with(":1")) {
                token.width = 1;
                name.remove_suffix(2);
            }
            token.name = std::string(name);
            tokens_.push_back(std::move(token));
            k = close + 1;
        } else if (text.substr(k, 2) == "..") {
            tokens_.push_back({ Token::Kind::Any, 0, {}, 0, {} });
            k += 2;
        } else {
            const std::vector<std::uint8_t> bytes = hexBytes(text.substr(k, 2), text);
            tokens_.push_back({ Token::Kind::Byte, bytes.front(), {}, 0, {} });
            k += 2;
        }
    }
    if (tokens_.empty())
        wrong(text);
}

std::optional<CodeMatch> CodePattern::matchAt(const RomImage &image, std::int32_t offset) const
{
    const std::vector<std::uint8_t> &bytes = image.bytes();
    const std::int32_t size = image.size();
    if (offset < 0 || offset >= size)
        return std::nullopt;
    CodeMatch match;
    match.at = offset;
    // Alternatives of literal bytes: a later token may still fail after the
    // first that fits, so each is tried in turn.
    auto step = [&](auto &&self, std::size_t t, std::int32_t at) -> bool {
        if (t == tokens_.size()) {
            match.length = at - offset;
            return true;
        }
        const Token &token = tokens_[t];
        switch (token.kind) {
        case Token::Kind::Byte:
            return at < size && bytes[std::size_t(at)] == token.value && self(self, t + 1, at + 1);
        case Token::Kind::Any:
            return at < size && self(self, t + 1, at + 1);
        case Token::Kind::Operand: {
            if (at + token.width > size)
                return false;
            int value = bytes[std::size_t(at)];
            if (token.width == 2)
                value |= bytes[std::size_t(at) + 1] << 8;
            match.operands.emplace_back(token.name, value);
            if (self(self, t + 1, at + token.width))
                return true;
            match.operands.pop_back();
            return false;
        }
        case Token::Kind::Choice:
            for (std::size_t a = 0; a < token.alternatives.size(); ++a) {
                const std::vector<std::uint8_t> &alternative = token.alternatives[a];
                const auto length = static_cast<std::int32_t>(alternative.size());
                if (at + length > size
                    || !std::equal(alternative.begin(), alternative.end(), bytes.begin() + at))
                    continue;
                match.choices.push_back(static_cast<int>(a));
                if (self(self, t + 1, at + length))
                    return true;
                match.choices.pop_back();
            }
            return false;
        }
        return false;
    };
    if (!step(step, 0, offset))
        return std::nullopt;
    return match;
}

std::vector<CodeMatch> CodePattern::find(
    const RomImage &image, std::int32_t begin, std::int32_t end, std::size_t limit) const
{
    std::vector<CodeMatch> found;
    begin = std::max(begin, 0);
    end = std::min(end, image.size());
    const std::uint8_t *data = image.bytes().data();
    const bool literalFirst = tokens_.front().kind == Token::Kind::Byte;
    for (std::int32_t at = begin; at < end && found.size() < limit; ++at) {
        if (literalFirst) {
            // Most offsets fail on the first byte: skip to the next one that fits.
            const void *next = std::memchr(data + at, tokens_.front().value, std::size_t(end - at));
            if (!next)
                break;
            at = static_cast<std::int32_t>(static_cast<const std::uint8_t *>(next) - data);
        }
        if (std::optional<CodeMatch> match = matchAt(image, at))
            found.push_back(std::move(*match));
    }
    return found;
}

UniqueMatch CodePattern::unique(const RomImage &image, std::int32_t begin, std::int32_t end) const
{
    std::vector<CodeMatch> found = find(image, begin, end, 2);
    if (found.empty())
        return {};
    if (found.size() > 1)
        return { Uniqueness::Ambiguous, std::nullopt };
    return { Uniqueness::Unique, std::move(found.front()) };
}

std::optional<std::int32_t> offsetInBank(int bank, int address)
{
    if (address < 0 || address >= 0x8000 || bank < 0)
        return std::nullopt;
    if (address < 0x4000)
        return address;
    return bank * 0x4000 + (address - 0x4000);
}

} // namespace corvelle
