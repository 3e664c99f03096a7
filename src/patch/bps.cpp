// SPDX-License-Identifier: GPL-3.0-or-later

// BPS: "BPS1", the source size, the target size and the metadata (a size,
// then that many bytes), then actions up to the last 12 bytes, which are the
// CRC-32s of the source, the target and the patch before them, little-endian.
// Numbers take 7 bits a byte, low bits first; the high bit marks the last
// byte, and each further byte adds one, so every number has one encoding.
// An action is a number: its low 2 bits say which, the rest is length - 1.

#include "messages/errors.h"
#include "patch/patch.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>

namespace corvelle {

namespace {

using Bytes = std::vector<std::uint8_t>;

enum Action : std::uint64_t { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };

constexpr std::size_t magicSize = 4; // "BPS1"
constexpr std::size_t footerSize = 12;
// The magic, three one-byte numbers and the footer.
constexpr std::size_t minPatchSize = magicSize + 3 + footerSize;
// Sizes and lengths up to maxPatchedSize take 4 bytes; 8 leave room for
// other writers' choices, and keep the value far from overflowing.
constexpr int maxNumberBytes = 8;
// A run of one byte value this long is shorter as one byte and a copy of
// it than as bytes in the patch.
constexpr std::size_t minCopiedRun = 8;

std::uint32_t crcOf(const std::uint8_t *data, std::size_t size)
{
    return static_cast<std::uint32_t>(crc32_z(crc32_z(0, nullptr, 0), data, size));
}

std::uint32_t crcOf(const Bytes &bytes)
{
    return crcOf(bytes.data(), bytes.size());
}

std::uint32_t le32At(const Bytes &bytes, std::size_t at)
{
    return std::uint32_t { bytes[at] } | std::uint32_t { bytes[at + 1] } << 8
        | std::uint32_t { bytes[at + 2] } << 16 | std::uint32_t { bytes[at + 3] } << 24;
}

class BpsWriter {
public:
    BpsWriter() { out_ = { 'B', 'P', 'S', '1' }; }

    void number(std::uint64_t value)
    {
        for (;;) {
            const auto low = static_cast<std::uint8_t>(value & 0x7F);
            value >>= 7;
            if (value == 0) {
                out_.push_back(low | 0x80);
                return;
            }
            out_.push_back(low);
            --value;
        }
    }

    void action(Action action, std::size_t length) { number((std::uint64_t { length } - 1) << 2 | action); }
    // Sign in bit 0, magnitude above it.
    void relative(std::int64_t delta)
    {
        const auto magnitude = static_cast<std::uint64_t>(delta < 0 ? -delta : delta);
        number(magnitude << 1 | (delta < 0 ? 1 : 0));
    }
    void bytes(Bytes::const_iterator begin, Bytes::const_iterator end)
    {
        out_.insert(out_.end(), begin, end);
    }

    void le32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            out_.push_back(static_cast<std::uint8_t>(value >> shift));
    }

    Bytes finish()
    {
        le32(crcOf(out_));
        return std::move(out_);
    }

private:
    Bytes out_;
};

class BpsReader {
public:
    BpsReader(const Bytes &patch, std::size_t end)
        : patch_(patch)
        , end_(end)
    {
    }

    bool atEnd() const { return pos_ >= end_; }
    std::size_t left() const { return end_ - pos_; }

    std::uint64_t number()
    {
        std::uint64_t value = 0;
        int shift = 0;
        for (int i = 0; i < maxNumberBytes; ++i) {
            const std::uint8_t x = byte();
            value += std::uint64_t { x & 0x7Fu } << shift;
            if (x & 0x80)
                return value;
            shift += 7;
            value += std::uint64_t { 1 } << shift;
        }
        throw EPatchError::malformed();
    }

    // A cursor moved by a signed relative offset; it must stay in 0 to limit.
    std::uint64_t moved(std::uint64_t cursor, std::uint64_t limit)
    {
        const std::uint64_t code = number();
        const std::uint64_t magnitude = code >> 1;
        if (code & 1) {
            if (magnitude > cursor)
                throw EPatchError::malformed();
            return cursor - magnitude;
        }
        if (cursor > limit || magnitude > limit - cursor)
            throw EPatchError::malformed();
        return cursor + magnitude;
    }

    Bytes::const_iterator take(std::uint64_t n)
    {
        if (n > left())
            throw EPatchError::malformed();
        const auto at = patch_.begin() + std::ptrdiff_t(pos_);
        pos_ += static_cast<std::size_t>(n);
        return at;
    }

private:
    std::uint8_t byte()
    {
        if (atEnd())
            throw EPatchError::malformed();
        return patch_[pos_++];
    }

