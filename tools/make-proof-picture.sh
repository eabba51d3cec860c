#!/bin/sh
# Makes the picture of a proof sheet that the README shows: builds glymix,
# runs it with /P on a MAP TABLE of examples/ (romital.tbf, or the one
# named: sh tools/make-proof-picture.sh mathmix) and /V for the VF and
# TFM files, typesets the sheet with tex, turns it into a PDF with
# dvipdfmx and its first page into docs/proof-<example>.png with pdftoppm.
# The component fonts come from TeX's tree, as their TFM files.
# It builds in build-docs/ (without the tests) and leaves the work files
# in build-docs/proof/.
set -e
cd "$(dirname "$0")/.."
example=${1:-romital}
if [ ! -f "examples/$example.tbf" ]; then
  echo "make-proof-picture: there is no examples/$example.tbf" >&2
  exit 1
fi
GLYMIX_DOCS=1 sh tools/install-deps.sh
cmake -S . -B build-docs -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLYMIX_TESTS=OFF >/dev/null
cmake --build build-docs -j "$(nproc 2>/dev/null || echo 2)" --target glymix
rm -rf build-docs/proof
mkdir -p build-docs/proof
cd build-docs/proof
cp "../../examples/$example.tbf" .
# Status 1 (errors reported, files written) still gives a sheet to look at.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1728291907} ../glymix "$example" /P /V >/dev/null || [ $? -eq 1 ]
name=$(sed -n 's/^(OUTPUT \([^ )]*\).*/\1/p' "$example.tbf")
name=${name:-NONAME}
# The font files stand beside the sheet; nothing is generated on the way.
export TEXFONTS=.: VFFONTS=.: MKTEXTFM=0
tex -interaction=nonstopmode -halt-on-error "$name-proof" >/dev/null
dvipdfmx -q "$name-proof"
pdftoppm -png -r 150 -f 1 -l 1 -singlefile "$name-proof.pdf" "../../docs/proof-$example"
echo "Wrote build-docs/proof/$name-proof.pdf and docs/proof-$example.png"
