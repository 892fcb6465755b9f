#!/bin/bash
# Recorders side by side, alternating runs of each format: the default run
# at the default scale with the key after frame 1200 (1518 refreshes, 21.66 s).
# One line a run: wall and CPU seconds, peak memory, size, refreshes a
# second, times real time, and the load average before and after.
#   bench/recording_throughput.sh OLD/intro-record NEW/intro-record [png gif mp4 webm mkv]
set -eu
[ $# -ge 2 ] || { echo "usage: $0 OLD_RECORDER NEW_RECORDER [EXTENSION...]" >&2; exit 2; }
old=$1 new=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for ext in "${@:-png gif mp4 webm mkv}"; do
  for which in old new; do
    bin=$old
    [ "$which" = new ] && bin=$new
    load0=$(cut -d' ' -f1 /proc/loadavg)
    /usr/bin/time -o "$dir/time" -f "%e %U %S %M" "$bin" "$dir/$which.$ext" --key-after 1200 >/dev/null 2>&1
    load1=$(cut -d' ' -f1 /proc/loadavg)
    read -r wall user sys rss <"$dir/time"
    awk -v e="$ext" -v w="$which" -v wall="$wall" -v cpu="$(echo "$user + $sys" | bc)" -v rss="$rss" \
        -v size="$(stat -c %s "$dir/$which.$ext")" -v l0="$load0" -v l1="$load1" 'BEGIN {
      printf "%-4s %s: %6.2f s, %6.2f s CPU, %4.0f MB peak, %5.1f MB, %5.0f refreshes/s, %4.2fx real time, load %s-%s\n",
             e, w, wall, cpu, rss / 1024, size / 1e6, 1518 / wall, 1518 / wall / 70.086, l0, l1 }'
  done
done
