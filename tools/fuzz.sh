#!/bin/sh
# Builds the libFuzzer target with clang and runs it for SECONDS (default
# 60) on a seed corpus made from fuzz/seeds, the golden runs and, when
# TeX is installed, two real fonts.
#
#   sh tools/fuzz.sh [SECONDS]
#
# GLYMIX_FUZZ_JOBS sets the number of fuzzing processes (default: half the
# cores, at most 8). Findings go to build-fuzz/findings/RUN/. Exit status:
# 0 nothing found; 70 only slow inputs (timeouts); 1 a real finding (crash,
# sanitizer report, leak, memory limit) or a fuzzer that did not run.
set -e
cd "$(dirname "$0")/.."
seconds=${1:-60}
command -v clang++ >/dev/null 2>&1 || { echo "fuzz: clang++ is needed" >&2; exit 1; }
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGLYMIX_FUZZ=ON -DGLYMIX_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc 2>/dev/null || echo 2)" --target glymix_fuzz >/dev/null

# Seeds. An input is the MAP TABLE A.TBF, then, each after a line "==",
# the fonts F0.PL and F1.PL, the LOAD file L.TBF and the TFM files F0.TFM
# and F1.TFM. A golden case's MAP
# TABLE has the names of its first two .PL files and of its first other
# .TBF file replaced by F0, F1 and L, so that those files are read.
seeds=build-fuzz/seeds
rm -rf "$seeds"
mkdir -p "$seeds"
cp fuzz/seeds/* "$seeds"/
for dir in tests/golden/*/; do
  case_name=$(basename "$dir")
  main=""
  if [ -f "$dir/args" ]; then
    main=$(grep -v -e '^[-/+!@]' -e '=' "$dir/args" | head -n 1 | tr -d '\r')
  fi
  [ -n "$main" ] || continue
  tbf=$(ls "$dir" | grep -i -x -e "$main" -e "$main\.tbf" | head -n 1)
  [ -n "$tbf" ] || continue
  script=""
  n=0
  for pl in $(ls "$dir" | grep -i '\.pl$' | head -n 2); do
    base=${pl%.*}
    script="$script s/((FONTNAME|TFMINPUT|FILE)[[:space:]]+)$base(\\.PL)?\\b/\\1F$n/Ig;"
    n=$((n + 1))
  done
  load=$(ls "$dir" | grep -i '\.tbf$' | grep -v -i -x "$tbf" | head -n 1)
  if [ -n "$load" ]; then
    script="$script s/((LOAD|LOADFILE)[[:space:]]+)${load%.*}(\\.TBF)?\\b/\\1L/Ig;"
  fi
  {
    sed -E "$script" "$dir/$tbf"
    for pl in $(ls "$dir" | grep -i '\.pl$' | head -n 2); do printf '==\n'; cat "$dir/$pl"; done
    if [ -n "$load" ]; then
      [ "$n" -ge 1 ] || printf '==\n'
      [ "$n" -ge 2 ] || printf '==\n'
      printf '==\n'
      cat "$dir/$load"
    fi
  } > "$seeds/golden_$case_name"
done
if command -v tftopl >/dev/null 2>&1 && command -v kpsewhich >/dev/null 2>&1 &&
   kpsewhich cmr10.tfm >/dev/null 2>&1 && kpsewhich cmmi10.tfm >/dev/null 2>&1; then
  {
    printf '%s\n' '(MAPFONT D 0 (FONTNAME F0) (INCLUDECHAR (LIGDATA)))' \
      '(MAPFONT D 1 (FONTNAME F1) (FONTAT R 1.1))' \
      '(OPTIONS (TRACE D 3))' '(SAVETABLE S)' \
      '(CHARACTER C f (SETCHAR C f))' '(CHARACTER C i (SETCHAR C i))' \
      '(CHARACTER C A (SELECTFONT D 1) (SETCHAR C A))' '(CHARACTER C V (SETCHAR C V))' \
      '(CHARACTER O 13 (SETCHAR O 13))' '(LIGTABLE (LABEL C V) (KRN C A R -0.1) (STOP))' '=='
    tftopl "$(kpsewhich cmr10.tfm)"
    printf '==\n'
    tftopl "$(kpsewhich cmmi10.tfm)"
  } > "$seeds/tex_cmr10_cmmi10" 2>/dev/null || rm -f "$seeds/tex_cmr10_cmmi10"
fi

