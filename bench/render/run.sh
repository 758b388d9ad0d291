#!/usr/bin/env bash
# The render benchmark under a virtual X display (Mesa's software renderer), for 50, 200
# and 800 animals with and without shadows. Prints METRIC lines; the plain names are the
# headline case (200 animals, shadows on). Frames a second depend on what else the machine
# runs; render_cpu_ms (every thread of the game, the software renderer's workers with it) and
# render_main_cpu_ms (the drawing thread, which places the vertices) hardly do.
#   bench/render/run.sh [BUILD_DIR]      FRAMES=600 by default; SKINNING=gpu|cpu overrides the
#   renderer's own choice of where the animals are skinned (auto: on the CPU under Mesa's)
set -euo pipefail
build="${1:-build/release}"
program="$build/bench/render/render_scene"
frames="${FRAMES:-600}"
skinning="${SKINNING:-auto}"
if [[ ! -x "$program" ]]; then
  echo "render bench: $program is missing; build the release tree first (./apex bench)" >&2
  exit 1
fi
run() {
  if [[ -n "${DISPLAY:-}" && "${RENDER_BENCH_OWN_DISPLAY:-0}" == 1 ]]; then
    "$program" "$@"
  else
    xvfb-run -a -s "-screen 0 1280x720x24" "$program" "$@"
  fi
}
status=0
for animals in 50 200 800; do
  for shadows in 1 0; do
    tag="${animals}_$([[ $shadows == 1 ]] && echo shadows || echo noshadows)"
    out="$(run --animals "$animals" --shadows "$shadows" --skinning "$skinning" --frames "$frames" 2>/dev/null)" || status=1
    sed -n "s/^METRIC render_\([a-z_]*\) /METRIC render_\1_${tag} /p" <<<"$out"
    if [[ $animals == 200 && $shadows == 1 ]]; then
      grep '^render_scene: Animals are skinned' <<<"$out" || true
      grep '^METRIC ' <<<"$out" || true
    fi
  done
done
exit "$status"
