#!/usr/bin/env bash
# Tests the web build in a real browser: builds it if needed (tools/build-web.sh), then serves
# build-web/ on 127.0.0.1 and drives the page in headless Chromium with puppeteer-core
# (web/test-web.mjs): the loading card on a slow link, a page opened sideways, the splash and the
# menus, a ball met by touch, a challenge finished by the autoplay bot, saves kept through reloads
# and through the whole browser killed (5 tries; RUNCHASE_KILL_TRIES=N for more), an earlier
# version's store taken, a browser without a database, and no page error. Screenshots go to
# build-web/test/. Installs chromium, node and npm through apt (with sudo when not root) and
# puppeteer-core from npm, locked by web/package-lock.json; no browser is downloaded.
#   tools/test-web.sh [--rebuild]    CHROMIUM=/path/to/chromium picks another browser
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$ROOT/build-web

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
missing=()
command -v "${CHROMIUM:-chromium}" >/dev/null 2>&1 || missing+=(chromium)
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "test-web: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Always through the build script: it rebuilds only what changed.
if [ "${1:-}" = "--rebuild" ]; then rm -rf "$OUT/game"; fi
bash "$ROOT/tools/build-web.sh"

# puppeteer-core, from the lockfile, into build-web/npm (never a browser of its own).
NPM=$OUT/npm
mkdir -p "$NPM"
if ! cmp -s "$ROOT/web/package-lock.json" "$NPM/package-lock.json" || [ ! -d "$NPM/node_modules/puppeteer-core" ]; then
  cp "$ROOT/web/package.json" "$ROOT/web/package-lock.json" "$NPM/"
  (cd "$NPM" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
# The script sits beside its node_modules so that its import finds puppeteer-core.
cp "$ROOT/web/test-web.mjs" "$ROOT/web/serve.mjs" "$NPM/"
rm -rf "$OUT/test"
node "$NPM/test-web.mjs" "$OUT" "$OUT/test"
