#!/usr/bin/env bash
# paths_exist.sh SOURCE_DIR: every file or folder of the tree that the README
# or a page under docs/ names (in `code` or as a link) is there, so a page
# never sends a reader to a file that moved. A name without its extension
# (`engine/audio/src/OutputLimiter`) stands for the files of that name.
set -u
root="$1"
cd "$root" || exit 1
report="$(for page in README.md docs/*.md; do
  dir="$(dirname "$page")"
  {
    # `engine/...`-style names in code spans.
    grep -o '`[^`]*`' "$page" | tr -d '`' | sed 's/ .*//' |
      grep -E '^(engine|game|app|tests|bench|scripts|assets|cmake|docs)/' | sed "s|^|$root/|"
    # Links to pages and files beside the page.
    grep -oE '\]\([^)#:]+(#[^)]*)?\)' "$page" | sed -E 's/^\]\(//; s/[#)].*$//' | sed "s|^|$root/$dir/|"
  } | grep -v '[<>*…]' | sed -E 's/[.,;:]+$//' | sort -u | while read -r path; do
    if [ ! -e "$path" ] && ! compgen -G "$path.*" >/dev/null; then
      echo "$page names ${path#"$root"/}, which is not in the tree"
    fi
  done
done)"
if [ -n "$report" ]; then echo "$report"; exit 1; fi
echo "ok: every path the README and docs/ name is in the tree"
