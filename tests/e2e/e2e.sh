#!/usr/bin/env bash
# One end-to-end case of the glidepuck program: e2e.sh CASE PROGRAM SOURCE_DIR
set -u
case_name="$1"; program="$2"; here="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

fail() { echo "FAIL ($case_name): $*"; echo "--- stdout"; cat out.txt 2>/dev/null; echo "--- stderr"; cat err.txt 2>/dev/null; exit 1; }
is_png() { [ -s "$1" ] && [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; }
run() { "$program" "$@" >out.txt 2>err.txt; echo $?; }

case "$case_name" in
  help)
    [ "$(run --help)" = 0 ] || fail "--help should exit 0"
    grep -q -- "--script FILE" out.txt || fail "--help should list --script"
    ;;
  bad_flag)
    [ "$(run --no-such-flag)" = 2 ] || fail "an unknown flag should exit 2"
    grep -q 'unknown option "--no-such-flag"' err.txt || fail "the message should name the flag"
    ;;
  empty_prefs)
    [ "$(run --headless --frames 1 --prefs "")" = 2 ] || fail "an empty --prefs should exit 2"
    grep -q -- '--prefs needs a file path' err.txt || fail "the message should name --prefs"
    ;;
  headless_needs_limit)
    [ "$(run --headless --prefs p.sqlite)" = 2 ] || fail "--headless alone should exit 2"
    ;;
  frames_screenshot)
    [ "$(run --headless --prefs p.sqlite --frames 10 --screenshot out.png)" = 0 ] || fail "should exit 0"
    is_png out.png || fail "out.png should be a PNG"
    ;;
  script_state)
    [ "$(run --headless --prefs p.sqlite --script "$here/boot_to_game.txt")" = 0 ] || fail "the script should exit 0"
    [ "$(grep -c '^{' out.txt)" = 2 ] || fail "expected two state lines"
    head -n1 out.txt | grep -q '"frame":1,' || fail "first state should be at frame 1"
    head -n1 out.txt | grep -q '"scene":"Boot"' || fail "the boot scene should show first"
    tail -n1 out.txt | grep -q '"scene":"Game"' || fail "the game scene should follow the boot scene"
    is_png boot.png && is_png game.png || fail "both screenshots should be PNGs"
    ;;
  desktop_controls)
    [ "$(run --headless --prefs p.sqlite --script "$here/desktop_controls.txt")" = 0 ] || fail "the script should exit 0"
    [ "$(grep -c '^{' out.txt)" = 5 ] || fail "expected five state lines"
    line() { grep '^{' out.txt | sed -n "$1p"; }
    line 1 | grep -q '"hudState":"Play".*"difficulty":"Easy","countGoals":3' || fail "Enter and Down should lead into an easy match to 3"
    line 2 | grep -Eq '"bottom":\{"x":-[1-9]' || fail "the controller's stick should have moved the striker left"
    line 3 | grep -q '"hudState":"Pause"' || fail "B should pause the match"
    line 4 | grep -q '"hudState":"Play"' || fail "Esc should resume it"
    line 5 | grep -q '"hudState":"Pause"' || fail "losing the focus should pause, and the pause should stay"
    grep -q 'Controller "Script controller 1" joined as controller 1' err.txt || fail "the controller should be announced"
    is_png paused.png || fail "paused.png should be a PNG"
    ;;
  first_steps)
    [ "$(run --headless --prefs p.sqlite --script "$here/first_steps.txt")" = 0 ] || fail "the script should exit 0"
    [ "$(grep -c '^{' out.txt)" = 3 ] || fail "expected three state lines"
    asking='"openWindows":\["MainMenuWindow","DiamondsCounterWindow","QuitQuestionWindow"\]'
    grep '^{' out.txt | sed -n 1p | grep -q "$asking" || fail "Esc on the main menu should ask before quitting"
    grep '^{' out.txt | sed -n 2p | grep -q "$asking" || fail "the window's close button should ask before quitting"
    grep '^{' out.txt | sed -n 3p | grep -q '"hudState":"Play"' || fail "the match should be under way"
    for shot in quit_question hint_mouse hint_keys hint_controller hint_touch hint_gone; do
      is_png "$shot.png" || fail "$shot.png should be a PNG"
    done
    ;;
  version)
    [ "$(run --version)" = 0 ] || fail "--version should exit 0"
    grep -Eq '^glidepuck [0-9]+\.[0-9]+\.[0-9]+ \(SDL 2\.' out.txt || fail "--version should print the version and SDL's"
    ;;
  size_flag)
    [ "$(run --headless --prefs p.sqlite --size 800x600 --frames 3 --screenshot s.png)" = 0 ] || fail "--size should run"
    file_size="$(od -An -tu1 -j16 -N8 s.png | tr -s ' ')"
    [ "$file_size" = " 0 0 3 32 0 0 2 88" ] || fail "the picture should be 800 x 600, PNG header says$file_size"
    [ "$(run --headless --size 800by600 --frames 1)" = 2 ] || fail "a malformed size should exit 2"
    ;;
  window_icon)
    # A real window on a virtual X display: the desktop reads the icon from
    # the window's _NET_WM_ICON property. Skipped (77) without Xvfb or xprop.
    command -v xvfb-run >/dev/null && command -v xprop >/dev/null || { echo "skipped: needs xvfb-run and xprop"; exit 77; }
    cat > icon.sh <<'ICON'