# TFM files read straight (parts five and six, F0.TFM and F1.TFM): real
# fonts (cmr10 with cmmi10, ecrm1000 with its boundary character, cmex10
# with its extensible characters), then cmr10 cut short and with a byte
# changed in its lengths, its header and its lig/kern program.
tfm_table='(MAPFONT D 0 (FONTNAME F0.TFM) (FULL))
(MAPFONT D 1 (FONTNAME F1.TFM) (INCLUDECHAR (LIGDATA)))
(OPTIONS (TRACE D 3))
(SAVETABLE S)
(CHARACTER O 300 (SELECTFONT D 1) (SETCHAR C A))'
# tfm_seed NAME F0-BYTES-COMMAND [F1-FILE]
tfm_seed() {
  {
    printf '%s\n==\n==\n==\n==\n' "$tfm_table"
    sh -c "$2"
    if [ -n "${3:-}" ]; then printf '\n==\n'; cat "$3"; fi
  } > "$seeds/$1" 2>/dev/null || rm -f "$seeds/$1"
}
if command -v kpsewhich >/dev/null 2>&1 && cmr=$(kpsewhich cmr10.tfm) && [ -n "$cmr" ]; then
  tfm_seed tfm_cmr10_cmmi10 "cat '$cmr'" "$(kpsewhich cmmi10.tfm)"
  ec=$(kpsewhich ecrm1000.tfm) && tfm_seed tfm_ecrm1000 "cat '$ec'"
  ex=$(kpsewhich cmex10.tfm) && tfm_seed tfm_cmex10 "cat '$ex'"
  size=$(wc -c < "$cmr")
  tfm_seed tfm_cut "head -c $((size / 2)) '$cmr'"
  for at in 3 29 $((size - 200)); do
    tfm_seed "tfm_flip_$at" "head -c $at '$cmr'; printf '\\377'; tail -c +$((at + 2)) '$cmr'"
  done
fi

# Absolute paths: a run works inside its own temporary directory, and a
# finding is written while it is there.
top=$(pwd)
corpus=$top/build-fuzz/corpus
findings=$top/build-fuzz/findings/$(date +%Y%m%d-%H%M%S)
# The runs' temporary directories, some left behind by a run that is
# stopped (timeout, crash).
tmp=$top/build-fuzz/tmp
rm -rf "$tmp"
mkdir -p "$corpus" "$findings" "$tmp"

# The MAP TABLE names its output files, so a run as root could write
# anywhere: as root, fuzz as the user nobody, who can write only where
# everyone can.
run=""
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null 2>&1; then
  nobody="setpriv --reuid=65534 --regid=65534 --clear-groups --"
  if $nobody test -x "$top/build-fuzz/glymix_fuzz" && $nobody test -r "$top/fuzz/glymix.dict"; then
    chown -R 65534:65534 "$corpus" "$findings" "$tmp"
    run=$nobody
  else
    echo "fuzz: the user nobody cannot reach $top: fuzzing as root" >&2
  fi
fi

jobs=${GLYMIX_FUZZ_JOBS:-$(( $(nproc 2>/dev/null || echo 2) / 2 ))}
[ "$jobs" -le 8 ] || jobs=8
fork=""
[ "$jobs" -le 1 ] || fork="-fork=$jobs"

log=$findings/fuzz.log
status=0
TMPDIR=$tmp $run "$top/build-fuzz/glymix_fuzz" $fork -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -dict="$top/fuzz/glymix.dict" -print_final_stats=1 \
  -artifact_prefix="$findings/" "$corpus" "$top/$seeds" > "$log" 2>&1 || status=$?
rm -rf "$tmp"
grep -E '^(#[0-9]+|Done|stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY)' "$log" | tail -n 6

found=$(ls "$findings" | grep -v -x fuzz.log || true)
real=$(printf '%s\n' "$found" | grep -v -e '^timeout-' -e '^slow-unit-' -e '^$' || true)
if [ -n "$real" ]; then
  echo "fuzz: findings in $findings:" $real >&2
  # The report and the input, for a run whose files are not kept (CI).
  grep -A 40 -m 1 -E '==[0-9]+==ERROR|runtime error|ERROR: libFuzzer' "$log" >&2 || true
  for f in $real; do
    echo "fuzz: input $f:" >&2
    head -c 4000 "$findings/$f" | cat -v >&2
    echo >&2
  done
  exit 1
fi
if [ -n "$found" ]; then
  echo "fuzz: slow inputs in $findings:" $found >&2
  exit 70
fi
# In fork mode the last worker, stopped when the time is up, may leave
# the timeout status behind without any finding.
if [ "$status" != 0 ] && [ "$status" != 70 ]; then
  echo "fuzz: the fuzzer ended with status $status (see $log)" >&2
  exit 1
fi
echo "fuzz: nothing found in $seconds s"
