# Golden run 5's start after the kill: a returning player's start-up screen leads to the hub,
# whose start button opens the play screen as the last save left it. Makes the script:
# sh resume.sh > resume.txt.
. "$(dirname "$0")/script_lib.sh"
made_by resume.sh

after 149; start_game
