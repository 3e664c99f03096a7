// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one way Corvelle writes a file: ROMs, backups' neighbours, exports,
// patches and pictures alike. The new contents go to a temporary file beside
// the old one and take its place only once every byte is on disk, so a
// failure anywhere leaves the old file as it was.
namespace corvelle {

// Replaces the file at path (or makes it) with the bytes. beforeCommit runs
// once the bytes are written and before they take the file's place: what it
// throws cancels the write. A symbolic link keeps pointing at the file
// written. Throws EFCreateError or EWriteError with the system's reason.
void saveFile(const QString &path, const std::vector<std::uint8_t> &bytes,
    const std::function<void()> &beforeCommit = {});
void saveFile(const QString &path, std::string_view bytes, const std::function<void()> &beforeCommit = {});

// Why the file at path could not be replaced, in the system's words
// ("Permission denied"), or none where it can: the file, if there, and its
// folder must be writable. Asked before every write, and when a ROM is
// opened, to open it read-only.
std::optional<std::string> whyNotWritable(const QString &path);
// The same file, whatever path names it.
bool sameFile(const QString &a, const QString &b);

// Whether what keeps the file at path from being replaced is its folder:
// there, but no new file can be made in it (a save writes a new file beside
// the old one first), so the folder is what to name.
bool folderLocked(const QString &path);

// What whyNotWritable asks: the file system, or a test's stand-in (which
// answers as a read-only disk would, whoever runs the test). Returns the
// previous one; an empty function puts the file system back.
using WritableProbe = std::function<std::optional<std::string>(const QString &path)>;
WritableProbe setWritableProbe(WritableProbe probe);

} // namespace corvelle
