#!/usr/bin/env bash
# Sets up the machine, builds every target with GCC and with Clang, runs every
# test, then runs the tests again in a sanitizer build, and fuzzes the text
# reader for about a minute.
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

# The fuzz run fails on any crash, hang, leak or sanitizer report; the input
# that did it is kept in build/fuzz/. New inputs go to a scratch folder, so the
# seeds in the repository stay as they are.
build build/fuzz clang++ -DDRELVANE_FUZZ=ON -DDRELVANE_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
fuzz_corpus=$(mktemp -d)
trap 'rm -rf "$fuzz_corpus"' EXIT
cp fuzz/corpus/* "$fuzz_corpus"
if ! ./build/fuzz/bin/xprm_reader_fuzzer -max_total_time=60 -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
     -close_fd_mask=2 -artifact_prefix="$PWD/build/fuzz/" "$fuzz_corpus" >build/fuzz/fuzz.log 2>&1; then
  cat build/fuzz/fuzz.log
  echo "The fuzz run found a fault." >&2
  exit 1
fi
tail -n 1 build/fuzz/fuzz.log
