#!/bin/sh
# RGB PSNR of a lossy recording's decoded frames against a lossless recording
# of the same run (an .mkv), frames paired by number: over all frames (from
# the mean squared error) and of the worst frame.
#   bench/recording_psnr.sh intro.mp4 intro.mkv
set -eu
[ $# -eq 2 ] || { echo "usage: $0 LOSSY LOSSLESS.mkv" >&2; exit 2; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ffmpeg -nostdin -v error -i "$1" -i "$2" -lavfi \
  "[0]settb=1/70,setpts=N,scale=in_color_matrix=bt709:in_range=tv:out_range=pc,format=gbrp[a];\
[1]settb=1/70,setpts=N,format=gbrp[b];[a][b]psnr=stats_file=$log" -fps_mode passthrough -f null -
awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^mse_avg:/) { split($i, a, ":"); sum += a[2]; n++; if (a[2] + 0 > worst) worst = a[2] + 0 } }
     END { if (n == 0) exit 1
           printf "%s: PSNR %.2f dB over %d frames, worst frame %.2f dB\n", FILENAME_A, 10 * log(65025 / (sum / n)) / log(10), n,
                  (worst > 0 ? 10 * log(65025 / worst) / log(10) : 99) }' FILENAME_A="$1" "$log"
