#!/usr/bin/env bash
# Builds Mivra and starts it: ./build-and-run.sh [document]
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target mivra
exec build/app/mivra "$@"
