#!/bin/sh
# Runs every fuzz target for SECONDS each, starting from a corpus made of the
# data folder's files of its kind (and seeds the target writes itself).
#   run_fuzzers.sh FUZZ_BINARIES DATA_FOLDER SECONDS WORK_FOLDER
# Findings go to WORK_FOLDER/findings; the exit status is 1 when there is one.
set -u
bins=$1 data=$2 seconds=$3 work=$4
mkdir -p "$work/findings"
failed=""

# The data files each reader reads, by name pattern.
seeds_for() {
  case $1 in
    bmp_fuzz) echo '*.bmp' ;;
    jpeg_fuzz) echo '*.jpg' ;;
    fgf_fuzz) echo '*.fgf *.FGF' ;;
    spr_fuzz) echo '*.spr' ;;
    cur_fuzz) echo '*.cur' ;;
    avi_fuzz) echo '*.avi' ;;
    wav_fuzz) echo '*.wav' ;;
    strings_fuzz) echo 'solstrings.txt' ;;
    help_fuzz) echo 'HELP.TXT' ;;
    *) echo '' ;;
  esac
}

for target in "$bins"/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$work/corpus/$name"
  seeds="$work/seeds/$name"
  mkdir -p "$corpus" "$seeds"
  for pattern in $(seeds_for "$name"); do
    find "$data" -name "$pattern" -type f -exec cp {} "$seeds/" \;
  done
  start=$(date +%s)
  QUILLON_FUZZ_SEEDS="$seeds" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=1048576 \
      -print_final_stats=1 -artifact_prefix="$work/findings/$name-" "$corpus" "$seeds" \
      > "$work/$name.log" 2>&1
  status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$')
  echo "$name: $(( $(date +%s) - start )) s, ${runs:-0} inputs, exit $status"
  if [ $status -ne 0 ]; then
    failed="$failed $name"
    grep -m 20 -E 'ERROR|SUMMARY|runtime error|abort|changed' "$work/$name.log"
  fi
done

if [ -n "$failed" ]; then
  echo "fuzzing found faults in:$failed (inputs in $work/findings)"
  exit 1
fi
