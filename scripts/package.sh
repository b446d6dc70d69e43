#!/usr/bin/env bash
# Builds the Debian package from a build folder of its own, with Debian's
# hardening flags, and runs lintian on it.
#   scripts/package.sh [BUILD_DIR] [JOBS]    prints the package's path last
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
jobs=${2:-$(nproc 2>/dev/null || echo 2)}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZANBEL_BUILD_TESTS=OFF -DZANBEL_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$build" -j "$jobs"
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/packages/*.deb)
# Every finding above "info" fails; the ones that stay are explained in
# dist/lintian-overrides, which the package carries.
lintian --fail-on error,warning --no-tag-display-limit "$deb" >&2
echo "$deb"
