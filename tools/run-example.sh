#!/bin/sh
# Builds glymix and runs it on a MAP TABLE of examples/; when TeX's vptovf
# is installed the resulting VPL is compiled into a VF and a TFM.
set -e
cd "$(dirname "$0")/.."
GLYMIX_NO_TEX=${GLYMIX_NO_TEX:-0} sh tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLYMIX_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target glymix
mkdir -p build/example
cd build/example
cp ../../examples/hello.tbf .
if command -v tftopl >/dev/null 2>&1; then
  tftopl "$(kpsewhich cmr10.tfm)" cmr10.pl >/dev/null
fi
../glymix hello.tbf
if command -v vptovf >/dev/null 2>&1 && [ -f HELLO.VPL ]; then
  vptovf HELLO.VPL HELLO.VF HELLO.TFM
  echo "Wrote build/example/HELLO.VF and build/example/HELLO.TFM"
fi
