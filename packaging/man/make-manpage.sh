#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a program's manual page from its own --version and --help, so that
# the page says what the program says. When the help lists "Commands:",
# each command's own help (PROGRAM COMMAND --help) follows as a section.
# The hand-written sections of HAND (exit status, files ...) end the page.
#
# Usage: make-manpage.sh PROGRAM NAME SUMMARY DATE HAND NAME.1
set -eu
program=$1 name=$2 summary=$3 date=$4 hand=$5 out=$6

# The page is made where there may be no display; the programs need none
# for their help.
unset DISPLAY WAYLAND_DISPLAY
version=$("$program" --version)
help=$("$program" --help)

# Help text to roff. Paragraphs are filled; an indented "TERM  text" line
# (or a TERM line with its text indented well below it) is a tagged
# paragraph; any other indented lines are kept as they are written.
roff() { # roff MODE < help, MODE: page (the program's help) or command
  awk -v mode="$1" -v name="$name" -v quote="'" '
    function esc(s) {
      gsub(/\\/, "\\e", s)
      gsub(/-/, "\\-", s)
      # A line that starts with a dot or a quote would be read as a request.
      if (substr(s, 1, 1) == "." || substr(s, 1, 1) == quote)
        s = "\\&" s
      return s
    }
    # Options in bold: -o, --ini, -style; not the dash inside per-member.
    function term(s,   out) {
      s = " " esc(s)
      out = ""
      # Under "Commands:", the command itself.
      if (heading == "Commands" && match(s, /^ [a-z]+/)) {
        out = " \\fB" substr(s, 2, RLENGTH - 1) "\\fR"
        s = substr(s, RLENGTH + 1)
      }
      while (match(s, /[ \[(|,]\\-(\\-)?[A-Za-z][A-Za-z0-9]*(\\-[A-Za-z0-9]+)*/)) {
        out = out substr(s, 1, RSTART) "\\fB" substr(s, RSTART + 1, RLENGTH - 1) "\\fR"
        s = substr(s, RSTART + RLENGTH)
      }
      return substr(out s, 2)
    }
    function indent(s) { match(s, /^ */); return RLENGTH }
    function fill() { if (nofill) { print ".fi"; nofill = 0 } }
    { line[++n] = $0 }
    END {
      i = 1
      # Usage: the first line and its indented continuations.
      if (line[1] ~ /^Usage: /) {
        if (mode == "page")
          print ".SH SYNOPSIS"
        else
          print ".PP"
        print ".nf"
        for (; i <= n && line[i] != ""; i++) {
          s = line[i]
          if (i == 1)
            sub(/^Usage: +/, "", s)
          else if (indent(s) >= 7)
            s = substr(s, 8)
          s = term(s)
          # The name of the program and a command after it: typed as written.
          prog = esc(name)
          if (substr(s, 1, length(prog)) == prog) {
            rest = substr(s, length(prog) + 1)
            word = ""
            if (mode == "command" && match(rest, /^ [a-z]+/)) {
              word = substr(rest, 1, RLENGTH)
              rest = substr(rest, RLENGTH + 1)
            }
            s = "\\fB" prog word "\\fR" rest
          }
          print s
        }
        print ".fi"
      }
      if (mode == "page")
        print ".SH DESCRIPTION"
      state = ""   # "text", "entry" or "pre"
      for (; i <= n; i++) {
        s = line[i]
        if (s == "") { fill(); state = ""; continue }
        if (s ~ /^[A-Z][A-Za-z ]*:$/ && length(s) < 30 && indent(line[i + 1]) > 0) {
          fill()
          h = heading = substr(s, 1, length(s) - 1)
          if (mode == "page")
            print ".SH " toupper(h)
          else
            print ".PP\n.B " h
          state = ""
          continue
        }
        if (indent(s) == 0) {
          fill()
          if (state != "text")
            print ".PP"
          print esc(s)
          state = "text"
          continue
        }
        rest = substr(s, indent(s) + 1)
        if (state == "entry" && indent(s) > termindent) { print esc(rest); continue }
        if (state == "pre") { print esc(s); continue }
        if (match(rest, /  +/)) {
          text = substr(rest, RSTART + RLENGTH)
          print ".TP\n" term(substr(rest, 1, RSTART - 1)) "\n" esc(text)
          state = "entry"; termindent = indent(s)
        } else if (indent(line[i + 1]) >= indent(s) + 8) {
          print ".TP\n" term(rest)
          state = "entry"; termindent = indent(s)
        } else {
          print ".PP\n.nf"
          print esc(s)
          nofill = 1; state = "pre"
        }
      }
      fill()
    }'
}

page() {
  upper=$(printf '%s' "$name" | tr '[:lower:]' '[:upper:]')
  printf '.\\" SPDX-License-Identifier: GPL-3.0-or-later\n'
  printf '.\\" Made by make-manpage.sh from %s --help: change the help, not this page.\n' "$name"
  printf '.TH %s 1 "%s" "%s" "User Commands"\n' "$upper" "$date" "$version"
  printf '.SH NAME\n%s \\- %s\n' "$(printf '%s' "$name" | sed 's/-/\\-/g')" "$summary"
  printf '%s\n' "$help" | roff page

  # The commands: the first word of each entry under "Commands:", once each.
  commands=$(printf '%s\n' "$help" | awk '
    /^Commands:$/ { inside = 1; next }
    inside && /^$/ { exit }
    inside && /^  [a-z]/ { if (!seen[$1]++) print $1 }')
  for command in $commands; do
    printf '.SH "%s %s"\n' "$(printf '%s' "$name" | sed 's/-/\\-/g')" "$command"
    text=$("$program" "$command" --help)
    printf '%s\n' "$text" | roff command
  done

  grep -v '^\.\\" SPDX-License-Identifier:' "$hand"
}

# Whole or not at all.
page > "$out.tmp"
mv "$out.tmp" "$out"
