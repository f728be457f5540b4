#!/usr/bin/env bash
# Draws the splash picture anew into resources/splash.jpg (see scripts/draw-splash.cpp). The
# picture is kept in the repository; run this only to change it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

bash "$root/scripts/setup.sh"
g++ -std=c++20 -fPIC -O1 "$root/scripts/draw-splash.cpp" -o "$work/draw-splash" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/draw-splash" "$root/resources/splash.jpg"
