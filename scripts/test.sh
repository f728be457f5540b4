#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test through CTest; no display needed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HLVN_BUILD_DIR:-$root/build}"

bash "$root/scripts/build.sh" -DHLVN_WERROR=ON
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
