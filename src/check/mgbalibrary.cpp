// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/mgbalibrary.h"

#include "messages/errors.h"
#include "messages/messages.h"

#include <QLibrary>

#include <cstdarg>
#include <mutex>
#include <utility>
#include <vector>

namespace corvelle::check {

namespace {

// The library's names, the one place they are written: Debian's soname
// first, then the development link; on the other desktops mGBA's own builds.
struct LibraryName {
    const char *name;
    const char *version; // empty: none
};
constexpr LibraryName names[] = {
#if defined(Q_OS_WIN)
    { "libmgba", "" },
    { "mgba", "" },
#elif defined(Q_OS_MACOS)
    { "mgba", "0.10" },
    { "mgba", "" },
#else
    { "mgba", "0.10" },
    { "mgba", "" },
#endif
};

template <typename Function> bool resolve(QLibrary &library, const char *symbol, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(symbol));
    return function != nullptr;
}

// mGBA prints to the standard streams unless a logger takes its messages.
mLogger quiet { [](mLogger *, int, mLogLevel, const char *, va_list) {}, nullptr };

} // namespace

const MgbaLibrary &mgbaLibrary()
{
    static std::mutex mutex;
    static MgbaLibrary loaded;
    static bool ready = false;
    const std::lock_guard lock(mutex);
    if (ready)
        return loaded;
    // A file named in the environment stands in for the names: an mGBA of
    // the user's own build.
    std::vector<std::pair<QString, QString>> tries;
    if (const QString file = qEnvironmentVariable("CORVELLE_MGBA_LIBRARY"); !file.isEmpty())
        tries.emplace_back(file, QString());
    else {
        for (const LibraryName &name : names)
            tries.emplace_back(QString::fromLatin1(name.name), QString::fromLatin1(name.version));
    }
    QString why;
    for (const auto &[name, version] : tries) {
        // Never unloaded: the process keeps it once a check has run.
        static QLibrary library;
        library.setFileNameAndVersion(name, version);
        if (!library.load()) {
            if (why.isEmpty())
                why = library.errorString();
            continue;
        }
        MgbaLibrary found;
        if (resolve(library, "GBCoreCreate", found.coreCreate)
            && resolve(library, "VFileMemChunk", found.memoryFile)
            && resolve(library, "mCoreInitConfig", found.initConfig)
            && resolve(library, "mCoreConfigSetValue", found.setConfig)
            && resolve(library, "mCoreConfigDeinit", found.deinitConfig)
            && resolve(library, "mLogSetDefaultLogger", found.setDefaultLogger)
            && resolve(library, "mTimingGlobalTime", found.globalTime)) {
            found.setDefaultLogger(&quiet);
            loaded = found;
            ready = true;
            return loaded;
        }
        why = library.errorString();
        library.unload();
    }
    throw EGameCheckUnavailable(messages::gameCheckUnavailable(why.toStdString()));
}

} // namespace corvelle::check
