#!/usr/bin/env bash
# The whole test run on a fresh Debian 12 machine: install what is missing, configure, build, ctest.
# Uses the "ci" preset (debug, AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
preset="${TANKDICE_TEST_PRESET:-ci}"
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
