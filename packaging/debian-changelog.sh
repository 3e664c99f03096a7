#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the Debian changelog of the package from CHANGELOG.md: one entry
# for each "## VERSION (YYYY-MM-DD)" section, its "### " headings as
# items and their bullets as sub-items. Releases of one day are an hour
# apart, the newest latest, as the format wants each entry newer than the
# one after it.
#
# Usage: debian-changelog.sh CHANGELOG.md PACKAGE "NAME <EMAIL>" CHANGELOG
set -eu
awk -v package="$2" -v maintainer="$3" '
  function trailer() {
    if (version != "")
      printf "\n -- %s  %s\n", maintainer, rfc2822(date, 12 + sameDay[date] - (++seen[date]))
  }
  # The day of the week as well: the format asks for it.
  function rfc2822(d, hour,   y, m, day, t, w) {
    y = substr(d, 1, 4) + 0; m = substr(d, 6, 2) + 0; day = substr(d, 9, 2) + 0
    split("0 3 2 5 0 3 5 1 4 6 2 4", t, " ")
    if (m < 3) y -= 1
    w = (y + int(y / 4) - int(y / 100) + int(y / 400) + t[m] + day) % 7
    y = substr(d, 1, 4)
    return sprintf("%s, %02d %s %s %02d:00:00 +0000", substr("SunMonTueWedThuFriSat", w * 3 + 1, 3),
      day, substr("JanFebMarAprMayJunJulAugSepOctNovDec", m * 3 - 2, 3), y, hour)
  }
  function plain(s) { gsub(/`|\*\*/, "", s); return s }
  # The first reading only counts the releases of each day.
  FNR == NR { if (match($0, /^## [^ ]+ \([0-9-]+\)$/)) sameDay[substr($3, 2, 10)]++; next }
  /^## / {
    trailer()
    if (!match($0, /^## [^ ]+ \([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\)$/)) {
      print "CHANGELOG.md:" NR ": not \"## VERSION (YYYY-MM-DD)\": " $0 > "/dev/stderr"
      failed = 1; exit 1
    }
    version = $2
    date = substr($3, 2, 10)
    printf "%s%s (%s) unstable; urgency=medium\n\n", (entries++ ? "\n" : ""), package, version
    sub_items = 0; item = ""
    next
  }
  version == "" { next }
  /^### / { print "  * " plain(substr($0, 5)) ":"; sub_items = 1; next }
  /^$/ { item = ""; next }
  /^- / {
    item = sub_items ? "    - " : "  * "
    print item plain(substr($0, 3)); next
  }
  /^  / { print (sub_items ? "      " : "    ") plain(substr($0, 3)); next }
  # A paragraph is an item of its own.
  {
    print (item == "" ? "  * " : "    ") plain($0)
    item = "  * "
  }
  END { if (!failed) trailer() }
' "$1" "$1" > "$4.tmp"
mv "$4.tmp" "$4"
