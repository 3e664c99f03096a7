// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QIODevice;
class QString;

// The whole ROM file held in memory. Its size never changes after a load;
// reads and writes outside it are refused, never performed.
namespace corvelle {

class RomImage {
public:
    RomImage()
        : data_(std::make_shared<std::vector<std::uint8_t>>())
    {
    }
    explicit RomImage(std::vector<std::uint8_t> bytes)
        : data_(std::make_shared<std::vector<std::uint8_t>>(std::move(bytes)))
    {
    }

    std::int32_t size() const { return static_cast<std::int32_t>(data_->size()); }
    const std::vector<std::uint8_t> &bytes() const { return *data_; }

    // No byte outside 0 to size - 1.
    std::optional<std::uint8_t> byteAt(std::int32_t position) const;
    // False, and nothing written, outside the image.
    bool setByte(std::int32_t position, std::uint8_t value);

private:
    // Copies share their bytes until one of them writes: a document keeps
    // the image as opened, as last written and as edited without copying a
    // megabyte for each.
    std::shared_ptr<std::vector<std::uint8_t>> data_;
};

// Reads a whole file into a new image; the caller's image is untouched on
// failure. Throws EFOpenError or EReadError, and ERomTooLarge for a file
// larger than any Game Boy ROM, found by its size before anything is read.
RomImage loadRom(const QString &path);
RomImage readRom(QIODevice &device);

// Replaces the file at path with the image's bytes, atomically: on failure
// the old file stays as it was. Throws EFCreateError or EWriteError.
void saveRom(const RomImage &image, const QString &path);
// Writes the image's bytes to an open device. Throws EWriteError.
void writeRom(const RomImage &image, QIODevice &device);
// Writes the bytes to an open device; false when any of them could not be.
bool writeAll(const std::vector<std::uint8_t> &bytes, QIODevice &device);

} // namespace corvelle
