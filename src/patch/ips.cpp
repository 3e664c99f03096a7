// SPDX-License-Identifier: GPL-3.0-or-later

// IPS: "PATCH", then records, then "EOF" and, optionally, the 3-byte size to
// truncate the result to. A record is a 3-byte offset and a 2-byte size,
// both big-endian, and that many bytes; a size of 0 makes it a run: a 2-byte
// length and the one byte to repeat.

#include "messages/errors.h"
#include "patch/patch.h"

#include <algorithm>
#include <cstddef>

namespace corvelle {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t headerSize = 5; // "PATCH"
constexpr std::size_t eofOffset = 0x454F46; // "EOF" read as an offset ends the records
constexpr std::size_t maxOffset = 0xFFFFFF;
constexpr std::size_t maxRecord = 0xFFFF;
constexpr std::size_t recordHeaderSize = 5;
// A run record takes 8 bytes where a literal one takes 5 and the bytes: a
// run pays off when longer than this, and 5 more for each side on which it
// cuts a literal record in two.
constexpr std::size_t runBreakEven = 3;

class IpsWriter {
public:
    explicit IpsWriter(const Bytes &edited)
        : edited_(edited)
    {
        out_ = { 'P', 'A', 'T', 'C', 'H' };
    }

    // The edited bytes [begin, end), in literal and run records.
    void span(std::size_t begin, std::size_t end)
    {
        std::size_t literalFrom = begin;
        std::size_t p = begin;
        while (p < end) {
            const std::size_t limit = std::min(end, p + maxRecord);
            const auto runEnd = std::find_if(edited_.begin() + std::ptrdiff_t(p),
                edited_.begin() + std::ptrdiff_t(limit), [&](std::uint8_t b) { return b != edited_[p]; });
            const auto run = static_cast<std::size_t>(runEnd - edited_.begin()) - p;
            const std::size_t cost = runBreakEven + (p > literalFrom ? recordHeaderSize : 0)
                + (p + run < end ? recordHeaderSize : 0);
            if (run > cost) {
                literal(literalFrom, p);
                repeat(p, run);
                literalFrom = p + run;
            }
            p += run;
        }
        literal(literalFrom, end);
    }

    Bytes finish(std::size_t originalSize)
    {
        out_.insert(out_.end(), { 'E', 'O', 'F' });
        if (edited_.size() < originalSize) {
            if (edited_.size() > maxOffset)
                throw EPatchError::beyondIps();
            put(edited_.size(), 3);
        }
        return std::move(out_);
    }

private:
    void put(std::size_t value, int bytes)
    {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            out_.push_back(static_cast<std::uint8_t>(value >> shift));
    }

    void startRecord(std::size_t offset, std::size_t size)
    {
        if (offset > maxOffset)
            throw EPatchError::beyondIps();
        put(offset, 3);
        put(size, 2);
    }

    void literal(std::size_t begin, std::size_t end)
    {
        while (begin < end) {
            // A record cannot start at the offset that reads as "EOF": it
            // starts a byte earlier and writes that byte again.
            if (begin == eofOffset)
                --begin;
            const std::size_t size = std::min(end - begin, maxRecord);
            startRecord(begin, size);
            out_.insert(out_.end(), edited_.begin() + std::ptrdiff_t(begin),
                edited_.begin() + std::ptrdiff_t(begin + size));
            begin += size;
        }
    }

    // Runs are longer than runBreakEven: after moving the first byte to a
    // literal record, a run is left.
    void repeat(std::size_t begin, std::size_t length)
    {
        if (begin == eofOffset) {
            literal(begin, begin + 1);
            ++begin;
            --length;
        }
        startRecord(begin, 0);
        put(length, 2);
        out_.push_back(edited_[begin]);
    }

    const Bytes &edited_;
    Bytes out_;
};

class IpsReader {
public:
    explicit IpsReader(const Bytes &patch)
        : patch_(patch)
    {
    }

    std::size_t left() const { return patch_.size() - pos_; }
    void skip(std::size_t n) { pos_ += n; }

    std::size_t number(int bytes)
    {
        if (left() < static_cast<std::size_t>(bytes))
            throw EPatchError::malformed();
        std::size_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | patch_[pos_++];
        return value;
    }

    Bytes::const_iterator take(std::size_t n)
    {
        if (left() < n)
            throw EPatchError::malformed();
        const auto at = patch_.begin() + std::ptrdiff_t(pos_);
        pos_ += n;
        return at;
    }

private:
    const Bytes &patch_;
    std::size_t pos_ = 0;
};

} // namespace

Bytes makeIps(const Bytes &original, const Bytes &edited)
{
    const auto changed = [&](std::size_t i) { return i >= original.size() || original[i] != edited[i]; };
    IpsWriter writer(edited);
    for (std::size_t i = 0; i < edited.size();) {
        if (!changed(i)) {
            ++i;
            continue;
        }
        // Fewer unchanged bytes than a record header cost less inside the
        // record than a new record after them.
        std::size_t end = i + 1;
        for (std::size_t j = end; j < edited.size() && j - end < recordHeaderSize; ++j) {
            if (changed(j))
                end = j + 1;
        }
        writer.span(i, end);
        i = end;
    }
    return writer.finish(original.size());
}

Bytes applyIps(const Bytes &rom, const Bytes &patch)
{
    if (patchFormatOf(patch) != PatchFormat::Ips)
        throw EPatchError::notAPatch();
    IpsReader reader(patch);
    reader.skip(headerSize);
    Bytes out = rom;
    // Records reach at most 0xFFFFFF + 0xFFFF: the result's growth is bounded.
    const auto room = [&](std::size_t end) {
        if (out.size() < end)
            out.resize(end);
    };
    for (;;) {
        const std::size_t offset = reader.number(3);
        if (offset == eofOffset)
            break;
        const std::size_t size = reader.number(2);
        if (size == 0) {
            const std::size_t length = reader.number(2);
            const auto value = static_cast<std::uint8_t>(reader.number(1));
            if (length > 0) {
                room(offset + length);
                std::fill_n(out.begin() + std::ptrdiff_t(offset), length, value);
            }
        } else {
            const auto bytes = reader.take(size);
            room(offset + size);
            std::copy_n(bytes, size, out.begin() + std::ptrdiff_t(offset));
        }
    }
    if (reader.left() == 3) {
        const std::size_t size = reader.number(3);
        if (size < out.size())
            out.resize(size);
    } else if (reader.left() != 0) {
        throw EPatchError::malformed();
    }
    return out;
}

} // namespace corvelle
