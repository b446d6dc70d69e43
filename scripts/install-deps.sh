#!/usr/bin/env bash
# The one list of Debian packages the game, its tools and its tests need.
# Installs what is missing when run as root; otherwise prints the apt-get line and stops.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-noto-cjk librsvg2-dev
  libicu-dev libmecab-dev mecab-ipadic-utf8 libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  # The game server (server/) and its tests: a private PostgreSQL and Redis are started by the tests.
  libboost1.81-dev libssl-dev openssl libpq-dev postgresql-15 redis-server libhiredis-dev libsodium-dev curl
  desktop-file-utils appstream man-db
  dpkg-dev lintian debootstrap
)
# Only for `make fuzz`: libFuzzer comes with clang's runtime.
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi
# Only for the scripts in bench/ (cold start, peak memory of a play).
if [ "${1:-}" = "--bench" ]; then
  PACKAGES+=(hyperfine python3 fontconfig time)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "install-deps: these Debian packages are missing: ${missing[*]}" >&2
  echo "install-deps: run this once, then try again:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
