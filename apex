#!/usr/bin/env bash
# Apex's two commands (and a third for benchmarks):
#   ./apex play [game options]   set up what is missing, build a release build, run the game
#   ./apex test                  set up, build with sanitizers, run every test
#   ./apex bench                 set up, build a release build, run the benchmarks
#   ./apex fuzz [SECONDS]        set up clang, build the fuzz targets, run each for SECONDS (60)
#   ./apex cross arm64 [bench]   build for arm64 (the phones' processor) and run the tests or the
#                                benchmarks under emulation
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"
jobs="${APEX_JOBS:-$(nproc 2>/dev/null || echo 2)}"

say() { printf 'apex: %s\n' "$*" >&2; }

# ensure_packages [LIST...]: installs the missing packages of the lists (default: the game's).
ensure_packages() {
  local missing=() lists=("$@")
  ((${#lists[@]} == 0)) && lists=(tools/debian-packages.txt)
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' || missing+=("$pkg")
  done < <(cat "${lists[@]}")
  ((${#missing[@]} == 0)) && return 0
  say "installing missing Debian packages: ${missing[*]}"
  local sudo=()
  [[ "$(id -u)" != 0 ]] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build DIR TYPE TARGET [cmake options...]: configure once, then rebuild only what changed
# (TARGET "all" for everything). The options are given on every run, so a tree one command
# configured serves the others as they need it, in any order.
build() {
  local dir="$1" type="$2" target="$3"
  shift 3
  local gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  if [[ ! -f "$dir/CMakeCache.txt" ]]; then
    say "configuring $type build in $dir"
    cmake -S . -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  else
    cmake -S . -B "$dir" "$@" >/dev/null
  fi
  say "building ($dir${target:+, $target})"
  if [[ "$target" == all ]]; then
    cmake --build "$dir" -j "$jobs"
  else
    cmake --build "$dir" -j "$jobs" --target "$target"
  fi
}

# The arm64 cross compiler and the emulator install like any package; the arm64 libraries never
# do (they would replace this machine's own), tools/cross/arm64-sysroot.sh unpacks them instead.
ensure_cross_tools() {
  local missing=()
  for pkg in g++-aarch64-linux-gnu qemu-user-static; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' || missing+=("$pkg")
  done
  ((${#missing[@]} == 0)) && return 0
  local sudo=()
  [[ "$(id -u)" != 0 ]] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  if apt-get install -s --no-install-recommends "${missing[@]}" 2>/dev/null | grep -q '^Remv'; then
    say "installing ${missing[*]} would remove packages of this machine; install them by hand"
    exit 1
  fi
  say "installing the arm64 cross tools: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Emulated runs of an arm64 program: qemu finds the arm64 loader and libraries in the sysroot.
cross_arm64_setup() {
  ensure_packages
  ensure_cross_tools
  sysroot="$root/build/arm64/sysroot"
  tools/cross/arm64-sysroot.sh "$sysroot" "$root/build/arm64/debs"
  toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/tools/cross/aarch64-linux-gnu.cmake")
  export QEMU_LD_PREFIX="$sysroot"
}

# play and bench share the release tree: both configure it the same way, play builds the game alone.
release_options=(-DAPEX_TESTS=OFF -DAPEX_BENCH=ON)

cmd="${1:-help}"
(($# > 0)) && shift

case "$cmd" in
  play)
    ensure_packages
    build build/release Release apex "${release_options[@]}"
    args=("$@")
    if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]] &&
       [[ ! " ${args[*]-} " =~ " --headless " ]]; then
      say "no display found (DISPLAY is not set): running headless. Use xvfb-run or SDL_VIDEODRIVER=offscreen for a picture."
      args=(--headless "${args[@]}")
    fi
    exec build/release/app/apex "${args[@]}"
    ;;
  test)
    ensure_packages
    build build/debug Debug all -DAPEX_SANITIZE=ON -DAPEX_TESTS=ON -DAPEX_BENCH=OFF
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    ctest --test-dir build/debug --output-on-failure -j "$jobs" "$@"
    ;;
  bench)
    ensure_packages
    build build/release Release all "${release_options[@]}"
    status=0
    ran=0
    for program in build/release/bench/*/*_bench; do
      [[ -x "$program" ]] || continue
      ran=$((ran + 1))
      if [[ "$program" == */chase_bench ]]; then
        # How the chase grows with the number of animals.
        for n in 50 200 800; do
          say "running $program --enemies $n"
          "$program" --enemies "$n" || status=1
        done
        continue
      fi
      say "running $program"
      "$program" --benchmark_min_time=0.2 || status=1
    done
    for script in bench/*/run.sh; do
      [[ -x "$script" ]] || continue
      say "running $script"
      "$script" build/release || status=1
    done
    if ((ran == 0)); then
      say "no benchmark programs were built in build/release (is libbenchmark-dev installed?)"
      status=1
    fi
    exit "$status"
    ;;
  fuzz)
    seconds="${1:-60}"
    [[ "$seconds" =~ ^[0-9]+$ && "$seconds" -gt 0 ]] || { say "fuzz takes a number of seconds per target, not '$seconds'"; exit 2; }
    ensure_packages tools/debian-packages.txt tools/fuzz-packages.txt
    if [[ ! -f build/fuzz/CMakeCache.txt ]]; then
      gen=()
      command -v ninja >/dev/null && gen=(-G Ninja)
      say "configuring the fuzz build in build/fuzz"
      CC=clang CXX=clang++ cmake -S . -B build/fuzz "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DAPEX_FUZZ=ON -DAPEX_TESTS=OFF -DAPEX_BENCH=OFF >/dev/null
    fi
    say "building the fuzz targets (build/fuzz)"
    cmake --build build/fuzz -j "$jobs" --target apex_fuzzers
    status=0
    for program in build/fuzz/fuzz/fuzz_*; do
      [[ -x "$program" ]] || continue
      name="$(basename "$program")"
      corpus="build/fuzz/corpus/$name"
      mkdir -p "$corpus"
      [[ -d "fuzz/corpus/$name" ]] && cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
      say "fuzzing $name for $seconds s (findings go to build/fuzz/crashes)"
      mkdir -p build/fuzz/crashes
      if ! "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
           -artifact_prefix=build/fuzz/crashes/"$name"- "$corpus" 2>build/fuzz/"$name".log; then
        say "$name found a fault: see build/fuzz/$name.log and build/fuzz/crashes"
        tail -n 30 build/fuzz/"$name".log >&2
        status=1
      else
        grep -E '^stat::number_of_executed_units' build/fuzz/"$name".log | sed "s/^/apex: $name /" >&2 || true
      fi
    done
    exit "$status"
    ;;
  cross)
    target="${1:-}"
    (($# > 0)) && shift
    what="${1:-test}"
    (($# > 0)) && shift
    if [[ "$target" != arm64 || ( "$what" != test && "$what" != bench ) ]]; then
      say "usage: ./apex cross arm64 [bench]"
      exit 2
    fi
    cross_arm64_setup
    if [[ "$what" == bench ]]; then
      build build/arm64/release Release all "${toolchain[@]}" "${release_options[@]}"
      status=0
      # Emulated figures: for growth and ratios between runs, not for the speed of a phone.
      for name in core physics chase; do
        program="build/arm64/release/bench/$name/${name}_bench"
        [[ -x "$program" ]] || { say "no $program"; status=1; continue; }
        runs=("--benchmark_min_time=0.2")
        [[ "$name" == chase ]] && runs=("--enemies 50" "--enemies 200" "--enemies 800")
        for run in "${runs[@]}"; do
          say "running $program $run under qemu"
          # shellcheck disable=SC2086
          tools/cross/arm64-run "$sysroot" "$program" $run | sed -E 's/^METRIC /METRIC arm64_/' || status=1
        done
      done
      exit "$status"
    fi
    build build/arm64/debug Debug all "${toolchain[@]}" -DAPEX_SANITIZE=ON -DAPEX_TESTS=ON -DAPEX_BENCH=OFF
    # Leak checks are off under the emulator (see tools/cross/arm64-run); the rest run as here.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    status=0
    ctest --test-dir build/arm64/debug --output-on-failure -j "$jobs" "$@" || status=1
    # The same seeded run on both processors must give the same report.
    build build/debug Debug all -DAPEX_SANITIZE=ON -DAPEX_TESTS=ON -DAPEX_BENCH=OFF
    APEX_CROSS_GAME="$root/build/arm64/debug/app/apex" APEX_CROSS_LAUNCHER="$root/tools/cross/arm64-run|$sysroot" \
      ctest --test-dir build/debug --output-on-failure -R '^CrossProcessor\.' || status=1
    exit "$status"
    ;;
  *)
    cat <<'USAGE'
usage: ./apex play [game options]   build and run the game (see README.md for options)
       ./apex test [ctest options]   build with sanitizers and run every test
       ./apex bench                  build and run the benchmarks
       ./apex fuzz [SECONDS]         build the fuzz targets with clang and run each for SECONDS (60)
       ./apex cross arm64 [bench]    build for arm64, run the tests (or benchmarks) under qemu
USAGE
    [[ "$cmd" == help || "$cmd" == -h || "$cmd" == --help ]] || exit 2
    ;;
esac
