#!/usr/bin/env bash
# Retakes the README's pictures of the game into docs/. Each picture is its own process with a fresh data folder
# (level 1, no coins), so they run side by side.
#   tools/docs/take-pictures.sh [BUILD_DIR] [NAME...]   (NAME: only the pictures whose file contains it)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
shift || true
[[ $build = /* ]] || build=$root/$build
game=$build/app/hideaway
out=${PICTURE_DIR:-$root/docs}
[[ -x $game ]] || { echo "no game binary at $game" >&2; exit 1; }

# file  seed  frame  extra flags
pictures=$(cat <<'LIST'
level-flat-hide.png             5   1100
level-flat-seek.png             5   1550
level-supermarket-hide.png     17   1100
level-supermarket-seek.png     17   1540
level-clothes-shop-hide.png     9   1100
level-clothes-shop-seek.png     9   1550
level-arcade-hide.png          12   1100
level-arcade-seek.png          12   1550
level-cafe-hide.png            20  10970
level-cafe-seek.png            20  12840
level-pirate-ship-hide.png     22   1100
level-pirate-ship-seek.png     22   1560
level-castle-hide.png          15   1100
level-castle-seek.png          15   2970
level-camp-hide.png             6   1100
level-camp-seek.png             6   2970
circle.png                      7    700
hide.png                       20  11600
seek.png                       14   2300
screen-start.png                3    150
screen-wheel.png                3    400
screen-hide.png                 7   1300
screen-seek.png                10   2100
screen-win.png                  1   4000
screen-lose.png                 3   3100
screen-shop.png                21    218
screen-chest.png               21   3150
screen-skin.png                21   4140
screen-burst.png               21   8350
screen-ad-rewarded.png         21   3500
screen-extra-seconds.png       18  15190
screen-banner.png               2   2300
screen-need-internet.png       21   9360  --offline
tails-countdown.png             2    250  --mode tails
tails-chase.png                 2   1000  --mode tails
tails-theft.png                 2   1180  --mode tails
tails-stun.png                  5    800  --mode tails
tails-win.png                   5   4000  --mode tails
tails-lose.png                  2   4000  --mode tails
LIST
)

if (($#)); then
    pictures=$(grep -F "$(printf '%s\n' "$@")" <<<"$pictures" || true)
fi

take() {
    local file=$1 seed=$2 frame=$3
    shift 3
    local data
    data=$(mktemp -d)
    if SDL_VIDEODRIVER=offscreen "$game" --autoplay --seed "$seed" --data-dir "$data" \
        --screenshot "$out/$file" --at-frame "$frame" "$@" --log-level error >/dev/null 2>&1; then
        echo "$file"
    else
        echo "$file FAILED (seed $seed frame $frame $*)" >&2
        rm -rf "$data"
        return 1
    fi
    rm -rf "$data"
}
export -f take
export out game

xargs -P "${PICTURE_JOBS:-6}" -L 1 bash -c 'take "$@"' _ <<<"$pictures"
