// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/romfixture.h"
#include "rom/romimage.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

// Random synthetic images and a forked child, for the robustness tests;
// the file helpers are the core tests' own.
namespace robust {

// Random bytes, a variant letter at 0x13C, and nothing that looks like
// anyone's game.
inline corvelle::RomImage makeRom(std::size_t size, char variant, unsigned seed)
{
    std::vector<std::uint8_t> bytes(size);
    std::mt19937 random(seed);
    for (auto &b : bytes)
        b = static_cast<std::uint8_t>(random());
    if (size > 0x13C)
        bytes[0x13C] = static_cast<std::uint8_t>(variant);
    return corvelle::RomImage(std::move(bytes));
}

// Runs body in a forked child and returns the byte it reports through a
// pipe (-1 if it reported nothing, e.g. because it crashed). The child
// leaves with _exit, so no test framework state runs twice.
inline int inChild(const std::function<char()> &body)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const char report = body();
        [[maybe_unused]] const auto written = write(fds[1], &report, 1);
        _exit(0);
    }
    close(fds[1]);
    char report = 0;
    const bool got = pid > 0 && read(fds[0], &report, 1) == 1;
    close(fds[0]);
    if (pid > 0)
        waitpid(pid, nullptr, 0);
    return got ? report : -1;
}

} // namespace robust
