#!/usr/bin/env bash
# The autoplay bot plays the 27 quests headless from a fresh save and says how far it got,
# how long the slowest frames took and how much memory the game held. Prints METRIC lines:
#   autoplay_quests_completed   quests completed with seed 1 (of 27)
#   autoplay_frame_ms_p99       99th percentile of a frame's wall time (seed 1)
#   autoplay_rss_mb_max         the most resident memory (seed 1)
# With SEEDS="1 2 3 ..." it plays each seed and adds autoplay_quests_completed_min, the
# fewest quests any of them completed.
#   bench/autoplay/run.sh [BUILD_DIR]
set -euo pipefail
build="${1:-build/release}"
game="$build/app/apex"
seeds="${SEEDS:-1}"
if [[ ! -x "$game" ]]; then
  echo "autoplay bench: $game is missing; build the release tree first (./apex bench)" >&2
  exit 1
fi
work="$(mktemp -d /tmp/apex-autoplay-bench-XXXXXX)"
trap 'rm -rf "$work"' EXIT
status=0
least=""
for seed in $seeds; do
  report="$work/report-$seed.json"
  if ! "$game" --headless --seed "$seed" --data-dir "$work/data-$seed" --autoplay quests --report "$report" \
      >"$work/out-$seed.txt" 2>&1; then
    echo "autoplay bench: seed $seed: the game failed; its output:" >&2
    tail -20 "$work/out-$seed.txt" >&2
    status=1
    continue
  fi
  # The three figures of the report's "autoplay" entry (their names appear nowhere else in it).
  figure() { sed -n "s/^ *\"$1\": \([0-9.]*\),*$/\1/p" "$report" | head -1; }
  done="$(figure quests_completed)"
  p99="$(figure frame_ms_p99)"
  rss="$(figure rss_mb_max)"
  echo "autoplay seed $seed: $done of 27 quests" >&2
  if [[ -z "$least" || "$done" -lt "$least" ]]; then least="$done"; fi
  if [[ "$seed" == "$(awk '{print $1}' <<<"$seeds")" ]]; then
    echo "METRIC autoplay_quests_completed $done quests"
    echo "METRIC autoplay_frame_ms_p99 $p99 ms"
    echo "METRIC autoplay_rss_mb_max $rss MB"
  fi
done
if [[ "$(wc -w <<<"$seeds")" -gt 1 && -n "$least" ]]; then
  echo "METRIC autoplay_quests_completed_min $least quests"
fi
exit "$status"
