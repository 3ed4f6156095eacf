#!/usr/bin/env bash
# Sets up (missing Debian packages), builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DKORVEL_TESTS=ON -DKORVEL_BENCHMARKS=ON
cmake --build build --parallel
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
