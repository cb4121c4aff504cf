#!/usr/bin/env bash
# Checks the folder order of src/ and looks for call loops between files.
#
#   scripts/check-layers.sh SRC_DIR [LIBRARY.a ...]
#
# Folders from the bottom up; a file may include its own folder and the
# folders below it, never one beside or above it:
#   base < numerics < model < containers < calc < tools, online < app
#        < startup (the loader) < cli, ui, reports, shipgen < startup/qt
# For every static library given, a file that calls a function of another
# file from which a chain of calls leads back to it is reported as a call
# loop. Prints what it finds and exits with 1 when it finds anything.
set -euo pipefail
src=${1:?usage: check-layers.sh SRC_DIR [LIBRARY.a ...]}
shift

level() {
  case $1 in
    base) echo 0 ;; numerics) echo 1 ;; model) echo 2 ;; containers) echo 3 ;; calc) echo 4 ;;
    tools | online) echo 5 ;; app) echo 6 ;; startup) echo 7 ;; cli | ui | reports | shipgen) echo 8 ;;
    startup/qt) echo 9 ;;
    *) echo -1 ;;
  esac
}

status=0
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  target=$(sed -E 's/.*#[[:space:]]*include[[:space:]]*"([a-z]+)\/.*/\1/' <<<"$rest")
  here=${file#"$src"/}
  case $here in startup/qt/*) here=startup/qt ;; *) here=${here%%/*} ;; esac
  lh=$(level "$here")
  lt=$(level "$target")
  if [ "$lh" -lt 0 ] || [ "$lt" -lt 0 ]; then
    echo "$file:$line: folder not in the order: $here/ includes $target/"
    status=1
  elif [ "$lt" -gt "$lh" ] || { [ "$lt" -eq "$lh" ] && [ "$target" != "$here" ]; }; then
    echo "$file:$line: $here/ includes $target/"
    status=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' "$src" --include='*.h' --include='*.cpp')

for lib in "$@"; do
  # Symbols defined (strong text and data) and used, per object file.
  { nm -A -C --defined-only "$lib" | awk '$2 ~ /^[TDBR]$/ { print "D", $0 }'
    nm -A -C -u "$lib" | awk '{ print "U", $0 }'; } |
  awk '
    {
      kind = $1; rest = substr($0, 3)
      split(rest, p, ":"); obj = p[2]
      sym = rest; sub(/^[^:]*:[^:]*: */, "", sym)
      if (kind == "D") { sub(/^[0-9a-f]+ [A-Za-z] /, "", sym); if (!(sym in owner)) owner[sym] = obj }
      else { sub(/^ *U /, "", sym); used[obj, sym] = 1 }
      objs[obj] = 1
    }
    END {
      for (k in used) {
        split(k, q, SUBSEP); o = q[1]; s = q[2]
        if ((s in owner) && owner[s] != o) edge[o, owner[s]] = 1
      }
      n = 0
      for (o in objs) name[++n] = o
      for (i = 1; i <= n; ++i) for (j = 1; j <= n; ++j) reach[i, j] = ((name[i], name[j]) in edge)
      for (k = 1; k <= n; ++k) for (i = 1; i <= n; ++i) if (reach[i, k])
        for (j = 1; j <= n; ++j) if (reach[k, j]) reach[i, j] = 1
      bad = 0
      for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j)
        if (reach[i, j] && reach[j, i]) { print "call loop: " name[i] " <-> " name[j]; bad = 1 }
      exit bad
    }' || status=1
done
exit $status
