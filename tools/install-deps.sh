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
  # the software path's shared-memory images on X11
  libx11-dev libxext-dev
  # the host's SHA-256 (libcrypto)
  libssl-dev
  # the GPU back end's tests: Mesa's software OpenGL (llvmpipe) under Xvfb
  libgl1-mesa-dri mesa-utils
  # the HAL shader is checked at build time
  glslang-tools
  # tests
  libgtest-dev xorriso xvfb xauth
  # picture fixtures made by a real tool
  imagemagick
  # window, sound and picture tests: keys under Xvfb, fonts for SDL's dialogs, sound and PNG checks
  xdotool xfonts-base sox pngcheck
  # a window manager under Xvfb for the fullscreen tests
  openbox
  # libFuzzer and the sanitizer runtimes for the fuzz targets (built and run with the tests)
  libclang-rt-14-dev
  # tools/bench.sh: the peer of the SHA-256 benchmark, and --plot
  openssl gnuplot-nox
  # tools/bench.sh: rules-interp-dispatch counts the interpreter's instructions with callgrind
  valgrind
  # the launcher: web view and window, JSON, the packed page, window tests and its page tests
  libwebkit2gtk-4.1-dev nlohmann-json3-dev libbrotli-dev brotli x11-utils webkit2gtk-driver
  openssl nodejs node-jsdom
  # the launcher's "Show folder" and "Show report"
  xdg-utils
  # plugin archives: libzip to read them, zip and unzip for the tests' fixtures and the benchmark
  libzip-dev zip unzip
  # zlib: the reference inflate of the PNG reader's fuzz target and benchmark
  zlib1g-dev
  # the ADPCM sample check's second reader
  ffmpeg
  # the launcher's state answer read back by a JSON tool
  jq
  # what a boot opens and creates, traced by the pack and file tests
  strace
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
