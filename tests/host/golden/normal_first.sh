# Golden run 1: the normal mode's first generation, from a first start to the next
# generation's play screen, on the records that HostGoldenNormalFirstGeneration prepares
# (tests/host/CMakeLists.txt). Makes the script: sh normal_first.sh > normal_first.txt.
# Waits are frames, counted from the end of the step before.
. "$(dirname "$0")/script_lib.sh"
made_by normal_first.sh

say "First start: the language panel's English row once its slide-in is over"
after 29; tap 160 317
say "The opening's three pages, then the hub's start"
after 98; tap 160 320
after 38; tap 160 320
after 38; tap 160 320
after 118; start_game

say "Tutorial page 1 points at the farm button"
after 108; ptap 275 435
say "The farm's tutorial: OK, then a finger swipes each row of candles, then back"
after 78; ptap 160 260
after 30
for row in 0 1 2 3 4 5 6; do
  y=$((130 + 50 * row))  # 10 points above the row: a touch hits what lies 10 points below it
  ppress 5 $y
  for x in $(seq 15 15 315); do pmove "$x" $y; done
  prelease 315 $y
done
after 87; ptap 295 78
say "Tutorial pages 2 and 3: feed, the first level-up and its diary, then pages 4 to 7"
after 57; feed
after 580; close_diary
for _ in 4 5 6 7; do after 40; ptap 160 275; done

say "The tutorial's end leaves the neglect meter at 2970: a poltergeist comes"
after 308; pray
after 78; ptap 160 310
say "The play mode, one turn, then its back button"
after 58; ptap 280 125
after 28; play_turn
after 300; ptap 295 75

say "Levels 2 to 37"
after 78
for _ in $(seq 2 37); do feed_level; done
say "Level 37 fed: the destiny choice, route 0 and yes"
feed
after 100; ptap 160 170
after 100; ptap 90 270
say "The transformation, level 38's caption and diary, then levels 39 to 43"
after 888; close_diary; after 40
for _ in $(seq 39 43); do feed_level; done
say "Level 43 fed: the route's monologue, then the ending sequence"
feed
say "The staff roll's wait cut short, the give-up button, the inheritance screen's button"
after 5700; ptap 160 300
after 458; ptap 160 419
after 78; ptap 160 354
