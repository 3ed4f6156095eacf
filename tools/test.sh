#!/usr/bin/env bash
# Sets up (missing Debian packages), builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# The window tests run once more on a real X server (Xvfb); the end-to-end
# test drives the program there with xdotool, reads screenshots and closes
# it through libxcb.
bash tools/setup.sh xvfb xauth xdotool imagemagick x11-utils libxcb1-dev
cmake -S . -B build -G Ninja -DKORVEL_TESTS=ON -DKORVEL_BENCHMARKS=ON
cmake --build build --parallel
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
