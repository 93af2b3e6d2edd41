#!/bin/sh
# Rebuilds the maker logo's resources: the recorded animation converted to
# the logo stream, and the logo bitmap. Usage: make-logo.sh BUILD_DIR
set -e
build=$(cd "${1:?usage: make-logo.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/logo-recorder" --bitmap "$here/resources/logo/bmptesslogo.bmp"
"$build/3da-to-logo" KORVAL.3DA "$here/resources/logo/anitesslogo.bin"
