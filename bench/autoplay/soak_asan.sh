#!/usr/bin/env bash
# An hour of free roam under the address and undefined-behaviour sanitizers, and a save that
# survives a SIGKILL. Two bot runs play side by side on the sanitizer build:
#   the hour    --autoplay freeroam MINUTES to its end: no sanitizer report, a clean exit, and
#               resident memory sampled every few seconds, its level at the end against the
#               level of its first minutes;
#   the kill    the same play on its own save, SIGKILLed at a random instant of it;
#               then the game opens that save again: it must load without a complaint and
#               hold the level, experience and coins stored before the kill (or later ones).
# Prints METRIC lines:
#   freeroam_asan_minutes          game minutes the hour run played
#   freeroam_asan_rss_growth_pct   resident memory of its last minutes over its first ones
#   freeroam_save_intact           1 when the killed run's save came back whole, else 0
#
#   bench/autoplay/soak_asan.sh [BUILD_DIR]     (default build/debug, built by ./apex test)
# MINUTES=60 (game minutes), SEED=1, KILL_AT=SECONDS (wall time of the kill; default random),
# KEEP=1 keeps the work folder.
set -euo pipefail
build="${1:-build/debug}"
game="$build/app/apex"
minutes="${MINUTES:-60}"
seed="${SEED:-1}"
sample_every=5
if [[ ! -x "$game" ]]; then
  echo "soak: $game is missing; build the sanitizer tree first (./apex test)" >&2
  exit 1
fi
if ! command -v sqlite3 >/dev/null; then
  echo "soak: the sqlite3 command is missing (it is in tools/debian-packages.txt; ./apex test installs it)" >&2
  exit 1
