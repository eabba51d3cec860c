#!/bin/sh
# Installs what glymix's build and tests need, through apt-get, when it is
# missing: a compiler, CMake, pkg-config, kpathsea (TeX's file search, which
# glymix links), GoogleTest and TeX's font tools (tftopl,
# vptovf, vftovp, tex, dvicopy, dvitype) with the TeX Live fonts that the
# examples use (cmr10, cmti10, cmsy10, cmex10 and the EC font ecrm1000, all
# in Debian's texlive-base, which also has the encoding files ec.enc and
# 8r.enc, the AFM files of the CM fonts and the glyph lists), the Times
# fonts of texlive-fonts-recommended (ptmr8r and its line in pdftex.map,
# which the glyph-name tests use), pdflatex (texlive-latex-base), which the tests
# of the .fd file and /I typeset with, and pdffonts (poppler-utils), which
# shows the fonts of their PDF files. With GLYMIX_DOCS=1 also what makes
# pictures of proof sheets (tools/make-proof-picture.sh): dvipdfmx
# (texlive-binaries) and pdftoppm (poppler-utils).
set -e
need=""
command -v g++ >/dev/null 2>&1 || need="$need g++"
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v make >/dev/null 2>&1 || need="$need make"
command -v pkg-config >/dev/null 2>&1 || need="$need pkg-config"
[ -f /usr/include/kpathsea/kpathsea.h ] || need="$need libkpathsea-dev"
[ -f /usr/include/gtest/gtest.h ] || need="$need libgtest-dev"
if [ "${GLYMIX_NO_TEX:-}" != 1 ]; then
  command -v vptovf >/dev/null 2>&1 || need="$need texlive-binaries"
  { kpsewhich cmr10.tfm && kpsewhich ecrm1000.tfm; } >/dev/null 2>&1 || need="$need texlive-base"
  command -v pdflatex >/dev/null 2>&1 || need="$need texlive-latex-base"
  command -v pdffonts >/dev/null 2>&1 || need="$need poppler-utils"
  kpsewhich ptmr8r.tfm >/dev/null 2>&1 || need="$need texlive-fonts-recommended"
fi
if [ "${GLYMIX_DOCS:-}" = 1 ]; then
  command -v dvipdfmx >/dev/null 2>&1 || need="$need texlive-binaries"
  command -v pdftoppm >/dev/null 2>&1 || case "$need" in *poppler-utils*) ;; *) need="$need poppler-utils" ;; esac
fi
[ -n "$need" ] || exit 0
if [ "$(id -u)" != 0 ]; then
  echo "install-deps: missing:$need (run as root to install them)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq $need >/dev/null