    const Bytes &patch_;
    std::size_t end_;
    std::size_t pos_ = magicSize;
};

} // namespace

// Unchanged runs are read from the source in place, changed bytes come from
// the patch, and long runs of one value are copied from their first byte.
Bytes makeBps(const Bytes &original, const Bytes &edited)
{
    BpsWriter writer;
    writer.number(original.size());
    writer.number(edited.size());
    writer.number(0);

    const std::size_t common = std::min(original.size(), edited.size());
    std::size_t pending = 0; // start of the bytes not yet written
    std::uint64_t copyCursor = 0; // the TargetCopy cursor
    const auto flush = [&](std::size_t end) {
        if (pending < end) {
            writer.action(TargetRead, end - pending);
            writer.bytes(edited.begin() + std::ptrdiff_t(pending), edited.begin() + std::ptrdiff_t(end));
        }
        pending = end;
    };
    for (std::size_t p = 0; p < edited.size();) {
        if (p < common && original[p] == edited[p]) {
            const auto differ = std::mismatch(original.begin() + std::ptrdiff_t(p),
                original.begin() + std::ptrdiff_t(common), edited.begin() + std::ptrdiff_t(p));
            const auto end = static_cast<std::size_t>(differ.first - original.begin());
            flush(p);
            writer.action(SourceRead, end - p);
            pending = p = end;
            continue;
        }
        const auto runEnd = std::find_if(
            edited.begin() + std::ptrdiff_t(p), edited.end(), [&](std::uint8_t b) { return b != edited[p]; });
        const auto end = static_cast<std::size_t>(runEnd - edited.begin());
        if (end - p >= minCopiedRun) {
            flush(p + 1);
            writer.action(TargetCopy, end - p - 1);
            writer.relative(static_cast<std::int64_t>(p) - static_cast<std::int64_t>(copyCursor));
            copyCursor = end - 1;
            pending = end;
        }
        p = end;
    }
    flush(edited.size());

    writer.le32(crcOf(original));
    writer.le32(crcOf(edited));
    return writer.finish();
}

Bytes applyBps(const Bytes &rom, const Bytes &patch)
{
    if (patchFormatOf(patch) != PatchFormat::Bps)
        throw EPatchError::notAPatch();
    if (patch.size() < minPatchSize)
        throw EPatchError::malformed();
    const std::size_t actionsEnd = patch.size() - footerSize;
    if (crcOf(patch.data(), patch.size() - 4) != le32At(patch, patch.size() - 4))
        throw EPatchError::damaged();

    BpsReader reader(patch, actionsEnd);
    const std::uint64_t sourceSize = reader.number();
    const std::uint64_t targetSize = reader.number();
    reader.take(reader.number()); // metadata
    if (sourceSize != rom.size() || crcOf(rom) != le32At(patch, actionsEnd))
        throw EPatchError::wrongRom();
    if (targetSize > static_cast<std::uint64_t>(maxPatchedSize))
        throw EPatchError::tooLarge(maxPatchedSize);

    Bytes target(static_cast<std::size_t>(targetSize));
    std::uint64_t out = 0;
    std::uint64_t sourceCursor = 0;
    std::uint64_t targetCursor = 0;
    while (!reader.atEnd()) {
        const std::uint64_t code = reader.number();
        const std::uint64_t length = (code >> 2) + 1;
        if (length > targetSize - out)
            throw EPatchError::malformed();
        const auto to = target.begin() + std::ptrdiff_t(out);
        switch (code & 3) {
        case SourceRead:
            if (out > sourceSize || length > sourceSize - out)
                throw EPatchError::malformed();
            std::copy_n(rom.begin() + std::ptrdiff_t(out), length, to);
            break;
        case TargetRead:
            std::copy_n(reader.take(length), length, to);
            break;
        case SourceCopy:
            sourceCursor = reader.moved(sourceCursor, sourceSize);
            if (length > sourceSize - sourceCursor)
                throw EPatchError::malformed();
            std::copy_n(rom.begin() + std::ptrdiff_t(sourceCursor), length, to);
            sourceCursor += length;
            break;
        case TargetCopy:
            // Byte by byte: a copy may overlap what it writes, repeating it.
            targetCursor = reader.moved(targetCursor, out);
            if (targetCursor >= out)
                throw EPatchError::malformed();
            for (std::uint64_t i = 0; i < length; ++i)
                target[std::size_t(out + i)] = target[std::size_t(targetCursor + i)];
            targetCursor += length;
            break;
        }
        out += length;
    }
    if (out != targetSize)
        throw EPatchError::malformed();
    if (crcOf(target) != le32At(patch, actionsEnd + 4))
        throw EPatchError::wrongResult();
    return target;
}

} // namespace corvelle
