#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a manual page against the program's --help as it is now: man shows
# the page without a warning, every option that the help names stands in the
# page, and each command that the help lists has a section "PROGRAM COMMAND"
# that names every option of the command's own help.
# Usage: check-manpage.sh PROGRAM PAGE
set -eu
program=$1 page=$2
name=$(basename "$program")
# The programs answer --help with no display.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Lines too long to wrap and no hyphenation, so that no name is broken.
MANWIDTH=2000 man --no-hyphenation --no-justification --warnings -E UTF-8 -l "$page" \
  > "$tmp/page" 2> "$tmp/warnings"
if [ -s "$tmp/warnings" ]; then
  echo "$page: man warns:"
  cat "$tmp/warnings"
  exit 1
fi

status=0
# -h, --json, -style: a dash that begins a word, not the one in per-member.
options() {
  grep -oE -- '(^|[^[:alnum:]-])--?[[:alpha:]][[:alnum:]-]*' "$1" | sed 's/^[^-]*//' | sort -u
}
# Each option of the help file $1 as a whole word (--level is not found in
# --levels) in the text $2, which is $3 of the page.
require() {
  for option in $(options "$1"); do
    if ! grep -qE -- "(^|[^[:alnum:]-])$option([^[:alnum:]-]|\$)" "$2"; then
      echo "$page: $3 lacks $option"
      status=1
    fi
  done
}

"$program" --help > "$tmp/help"
require "$tmp/help" "$tmp/page" "the page"
commands=$(awk '/^Commands:$/ { on = 1; next } on && /^$/ { exit } on && /^  [a-z]/ { print $1 }' \
  "$tmp/help" | sort -u)
for command in $commands; do
  "$program" "$command" --help > "$tmp/command"
  # From the section's heading, at the left edge, to the next one.
  awk -v heading="$name $command" '$0 == heading { on = 1; next } on && /^[^ ]/ { exit } on' \
    "$tmp/page" > "$tmp/section"
  if [ ! -s "$tmp/section" ]; then
    echo "$page: no section \"$name $command\""
    status=1
    continue
  fi
  require "$tmp/command" "$tmp/section" "the section \"$name $command\""
done
[ "$status" = 0 ] && echo "$page: has every option of $name --help and a section for each of its commands"
exit "$status"
