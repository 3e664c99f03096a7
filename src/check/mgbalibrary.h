// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// mGBA's library, loaded at the first check and never before: linked at
// start-up it would bring some 170 shared libraries into every start of the
// window and the command line. Only the check's own files include this.
#include <mgba/flags.h>

#include <mgba-util/vfs.h>
#include <mgba/core/config.h>
#include <mgba/core/core.h>
#include <mgba/core/log.h>
#include <mgba/core/timing.h>
#include <mgba/gb/core.h>

namespace corvelle::check {

// The few functions the library exports that the check calls; the rest are
// struct mCore's own pointers.
struct MgbaLibrary {
    decltype(&GBCoreCreate) coreCreate = nullptr;
    decltype(&VFileMemChunk) memoryFile = nullptr;
    decltype(&mCoreInitConfig) initConfig = nullptr;
    decltype(&mCoreConfigSetValue) setConfig = nullptr;
    decltype(&mCoreConfigDeinit) deinitConfig = nullptr;
    decltype(&mLogSetDefaultLogger) setDefaultLogger = nullptr;
    decltype(&mTimingGlobalTime) globalTime = nullptr;
};

// The library, loaded once per process (from any thread) with its logging
// silenced. Throws EGameCheckUnavailable where it cannot be loaded or lacks
// a function; the next call tries again.
const MgbaLibrary &mgbaLibrary();

} // namespace corvelle::check
