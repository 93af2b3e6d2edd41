# Debian's packages for the build scripts, sourced by them:
#   install_missing PACKAGE...  installs those not installed yet (apt-get,
#                               as root or through sudo)
#   use_source_lists DIR        sets apt_options to apt lists of source
#                               packages kept in DIR, with a sources file of
#                               their own, so the system's apt sources and
#                               lists stay as they are; read again once a
#                               week, so a rebuild needs no network
#   source_versions NAME        a source package's versions, newest first
#   newest_sources NAME...      "NAME=VERSION " of each, the newest listed;
#                               fails on a package the lists don't know

install_missing() {
  local p missing=() sudo=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

use_source_lists() {
  local dir=$1
  mkdir -p "$dir/lists/partial"
  cat >"$dir/sources.list" <<'LIST'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
  apt_options=(
    -o "Dir::Etc::SourceList=$dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$dir/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
    -o APT::Sandbox::User=root
  )
  if [ -z "$(find "$dir/lists" -maxdepth 1 -name '*Sources*' -mtime -7 2>/dev/null | head -1)" ]; then
    apt-get "${apt_options[@]}" -q update >/dev/null
  fi
}

source_versions() { apt-cache "${apt_options[@]}" showsrc "$1" | awk '/^Version:/ {print $2}' | sort -Vru; }

newest_sources() {
  local s v
  for s in "$@"; do
    v=$(source_versions "$s" | head -1)
    [ -n "$v" ] || { echo "no source package $s in the lists" >&2; return 1; }
    printf '%s=%s ' "$s" "$v"
  done
}
