// SPDX-License-Identifier: GPL-3.0-or-later

// set-class ROM CLASS [--name N] [--prize N] [--ai CLASS2 [--uses N]]
// [--layers L,...]: a trainer class changed as a whole, in one save.
#include "commandsupport.h"

#include "cli.h"

#include <ostream>

namespace corvelle::cli {

int runSetClass(const CommandLine &line, std::ostream &out, std::ostream &err)
{
    (void)line;
    (void)out;
    (void)err;
    return exitFailed;
}

} // namespace corvelle::cli
