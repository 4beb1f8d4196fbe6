#!/usr/bin/env bash
# Fails when an include goes the wrong way between the layers, or when folders of game/
# include each other in a cycle. Layers depend downward only: app -> content -> game ->
# engine; tests and benchmarks may use every layer, and nothing includes them.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every project include as "file:line:folder-of-file:included-path".
includes() {
  grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$@" |
    sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1:\2:\3/'
}

status=0

# Layer -> the top folders its files may not include.
declare -A forbidden=(
  [engine]="game content app tests bench"
  [game]="content app tests bench"
  [content]="app tests bench"
  [app]="tests bench"
)
for layer in engine game content app; do
  [ -d "$layer" ] || continue
  for bad in ${forbidden[$layer]}; do
    hits=$(includes "$layer" | awk -F: -v bad="$bad" 'index($3, bad "/") == 1' || true)
    if [ -n "$hits" ]; then
      echo "check-layers: $layer/ must not include $bad/:" >&2
      echo "$hits" | sed 's/^/  /' >&2
      status=1
    fi
  done
done

# Folder cycles inside game/: an edge A -> B for each include of game/B/ from game/A/.
# Area/ and damage/ count as one folder: they are the one body-damage part, whose area
# reactions draw damaged sprites and gore while the damage reactions are area components.
# Known includes that still close a cycle, each to be broken by an interface; they are left
# out of the graph, so any other include that closes a cycle still fails (none today).
known=""
cycles=$(includes game | awk -F: -v known="$known" '
  function folder(x) { return (x == "Area" || x == "damage") ? "Area+damage" : x }
  BEGIN { n = split(known, k, " "); for (i = 1; i <= n; i++) skip[k[i]] = 1 }
  ($1 ">" $3) in skip { next }
  {
    split($1, f, "/"); a = folder(f[2])
    if (index($3, "game/") != 1) next
    split($3, t, "/"); b = folder(t[2])
    if (a == b || (a SUBSEP b) in example) next
    example[a, b] = $1 ":" $2 " includes " $3
    out[a] = out[a] " " b
    nodes[a] = 1; nodes[b] = 1
  }
  function visit(n,    i, m, k, list, path) {
    state[n] = 1; stack[++depth] = n
    k = split(out[n], list, " ")
    for (i = 1; i <= k; i++) {
      m = list[i]
      if (state[m] == 1) {
        path = m
        for (j = depth; j >= 1 && stack[j] != m; j--) path = stack[j] " -> " path
        path = m " -> " path
        if (!(path in seen)) {
          seen[path] = 1
          print "  " path
          for (j = depth; j >= 1; j--) { if (stack[j] == m) break }
          for (q = j; q <= depth; q++) {
            nxt = (q < depth) ? stack[q + 1] : m
            print "    " example[stack[q], nxt]
          }
        }
      } else if (state[m] == 0) visit(m)
    }
    depth--; state[n] = 2
  }
  END { for (n in nodes) if (state[n] == 0) visit(n) }
')
if [ -n "$cycles" ]; then
  echo "check-layers: folders of game/ include each other in a cycle:" >&2
  echo "$cycles" >&2
  status=1
fi

[ "$status" -eq 0 ] && echo "Layers: no wrong-way includes, no folder cycles in game/."
exit "$status"
