#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang) and runs each for SECONDS (default 60)
# from its corpus in tests/fuzz/corpus/<Name>/. New inputs go to a scratch folder, so the tree
# is not changed; a crash or a broken check stops with the input's path, to be added to the
# corpus as a reproducer once the fault is mended.
#   scripts/fuzz.sh [SECONDS] [Name...]   build and run (all targets, or the named ones)
#   scripts/fuzz.sh --check               exit 0 when clang can build libFuzzer programs
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--check" ]; then
  command -v clang++ >/dev/null 2>&1 || exit 1
  probe=$(mktemp -d)
  trap 'rm -rf "$probe"' EXIT
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/p.cpp"
  clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1
  exit $?
fi

SECONDS_EACH=${1:-60}
shift || true
JOBS=$(nproc 2>/dev/null || echo 4)
# Exit 3: the fuzz build itself failed (told apart from a finding, exit 1).
if ! { cmake --preset fuzz >/dev/null && cmake --build build/fuzz -j "$JOBS" >build/fuzz/build.log 2>&1; }; then
  tail -n 30 build/fuzz/build.log >&2 || true
  echo "the fuzz build failed (full log: build/fuzz/build.log)" >&2
  exit 3
fi
rm -f build/fuzz/build.log

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/targets/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t/new" "$scratch/$t/found"
  # -close_fd_mask=2: the stores' notes about damaged files stay out of the log.
  if ! "build/fuzz/fuzz_$t" "$scratch/$t/new" "tests/fuzz/corpus/$t" -max_total_time="$SECONDS_EACH" \
      -timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 -artifact_prefix="$scratch/$t/found/" \
      -print_final_stats=1 >"$scratch/$t/log" 2>&1; then
    tail -n 40 "$scratch/$t/log"
    keep="build/fuzz/found-$t"
    rm -rf "$keep" && cp -r "$scratch/$t/found" "$keep"
    echo "fuzz_$t failed; its input is in $keep/ (add it to tests/fuzz/corpus/$t/ with the fix)." >&2
    exit 1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$t/log" | grep -o '[0-9]*$' || echo "?")
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$scratch/$t/log" | grep -o '[0-9]*$' || echo "?")
  corpus=$(grep -o 'corp: [0-9]*/[0-9a-zA-Z]*' "$scratch/$t/log" | tail -n 1 || echo "corp: ?")
  echo "fuzz_$t: $runs runs in ${SECONDS_EACH} s, $speed exec/s, ${corpus#corp: } corpus entries/size"
done
