#!/usr/bin/env bash
# Lays out the C++ sources under src/, tests/ and bench/ as .clang-format says, with clang-format
# 14 (clang-format-14, or clang-format where that is version 14):
#   scripts/format.sh          formats every file in place, after fencing each table laid out by
#                              hand that the formatter would lay out otherwise (see below)
#   scripts/format.sh --check  changes nothing: names each line the formatter would change and
#                              fails where there is one (clang-format --dry-run -Werror)
#   scripts/format.sh [--check] FILE...  the same on the files named
# Where no clang-format 14 is installed (a Debian release without it), it says so and fails; the
# check with status 77, which the test SourceFormat takes for skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
format=
for f in clang-format-14 clang-format; do
  if command -v "$f" >/dev/null && [[ "$("$f" --version)" == *" version 14."* ]]; then
    format="$f"
    break
  fi
done
if [ -z "$format" ]; then
  echo "scripts/format.sh: clang-format 14 is not installed (scripts/install-deps.sh installs" \
    "it where the system has it)." >&2
  if [ "${1:-}" = --check ]; then
    echo "The layout is not checked." >&2
    exit 77
  fi
  exit 2
fi
# A table laid out by hand: a place the formatter would change whose lines hold columns (a run of
# blanks inside the code, not before its trailing comment) that it would not keep, several braced
# rows on a line, or that the formatter would cut into more lines than it has. Prints the first and the last line of
# each such place in file $1.
tables() {
  { diff -U0 "$1" <("$format" "$1") || true; } | awk '
    # The code of a line: no indent, no string literal, no trailing comment.
    function code(s) {
      sub(/^[ \t]+/, "", s); gsub(/"([^"\\]|\\.)*"/, "\"\"", s); sub(/[ \t]*\/\/.*$/, "", s)
      return s
    }
    function table(   i, columns, kept) {
      if (added > removed) return 1
      for (i = 1; i <= removed; i++) {
        if (code(lines[i]) ~ /[^ ]  +[^ ]/) columns = 1
        if (gsub(/\},? *\{/, "&", lines[i]) >= 2) return 1
      }
      # Columns the formatter keeps, aligned anew, are its to lay out.
      for (i = 1; i <= added; i++) if (code(news[i]) ~ /[^ ]  +[^ ]/) kept = 1
      return columns && !kept
    }
    function flush() { if (removed > 0 && table()) print first, first + removed - 1 }
    /^@@/ { flush(); split($2, a, ","); first = substr(a[1], 2); removed = 0; added = 0; next }
    !first { next }
    /^-/ { lines[++removed] = substr($0, 2); next }
    /^\+/ { news[++added] = substr($0, 2) }
    END { flush() }'
}
# Fences the places of file $1 that standard input names (first and last line, one a line) with
# "// clang-format off" and "// clang-format on", indented as its first line, each place widened
# to the whole statement or declaration it lies in (a table from its opening line to its "};"),
# so that no fence cuts one.
fence() {
  local fenced
  fenced="$(awk '
    # The code of a line: no string or character literal, no trailing comment, no end blanks.
    function code(s) {
      gsub(/"([^"\\]|\\.)*"|\047([^\047\\]|\\.)*\047/, "\"\"", s)
      sub(/\/\/.*$/, "", s); sub(/[ \t]+$/, "", s); sub(/^[ \t]+/, "", s)
      return s
    }
    # Whether line i ends a statement or declaration, or stands alone: blank, a comment, a
    # directive, or code ending in ";", the ":" of a label, the brace of a block (not one that opens
    # an initializer after "=", "(", "," or "{", or "return").
    function ends(i,   c) {
      c = code(text[i])
      if (c == "" || c ~ /^#/ && c !~ /\\$/) return 1
      if (c ~ /;$/ || c ~ /[^:]:$/) return 1
      if (c ~ /\{$/) return c !~ /(=|\(|,|\{|return) *\{$/
      if (c ~ /^\}/ && c ~ /\}$/) return 1
      return 0
    }
    NR == FNR { from[++n] = $1; to[n] = $2; next }
    { text[FNR] = $0 }
    END {
      last = FNR
      for (k = 1; k <= n; k++) {
        a = from[k]; b = to[k]
        while (a > 1 && !ends(a - 1)) a--
        while (b < last && !ends(b)) b++
        for (i = a; i <= b; i++) fenced[i] = 1
      }
      for (i = 1; i <= last; i++) {
        if (fenced[i] && !fenced[i - 1]) {
          match(text[i], /^[ \t]*/); indent = substr(text[i], 1, RLENGTH)
          print indent "// clang-format off"
        }
        print text[i]
        if (fenced[i] && !fenced[i + 1]) print indent "// clang-format on"
      }
    }' - "$1")"
  printf '%s\n' "$fenced" >"$1"
}
mode=format
case "${1:-}" in
  --check) mode=check; shift ;;
  --fence) mode=fence; shift ;;  # the fences of the files named, as one of the processes below
esac
files=("$@")
if ((${#files[@]} == 0)); then
  mapfile -t files < <(find src tests bench \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
fi
case "$mode" in
  check)
    printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P "$(nproc)" "$format" --dry-run -Werror ;;
  fence)
    for f in "${files[@]}"; do
      ranges="$(tables "$f")"
      if [ -n "$ranges" ]; then fence "$f" <<<"$ranges"; fi
    done ;;
  format)
    # Sixteen files to a process, as many processes at a time as cores.
    printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$(nproc)" "$0" --fence
    printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$(nproc)" "$format" -i ;;
esac
