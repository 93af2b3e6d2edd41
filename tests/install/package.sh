#!/usr/bin/env bash
# The Debian package: made by CPack, it holds the game in /usr/games, its
# music, the desktop entry, the icons, the AppStream data, the manual page,
# the copyright file, the changelog and the third-party notices, depends on
# the libraries and recommends a soundfont, and lintian finds nothing in it;
# unpacked into a scratch root, its desktop entry and AppStream data
# validate and the entry's command, found on a player's PATH, starts the
# unpacked game under Xvfb, which finds its music in ../share/pelikor,
# reaches the title, ends on Escape and leaves its files in the user's data
# folder. The plain install (cmake --install) keeps the game in bin/ with
# LICENSE beside the same notices.
# Usage: package.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../desktop/desktop_session.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
packaging=$source_dir/packaging

# A checker that is missing fails the test, never passes it unseen.
for tool in cpack dpkg-deb dpkg-parsechangelog lintian desktop-file-validate appstreamcli man identify sox xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (tools/install-deps.sh installs it)"
done

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/package/pelikor_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "no single package: ${debs[*]}"
deb=${debs[0]}

# Exactly these files, nothing of the build or the tests.
shared="./usr/share/applications/pelikor.desktop
./usr/share/doc/pelikor/THIRD-PARTY-NOTICES.txt
./usr/share/doc/pelikor/changelog.gz
./usr/share/man/man6/pelikor.6.gz
./usr/share/metainfo/io.github.pelikor.pelikor.metainfo.xml
./usr/share/pelikor/pelikor0.mid
./usr/share/pelikor/pelikor1.mid
./usr/share/pelikor/pelikor2.mid"
for size in 16 22 24 32 48 64 128 256; do
  shared+=$'\n'"./usr/share/icons/hicolor/${size}x${size}/apps/pelikor.png"
done
expected="$shared
./usr/games/pelikor
./usr/share/doc/pelikor/copyright"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$files" = "$(sort <<<"$expected")" ] || fail "the package's files differ: $(diff <(sort <<<"$expected") - <<<"$files")"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libfluidsynth3 libfreetype6 libfontconfig1 libpng16-16 fonts-liberation; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$depends" || fail "no dependency on $lib: $depends"
done
grep -qF "timgm6mb-soundfont | fluid-soundfont-gm" <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "no soundfont recommended"

# Debian's own checker, as a packager runs it, with the pedantic and
# informational tags shown: any tag fails the test. (None is left today;
# one that must stay is named here with why.)
lintian --display-info --pedantic "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian failed"; }
if grep -E '^[EWIPX]: ' "$work/lintian.log"; then
  fail "lintian found the tags above"
fi

root=$work/root
dpkg-deb -x "$deb" "$root"
doc=$root/usr/share/doc/pelikor
cmp "$doc/THIRD-PARTY-NOTICES.txt" "$packaging/THIRD-PARTY-NOTICES.txt" || fail "the package's notices are not packaging/THIRD-PARTY-NOTICES.txt"
grep -qx 'License: MIT' "$doc/copyright" || fail "the copyright file states no MIT licence"

# One changelog entry per release, the newest the package's version, and
# the AppStream data has the same releases with the same dates.
zcat "$doc/changelog.gz" >"$work/changelog"
cmp "$work/changelog" "$packaging/changelog" || fail "changelog.gz is not packaging/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$(dpkg-deb -f "$deb" Version)" ] ||
  fail "the newest changelog entry is not the package's version"
metainfo=$root/usr/share/metainfo/io.github.pelikor.pelikor.metainfo.xml
releases=$(dpkg-parsechangelog -l "$work/changelog" --all --format rfc822 |
  awk '/^Version:/ { v = $2 } /^Timestamp:/ { print v, strftime("%Y-%m-%d", $2, 1) }')
listed=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' "$metainfo")
[ "$releases" = "$listed" ] || fail "the AppStream releases differ from the changelog: $(diff <(echo "$releases") - <<<"$listed")"

# The manual page says every option that --help does.
page=$(MANWIDTH=200 man -l "$root/usr/share/man/man6/pelikor.6.gz" 2>&1)
for option in $("$root/usr/games/pelikor" --help | grep '^  -' | cut -c3-24 | grep -oE -- '-[-a-z]+'); do
  grep -qF -- "$option" <<<"$page" || fail "the manual page lacks $option"
done

entry=$root/usr/share/applications/pelikor.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
# The entry, the metainfo and its file name checked together, as software
# centres read the tree.
appstreamcli validate-tree --no-net --pedantic "$root" >"$work/appstream.log" 2>&1 || {
  cat "$work/appstream.log"; fail "appstreamcli validate-tree"; }
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 22 24 32 48 64 128 256; do
  [ "$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png")" = "${size}x${size}" ] ||
    fail "the ${size}x${size} icon is not that size"
done

# The plain install: the game in bin/, where a user's PATH has it, with
# LICENSE in place of Debian's copyright file.
cmake --install "$build" --prefix "$work/local" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
installed=$(cd "$work/local" && find . -type f | sort)
local_expected="$(sed 's|^\./usr/|./|' <<<"$shared")
./bin/pelikor
./share/doc/pelikor/LICENSE"
[ "$installed" = "$(sort <<<"$local_expected")" ] || fail "the install's files differ: $(diff <(sort <<<"$local_expected") - <<<"$installed")"
cmp "$work/local/share/doc/pelikor/LICENSE" "$source_dir/LICENSE" || fail "the install's LICENSE"

# The entry's own command, found on Debian's PATH for users (login.defs'
# ENV_PATH) inside the unpacked root, from a working directory of no
# interest: what a desktop does when the player clicks.
read -r program args < <(sed -n 's/^Exec=//p' "$entry")
found=""
for dir in /usr/local/bin /usr/bin /bin /usr/local/games /usr/games; do
  [ -x "$root$dir/$program" ] && { found=$root$dir/$program; break; }
done
[ "$found" = "$root/usr/games/pelikor" ] || fail "the entry's $program is not /usr/games/pelikor on a player's PATH: ${found:-none}"
mkdir -p "$work/home" "$work/elsewhere"
xvfb_start "$work" || fail "no X server"
alive() { kill -0 "$game_pid" 2>/dev/null; }
ended() { ! alive; }
# shellcheck disable=SC2086
(cd "$work/elsewhere" && unset XDG_DATA_HOME && HOME="$work/home" PELIKOR_TRACE="$work/trace.txt" \
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" exec "$found" $args >"$work/game.log" 2>&1) &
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
echo "package: files, dependencies, lintian, notices, changelog, manual page, desktop entry, AppStream data, icons, the plain install; the unpacked game ran from its entry"
