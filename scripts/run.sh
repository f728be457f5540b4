#!/usr/bin/env bash
# Builds the editor and starts it. Without a display, start it as: xvfb-run -a bash scripts/run.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HLVN_BUILD_DIR:-$root/build}"

bash "$root/scripts/build.sh"
exec "$build/editor/HalvornWizard"
