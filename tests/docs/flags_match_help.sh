#!/usr/bin/env bash
# flags_match_help.sh PROGRAM SOURCE_DIR: the flag table of docs/program.md
# lists exactly the flags `glidepuck --help` lists.
set -u
program="$1"; page="$2/docs/program.md"
help="$("$program" --help | grep -oE '^  --[a-z-]+' | tr -d ' ' | sort -u)"
table="$(grep -oE '^\| `--[a-z-]+' "$page" | tr -d '|` ' | sort -u)"
[ -n "$help" ] || { echo "FAIL: --help listed no flags"; exit 1; }
if [ "$help" != "$table" ]; then
  echo "FAIL: docs/program.md's flag table and --help differ (< only in --help, > only in the table):"
  diff <(echo "$help") <(echo "$table") | grep '^[<>]'
  exit 1
fi
echo "ok: the flag table lists the $(echo "$help" | wc -l) flags of --help"
