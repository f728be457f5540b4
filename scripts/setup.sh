#!/usr/bin/env bash
# Installs the Debian packages the editor needs to build and run, when any is missing.
# Needs root (or sudo) only when something has to be installed.
set -euo pipefail

packages=(g++ cmake ninja-build qt6-base-dev libx11-dev libjpeg62-turbo-dev fonts-dejavu-core xvfb xauth openbox)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
