#!/usr/bin/env bash
# Installs the Debian packages a build needs, only those that are missing.
# Usage: install-deps.sh [extra package ...]
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-image-formats-plugins qt6-qpa-plugins
          libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev zlib1g-dev fonts-dejavu-core libx11-dev
          qt6-svg-dev desktop-file-utils appstream shared-mime-info libxml2-utils dpkg-dev poppler-utils tidy lintian "$@")

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
