#!/bin/sh
# Builds glymix and runs it on a MAP TABLE of examples/: romital.tbf, or the
# one named (sh tools/run-example.sh ecvirt). glymix reads the fonts the table
# names from their TFM files, where TeX finds them, and writes the VPL, the
# VF and the TFM of the virtual font (the table's OUTPUT asks for (VF)) into
# build/example/.
set -e
cd "$(dirname "$0")/.."
example=${1:-romital}
if [ ! -f "examples/$example.tbf" ]; then
  echo "run-example: there is no examples/$example.tbf" >&2
  exit 1
fi
GLYMIX_NO_TEX=${GLYMIX_NO_TEX:-0} sh tools/install-deps.sh
# Only glymix is built; the tests stay configured for tools/test.sh.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target glymix
mkdir -p build/example
cd build/example
cp "../../examples/$example.tbf" .
../glymix "$example"
echo "Wrote build/example/$example.vpl, $example.vf and $example.tfm"
