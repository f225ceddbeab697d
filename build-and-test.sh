#!/usr/bin/env bash
# Builds Mivra with its tests and runs them all, headless: ./build-and-test.sh
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
