# cmake -DPROGRAM=<glidepuck> -DVERSION=<version> -DDATE=<YYYY-MM-DD> -DOUT=<glidepuck.6> -P HelpToMan.cmake
#
# Writes the program's manual page from its own `--help`, so the page lists
# exactly the flags the program takes.
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${status}); the manual page needs its text")
endif()
# roff takes a leading dot or quote as a request, and a backslash as an escape.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
# A line of text that starts with a dot or a quote is kept as text.
string(REGEX REPLACE "(^|;)( *)([.'])" "\\1\\2\\\\&\\3" lines "${lines}")

set(options "")
set(notes "")
foreach(line IN LISTS lines)
  if(line MATCHES "^  (\\\\-\\\\-[^ ]+( [A-Z][A-Za-z\\\\-]*)?) +(.*)$")
    # "  --flag ARG   what it does": a new item.
    set(flag "${CMAKE_MATCH_1}")
    set(text "${CMAKE_MATCH_3}")
    string(REGEX REPLACE "^(\\\\-\\\\-[^ ]+) (.+)$" "\\\\fB\\1\\\\fR \\\\fI\\2\\\\fR" flag "${flag}")
    if(NOT flag MATCHES "fI")
      set(flag "\\fB${flag}\\fR")
    endif()
    string(APPEND options ".TP\n${flag}\n${text}\n")
  elseif(line MATCHES "^  +(.+)$")
    # The item's text goes on.
    string(APPEND options "${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^Usage:" OR line STREQUAL "")
  else()
    string(APPEND notes "${line}\n")
  endif()
endforeach()

file(WRITE "${OUT}" ".TH GLIDEPUCK 6 \"${DATE}\" \"Glidepuck ${VERSION}\" \"Games\"
.SH NAME
glidepuck \\- portrait air hockey on a glowing table
.SH SYNOPSIS
.B glidepuck
[\\fIoptions\\fR]
.SH DESCRIPTION
Glidepuck is an air hockey game on a portrait table: two people on one
screen, each steering the striker of their half, or one person against the
computer at three difficulties. The mouse drags a striker while its button is
held; the keys W A S D and the arrow keys, and game controllers, play too.
.SH OPTIONS
${options}.PP
${notes}.SH FILES
.TP
.I ~/.local/share/Quillon/Glidepuck/prefs.sqlite
The saved game and settings.
.TP
.I ~/.cache/Quillon/Glidepuck/
Pictures and sounds the game made, kept for the next start; safe to delete.
")
