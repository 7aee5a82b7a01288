#!/usr/bin/env bash
# The README's first promise, checked: on a fresh Debian 12 minbase system
# with git and nothing else, `./dev.sh run` installs what it needs and builds
# the program, ends with the no-display message (status 1), and the program
# then answers the README's command-line examples as the README shows them.
#
# The system is made with debootstrap from the archive that this machine's
# own apt sources name, in a folder under /var/tmp that is removed at the
# end; the commit under test (HEAD) reaches it as a git bundle, cloned there
# with git as a newcomer clones. Only /proc is mounted into it, and unmounted
# on every way out. Each part says how long it took.
#
#   ./dev.sh fresh     (debootstrap is in the fresh-system set; run as root or through sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=CI "$0" "$@"
fi

part_started=$SECONDS
part() {  # part TEXT: ends the part before, starts the next
  local now=$SECONDS
  [ -n "${part_name:-}" ] && echo "==> ${part_name}: $((now - part_started)) s"
  part_name=$1
  part_started=$now
  [ -n "$part_name" ] && echo "==> $part_name"
  return 0
}

# The Debian archive and the security archive of this machine's apt sources
# (one-line or deb822 form), so that no host is written here.
apt_sources_text() {
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
    2>/dev/null || true
}
archive_for() {  # archive_for SUITE: the first URI that serves it
  apt_sources_text | awk -v suite="$1" '
    /^[ \t]*#/ { next }
    $1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { if ($(i + 1) == suite) { print $i; exit } break } }
    $1 == "URIs:" { uri = $2 }
    $1 == "Suites:" { for (i = 2; i <= NF; i++) if ($i == suite && uri != "") { print uri; exit } }
    /^[ \t]*$/ { uri = "" }'
}
archive=$(archive_for bookworm)
security=$(archive_for bookworm-security)
if [ -z "$archive" ]; then
  echo "fresh_system: this machine's apt sources name no archive for bookworm" >&2
  exit 1
fi

# Whatever happens, /proc is unmounted before the folder is removed, and the
# folder is removed only when the mount table could be read and shows
# nothing mounted below it.
root="" bundle="" log=""
cleanup() {
  local status=$? mounts
  rm -f "$bundle" "$log"
  if [ -n "$root" ]; then
    if mountpoint -q "$root/proc"; then umount "$root/proc" || umount -l "$root/proc"; fi
    if ! mounts=$(findmnt -rn -o TARGET); then
      echo "fresh_system: the mount table cannot be read; $root is left there" >&2
    elif [ -n "$(awk -v r="$root" 'index($0, r "/") == 1' <<<"$mounts")" ]; then
      echo "fresh_system: something is still mounted under $root; it is left there" >&2
    else
      rm -rf --one-file-system "$root"
    fi
  fi
  exit "$status"
}
trap cleanup EXIT
root=$(mktemp -d /var/tmp/veltrane-fresh.XXXXXX)
chmod 755 "$root"  # the new system's / : its own users (apt's _apt) must pass it
bundle=$(mktemp /var/tmp/veltrane-fresh-bundle.XXXXXX)
log=$(mktemp /var/tmp/veltrane-fresh-log.XXXXXX)
trap 'exit 130' INT TERM

in_system() {  # in_system COMMAND...: as root in the new system, with a newcomer's environment
  env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM=dumb \
    chroot "$root" "$@"
}

part "Making a Debian 12 minbase system with debootstrap in $root"
debootstrap --variant=minbase bookworm "$root" "$archive" >"$log" 2>&1 || {
  tail -n 30 "$log" >&2
  exit 1
}
{
  echo "deb $archive bookworm main"
  echo "deb $archive bookworm-updates main"
  [ -n "$security" ] && echo "deb $security bookworm-security main"
} >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mount -t proc proc "$root/proc"

part "Installing git, the one thing the README asks for before cloning"
in_system apt-get update -q
# Without a pty (none is mounted) dpkg's log is written plainly.
in_system env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  -o Dpkg::Use-Pty=0 git >/dev/null

commit=$(git -C "$repo" rev-parse HEAD)
part "Cloning the commit under test ($commit)"
git -C "$repo" bundle create "$bundle" HEAD 2>/dev/null
cp "$bundle" "$root/root/veltrane.bundle"
in_system git clone -q /root/veltrane.bundle /root/veltrane
in_system git -c advice.detachedHead=false -C /root/veltrane checkout -q "$commit"

part "./dev.sh run without a display"
status=0
in_system sh -c 'cd /root/veltrane && ./dev.sh run' >"$root/run.log" 2>&1 || status=$?
no_display="No display here (neither DISPLAY nor WAYLAND_DISPLAY is set)"
if [ "$status" -ne 1 ] || ! grep -qF "$no_display" "$root/run.log"; then
  tail -n 40 "$root/run.log" >&2
  echo "fresh_system: ./dev.sh run ended with status $status, not with the no-display message" >&2
  exit 1
fi
grep '^==>' "$root/run.log" | sed 's/^/    /'

part "The README's command-line examples"
program=/root/veltrane/build/run/app/veltrane
# The README's example line for ARGS, and the comment lines under it: what
# the program prints, one line each.
readme_output() {  # readme_output ARGS
  awk -v want="veltrane $1" '
    found && /^# / { print substr($0, 3); next }
    found { exit }
    { line = $0; sub(/[ \t]+#.*$/, "", line) }
    line == want { found = 1; if ($0 ~ /#/) { sub(/^[^#]*# /, ""); print } }
  ' README.md
}
check_example() {  # check_example ARGS
  local expected actual
  expected=$(readme_output "$1")
  if [ -z "$expected" ]; then
    echo "fresh_system: the README shows no example \"veltrane $1\"" >&2
    exit 1
  fi
  # shellcheck disable=SC2086  # the arguments are the README's words
  actual=$(in_system $program $1)
  if [ "$actual" != "$expected" ]; then
    printf 'fresh_system: "veltrane %s" printed\n%s\nwhere the README shows\n%s\n' \
      "$1" "$actual" "$expected" >&2
    exit 1
  fi
  echo "    veltrane $1: $(echo "$actual" | paste -sd ' ')"
}
version=$(in_system $program --version)
grep -qF "\`--version\` prints \"$version\"" README.md || {
  echo "fresh_system: --version printed \"$version\", which the README does not say" >&2
  exit 1
}
echo "    veltrane --version: $version"
check_example "--amount 100000 --rate 6 --years 30"
check_example "--amount 300000 --rate 6.1 --years 30 --fees 4000 --apr"
part ""
echo "==> A fresh Debian 12 builds and runs the commit under test"
