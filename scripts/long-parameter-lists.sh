#!/usr/bin/env bash
# Lists the functions declared or defined in the sources below a folder
# (default src/design) that take more than a number of parameters (default
# 10), one line each as file:line name, and exits 1 when there are any. A
# routine with a longer list takes records instead, so that no two values
# can change places unseen. Reads the compile commands of the build folder
# (${ZELK_BUILD_DIR:-build}, configured first); takes a minute or two.
#   scripts/long-parameter-lists.sh [folder] [most]
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-src/design}"
most="${2:-10}"
dir="${ZELK_BUILD_DIR:-build}"
command -v clang-query >/dev/null 2>&1 || bash scripts/deps.sh clang-tools
[ -f "$dir/compile_commands.json" ] || { echo "configure $dir first (scripts/build.sh)" >&2; exit 2; }
queries=$(mktemp)
trap 'rm -f "$queries"' EXIT
echo "set output diag" >"$queries"
for n in $(seq $((most + 1)) 40); do
  echo "match functionDecl(isExpansionInFileMatching(\"$folder/\"), parameterCountIs($n), unless(isImplicit()))" \
    >>"$queries"
done
mapfile -t sources < <(find "$folder" -name '*.cpp' | sort)
found=$(clang-query -p "$dir" -f "$queries" "${sources[@]}" 2>/dev/null |
  sed -n 's/^\(.*\):\([0-9]*\):[0-9]*: note: "root" binds here$/\1 \2/p' | sort -u)
[ -z "$found" ] && exit 0
while read -r file line; do
  name=$(sed -n "${line}p" "$file" | grep -o '[A-Za-z_0-9]*(' | head -1)
  echo "${file#"$PWD"/}:$line ${name%(}"
done <<<"$found"
exit 1
