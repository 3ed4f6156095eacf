#!/usr/bin/env bash
# Prints the resident memory of the running program: the built korvel starts
# from a temporary program folder with the shipped data files and a settings
# file naming a home (51.5 N, 0.1 W, the 14.0 tab, Auto Update and the beacons
# on, so it ticks and draws), runs for a while, and VmRSS (with its peak,
# VmHWM) is read from /proc. It prints the figures and asserts nothing.
#
# Usage: tools/measure-memory.sh [BUILD_DIR] [SECONDS] [--xvfb]
#   BUILD_DIR  the build folder holding korvel/korvel (default: build)
#   SECONDS    how long the program runs before the reading (default: 5)
#   --xvfb     run on an X server of its own (Xvfb, Qt's xcb platform) instead
#              of Qt's offscreen platform
set -euo pipefail
cd "$(dirname "$0")/.."

xvfb=0
args=()
for a in "$@"; do
  if [[ $a == --xvfb ]]; then xvfb=1; else args+=("$a"); fi
done
build=${args[0]:-build}
seconds=${args[1]:-5}
exe=$build/korvel/korvel
if [[ ! -x $exe ]]; then
  echo "no program at $exe: build the korvel target first" >&2
  exit 1
fi

dir=$(mktemp -d)
pid=
xpid=
cleanup() {
  if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  if [[ -n $xpid ]] && kill -0 "$xpid" 2>/dev/null; then kill "$xpid"; wait "$xpid" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT

# The program reads its files from its own folder.
cp "$exe" "$dir/korvel"
cp resources/locations.txt resources/BEACONS.INI "$dir/"
printf '%s\r\n' \
  '[Home Location]' 'Call=G4ABC' 'Location=London' 'Latitude=51.5' 'Longitude=0.1' \
  '[Persistent Settings]' 'Band Tab=5' 'Rating=5' 'AutoUpdate=1' 'Show Beacons=1' \
  'Solar Flux=150' 'K-Index=2' > "$dir/KORVEL.INI"

if [[ $xvfb == 1 ]]; then
  # Xvfb picks a free display and writes its number to the descriptor.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>/dev/null &
  xpid=$!
  for _ in $(seq 50); do [[ -s $dir/display ]] && break; sleep 0.1; done
  [[ -s $dir/display ]] || { echo "Xvfb did not start" >&2; exit 1; }
  platform=xcb
  export DISPLAY=":$(cat "$dir/display")"
else
  platform=offscreen
fi

QT_QPA_PLATFORM=$platform "$dir/korvel" >"$dir/out.log" 2>&1 &
pid=$!
sleep "$seconds"
if ! kill -0 "$pid" 2>/dev/null; then
  echo "korvel ended before the reading:" >&2
  cat "$dir/out.log" >&2
  exit 1
fi
rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
awk -v r="$rss" -v h="$hwm" -v s="$seconds" -v p="$platform" 'BEGIN {
  printf "korvel after %s s (%s): VmRSS %d kB (%.1f MB), peak VmHWM %d kB (%.1f MB)\n",
         s, p, r, r / 1024, h, h / 1024 }'
