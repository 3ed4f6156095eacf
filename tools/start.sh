#!/usr/bin/env bash
# Sets up (missing Debian packages), builds and starts Korvel.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja
cmake --build build --parallel --target korvel
exec build/korvel/korvel "$@"
