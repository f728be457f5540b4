#!/usr/bin/env bash
# Builds the timing programs optimised (RelWithDebInfo, as the program is built) in build-bench/
# (or $HLVN_BENCH_DIR) and runs each measure against its floor; no display needed.
#
#   bash scripts/bench.sh [rounds]
#
# Every measure prints the median of its pairs' ratios. With several rounds, a summary follows:
# the smallest and the median of the rounds' ratios for each measure. The machine may be shared:
# only ratios count, and several rounds tell a measure from the noise.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HLVN_BENCH_DIR:-$root/build-bench}"
rounds="${1:-1}"

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel --target bench_macrofile bench_macrolist bench_folderbox bench_startup \
  bench_registry bench_deeppath bench_hugevalues

# The macro file on tmpfs shows the editor's own work; on the disk the flush dominates both sides.
folders=()
if [ -d /dev/shm ] && [ -w /dev/shm ]; then folders+=(/dev/shm); fi
folders+=("$build")

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
for ((round = 1; round <= rounds; round++)); do
  [ "$rounds" -gt 1 ] && echo "== round $round of $rounds"
  for folder in "${folders[@]}"; do
    "$build/bench/bench_macrofile" "$folder"
  done
  "$build/bench/bench_macrolist" 2>/dev/null
  "$build/bench/bench_folderbox" 2>/dev/null
  "$build/bench/bench_startup"
  "$build/bench/bench_registry"
  "$build/bench/bench_deeppath"
  "$build/bench/bench_hugevalues"
done | tee "$log"

if [ "$rounds" -gt 1 ]; then
  echo "== summary of $rounds rounds: ratio min / median"
  # Lines of one measure are told apart by their text before "ratio" and, for the file, its folder.
  awk '
    /^file: / { place = $NF; next }
    / ratio / {
      name = substr($0, 1, index($0, " ratio ") - 1); sub(/ +$/, "", name)
      if (name ~ /load \+ save|for reference/) name = name " [" place "]"
      split(substr($0, index($0, " ratio ") + 7), rest, " "); value = rest[1]
      if (!(name in count)) order[++names] = name
      values[name, ++count[name]] = value
    }
    END {
      for (i = 1; i <= names; i++) {
        name = order[i]; n = count[name]
        for (a = 1; a <= n; a++) sorted[a] = values[name, a] + 0
        for (a = 1; a <= n; a++) for (b = a + 1; b <= n; b++) if (sorted[b] < sorted[a]) { t = sorted[a]; sorted[a] = sorted[b]; sorted[b] = t }
        median = n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
        printf "%-60s %5.2f / %5.2f\n", name, sorted[1], median
      }
    }' "$log"
fi
