#!/usr/bin/env bash
# Installs what is missing, builds the optimised client and plays.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec ./build/release/src/App/tankdice "$@"
