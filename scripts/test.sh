#!/usr/bin/env bash
# Sets up the machine, builds every target with GCC and with Clang, runs every
# test, then runs the tests again in a sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

jobs=$(nproc)
build() {  # build folder, compiler, extra CMake arguments
  local folder=$1 compiler=$2
  shift 2
  cmake -S . -B "$folder" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" "$@" >/dev/null
  cmake --build "$folder" -j "$jobs"
}
run_tests() {
  ctest --test-dir "$1" -j "$jobs" --output-on-failure --timeout 300
}

build build/gcc g++ -DDRELVANE_BENCHMARKS=ON
run_tests build/gcc

build build/clang clang++ -DDRELVANE_BENCHMARKS=ON
run_tests build/clang

build build/sanitize clang++ -DDRELVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp run_tests build/sanitize
