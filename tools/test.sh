#!/bin/sh
# Installs what the tests need, builds glymix and runs every test: once in
# a normal build and once under AddressSanitizer and UBSan. Between the
# two, where clang is installed, a short fuzzing run (GLYMIX_FUZZ_SECONDS,
# default 60; GLYMIX_SKIP_FUZZ=1 skips it): a crash or sanitizer report
# of the fuzzer fails the test, a slow input (timeout) is only reported.
set -e
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

# The tests are asked for by name: a build directory that another script
# configured without them must not give a run of no tests.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLYMIX_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 300)

if [ "${GLYMIX_SKIP_FUZZ:-}" != 1 ] && command -v clang++ >/dev/null 2>&1; then
  fuzz_status=0
  sh tools/fuzz.sh "${GLYMIX_FUZZ_SECONDS:-60}" || fuzz_status=$?
  case $fuzz_status in
    0) ;;
    70) echo "test: the fuzzer found slow inputs (see build-fuzz/findings); not counted as a failure" ;;
    *) echo "test: the fuzzer found a fault (see build-fuzz/findings)" >&2; exit 1 ;;
  esac
fi

if [ "${GLYMIX_SKIP_SANITIZE:-}" != 1 ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DGLYMIX_SANITIZE=ON -DGLYMIX_TESTS=ON >/dev/null
  cmake --build build-asan -j "$jobs"
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 600)
fi
