# Golden run 2: the normal mode's true ending, on the records that HostGoldenNormalTrueEnding
# prepares (level 36, the three other endings seen). Makes the script:
# sh normal_true.sh > normal_true.txt.
. "$(dirname "$0")/script_lib.sh"
made_by normal_true.sh

say "A returning player: the start-up screen leads to the hub"
after 149; start_game
say "Level 36 fed, then level 37 fed: the destiny choice with its fourth row"
after 100; feed_level
feed
after 100; ptap 160 380
after 100; ptap 90 270
say "The transformation, level 56's caption and diary, then levels 57 to 61"
after 888; close_diary; after 40
for _ in $(seq 57 61); do feed_level; done
say "Level 61 fed: the true route's monologue, then the ending sequence"
feed
say "The staff roll's wait cut short, then the end letter's button: the hub, which unlocks"
say "the delusion mode and plays its opening to the end"
after 5950; ptap 160 300
after 520; ptap 160 425
