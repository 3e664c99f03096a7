#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// The error kinds that reach the user. Each carries its exact message; the
// one error display decides how to show it (EAbort: not at all).
namespace corvelle {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string &path)
        : Exception("Unable to open file \"" + path + "\"")
    {
    }
};

class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string &path)
        : Exception("Unable to create file \"" + path + "\"")
    {
    }
};

class EReadError : public Exception {
public:
    EReadError()
        : Exception("Stream read error")
    {
    }
};

class EWriteError : public Exception {
public:
    EWriteError()
        : Exception("Stream write error")
    {
    }
};

class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string &text)
        : Exception("\"" + text + "\" is an invalid integer")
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

// The parties no longer fit the bank's party areas however they are laid
// out; `missing` bytes more would be needed.
class ENoRoom : public ERefusedEdit {
public:
    explicit ENoRoom(std::int64_t missing)
        : ERefusedEdit("The parties need " + std::to_string(missing)
            + (missing == 1 ? " more byte" : " more bytes")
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
