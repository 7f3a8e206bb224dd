#!/usr/bin/env bash
# Installs everything the build and the tests need on Debian 12. Safe to run again.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config python3
  # the module chain: clang for wasm32, wasm-ld, wasm2c and its runtime, the module's libm
  clang lld llvm wabt wasi-libc
  # host libraries
  libsdl2-dev libepoxy-dev libstb-dev
  # the GPU back end's tests: Mesa's software OpenGL (llvmpipe) under Xvfb
  libgl1-mesa-dri mesa-utils
  # tests
  libgtest-dev xorriso xvfb xauth
  # key presses into a window under Xvfb (input tests)
  xdotool
  # picture fixtures made by a real tool
  imagemagick
  # window, sound and picture tests: keys under Xvfb, fonts for SDL's dialogs, sound and PNG checks
  xdotool xfonts-base sox pngcheck
  # libFuzzer and the sanitizer runtimes for the fuzz targets (built by hand)
  libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" < /dev/null
