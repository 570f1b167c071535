#!/bin/sh
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test through ctest; then builds
# a second time with clang in Release, without sanitizers, and runs every
# test again: optimised code and the other compiler find faults the first
# build hides (a dialog's focus order showed only there). Warnings are
# errors in both builds; the format is checked first.
set -eu
cd "$(dirname "$0")/.."
sh tools/deps.sh
sh tools/format-check.sh
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPRALVEX_SANITIZE=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-test -j "$(nproc)"
(cd build-test && ctest --output-on-failure --no-tests=error -j "$(nproc)")

cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
    -DPRALVEX_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-clang -j "$(nproc)"
(cd build-clang && ctest --output-on-failure --no-tests=error -j "$(nproc)")
