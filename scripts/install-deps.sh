#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test (only those missing).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libmimalloc-dev libbullet-dev librecast-dev libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri
  nlohmann-json3-dev libcli11-dev libstb-dev libglm-dev fonts-dejavu-core
  libicu-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  help2man librsvg2-bin
  libgtest-dev libbenchmark-dev xvfb xauth python3-jsonschema
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
