#!/usr/bin/env bash
# Set-up in one step: installs the missing Debian packages, configures and builds, then plays, tests or measures.
#   scripts/ironworks.sh play [game options]   build and run the game
#   scripts/ironworks.sh test                  build and run every test
#   scripts/ironworks.sh bench [--quick]       build and print every speed figure (docs/speed.md)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
          libcli11-dev libglm-dev libbullet-dev libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev libgl-dev libgl1-mesa-dri
          fonts-dejavu-core xvfb xauth python3)

install_missing() {
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() {
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build" -j "$(nproc)"
}

mode=${1:-}
[ $# -gt 0 ] && shift
case "$mode" in
    play)
        install_missing
        configure_and_build
        # With no options the window opens; a machine without a display plays the built-in player headless.
        exec "$build/app/ironworks" "$@"
        ;;
    test)
        install_missing
        configure_and_build
        ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
        ;;
    bench)
        # The inventory's figure presses its key in the report's own X server.
        packages+=(xdotool)
        install_missing
        configure_and_build
        exec python3 "$root/bench/report" --build "$build" "$@"
        ;;
    *)
        echo "usage: $0 play [game options] | test | bench [--quick]" >&2
        exit 2
        ;;
esac
