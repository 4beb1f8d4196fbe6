#!/usr/bin/env bash
# Installs the Debian packages the build needs; as non-root, prints the line to run instead.
set -euo pipefail
PKGS=(build-essential cmake pkg-config libbox2d-dev libsdl2-dev libpng-dev libfreetype-dev
      fonts-dejavu-core libcurl4-openssl-dev libssl-dev libgtest-dev libgmock-dev
      libbenchmark-dev nlohmann-json3-dev libcpp-httplib-dev libpixman-1-dev
      libdeflate-dev)
# The fuzz build's compiler and libFuzzer: wanted, but the build and tests pass without them.
OPTIONAL=(clang libclang-rt-14-dev)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
optional=()
for p in "${OPTIONAL[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || optional+=("$p")
done
if [ ${#optional[@]} -gt 0 ] && [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  { apt-get update -q && apt-get install -y -q --no-install-recommends "${optional[@]}"; } ||
    echo "Could not install ${optional[*]}; the fuzz targets are not built." >&2
fi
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
