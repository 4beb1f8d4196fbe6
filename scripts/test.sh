#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build with warnings as
# errors, then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, then a
# short benchmark smoke run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/check-layers.sh
JOBS=$(nproc 2>/dev/null || echo 4)
export ZSHOOTER_DATA_DIR="$(mktemp -d)"
trap 'rm -rf "$ZSHOOTER_DATA_DIR"' EXIT

cmake --preset ci >/dev/null
cmake --build build/ci -j "$JOBS"
ctest --test-dir build/ci --output-on-failure -j "$JOBS" --timeout 300

if [ "${ZS_SKIP_ASAN:-0}" != "1" ]; then
  cmake --preset asan >/dev/null
  cmake --build build/asan -j "$JOBS"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/asan --output-on-failure -j "$JOBS" --timeout 600
fi

# The libFuzzer targets, where clang can build them: a short run of each from its corpus. New
# inputs go to a scratch folder; a crash leaves its input there to add to tests/fuzz/corpus/.
# A build that only clang rejects is reported without stopping the run; a finding stops it.
if [ "${ZS_SKIP_FUZZ:-0}" != "1" ] && bash scripts/fuzz.sh --check; then
  rc=0
  bash scripts/fuzz.sh "${ZS_FUZZ_SECONDS:-10}" || rc=$?
  if [ "$rc" -eq 3 ]; then
    echo "WARNING: THE FUZZ BUILD FAILED; the fuzz targets did not run (their corpora ran as tests)." >&2
  elif [ "$rc" -ne 0 ]; then
    exit "$rc"
  fi
elif [ "${ZS_SKIP_FUZZ:-0}" != "1" ]; then
  echo "clang with libFuzzer not found: the fuzz targets are skipped (their corpora ran as tests)."
fi

# Benchmarks are built and run briefly so that they keep working.
for b in build/ci/bench_*; do
  [ -x "$b" ] || continue
  "$b" --benchmark_min_time=0.01 >/dev/null
done
echo "All tests passed."
