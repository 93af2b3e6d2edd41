#!/usr/bin/env bash
# The Debian package: made by CPack, it holds the game, its music, the
# desktop entry, the icons and the AppStream data, depends on the libraries
# and recommends a soundfont; unpacked into a scratch root, its desktop entry
# validates and its command starts the unpacked game under Xvfb, which finds
# its music in ../share/pelikor, reaches the title, ends on Escape and leaves
# its files in the user's data folder.
# Usage: package.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../desktop/desktop_session.sh"

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/package/pelikor_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "no single package: ${debs[*]}"
deb=${debs[0]}

# Exactly these files, nothing of the build or the tests.
expected="./usr/bin/pelikor
./usr/share/applications/pelikor.desktop
./usr/share/metainfo/pelikor.metainfo.xml
./usr/share/pelikor/pelikor0.mid
./usr/share/pelikor/pelikor1.mid
./usr/share/pelikor/pelikor2.mid"
for size in 16 22 24 32 48 64 128 256; do
  expected+=$'\n'"./usr/share/icons/hicolor/${size}x${size}/apps/pelikor.png"
done
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$files" = "$(sort <<<"$expected")" ] || fail "the package's files differ: $(diff <(sort <<<"$expected") - <<<"$files")"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libfluidsynth3 libfreetype6 libfontconfig1 libpng16-16 fonts-liberation; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$depends" || fail "no dependency on $lib: $depends"
done
grep -qF "timgm6mb-soundfont | fluid-soundfont-gm" <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "no soundfont recommended"

root=$work/root
dpkg-deb -x "$deb" "$root"
entry=$root/usr/share/applications/pelikor.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
# The component's plain id matches the program, the entry and the icon; a
# reverse-DNS one waits for a domain of the project's own.
appstreamcli validate --no-net "$root/usr/share/metainfo/pelikor.metainfo.xml" >"$work/appstream.log" 2>&1 || true
if grep -E '^[EW]:' "$work/appstream.log" | grep -v 'cid-desktopapp-is-not-rdns' | grep -q .; then
  cat "$work/appstream.log"; fail "appstreamcli validate"
fi
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 22 24 32 48 64 128 256; do
  [ "$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png")" = "${size}x${size}" ] ||
    fail "the ${size}x${size} icon is not that size"
done

# The entry's own command, with the unpacked program, from a working
# directory of no interest: what a desktop does when the player clicks.
read -r program args < <(sed -n 's/^Exec=//p' "$entry")
[ "$program" = pelikor ] || fail "the entry starts $program"
mkdir -p "$work/home" "$work/elsewhere"
xvfb_start "$work" || fail "no X server"
alive() { kill -0 "$game_pid" 2>/dev/null; }
ended() { ! alive; }
# shellcheck disable=SC2086
(cd "$work/elsewhere" && unset XDG_DATA_HOME && HOME="$work/home" PELIKOR_TRACE="$work/trace.txt" \
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" exec "$root/usr/bin/$program" $args >"$work/game.log" 2>&1) &
game_pid=$!
wait_for 20 xdotool search --name '^Pelikor$' >/dev/null || { cat "$work/game.log"; fail "no window"; }
wid=$(xdotool search --name '^Pelikor$' | head -n 1)
xdotool windowfocus "$wid" 2>/dev/null || true
wait_for 20 traced ModeOpening || fail "the logo did not end"
# The opening's music plays for a while before the title.
sleep 2
xdotool key Return
wait_for 10 traced 'mode ModeTitle' || fail "Enter in the opening did not reach the title"
xdotool key Escape
wait_for 10 ended || fail "Escape on the title did not end the game"
wait "$game_pid" || fail "the game ended with status $?"
game_pid=""
data=$work/home/.local/share/pelikor
[ -s "$data/pelikor.ini" ] || fail "no pelikor.ini in $data: $(ls -A "$data" 2>&1)"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "files left in the working directory: $(ls -A "$work/elsewhere")"
# Nothing but the music sounds before the title.
rms=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/audio.raw" -n stat 2>&1 | awk '/RMS +amplitude/ { print $3 }')
awk -v r="${rms:-0}" 'BEGIN { exit !(r > 0.002) }' || fail "no music from share/pelikor (RMS ${rms:-none})"
echo "package: files, dependencies, desktop entry, AppStream data, icons; the unpacked game ran from its entry"
