#!/usr/bin/env bash
# Installs the Debian packages into a clean Debian system: the game, which
# plays the scripted smoke run there as a player would have it, then the
# server, which has to start with its shipped settings.
#   scripts/package-test.sh [BUILD_DIR]
#
# The clean system is a chroot made by debootstrap (minbase) from the
# machine's own apt mirror, kept once in BUILD_DIR/clean-base and copied
# afresh for every run; `apt-get install ./PACKAGE.deb` has to pull every
# dependency itself. Needs root (chroot, mount); skips otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
build=${1:-build-package}
if [ "$(id -u)" -ne 0 ]; then
  echo "package-test: skipped (needs root for debootstrap and chroot)"
  exit 0
fi

debs=$(scripts/package.sh "$build" "${JOBS:-$(nproc)}" | tail -n 2)
deb=$(echo "$debs" | head -n 1)
server_deb=$(echo "$debs" | tail -n 1)
build=$(cd "$build" && pwd)

# The machine's own mirror and suite.
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -n 1 || true)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 !~ /security/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")

base=$build/clean-base
if [ ! -e "$base/.complete" ]; then
  rm -rf "$base"
  echo "package-test: debootstrap $suite from $mirror"
  debootstrap --variant=minbase "$suite" "$base" "$mirror" >"$build/debootstrap.log" 2>&1 ||
    { tail -n 20 "$build/debootstrap.log" >&2; exit 1; }
  touch "$base/.complete"
fi

root=$build/clean-root
cleanup() {
  for m in proc dev; do mountpoint -q "$root/$m" && umount -l "$root/$m" || true; done
}
trap cleanup EXIT
cleanup
rm -rf "$root"
cp -a "$base" "$root"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
cp "$deb" "$server_deb" "$root/tmp/"
cp tests/e2e/smoke.zs tests/e2e/smoke.transcript "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games HOME=/root LANG=C.UTF-8 "$@"; }

echo "package-test: apt-get install ./$(basename "$deb") in a clean $suite"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "./tmp/$(basename "$deb")" \
  >"$build/package-test-apt.log" 2>&1 || { tail -n 30 "$build/package-test-apt.log" >&2; exit 1; }

# The installed game, no --assets: the smoke run gives its golden transcript.
in_root env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  zanbel --headless --script /tmp/smoke.zs --data-dir /tmp/data --seed 1 --date "2026/04/01 09:00:00" \
  >"$root/tmp/smoke.out" 2>"$root/tmp/smoke.err" || { cat "$root/tmp/smoke.out" "$root/tmp/smoke.err" >&2; exit 1; }
if ! diff -u "$root/tmp/smoke.transcript" "$root/tmp/smoke.out"; then
  echo "package-test: the installed game's smoke run differs from tests/e2e/smoke.transcript" >&2
  exit 1
fi
in_root zanbel-tool check-assets

# The menu entry and the metadata as the package ships them.
unpacked=$build/package-test-unpacked
rm -rf "$unpacked" && dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
echo "package-test: ok: $(basename "$deb") installs into a clean $suite and plays"

# The server's package on the same system: its own libraries come with it.
echo "package-test: apt-get install ./$(basename "$server_deb")"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "./tmp/$(basename "$server_deb")" \
  >"$build/package-test-server-apt.log" 2>&1 || { tail -n 30 "$build/package-test-server-apt.log" >&2; exit 1; }
fail() { echo "package-test: $*" >&2; exit 1; }
# Nothing of the one package in the other.
game_files=$(in_root dpkg -L quiz-zanbel)
server_files=$(in_root dpkg -L zanbel-server)
grep -q zanbel-server <<<"$game_files" && fail "the game's package holds server files"
grep -Eq '/games|quiz-zanbel' <<<"$server_files" && fail "the server's package holds game files"
grep -qx /usr/sbin/zanbel-server <<<"$server_files" && grep -qx /lib/systemd/system/zanbel-server.service <<<"$server_files" ||
  fail "the server's package lacks /usr/sbin/zanbel-server or its unit"
conffiles=$(in_root dpkg-query -W -f='${Conffiles}\n' zanbel-server)
grep -q /etc/zanbel-server/config.json <<<"$conffiles" || fail "/etc/zanbel-server/config.json is not a conffile"
# It runs: --help gives the usage (status 2, as for any bad command line).
rc=0; in_root zanbel-server --help >/dev/null 2>"$root/tmp/server-help.err" || rc=$?
[ "$rc" -eq 2 ] && grep -q '^zanbel-server: usage: zanbel-server' "$root/tmp/server-help.err" ||
  fail "zanbel-server --help: status $rc: $(cat "$root/tmp/server-help.err")"
# The shipped settings load: with no PostgreSQL to reach it fails to start
# (status 1, a fatal log line naming the reason) and does not hang, where a
# settings file it cannot read is status 2.
rc=0; in_root timeout 30 env ZANBEL_DATABASE_URL='postgresql:///zanbel?host=/nonexistent&connect_timeout=2' \
  zanbel-server --config /etc/zanbel-server/config.json >/dev/null 2>"$root/tmp/server-start.err" || rc=$?
[ "$rc" -eq 1 ] && grep -q '"fatal"' "$root/tmp/server-start.err" ||
  fail "zanbel-server with the shipped settings and no database: status $rc: $(cat "$root/tmp/server-start.err")"
echo '{"port": "not a number"}' >"$root/tmp/bad-config.json"
rc=0; in_root zanbel-server --config /tmp/bad-config.json >/dev/null 2>"$root/tmp/server-bad.err" || rc=$?
[ "$rc" -eq 2 ] && grep -q 'wrong type' "$root/tmp/server-bad.err" ||
  fail "zanbel-server with a bad settings file: status $rc: $(cat "$root/tmp/server-bad.err")"
# The unit as installed, checked by the host's systemd (the clean system has
# none, nor the targets a unit starts after): the same file with ExecStart
# pointing into the chroot, and its manual page found there. systemd-analyze
# only warns about a bad line, so any word from it is a failure.
if command -v systemd-analyze >/dev/null; then
  unit_dir=$build/package-test-unit
  rm -rf "$unit_dir" && mkdir -p "$unit_dir"
  sed "s|^ExecStart=/usr/sbin/|ExecStart=$root/usr/sbin/|" "$root/lib/systemd/system/zanbel-server.service" \
    >"$unit_dir/zanbel-server.service"
  rc=0; verify=$(MANPATH=$root/usr/share/man systemd-analyze verify "$unit_dir/zanbel-server.service" 2>&1) || rc=$?
  [ "$rc" -eq 0 ] && [ -z "$verify" ] || fail "systemd-analyze verify zanbel-server.service (status $rc): $verify"
  echo "package-test: systemd-analyze verify zanbel-server.service: ok"
else
  echo "package-test: systemd-analyze is not here; the unit is not verified"
fi
echo "package-test: ok: $(basename "$server_deb") installs into a clean $suite and starts"
