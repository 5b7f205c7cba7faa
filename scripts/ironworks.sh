#!/usr/bin/env bash
# Set-up in one step: installs the missing Debian packages, configures and builds, then plays, tests or measures.
#   scripts/ironworks.sh play [game options]   build and run the game
#   scripts/ironworks.sh test                  build and run every test
#   scripts/ironworks.sh bench [--quick]       build and print every speed figure (docs/speed.md)
#   scripts/ironworks.sh sanitize              every test and a headless autoplay in each layout, under ASan and UBSan
#   scripts/ironworks.sh fuzz [SECONDS]        build the loaders' fuzzers with clang and run each SECONDS (30)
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

# The test preset's environment, for the runs outside ctest too: leaks of system libraries suppressed, the first
# UBSan report fatal, Mesa's software GL driver kept loaded to the end (CMakePresets.json says why).
sanitizer_env=(ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0
               LSAN_OPTIONS=suppressions=$root/cmake/lsan.supp
               UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
               LD_PRELOAD=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so)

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
    sanitize)
        install_missing
        sanitized="$root/build-asan"
        cmake --preset asan -S "$root" -B "$sanitized"
        cmake --build "$sanitized" -j "$(nproc)"
        # Bounded: the slowest test takes about a minute under the sanitizers, a whole autoplay well under one.
        env "${sanitizer_env[@]}" ctest --test-dir "$sanitized" --output-on-failure -j "$(nproc)" --timeout 600
        for layout in --desktop --mobile; do
            data=$(mktemp -d)
            env "${sanitizer_env[@]}" timeout 600 "$sanitized/app/ironworks" --headless --autoplay --tutorial on "$layout" \
                --data-dir "$data"
            rm -rf "$data"
        done
        ;;
    fuzz)
        # libFuzzer comes with clang's runtime; the plain build writes the save the save fuzzer starts from.
        packages+=(clang-14 libclang-rt-14-dev)
        install_missing
        configure_and_build
        seconds=${1:-30}
        fuzzing="$root/build-fuzz"
        cmake --preset fuzz -S "$root" -B "$fuzzing"
        cmake --build "$fuzzing" -j "$(nproc)" --target fuzzers
        corpus="$fuzzing/corpus"
        rm -rf "$corpus"
        mkdir -p "$corpus"/{save,localization,content,widgets,recording} "$fuzzing/crashes"
        data=$(mktemp -d)
        "$build/app/ironworks" --headless --autoplay --tutorial on --frames 1200 --data-dir "$data" \
            --record "$corpus/recording/tutorial.jsonl" >/dev/null 2>&1
        cp "$data/SaveGame.json" "$corpus/save/during-tutorial.json"
        "$build/app/ironworks" --headless --autoplay --data-dir "$data" >/dev/null 2>&1
        cp "$data/SaveGame.json" "$corpus/save/game-end.json"
        rm -rf "$data"
        cp "$root"/content/Localization/*.txt "$corpus/localization/"
        cp "$root"/content/ui/*.json "$corpus/widgets/"
        # The content fuzzer's first byte picks the file, in the order of tests/fuzz/fuzz_content.cpp.
        index=0
        for file in level.json templates.json tables/prices.json tables/icons.json tables/quests.json; do
            { printf "\\$(printf %03o "$index")"; cat "$root/content/$file"; } >"$corpus/content/$index.json"
            index=$((index + 1))
        done
        for target in save localization content widgets recording; do
            echo "Fuzzing the $target loader for $seconds s"
            "$fuzzing/tests/fuzz/fuzz_$target" "$corpus/$target" -max_total_time="$seconds" -timeout=10 \
                -print_final_stats=1 -artifact_prefix="$fuzzing/crashes/$target-"
        done
        ;;
    bench)
        # The inventory's figure presses its key in the report's own X server.
        packages+=(xdotool)
        install_missing
        configure_and_build
        exec python3 "$root/bench/report" --build "$build" "$@"
        ;;
    *)
        echo "usage: $0 play [game options] | test | sanitize | fuzz [seconds] | bench [--quick]" >&2
        exit 2
        ;;
esac