"$1" --prefs p.sqlite --frames 600 >out.txt 2>err.txt &
game=$!
for _ in $(seq 100); do
  xprop -name Glidepuck _NET_WM_ICON >icon.txt 2>/dev/null && grep -q 'Icon (' icon.txt && break
  sleep 0.1
done
kill "$game" 2>/dev/null; wait "$game" 2>/dev/null
exit 0
ICON
    SDL_VIDEODRIVER=x11 xvfb-run -a bash icon.sh "$program"
    grep -q 'Icon (64 x 64)' icon.txt || fail "the window should carry a 64 x 64 icon, xprop says: $(head -c 200 icon.txt)"
    # xprop draws the icon's pixels; a painted icon is more than blank.
    [ "$(tail -n +2 icon.txt | tr -d ' \t\n' | wc -c)" -gt 500 ] || fail "the window's icon is blank"
    ;;
  play_match)
    [ "$(run --headless --prefs p.sqlite --script "$here/play_match.txt")" = 0 ] || fail "the match script should exit 0"
    [ "$(grep -c '^{' out.txt)" = 4 ] || fail "expected four state lines"
    head -n1 out.txt | grep -q '"hudState":"Play"' || fail "the match should be under way"
    sed -n 2p out.txt | grep -q '"hudState":"Goal".*"scoreTop":1' || fail "the computer should have scored"
    tail -n1 out.txt | grep -q '"hudState":"Play".*"puck":{"x":0.0,"y":-1.6' || fail "play should resume at the bottom-goal spawn"
    for shot in match_start goal_banner after_goal; do is_png "$shot.png" || fail "$shot.png should be a PNG"; done
    ;;
  launch_to_result)
    [ "$(run --headless --prefs p.sqlite --script "$here/launch_to_result.txt")" = 0 ] || fail "the script should exit 0"
    sed -n 1p out.txt | grep -q '"hudState":"MainMenu".*"lastResult":null' || fail "launch should reach the main menu, no match played yet"
    sed -n 1p out.txt | grep -q '"diamonds":20,.*"daily":{"canGetGift":false,"day":2}' || fail "the first daily bonus should be taken"
    sed -n 2p out.txt | grep -q '"hudState":"Pause".*"timeScale":0.0\|"timeScale":0.0.*"hudState":"Pause"' || fail "pause should freeze time"
    sed -n 3p out.txt | grep -q '"hudState":"Finish".*"openWindows":\["FinishAIWindow"' || fail "the match should end on the result screen"
    sed -n 3p out.txt | grep -q '"scoreBottom":0,"scoreTop":0,"winner":"None","lastResult":{"winner":"TopPlayer","scoreBottom":0,"scoreTop":3}' \
      || fail "the cleared table's state should still tell who won the match, and by how much"
    tail -n1 out.txt | grep -q '"lastResult":{"winner":"TopPlayer","scoreBottom":0,"scoreTop":3}' || fail "the last result should outlive its screen"
    sed -n 4p out.txt | grep -q '"hudState":"VandraBanner"' || fail "home after a first match shows the banner"
    tail -n1 out.txt | grep -q '"hudState":"MainMenu".*"openWindows":\["MainMenuWindow"' || fail "the main menu should be back"
    [ "$(ls [0-9][0-9]_*.png | wc -l)" = 11 ] || fail "expected eleven screenshots"
    for shot in [0-9][0-9]_*.png; do is_png "$shot" || fail "$shot should be a PNG"; done
    ;;
  daily_bonus)
    [ "$(run --headless --prefs p.sqlite --clock 2026-03-14T10:00:00 --script "$here/daily_bonus.txt")" = 0 ] || fail "the script should exit 0"
    head -n1 out.txt | grep -q '"diamonds":0,.*"openWindows":\["MainMenuWindow","DailyBonusWindow".*"daily":{"canGetGift":true,"day":1}' \
      || fail "a first launch should offer day 1 over the main menu"
    sed -n 2p out.txt | grep -q '"dialogs":\["AdOverlay"\]' || fail "the advert should be in the state line as a dialog"
    tail -n1 out.txt | grep -q '"diamonds":40,"diamondsShown":40,.*"daily":{"canGetGift":false,"day":2}' || fail "the video should double day 1's 20, and the counter show it"
    for shot in 01_daily_offer 02_advert 03_doubled 04_paid; do is_png "$shot.png" || fail "$shot.png should be a PNG"; done
    ;;
  rewarded_video)
    # Designer data that also offers a match to one goal, so the script's one shot wins it.
    cp -r "$(dirname "$program")/assets/." assets
    sed -i -e 's/"goalCounts": \[/"goalCounts": [1, /' assets/match.json
    [ "$(run --headless --prefs p.sqlite --assets assets --script "$here/rewarded_video.txt")" = 0 ] || fail "the script should exit 0"
    [ "$(grep -c '^{' out.txt)" = 4 ] || fail "expected four state lines"
    member() { sed -n "$1p" out.txt | grep -o "\"$2\":[0-9.]*" | cut -d: -f2; }
    sed -n 1p out.txt | grep -q '"hudState":"Finish".*"openWindows":\["FinishAIWindow".*"ad":{"showing":null' || fail "the result screen should show, no advert over it"
    sed -n 2p out.txt | grep -q '"ad":{"showing":"rewarded"' || fail "x2 Reward should show the rewarded video"
    sed -n 3p out.txt | grep -q '"ad":{"showing":null' || fail "the video should have ended"
    awk -v a="$(member 2 time)" -v b="$(member 3 time)" 'BEGIN { exit !(b - a < 1.0) }' || fail "game time should stand still under the video"
    reward="$(grep -o '"easyReward": [0-9]*' assets/rewards.json | grep -o '[0-9]*$')"
    [ "$(( $(member 4 diamonds) - $(member 1 diamonds) ))" = "$reward" ] || fail "the video should pay the reward ($reward) once more"
    for shot in 01_win 02_rewarded_video 03_rewarded_video_later 04_doubled_reward; do is_png "$shot.png" || fail "$shot.png should be a PNG"; done
    ;;
  bad_ads_mode)
    [ "$(run --headless --frames 1 --prefs p.sqlite --ads sometimes)" = 2 ] || fail "an unknown --ads mode should exit 2"
    grep -q -- '--ads needs one of normal, unsupported, never-ready, fail-at-show, error-while-pending, not "sometimes"' err.txt \
      || fail "the message should list the modes"
    ;;
  no_threads)
    # Skins painted on the main thread between frames, as a build without
    # threads paints them, look exactly as those painted on worker threads.
    for mode in threads no-threads; do
      mkdir "$mode"
      flags=(--headless --prefs "$mode/p.sqlite" --script "$here/store_tables.txt" --screenshot "$mode/last.png")
      [ "$mode" = no-threads ] && flags+=(--no-threads)
      [ "$(XDG_CACHE_HOME="$work/$mode/cache" run "${flags[@]}")" = 0 ] || fail "the $mode run should exit 0"
      mv 01_tables.png "$mode/" || fail "the $mode run should have shot the tables"
      ls "$mode"/cache/Quillon/Glidepuck/pictures/*/* >/dev/null 2>&1 || fail "the $mode run should have kept its pictures"
    done
    cmp -s threads/01_tables.png no-threads/01_tables.png || fail "the store's tables differ between the two runs"
    cmp -s threads/last.png no-threads/last.png || fail "the last frames differ between the two runs"
    ;;
  skins)
    [ -n "${GLIDEPUCK_SEED_PREFS:-}" ] || fail "GLIDEPUCK_SEED_PREFS should name the seeding tool"
    "$GLIDEPUCK_SEED_PREFS" p.sqlite DiamondsCount=4000 || fail "the saved game could not be made"
    [ "$(run --headless --prefs p.sqlite --script "$here/skins.txt")" = 0 ] || fail "the skins script should exit 0"
    [ "$(grep -c '^{' out.txt)" = 3 ] || fail "expected three state lines"
    # 4000 + 20 (the daily bonus) - 90 - 1100 - 800 - 1200 = 830: the Prism stick's 2200 is out of reach.
    sed -n 1p out.txt | grep -q '"diamonds":830,' || fail "four purchases should have been paid"
    sed -n 1p out.txt | grep -q '"unlocked":{"Stick":\[0,1,6\],"Puck":\[0,6\],"Background":\[0,3\]}' || fail "the bought items should be unlocked"
    sed -n 2p out.txt | grep -q '"skins":{"puck":6,"bottom":6,"top":null,"background":3}' || fail "the match should wear the new skins"
    sed -n 3p out.txt | grep -q '"gameType":"PlayerVsPlayer"' || fail "the last match should be a two-player one"
    sed -n 3p out.txt | grep -q '"skins":{"puck":6,"bottom":6,"top":1,"background":3}' || fail "each player should wear their own stick"
    [ "$(ls [0-9][0-9]_*.png | wc -l)" = 10 ] || fail "expected ten screenshots"
    for shot in [0-9][0-9]_*.png; do is_png "$shot" || fail "$shot should be a PNG"; done
    ;;
  shop)
    [ "$(run --headless --prefs p.sqlite --script "$here/shop.txt")" = 0 ] || fail "the shop script should exit 0"
    [ "$(grep -c '^{' out.txt)" = 4 ] || fail "expected four state lines"
    sed -n 1p out.txt | grep -q '"diamonds":570,.*"purchases":{"pending":0}' || fail "the 550-diamond pack should be paid and confirmed"
    sed -n 2p out.txt | grep -q '"diamonds":570,' || fail "a cancelled purchase should pay nothing"
    sed -n 3p out.txt | grep -q '"diamonds":250,.*"openWindows":\["CustomizationWindow","NotEnoughDiamondsWindow","DiamondsCounterWindow"\]' \
      || fail "a puck 550 short should open the offer over the store"
    sed -n 4p out.txt | grep -q '"diamonds":0,.*"openWindows":\["CustomizationWindow","DiamondsCounterWindow"\]' || fail "the offer's pack should pay for the puck"
    sed -n 4p out.txt | grep -q '"unlocked":{"Stick":\[0\],"Puck":\[0,4,6\],' || fail "both pucks should be owned"
    for shot in 01_shop 02_dialog 03_bought 04_offer 05_offer_bought 06_puck_bought; do is_png "$shot.png" || fail "$shot.png should be a PNG"; done
    # From a first launch into the shop, the day's bonus taken.
    to_shop='frames 2\nwait 1.2\ntap DailyBonusWindow/Button_GetBonus\nwait 1.5\ntap MainMenuWindow/Button_Shop\nwait 0.6\n'
    # A declined payment pays nothing and is logged by its reason.
    printf "${to_shop}"'tap ShopWindow/Button_Purchase_crystal_pack3\nwait 0.4\ntap PurchaseDialog/Button_Buy\nwait 1\nstate\n' > buy.txt
    [ "$(run --headless --prefs q.sqlite --store decline-payments --script buy.txt)" = 0 ] || fail "the declined run should exit 0"
    grep -q '"diamonds":20,.*"purchases":{"pending":0}' out.txt || fail "a declined payment should pay nothing"
    grep -q 'the purchase of "crystal_pack3" failed: PaymentDeclined' err.txt || fail "the decline should be logged by its reason"
    # The store's dialog is in the state line and covers the shop: `where` finds Buy on it and Back no more.
    printf "${to_shop}"'state\nwhere ShopWindow/Button_Back\ntap ShopWindow/Button_Purchase_crystal_pack1\nstate\nwhere ShopWindow/Button_Back\nwhere PurchaseDialog/Button_Buy\n' > where.txt
    [ "$(run --headless --prefs w.sqlite --script where.txt)" = 0 ] || fail "the where run should exit 0"
    sed -n 1p out.txt | grep -q '"dialogs":\[\],.*"openWindows":\["ShopWindow"' || fail "the shop should show with no dialog over it"
    sed -n 2p out.txt | grep -Eq '^where ShopWindow/Button_Back [0-9]+ [0-9]+ [0-9]+ [0-9]+$' || fail "the shop's Back should be tappable"
    sed -n 3p out.txt | grep -q '"dialogs":\["PurchaseDialog"\]' || fail "the purchase dialog should be in the state line"
    sed -n 4p out.txt | grep -Eq '^where ShopWindow/Button_Back none: it is covered by PurchaseDialog/Backdrop$' || fail "the dialog should cover Back"
    sed -n 5p out.txt | grep -q '^where PurchaseDialog/Button_Buy 280 595 180 70$' || fail "Buy should be found on the dialog, in the window's pixels"
    # A store that never initialises: the game starts after the boot's wait and no dialog opens.
    printf 'frames 2\nwait 6\ntap DailyBonusWindow/Button_GetBonus\nwait 1.5\ntap MainMenuWindow/Button_Shop\nwait 0.6\ntap ShopWindow/Button_Purchase_crystal_pack1\nwait 0.4\nstate\n' > none.txt
    [ "$(run --headless --prefs r.sqlite --store no-init --script none.txt)" = 0 ] || fail "the no-init run should exit 0"
    grep -q '"scene":"Game",.*"hudState":"Shop",.*"diamonds":20,' out.txt || fail "the shop should open and pay nothing"
    grep -q 'cannot be bought before the store has initialised' err.txt || fail "the purchase should be refused"
    [ "$(run --headless --frames 1 --prefs s.sqlite --store free)" = 2 ] || fail "an unknown --store mode should exit 2"
    grep -q -- '--store needs one of normal, decline-payments, no-init, not "free"' err.txt || fail "the message should list the modes"
    ;;
  malformed_script)
    printf 'frames 2\nwait soon\n' > bad.txt
    [ "$(run --headless --prefs p.sqlite --script bad.txt)" = 2 ] || fail "a malformed line should exit 2"
    grep -q 'bad.txt:2:' err.txt || fail "the message should name line 2"
    ;;
  unknown_path)
    printf 'frames 2\n\n# a comment\ntap Nowhere/Button_Nothing\nstate\n' > tap.txt
    [ "$(run --headless --prefs p.sqlite --script tap.txt)" = 2 ] || fail "an unknown path should exit 2"
    grep -q 'tap.txt:4:.*Nowhere/Button_Nothing' err.txt || fail "the message should name line 4 and the path"
    [ "$(grep -c '^{' out.txt)" = 0 ] || fail "nothing after the failing line should run"
    ;;
  assets_flag)
    # A copy of the assets anywhere is used when named; a folder that is not there is a bad command line.
    cp -r "$(dirname "$program")/assets/." mine
    [ "$(run --headless --prefs p.sqlite --assets mine --frames 5 --screenshot shot.png)" = 0 ] || fail "--assets with a copy should exit 0"
    is_png shot.png || fail "shot.png should be a PNG"
    [ "$(run --headless --prefs p.sqlite --assets nowhere --frames 5)" = 2 ] || fail "a missing --assets folder should exit 2"
    grep -q 'the assets folder "nowhere" given with --assets does not exist' err.txt || fail "the message should name the folder"
    ;;
  assets_not_found)
    # The program alone, with no assets beside it and none installed beside it.
    mkdir -p alone/bin && cp "$program" alone/bin/glidepuck
    program="$work/alone/bin/glidepuck"
    [ "$(run --headless --prefs p.sqlite --frames 5)" = 1 ] || fail "no assets folder should exit 1"
    [ "$(wc -l < err.txt)" = 1 ] || fail "expected one line"
    grep -qx "glidepuck: cannot find the game's assets folder (looked in $work/alone/bin/assets, $work/alone/share/glidepuck); give it with --assets DIR" err.txt \
      || fail "the line should name both places looked in"
    [ ! -e p.sqlite ] || fail "nothing should have been opened"
    ;;
  start_choices)
    # The menus start with nothing chosen; only the straight-into-match start writes its choices.
    printf 'wait 1\nstate\n' > look.txt
    [ "$(run --headless --prefs p.sqlite --script look.txt)" = 0 ] || fail "the menu start should exit 0"
    grep -q '"hudState":"MainMenu",.*"gameType":"None","difficulty":"None","countGoals":0,' out.txt \
      || fail "the main menu should start with no mode, no difficulty and no goal count"
    cp -r "$(dirname "$program")/assets/." assets
    sed -i -e 's/"straightIntoMatch": false/"straightIntoMatch": true/' -e 's/"difficulty": "Normal"/"difficulty": "Hard"/' assets/match.json
    [ "$(run --headless --prefs q.sqlite --assets assets --script look.txt)" = 0 ] || fail "the match start should exit 0"
    grep -q '"hudState":"Play",.*"gameType":"PlayerVsAI","difficulty":"Hard","countGoals":7,' out.txt \
      || fail "the straight-into-match start should play the designer's mode, difficulty and goal count"
    ;;
  damaged_data)
    # Each damage: file | sed script | the one line expected. Every case runs; all failures are listed.
    failures=0
    while IFS='|' read -r file script message; do
      [ -z "$file" ] && continue
      rm -rf assets p.sqlite && cp -r "$(dirname "$program")/assets/." assets
      sed -i -e "$script" "assets/$file"
      if cmp -s "assets/$file" "$(dirname "$program")/assets/$file"; then
        echo "FAIL ($case_name): the damage \"$script\" changed nothing in $file"; failures=$((failures + 1)); continue
      fi
      status="$(run --headless --prefs p.sqlite --assets assets --frames 5)"
      if [ "$status" != 1 ] || [ "$(wc -l < err.txt)" != 1 ] || ! grep -qxF "glidepuck: assets/$file: $message" err.txt || [ -e p.sqlite ]; then
        echo "FAIL ($case_name): $file with \"$script\": exit $status, expected 1 and only the line"
        echo "  glidepuck: assets/$file: $message"; echo "--- stderr"; cat err.txt
        failures=$((failures + 1))
      fi
    done <<'DAMAGES'
match.json|s/"maxSpeed": 10.0/"maxSpeed": "fast"/|puck.maxSpeed: expected a number above 0
match.json|/"puck": {/,/}/s/"radius": 0.3/"radius": -0.3/|puck.radius: expected a number above 0, got -0.3
match.json|s/"goalDepth"/"goalDeep"/|table.goalDepth: missing, expected a number
match.json|s/"title": "VANDRA"/"title": ""/|menus.banner.title: expected a non-empty text
match.json|s/"countGoals": 7/"countGoals": 0/|start.countGoals: expected a whole number of at least 1, got 0
match.json|/"goalCounts": \[/,/\]/c\    "goalCounts": [],|menus.goalCounts: expected at least 1 entry, got none
match.json|s/"difficulty": "Normal"/"difficulty": "Medium"/|start.difficulty: expected one of "None", "Easy", "Normal", "Hard", got "Medium"
match.json|s/"willGrow": true/"willGrow": true, "wilGrow": false/|particles.wilGrow: unknown member
rewards.json|s/"hard": 7.0/"hard": 0/|computerSpeed.hard: expected a number above 0, got 0
rewards.json|s/"easyReward": 50/"easyReward": -5/|easyReward: expected a whole number of at least 0, got -5
achievements.json|s/"steps": 1000/"steps": "many"/|achievements[8].steps: expected a whole number of at least 1
theme.json|s/"MUSIC_DB": -13/"MUSIC_DB": 12/|MUSIC_DB: expected a number from -80 to 0, got 12
daily.json|s/\[20, 30, 40/[20, 0, 40/|dailyRewards[1]: expected a whole number of at least 1, got 0
daily.json|s/\[20, 30/[-20, 30/|dailyRewards[0]: expected a whole number of at least 1, got -20
daily.json|s/"dailyRewards": \[.*\]/"dailyRewards": []/|dailyRewards: expected at least 1 entry, got none
daily.json|s/"checkOnline": false/"checkOnline": "no"/|checkOnline: expected true or false
services.json|s/"delayFromLastAd": 180/"delayFromLastAd": -1/|ads.delayFromLastAd: expected a whole number of at least 0, got -1
services.json|s,"https://play.google.com","javascript:alert(1)",|rating.storeBaseAddress: expected an address starting with https:// or http://, got "javascript:alert(1)"
services.json|s/"addedMoney": false/"addedMoney": 1/|developer.addedMoney: expected true or false
theme.json|s/"musicMain": "musicMain"/"musicMain": "pol\\nka"/|musicMain: expected the name of one of the game's sounds, got "pol\x0aka"
theme.json|s/"puck": "puck"/"puck": "\\u001b[2Jpuck"/|puck: expected the name of one of the game's pictures, got "\x1b[2Jpuck"
DAMAGES
    # A 10 MB title is refused at once, named and not quoted.
    rm -rf assets p.sqlite && cp -r "$(dirname "$program")/assets/." assets
    { printf '{"gameTitle": "'; head -c 10485760 /dev/zero | tr '\0' x; printf '"}\n'; } > assets/theme.json
    status="$(run --headless --prefs p.sqlite --assets assets --frames 5)"
    if [ "$status" != 1 ] || [ "$(wc -l < err.txt)" != 1 ] || ! grep -qxF "glidepuck: assets/theme.json: gameTitle: too long" err.txt; then
      echo "FAIL ($case_name): a 10 MB gameTitle: exit $status, expected 1 and only the line"
      echo "  glidepuck: assets/theme.json: gameTitle: too long"; echo "--- stderr"; head -c 300 err.txt; echo
      failures=$((failures + 1))
    fi
    [ "$failures" = 0 ] || exit 1
    ;;
  second_copy)
    # Copy A plays in a (hidden) window in real time; copy B is started on the
    # same file while A waits on the main menu, claims the daily bonus and buys
    # a pack. B must leave the file to A, or A's later claim writes its stale
    # balance over B's pack.
    printf 'until 30 hudState MainMenu\nstate\nwait 6\ntap DailyBonusWindow/Button_GetBonus\nwait 1.5\nstate\nquit\n' > a.txt
    # A window's video and sound libraries keep allocations to the end, which
    # the leak checker of a sanitized build would report: not this case's matter.
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$program" --prefs p.sqlite --script a.txt > a.out 2> a.err &
    first=$!
    for _ in $(seq 1 300); do grep -q '^{' a.out 2>/dev/null && break; sleep 0.1; done
    grep -q '^{' a.out || { kill -9 "$first"; fail "copy A should reach the main menu"; }
    printf 'frames 2\nwait 1.2\ntap DailyBonusWindow/Button_GetBonus\nwait 1.5\ntap MainMenuWindow/Button_Shop\nwait 0.6\ntap ShopWindow/Button_Purchase_crystal_pack2\nwait 0.4\ntap PurchaseDialog/Button_Buy\nwait 2\nstate\n' > b.txt
    [ "$(run --headless --prefs p.sqlite --script b.txt)" = 0 ] || { kill -9 "$first"; fail "the second copy should exit 0"; }
    [ ! -s out.txt ] || { kill -9 "$first"; fail "the second copy should not play"; }
    [ "$(wc -l < err.txt)" = 1 ] && grep -q 'already running on the preference file "p.sqlite"' err.txt \
      || { kill -9 "$first"; fail "the second copy should say in one line that the file is in use"; }
    wait "$first" || fail "copy A should finish its session (exit $?): $(cat a.err)"
    tail -n1 a.out | grep -q '"diamonds":20,' || fail "copy A should have claimed the bonus: $(tail -n1 a.out)"
    # Killed, a copy leaves no lock behind: the next launch plays and keeps A's progress.
    printf 'until 30 hudState MainMenu\nstate\nwait 600\n' > long.txt
    "$program" --headless --prefs p.sqlite --script long.txt > long.out 2> long.err &
    killed=$!
    for _ in $(seq 1 300); do grep -q '^{' long.out 2>/dev/null && break; sleep 0.1; done
    kill -9 "$killed"; wait "$killed" 2>/dev/null
    printf 'until 30 hudState MainMenu\nstate\n' > look.txt
    [ "$(run --headless --prefs p.sqlite --script look.txt)" = 0 ] || fail "the launch after a kill should run"
    grep -q '"diamonds":20,.*"purchases":{"pending":0}' out.txt || fail "A's progress should be kept, and nothing else"
    ;;
  *) fail "unknown case" ;;
esac
echo "ok ($case_name)"
