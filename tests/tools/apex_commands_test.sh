#!/usr/bin/env bash
# ./apex play, test and bench work after one another in any order, from a clean clone.
# Runs the real apex script in a scratch copy of the tree, with stand-ins for cmake, ctest
# and dpkg-query that keep a build tree's cached options the way cmake does: an option
# given on the command line sticks in the tree until another command changes it.
#   apex_commands_test.sh PATH/TO/apex
set -euo pipefail
apex_script="$(realpath "$1")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin"

cat >"$scratch/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
set -euo pipefail
if [[ "$1" == --build ]]; then
  dir="$2"; shift 2; target=all
  while (($#)); do [[ "$1" == --target ]] && target="$2"; shift; done
  cache="$dir/CMakeCache.txt"
  option() { grep -q "^$1=ON$" "$cache"; }
  mkdir -p "$dir/app"
  printf '#!/bin/sh\necho "the game ran: $*"\n' >"$dir/app/apex"
  chmod +x "$dir/app/apex"
  [[ "$target" == apex ]] && exit 0
  if option APEX_BENCH; then
    mkdir -p "$dir/bench/core"
    printf '#!/bin/sh\necho "METRIC dispatch_ratio 1.5 ratio"\n' >"$dir/bench/core/core_bench"
    chmod +x "$dir/bench/core/core_bench"
  fi
  if option APEX_TESTS; then touch "$dir/tests-built"; fi
  exit 0
fi
dir=""; sets=()
while (($#)); do
  case "$1" in
    -B) dir="$2"; shift ;;
    -D*) sets+=("${1#-D}") ;;
  esac
  shift
done
mkdir -p "$dir"
cache="$dir/CMakeCache.txt"
[[ -f "$cache" ]] || printf 'APEX_TESTS=ON\nAPEX_BENCH=ON\n' >"$cache"
for s in "${sets[@]}"; do
  key="${s%%=*}"
  grep -v "^$key=" "$cache" >"$cache.new" || true
  echo "$s" >>"$cache.new"
  mv "$cache.new" "$cache"
done
FAKE
cat >"$scratch/bin/ctest" <<'FAKE'
#!/usr/bin/env bash
[[ -f "$2/tests-built" ]] || { echo "No tests were found"; exit 1; }
echo "100% tests passed"
FAKE
printf '#!/bin/sh\nprintf "install ok installed"\n' >"$scratch/bin/dpkg-query"
chmod +x "$scratch/bin/"*
export PATH="$scratch/bin:$PATH"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

failures=0
# order NAME COMMAND...: a clean clone, then each command in turn; each must succeed and do its work.
order() {
  local name="$1"
  shift
  local clone="$scratch/clone-$name"
  mkdir -p "$clone/tools"
  cp "$apex_script" "$clone/apex"
  cp "$(dirname "$apex_script")/tools/debian-packages.txt" "$clone/tools/"
  for cmd in "$@"; do
    local out expect
    case "$cmd" in
      play) expect="the game ran: --headless" ;;
      test) expect="100% tests passed" ;;
      bench) expect="METRIC dispatch_ratio" ;;
    esac
    if ! out="$(cd "$clone" && ./apex "$cmd" 2>&1)" || [[ "$out" != *"$expect"* ]]; then
      echo "FAILED: ./apex $cmd in the order $* (at $cmd):"
      echo "$out" | sed 's/^/    /'
      failures=$((failures + 1))
    fi
  done
}
order a play bench play bench
order b bench play bench
order c test bench test play
order d play test bench

if ((failures)); then
  echo "$failures command(s) failed"
  exit 1
fi
echo "every command worked after every other"