fi
work="$(mktemp -d /tmp/apex-soak-asan-XXXXXX)"
hour_pid=""
kill_pid=""
cleanup() {
  [[ -n "$hour_pid" ]] && kill "$hour_pid" 2>/dev/null || true
  [[ -n "$kill_pid" ]] && kill -9 "$kill_pid" 2>/dev/null || true
  if [[ "${KEEP:-0}" == 1 ]]; then echo "soak: work folder kept: $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
seconds=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')
# The kill comes at a random second of wall time within the part of the run that surely
# plays (the sanitizer build plays a game second in about 0.7 s of wall time).
kill_at="${KILL_AT:-$(( (RANDOM * 32768 + RANDOM) % (seconds * 6 / 10 > 20 ? seconds * 6 / 10 - 15 : 5) + 15 ))}"

# What the save holds: "level exp coins" (blank values while the first launch has not written them).
stored() {
  sqlite3 -batch "file:$1/save.db?mode=ro" \
    "SELECT coalesce((SELECT value FROM prefs WHERE key='Level'),0) || ' ' ||
            coalesce((SELECT value FROM prefs WHERE key='Exp'),0) || ' ' ||
            coalesce((SELECT balance FROM wallet WHERE currency='coins'),0);" 2>/dev/null || true
}
rss_kb() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$1/status" 2>/dev/null || true; }
# A number from a pretty-printed report: the first "NAME": N at INDENT spaces.
figure() { sed -n "s/^ \{$2\}\"$1\": \(-\{0,1\}[0-9.]*\),*$/\1/p" "$3" | head -1; }

echo "soak: $minutes game minutes on $game, the second run killed after $kill_at s of wall time" >&2
"$game" --headless --seed "$seed" --data-dir "$work/hour" --autoplay freeroam "$minutes" \
  --report "$work/hour.json" >"$work/hour.out" 2>"$work/hour.err" &
hour_pid=$!
"$game" --headless --seed "$((seed + 1))" --data-dir "$work/kill" --autoplay freeroam "$minutes" \
  >"$work/kill.out" 2>"$work/kill.err" &
kill_pid=$!

start=$(date +%s)
: >"$work/rss.txt"
last_sample=0
before_kill=""
killed_at=""
while [[ -n "$hour_pid" || -n "$kill_pid" ]]; do
  sleep 1
  now=$(( $(date +%s) - start ))
  if [[ -n "$hour_pid" ]]; then
    if kill -0 "$hour_pid" 2>/dev/null; then
      if (( now - last_sample >= sample_every )); then
        last_sample=$now
        rss="$(rss_kb "$hour_pid")"
        [[ -n "$rss" ]] && echo "$now $rss" >>"$work/rss.txt"
      fi
    else
      hour_status=0
      wait "$hour_pid" || hour_status=$?
      hour_pid=""
      echo "soak: the hour run ended after $now s of wall time (status $hour_status)" >&2
    fi
  fi
  if [[ -n "$kill_pid" ]]; then
    if ! kill -0 "$kill_pid" 2>/dev/null; then
      wait "$kill_pid" || true
      kill_pid=""
      echo "soak: the run to be killed ended on its own before $kill_at s" >&2
      continue
    fi
    values="$(stored "$work/kill")"
    [[ -n "$values" ]] && before_kill="$values"
    if (( now >= kill_at )); then
      # A random instant within the next second of play, not the top of a sampling step.
      sleep "0.$(( RANDOM % 10 ))"
      values="$(stored "$work/kill")"
      [[ -n "$values" ]] && before_kill="$values"
      kill -9 "$kill_pid"
      wait "$kill_pid" 2>/dev/null || true
      killed_at=$(( $(date +%s) - start ))
      kill_pid=""
      echo "soak: SIGKILL after $killed_at s of wall time; the save held level, experience, coins: $before_kill" >&2
    fi
  fi
done

status=0
# The hour: a clean end, no sanitizer's word, the minutes it played and its memory.
sanitizer_said() { grep -l -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Undefined|Leak)' "$@" 2>/dev/null || true; }
if [[ -n "$(sanitizer_said "$work/hour.err" "$work/hour.out" "$work/kill.err")" ]]; then
  echo "soak: a sanitizer reported:" >&2
  grep -h -m 20 -A 12 -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/hour.err" "$work/kill.err" >&2 || true
  status=1
fi
if [[ "${hour_status:-1}" != 0 || ! -f "$work/hour.json" ]]; then
  echo "soak: the hour run failed (status ${hour_status:-?}); its last words:" >&2
  tail -20 "$work/hour.err" "$work/hour.out" >&2
  status=1
fi
played="$( [[ -f "$work/hour.json" ]] && figure minutes 6 "$work/hour.json" || true )"
echo "METRIC freeroam_asan_minutes ${played:-0} min"
# The bot stops early when the play goes nowhere (a scene that would not load, no kill for
# twenty minutes): the run then fails, whatever its exit status.
if ! grep -q '^Autoplay: played' "$work/hour.out"; then
  echo "soak: the hour run stopped short: $(grep -m 1 '^Autoplay: ' "$work/hour.out" || echo 'no outcome')" >&2
  status=1
fi
# Memory: the median of the samples from the 5th to the 15th hundredth of the run against the
# median of its last tenth (the first moments, while the world loads, are left out).
n=$(wc -l <"$work/rss.txt")
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
if (( n >= 20 )); then
  first_kb=$(awk -v a=$(( n * 5 / 100 + 1 )) -v b=$(( n * 15 / 100 )) 'NR >= a && NR <= b { print $2 }' "$work/rss.txt" | median)
  last_kb=$(awk -v a=$(( n * 90 / 100 + 1 )) 'NR >= a { print $2 }' "$work/rss.txt" | median)
  growth="$(awk -v f="$first_kb" -v l="$last_kb" 'BEGIN { printf "%.1f %d %d", (l / f - 1) * 100, f / 1024, l / 1024 }')"
else
  growth="nan"
fi
read -r growth_pct first_mb last_mb <<<"$growth"
echo "soak: resident memory ${first_mb:-?} MB in the first minutes, ${last_mb:-?} MB at the end" >&2
echo "METRIC freeroam_asan_rss_growth_pct ${growth_pct} %"
if [[ "$growth_pct" == nan ]] || awk -v g="$growth_pct" 'BEGIN { exit !(g > 10) }'; then
  echo "soak: memory grew beyond 10 % (or too few samples)" >&2
  status=1
fi

# The killed run's save: it opens without a complaint and holds what was stored.
intact=0
if [[ -z "$killed_at" ]]; then
  echo "soak: the second run was never killed" >&2
else
  after="$work/after.json"
  if "$game" --headless --seconds 0.5 --data-dir "$work/kill" --report "$after" >"$work/after.out" 2>&1; then
    level="$(figure Level 4 "$after")"
    exp="$(figure Exp 4 "$after")"
    coins="$(figure coins 2 "$after")"
    read -r level0 exp0 coins0 <<<"${before_kill:-0 0 0}"
    broken="$(ls "$work/kill" | grep -c '\.broken-' || true)"
    echo "soak: after the kill the save holds level ${level:-?}, experience ${exp:-?}, coins ${coins:-?}" >&2
    if [[ "$broken" != 0 ]] || grep -q 'broken-' "$work/after.out" "$after"; then
      echo "soak: the save was found damaged after the kill" >&2
    elif [[ "${level:-x}" == "$level0" && "${exp:-x}" == "$exp0" && "${coins:-x}" == "$coins0" ]]; then
      intact=1
    elif awk -v l="${level:-0}" -v e="${exp:-0}" -v c="${coins:-0}" -v l0="$level0" -v e0="$exp0" -v c0="$coins0" \
        'BEGIN { exit !(l > l0 || (l == l0 && e >= e0 && c >= c0)) }'; then
      intact=1  # a save written between the last look and the kill: later values, nothing lost
    else
      echo "soak: the save lost progress: before the kill $level0 $exp0 $coins0" >&2
    fi
  else
    echo "soak: the game would not open the killed run's save:" >&2
    tail -10 "$work/after.out" >&2
  fi
fi
echo "METRIC freeroam_save_intact $intact bool"
[[ "$intact" == 1 ]] || status=1
exit "$status"
