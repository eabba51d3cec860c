#!/bin/sh
# Builds the libFuzzer target with clang and runs it for the given number
# of seconds (default 60) on a seed corpus made from the golden runs.
# Findings are written to build-fuzz/findings/.
set -e
cd "$(dirname "$0")/.."
seconds=${1:-60}
command -v clang++ >/dev/null 2>&1 || { echo "fuzz: clang++ is needed" >&2; exit 1; }
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGLYMIX_FUZZ=ON -DGLYMIX_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc 2>/dev/null || echo 2)" --target glymix_fuzz
corpus=build-fuzz/corpus
mkdir -p "$corpus" build-fuzz/findings
# Seeds: each golden case's MAP TABLE followed by its .PL and .TBF files.
for dir in tests/golden/*/; do
  tbf=$(ls "$dir" | grep -i '\.tbf$' | head -n 1)
  [ -n "$tbf" ] || continue
  seed="$corpus/$(basename "$dir")"
  { cat "$dir/$tbf"
    for pl in $(ls "$dir" | grep -i '\.pl$' | head -n 2); do printf '==\n'; cat "$dir/$pl"; done
  } > "$seed"
done
./build-fuzz/glymix_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix=build-fuzz/findings/ "$corpus" 2>&1 | tail -n 5
