#!/bin/bash
# build-estimate.sh: prints about how many minutes a whole optimised build of Tarvanel takes on this
# machine now. build-estimate.sh --record SECONDS keeps what one took, for the next estimate.
#
# The measure is the last whole build here, when one was recorded (scaled to the cores free now against
# those free then); else one reference compile (a Qt Widgets unit at the build's optimisation) times the
# number of such compiles a cold build costs, spread over the cores free now. A cold build is about 210
# reference compiles of CPU time (14 CPU minutes, and the steps that cannot run side by side make it take
# as long as about 16 spread evenly, against 4.5 CPU seconds a reference compile on the machine that set it).
set -uo pipefail
record="${XDG_CACHE_HOME:-$HOME/.cache}/tarvanel/whole-build"
cores=$(nproc)
# The cores a build gets: all of them on an idle machine, a share of them against what else runs.
free_cores() {
  awk -v c="$cores" -v l="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN { f = c * c / (c + l); printf "%.2f", (f < 1 ? 1 : f) }'
}
if [ "${1:-}" = --record ]; then
  mkdir -p "$(dirname "$record")" && echo "$2 $(free_cores)" > "$record"
  exit 0
fi
free=$(free_cores)
if read -r seconds then_free 2>/dev/null < "$record" && [ "${seconds:-0}" -gt 0 ]; then
  awk -v s="$seconds" -v t="$then_free" -v f="$free" 'BEGIN { m = s * t / f / 60; printf "%d\n", (m < 1 ? 1 : m + 0.5) }'
  exit 0
fi
ref=$(mktemp -d)
trap 'rm -rf "$ref"' EXIT
cat > "$ref/ref.cpp" <<'CPP'
#include <QtWidgets>
int f()
{
    QWidget w;
    QVBoxLayout l(&w);
    QLabel a(QStringLiteral("x"));
    l.addWidget(&a);
    return w.width();
}
CPP
TIMEFORMAT='%U %S'
cpu=$( { time c++ -std=c++20 -O2 -fPIC $(pkg-config --cflags Qt6Widgets 2>/dev/null) -c "$ref/ref.cpp" \
  -o "$ref/ref.o" 2>/dev/null; } 2>&1 | tail -1)
awk -v t="$cpu" -v f="$free" -v c="$cores" 'BEGIN {
  split(t, p, " "); s = p[1] + p[2];
  if (s <= 0) s = 4.5;           # no compiler or Qt yet: the reference machine'\''s figure
  m = s * 210 / f / 60;
  printf "%d\n", (m < 1 ? 1 : m + 0.5) }'
