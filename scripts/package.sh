#!/usr/bin/env bash
# Builds the Debian packages, the game's and the server's, from a build folder
# of its own with Debian's hardening flags, and runs lintian on each.
#   scripts/package.sh [BUILD_DIR] [JOBS]    prints the game's package's path,
#                                            then the server's, last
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
  -DCMAKE_INSTALL_PREFIX=/usr -DZANBEL_SERVER_UNITDIR=/lib/systemd/system -DZANBEL_SERVER_CONFDIR=/etc/zanbel-server \
  -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$build" -j "$jobs"
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB >/dev/null)
game=$(ls "$build"/packages/quiz-zanbel_*.deb)
server=$(ls "$build"/packages/zanbel-server_*.deb)
# Each package holds only its own files.
if dpkg-deb -c "$game" | grep -q zanbel-server; then
  echo "package: the game's package holds server files" >&2; exit 1
fi
if dpkg-deb -c "$server" | grep -Eq '/games/|quiz-zanbel|/applications/|/icons/'; then
  echo "package: the server's package holds game files" >&2; exit 1
fi
# Every finding above "info" fails the build.
for deb in "$game" "$server"; do
  lintian --fail-on error,warning --tag-display-limit 0 "$deb" >&2
done
echo "$game"
echo "$server"
