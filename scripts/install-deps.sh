#!/usr/bin/env bash
# Installs the Debian 12 packages the engine builds and tests with; only what is missing,
# so a machine that has everything returns at once.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libglew-dev libgl-dev libgl1-mesa-dri mesa-utils
  libopenal-dev libopenal1 libsndfile1-dev
  liblua5.3-dev lua5.3
  libimgui-dev libstb-dev rapidjson-dev libfreetype-dev libpng-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core
  # The peer the frame benchmark measures its sprite frames against (skipped when absent).
  love
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
