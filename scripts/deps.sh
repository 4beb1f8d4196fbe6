#!/usr/bin/env bash
# Installs the Debian packages the build needs; as non-root, prints the line to run instead.
set -euo pipefail
PKGS=(build-essential cmake pkg-config libbox2d-dev libsdl2-dev libpng-dev libfreetype-dev
      fonts-dejavu-core libcurl4-openssl-dev libssl-dev libgtest-dev libgmock-dev
      libbenchmark-dev libpixman-1-dev)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q || true
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
