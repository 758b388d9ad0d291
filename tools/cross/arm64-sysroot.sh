#!/usr/bin/env bash
# Builds an arm64 sysroot from Debian's own arm64 packages without installing any of them on
# this machine: the libraries of tools/debian-packages.txt and everything they depend on are
# downloaded as .deb files and unpacked into a folder. The amd64 packages other builds rely on
# are never touched.
#   tools/cross/arm64-sysroot.sh SYSROOT_DIR DEB_CACHE_DIR
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
sysroot="$1"
debs="$2"
arch=arm64
say() { printf 'apex: %s\n' "$*" >&2; }
sudo=()
[[ "$(id -u)" != 0 ]] && sudo=(sudo)

# The headers and libraries the game builds against, plus the C and C++ runtimes the programs
# run on under emulation.
wanted=(libc6-dev libstdc++-12-dev)
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  [[ "$pkg" == *-dev ]] && wanted+=("$pkg")
done < "$root/tools/debian-packages.txt"

stamp="$sysroot/.apex-sysroot"
want_stamp="$(printf '%s\n' "${wanted[@]}" | sort | sha256sum | cut -d' ' -f1)"
if [[ -f "$stamp" && "$(cat "$stamp")" == "$want_stamp" ]]; then
  exit 0
fi

if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
  say "adding the $arch architecture to apt's package lists (nothing of it is installed)"
  "${sudo[@]}" dpkg --add-architecture "$arch"
  "${sudo[@]}" apt-get update -qq
elif ! apt-cache show "libc6:$arch" >/dev/null 2>&1; then
  "${sudo[@]}" apt-get update -qq
fi

# Ask apt what a bare arm64 system would need, against an empty package database: the answer
# is the full list, down to the C library, and nothing here is changed.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
: > "$work/status"
apt-get -s -o Dir::State::status="$work/status" -o APT::Architecture="$arch" \
  -o APT::Architectures::="$arch" -o APT::Install-Recommends=false install "${wanted[@]}" > "$work/plan" 2>&1 || {
  cat "$work/plan" >&2
  say "apt could not work out the $arch packages"
  exit 1
}
# "Inst libc6 (2.36-9 Debian:12 [arm64]) []" -> "libc6 2.36-9 arm64"
sed -nE 's/^Inst ([^ ]+) \(([^ ]+) .*\[([a-z0-9]+)\].*/\1 \2 \3/p' "$work/plan" > "$work/list"
count="$(wc -l < "$work/list")"
say "arm64 sysroot: $count Debian packages"

mkdir -p "$debs"
specs=()
while read -r name version pkgarch; do
  file="${name}_${version//:/%3a}_${pkgarch}.deb"
  [[ -f "$debs/$file" ]] && continue
  if [[ "$pkgarch" == all ]]; then specs+=("$name=$version"); else specs+=("$name:$pkgarch=$version"); fi
done < "$work/list"
if ((${#specs[@]} > 0)); then
  say "downloading ${#specs[@]} $arch packages into $debs"
  (cd "$debs" && apt-get download -qq "${specs[@]}" 2>&1 | grep -v 'unsandboxed' >&2 || true)
fi

rm -rf "$sysroot"
mkdir -p "$sysroot"
while read -r name version pkgarch; do
  file="$debs/${name}_${version//:/%3a}_${pkgarch}.deb"
  [[ -f "$file" ]] || { say "missing $file after the download"; exit 1; }
  dpkg-deb -x "$file" "$sysroot"
done < "$work/list"

# Debian keeps /lib, /bin and /sbin inside /usr; some packages still ship files under the old
# names, so fold them in the same way.
for dir in lib bin sbin; do
  if [[ -d "$sysroot/$dir" && ! -L "$sysroot/$dir" ]]; then
    mkdir -p "$sysroot/usr/$dir"
    cp -a "$sysroot/$dir/." "$sysroot/usr/$dir/"
    rm -rf "${sysroot:?}/$dir"
  fi
  [[ -e "$sysroot/$dir" ]] || ln -s "usr/$dir" "$sysroot/$dir"
done
# A link to /usr/lib/... would lead out of the sysroot to this machine's own files.
while IFS= read -r -d '' link; do
  target="$(readlink "$link")"
  [[ "$target" == /* ]] || continue
  ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
done < <(find "$sysroot" -type l -print0)
# A shell in the sysroot would be found first by programs the tests start, and this machine
# cannot run it: the tests' shell is this machine's own.
rm -f "$sysroot/usr/bin/sh" "$sysroot/usr/bin/bash" "$sysroot/usr/bin/dash"

printf '%s\n' "$want_stamp" > "$stamp"
say "arm64 sysroot ready in $sysroot"
