#!/usr/bin/env bash
# Installs the Debian package into a clean Debian system and plays the
# scripted smoke run there with the installed game, as a player would have it.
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

deb=$(scripts/package.sh "$build" "${JOBS:-$(nproc)}" | tail -n 1)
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
cp "$deb" "$root/tmp/"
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
