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
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# Debian's flags decide the optimisation (-O2); Release only adds NDEBUG.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DZANBEL_BUILD_TESTS=OFF -DZANBEL_BUILD_BENCH=OFF "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$build" -j "$jobs"
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/packages/*.deb)
# Every finding above "info" fails the build.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >&2
echo "$deb"
