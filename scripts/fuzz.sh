#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang, libFuzzer, ASan, UBSan) and runs each one
# for a while from the seed corpus that the build makes:
#     bash scripts/fuzz.sh [seconds per target, default 10]
# The inputs it finds worth keeping grow build/fuzz/corpus/<target>. It fails only on a
# finding (a crash, a sanitizer report, a leak, a hang or runaway memory), whose input it
# leaves under build/fuzz/findings/<target>/; a target that stops without leaving an input
# behind is reported as a tooling problem and does not fail the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${1:-10}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

build="$root/build/fuzz"
found=0
shopt -s nullglob
for target in "$build"/bin/fuzz_*; do
  name="$(basename "$target")"
  name="${name#fuzz_}"
  corpus="$build/corpus/$name"
  seeds="$build/fuzz-seeds/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  run="$(mktemp -d "$findings/run.XXXXXX")"
  log="$run/log.txt"
  echo "fuzz: $name for ${seconds}s"
  status=0
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$run/" -print_final_stats=1 "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  inputs=("$run"/crash-* "$run"/leak-* "$run"/timeout-* "$run"/oom-* "$run"/slow-unit-*)
  if [ "$status" -ne 0 ] && [ ${#inputs[@]} -gt 0 ]; then
    echo "fuzz: $name FOUND A FAULT (exit $status); input: ${inputs[*]}" >&2
    tail -n 40 "$log" >&2
    found=1
  elif [ "$status" -ne 0 ]; then
    echo "fuzz: warning: $name stopped with exit $status but left no input; log: $log" >&2
    tail -n 10 "$log" >&2
  else
    grep -E '^stat::number_of_executed_units' "$log" | sed "s/^/fuzz: $name /" || true
    rm -rf "$run"
  fi
done
exit "$found"
