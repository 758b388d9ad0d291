#!/usr/bin/env bash
# Rebuilds content/animals/*.glb from Debian's art package. Not needed to build or play:
# the converted files are committed. Needs about 1.4 GB in the cache folder.
#
#   tools/animals/fetch_and_convert.sh [CACHE_DIR]     (default ~/.cache/apex-animals)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
cache="${1:-${XDG_CACHE_HOME:-$HOME/.cache}/apex-animals}"
mkdir -p "$cache"
cd "$cache"
deb="$(ls 0ad-data_*_all.deb 2>/dev/null | head -n1 || true)"
if [[ -z "$deb" ]]; then
  echo "downloading 0ad-data into $cache (1.4 GB)"
  apt-get download 0ad-data
  deb="$(ls 0ad-data_*_all.deb | head -n1)"
fi
if [[ ! -f "$cache/members/members.txt" ]]; then
  echo "streaming the needed files out of $deb"
  dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/games/0ad/mods/public/public.zip |
    python3 "$here/extract_members.py" "$cache/members"
fi
python3 "$here/convert_animals.py" "$cache/members" "$repo/content/animals"
