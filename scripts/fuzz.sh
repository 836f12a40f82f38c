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
# One target's run: its verdict goes to a file of its own, since the targets run side by
# side (they are independent, and each uses one core).
fuzz_one() {
  local target="$1" name corpus seeds findings run log status inputs
  name="$(basename "$target")"
  name="${name#fuzz_}"
  corpus="$build/corpus/$name"
  seeds="$build/fuzz-seeds/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  run="$(mktemp -d "$findings/run.XXXXXX")"
  log="$run/log.txt"
  status=0
  # No reader or join of a few kilobytes needs a single block of 256 MB: one that asks for
  # it has let a size from its input through unchecked.
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256 \
    -artifact_prefix="$run/" -print_final_stats=1 "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  shopt -s nullglob
  inputs=("$run"/crash-* "$run"/leak-* "$run"/timeout-* "$run"/oom-* "$run"/slow-unit-*)
  if [ "$status" -ne 0 ] && [ ${#inputs[@]} -gt 0 ]; then
    { echo "fuzz: $name FOUND A FAULT (exit $status); input: ${inputs[*]}"; tail -n 40 "$log"; } >&2
    return 1
  elif [ "$status" -ne 0 ]; then
    { echo "fuzz: warning: $name stopped with exit $status but left no input; log: $log"
      tail -n 10 "$log"; } >&2
  else
    grep -E '^stat::number_of_executed_units' "$log" | sed "s/^/fuzz: $name /" || true
    rm -rf "$run"
  fi
}

found=0
pids=()
shopt -s nullglob
for target in "$build"/bin/fuzz_*; do
  echo "fuzz: $(basename "$target") for ${seconds}s"
  fuzz_one "$target" &
  pids+=("$!")
done
for pid in "${pids[@]}"; do
  wait "$pid" || found=1
done
exit "$found"
