# Helpers of the golden runs' script generators (POSIX sh). Each prints host script lines
# at frame F and moves F on: a tap takes two frames (its release comes one frame later), a
# press, move or release one. X and Y are design points from the top of the screen; the p* forms take
# the points of the play and ending screens, whose layers sit 80 points lower.
F=1
made_by() { echo "# Made by $1 (sh $1 > ${1%.sh}.txt): change that, not this."; }
after() { F=$((F + $1)); }
say() { echo "# $*"; }
line() { echo "$F $*"; }
tap() { line tap "$1" "$2"; after 2; }
ptap() { tap "$1" $(($2 + 80)); }
ppress() { line press 1 "$1" $(($2 + 80)); after 1; }
pmove() { line move 1 "$1" $(($2 + 80)); after 1; }
prelease() { line release 1 "$1" $(($2 + 80)); after 1; }

# The hub's start button.
start_game() { tap 160 381; }

# Holds the food button for half a second: one candle, which covers the level.
feed() { ppress 160 414; after 30; prelease 160 414; }

# The diary of a level-up: the first touch shows the whole letter, the second closes it.
close_diary() { ptap 160 450; after 20; ptap 160 450; }

# One candle, the level-up, the caption that runs out, the diary read and closed: a level
# whose growth has no flip-book of its own takes 537 frames from the candle to the diary.
feed_level() { feed; after 560; close_diary; after 40; }

# A play-mode turn whatever its request: strokes of 121 points with the finger held, taps,
# then a hold of 10.5 s.
play_turn() {
  ppress 100 300
  for _ in $(seq 20); do pmove 221 300; pmove 100 300; done
  prelease 100 300
  for _ in $(seq 25); do ppress 160 300; prelease 160 300; done
  ppress 160 300; after 640; prelease 160 300
}

# The poltergeist's prayer: the pray button held for a little more than 4 s.
pray() { ppress 160 430; after 260; prelease 160 430; }
