// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "messages/messages.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

// The error kinds that reach the user. Each carries its exact message; the
// one error display decides how to show it (EAbort: not at all).
namespace corvelle {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that could not be read or written. The message is the one the
// user has always been shown; reason() adds the system's own words
// ("Permission denied", "No space left on device") where there are some.
class EFileError : public Exception {
public:
    EFileError(const std::string &message, std::string path, std::string reason)
        : Exception(message)
        , path_(std::move(path))
        , reason_(std::move(reason))
    {
    }

    const std::string &path() const { return path_; }
    const std::string &reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

class EFOpenError : public EFileError {
public:
    explicit EFOpenError(const std::string &path, const std::string &reason = {})
        : EFileError("Unable to open file \"" + path + "\"", path, reason)
    {
    }
};

// A file larger than any Game Boy ROM: refused before it is read.
class ERomTooLarge : public EFileError {
public:
    ERomTooLarge(const std::string &path, std::int64_t size, std::int64_t largest)
        : EFileError(messages::romTooLarge(path, size, largest), path, {})
    {
    }
};

class EFCreateError : public EFileError {
public:
    explicit EFCreateError(const std::string &path, const std::string &reason = {})
        : EFileError("Unable to create file \"" + path + "\"", path, reason)
    {
    }
};

class EReadError : public EFileError {
public:
    explicit EReadError(const std::string &path = {}, const std::string &reason = {})
        : EFileError("Stream read error", path, reason)
    {
    }
};

class EWriteError : public EFileError {
public:
    explicit EWriteError(const std::string &path = {}, const std::string &reason = {})
        : EFileError("Stream write error", path, reason)
    {
    }
};

class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string &text)
        : Exception("\"" + text + "\" is an invalid integer")
    {
    }

protected:
    struct Whole { };
    EConvertError(Whole, const std::string &message)
        : Exception(message)
    {
    }
};

// A value of offsets.ini that is no number, named by its place: "offsets.ini,
// line 18, [Youngster] number: "abc" is an invalid integer".
class EOffsetsError : public EConvertError {
public:
    explicit EOffsetsError(const std::string &message)
        : EConvertError(Whole {}, message)
    {
    }
};

class EProcess : public Exception {
public:
    EProcess(const std::string &commandLine, int code)
        : Exception("Failed to execute " + commandLine + " : " + std::to_string(code))
    {
    }
};

// The party writer refuses an edit that would damage the ROM's party data.
class ERefusedEdit : public Exception {
public:
    using Exception::Exception;
};

// The untouched ROM could not be kept beside it, so the save wrote nothing.
class EBackupError : public EFileError {
public:
    explicit EBackupError(const std::string &backupPath, const std::string &reason = {})
        : EFileError("The untouched ROM could not be kept as a backup in \"" + backupPath
                + "\", so nothing was saved.",
            backupPath, reason)
    {
    }
};

// The file is not a ROM of a release Corvelle knows.
class EInvalidRom : public Exception {
public:
    using Exception::Exception;
};

// The game's own party code cannot be run on this ROM: its code is not the
// release's, or the image is too small to hold it
// (messages::gameCheckRefused).
class EGameCheckRefused : public Exception {
public:
    using Exception::Exception;
};

// mGBA's library, which runs the check, cannot be loaded
// (messages::gameCheckUnavailable).
class EGameCheckUnavailable : public Exception {
public:
    using Exception::Exception;
};

// The game, booted in the emulator, never got going: told once for the
// whole ROM (messages::gameDidNotStart).
class EGameNotStarted : public Exception {
public:
    using Exception::Exception;
};

// The game, run in the emulator, showed no trainer battle: its intro did not
// reach the overworld, its battle screen stayed blank, or it stalled
// (messages::battleNotReached).
class EBattleNotReached : public Exception {
public:
    using Exception::Exception;
};

// Another program changed, replaced or removed the ROM file since it was read.
class EChangedOnDisk : public Exception {
public:
    explicit EChangedOnDisk(const std::string &path)
        : Exception(
            "The ROM file \"" + path + "\" was changed or removed by another program since Corvelle read it.")
    {
    }
};

// A patch that cannot be applied, or an edit that a patch cannot hold.
// Patches are files from anywhere: each way one can be wrong has its line.
class EPatchError : public Exception {
public:
    using Exception::Exception;

    static EPatchError notAPatch() { return EPatchError("This file is not an IPS or BPS patch."); }
    static EPatchError malformed() { return EPatchError("The patch is truncated or malformed."); }
    static EPatchError damaged()
    {
        return EPatchError("The patch is damaged: its checksum does not match its contents.");
    }
    static EPatchError wrongRom()
    {
        return EPatchError("This patch is for another ROM: the ROM's size or checksum differs.");
    }
    static EPatchError wrongResult()
    {
        return EPatchError("The patched ROM does not match the checksum the patch expects.");
    }
    static EPatchError tooLarge(long long limitBytes)
    {
        return EPatchError(
            "The patch asks for a ROM larger than " + std::to_string(limitBytes >> 20) + " MiB.");
    }
    static EPatchError beyondIps()
    {
        return EPatchError("IPS cannot reach past offset $FFFFFF (16 MiB); make a BPS patch instead.");
    }
};

// The parties no longer fit the bank's party areas however they are laid
// out; `missing` bytes more would be needed.
// With `specialMoves`, the special-move table takes its share of the
// unused space too.
class ENoRoom : public ERefusedEdit {
public:
    explicit ENoRoom(std::int64_t missing, bool specialMoves = false)
        : ERefusedEdit(std::string(specialMoves ? "The parties and the special moves" : "The parties")
            + " need " + std::to_string(missing) + (missing == 1 ? " more byte" : " more bytes")
            + " than the record area and the unused space hold, so nothing was written.")
        , missing_(missing)
    {
    }

    std::int64_t missing() const { return missing_; }

private:
    std::int64_t missing_;
};

// Ends a handler that has already told the user what happened; never shown.
class EAbort : public Exception {
public:
    EAbort()
        : Exception("Operation aborted")
    {
    }
};

} // namespace corvelle
