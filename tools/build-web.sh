#!/usr/bin/env bash
# Builds the web version of the game into build-web/: runchase.html with its .js, .wasm and .data.
#
# The libraries (SDL2, SDL2_ttf with FreeType, SDL2_image with libwebp, libpng and zlib, SDL2_mixer,
# SQLite, pugixml) are built with Debian's emscripten from Debian's own source packages, fetched
# with apt-get source through a private apt state under build-web/apt (the machine's apt
# configuration is left alone). They are built once and kept under build-web/prefix; delete
# build-web/ to start over. The pictures, sounds and fonts come from a native build of the art and
# sound tools (build-web/native) and are packed into the .data file.
#
# Usage: tools/build-web.sh   (installs what it needs through apt, with sudo when not root)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$ROOT/build-web
JOBS=${RUNCHASE_JOBS:-$(nproc)}  # RUNCHASE_JOBS caps the parallel jobs
mkdir -p "$OUT"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# ---- tools ----------------------------------------------------------------------------------
bash "$ROOT/tools/setup.sh"  # the native build that makes the resources
WEB_PACKAGES=(emscripten tcl dpkg-dev xz-utils webp fonttools cpio libsox-fmt-base brotli)
missing=()
for p in "${WEB_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "build-web: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Debian's emscripten runs its JavaScript tools on Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# ---- Debian sources through a private apt state -----------------------------------------------
APTDIR=$OUT/apt
APT_OPTS=(
  -o Dir::State="$APTDIR/lib" -o Dir::State::status=/var/lib/dpkg/status -o Dir::Cache="$APTDIR/cache"
  -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$APTDIR/sources.list.d"
  -o Dir::Etc::Preferences=/dev/null -o Dir::Etc::PreferencesParts="$APTDIR/preferences.d"
)
apt_ready=no
prepare_apt() {
  [ "$apt_ready" = yes ] && return
  mkdir -p "$APTDIR/lib/lists/partial" "$APTDIR/cache/archives/partial" "$APTDIR/sources.list.d" "$APTDIR/preferences.d"
  # The machine's own Debian sources, as deb-src entries.
  local found=no f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    if grep -q "debian" "$f"; then
      sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$APTDIR/sources.list.d/$(basename "$f")"
      found=yes
    fi
  done
  if [ -f /etc/apt/sources.list ] && grep -Eq '^deb .*debian' /etc/apt/sources.list; then
    grep -E '^deb .*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$APTDIR/sources.list.d/machine.list"
    found=yes
  fi
  if [ "$found" = no ]; then
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      > "$APTDIR/sources.list.d/debian.sources"
  fi
  apt-get "${APT_OPTS[@]}" update -qq
  apt_ready=yes
}

SRC=$OUT/src
# fetch PACKAGE: unpacks Debian's source of PACKAGE (patches applied) under build-web/src and sets
# $DIR to it. A security update the mirror does not carry falls back to the release's own version.
fetch() {
  local pkg=$1
  mkdir -p "$SRC/$pkg"
  DIR=$(find "$SRC/$pkg" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  if [ -n "$DIR" ]; then return; fi
  prepare_apt
  echo "build-web: fetching the Debian source of $pkg"
  if ! (cd "$SRC/$pkg" && apt-get "${APT_OPTS[@]}" source -qq "$pkg" >/dev/null 2>"$SRC/$pkg.log"); then
    find "$SRC/$pkg" -mindepth 1 -delete
    (cd "$SRC/$pkg" && apt-get "${APT_OPTS[@]}" source -qq "$pkg/bookworm" >/dev/null 2>>"$SRC/$pkg.log") || {
      cat "$SRC/$pkg.log" >&2
      echo "build-web: cannot fetch the source of $pkg" >&2
      exit 1
    }
  fi
  DIR=$(find "$SRC/$pkg" -mindepth 1 -maxdepth 1 -type d | head -n 1)
}

# ---- the libraries, built once ----------------------------------------------------------------
PREFIX=$OUT/prefix
mkdir -p "$PREFIX/lib" "$PREFIX/include"
# The libraries are optimised for size, as the game is: their code is most of the page's wasm.
DEPS_RECIPE="size"  # changing how the libraries are compiled builds them again
CMAKE_DEPS=(-DCMAKE_BUILD_TYPE=MinSizeRel)
CMAKE_WEB=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX"
           -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)
# A library is built again when the options it was built with change.
built() { local name=$1; shift; [ -f "$PREFIX/.built-$name" ] && [ "$(cat "$PREFIX/.built-$name")" = "$DEPS_RECIPE $*" ]; }
done_with() { local name=$1; shift; echo "$DEPS_RECIPE $*" > "$PREFIX/.built-$name"; }

# cmake_lib PACKAGE [cmake options...]: configures, builds and installs one library.
cmake_lib() {
  local pkg=$1
  shift
  built "$pkg" "$@" && return
  fetch "$pkg"
  echo "build-web: building $pkg"
  rm -f "$OUT/deps/$pkg/CMakeCache.txt"
  emcmake cmake -S "$DIR" -B "$OUT/deps/$pkg" "${CMAKE_WEB[@]}" "${CMAKE_DEPS[@]}" "$@" >"$OUT/deps-$pkg.log" 2>&1 &&
    cmake --build "$OUT/deps/$pkg" -j"$JOBS" >>"$OUT/deps-$pkg.log" 2>&1 &&
    cmake --install "$OUT/deps/$pkg" >>"$OUT/deps-$pkg.log" 2>&1 || {
      tail -n 40 "$OUT/deps-$pkg.log" >&2
      echo "build-web: $pkg did not build (log: $OUT/deps-$pkg.log)" >&2
      exit 1
    }
  done_with "$pkg" "$@"
}

mkdir -p "$OUT/deps"
if ! built zlib; then
  fetch zlib
  echo "build-web: building zlib"
  rm -rf "$OUT/deps/zlib" && cp -a "$DIR" "$OUT/deps/zlib"
  (cd "$OUT/deps/zlib" && CFLAGS=-Os emconfigure ./configure --static --prefix="$PREFIX" && emmake make -j"$JOBS" libz.a && emmake make install) \
    >"$OUT/deps-zlib.log" 2>&1 || { tail -n 40 "$OUT/deps-zlib.log" >&2; exit 1; }
  done_with zlib
fi
cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$PREFIX"
# Only the font drivers the game's TrueType fonts need (the others would be linked in for nothing).
mkdir -p "$OUT/freetype-config"
cat > "$OUT/freetype-config/runchase-ftmodule.h" <<'FTMODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
FTMODULES
cmake_lib freetype "-DCMAKE_C_FLAGS=-I$OUT/freetype-config -DFT_CONFIG_MODULES_H='<runchase-ftmodule.h>'" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$PREFIX"
# Only the decoder: the pictures are made WebP at packing time by Debian's cwebp.
cmake_lib libwebp -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF \
  -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF \
  -DWEBP_BUILD_EXTRAS=OFF -DWEBP_ENABLE_SIMD=OFF
# Without the parts of SDL the game never asks for (joysticks and their controller database,
# haptics, sensors, power, locales, opening links: the page does that itself).
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
  -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
SDL_DIRS=(-DSDL2_DIR="$PREFIX/lib/cmake/SDL2")
cmake_lib libsdl2-image "${SDL_DIRS[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DZLIB_ROOT="$PREFIX"
cmake_lib libsdl2-ttf "${SDL_DIRS[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DZLIB_ROOT="$PREFIX"
cmake_lib libsdl2-mixer "${SDL_DIRS[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
cmake_lib pugixml -DPUGIXML_BUILD_TESTS=OFF
if ! built sqlite3; then
  fetch sqlite3
  echo "build-web: building sqlite3"
  # The amalgamation is generated with the host's compiler and tclsh, then compiled for the web.
  rm -rf "$OUT/deps/sqlite3" && mkdir -p "$OUT/deps/sqlite3"
  (cd "$OUT/deps/sqlite3" && "$DIR/configure" --disable-tcl >/dev/null && make sqlite3.c &&
    emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_JSON \
      -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_UTF16 \
      -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_COMPILEOPTION_DIAGS \
      -DSQLITE_DEFAULT_MEMSTATUS=0 -c sqlite3.c -o sqlite3.o &&
    emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$PREFIX/include/") \
    >"$OUT/deps-sqlite3.log" 2>&1 || { tail -n 40 "$OUT/deps-sqlite3.log" >&2; exit 1; }
  done_with sqlite3
fi
# nlohmann/json is headers only: the ones Debian's nlohmann-json3-dev installed serve as they are.
if ! built nlohmann-json; then
  rm -rf "$PREFIX/include/nlohmann" "$PREFIX/share/cmake/nlohmann_json"
  mkdir -p "$PREFIX/share/cmake"
  cp -a /usr/include/nlohmann "$PREFIX/include/"
  cp -a /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
  done_with nlohmann-json
fi

# SDL2_image, SDL2_ttf and SDL2_mixer install no pkg-config files when built with CMake; the
# game finds the four SDL libraries through pkg-config, so they get one each, with the static
# libraries they need behind them.
sdl_pc() {
  local name=$1 libs=$2 version
  version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")/\1/p' "$PREFIX/lib/cmake/$name/${name}ConfigVersion.cmake")
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: %s\nDescription: %s for the web\nVersion: %s\nRequires: sdl2\nLibs: -L${libdir} %s\nCflags: -I${includedir}/SDL2\n' \
    "$PREFIX" "$name" "$name" "${version:-0}" "$libs" > "$PREFIX/lib/pkgconfig/$name.pc"
}
sdl_pc SDL2_image "-lSDL2_image -lwebp -lpng16 -lz"
sdl_pc SDL2_ttf "-lSDL2_ttf -lfreetype -lz"
sdl_pc SDL2_mixer "-lSDL2_mixer"
# The game's configuration keeps what pkg-config said: other libraries configure it anew.
LIBS_NOW=$(cat "$PREFIX"/lib/pkgconfig/*.pc | md5sum | cut -d' ' -f1)
if [ "$(cat "$OUT/game/.libs" 2>/dev/null)" != "$LIBS_NOW" ]; then rm -f "$OUT/game/CMakeCache.txt"; fi

# ---- the resources, from a native build of the art and sound tools ---------------------------
echo "build-web: making the pictures and sounds"
cmake -S "$ROOT" -B "$OUT/native" -DCMAKE_BUILD_TYPE=Release -DRUNCHASE_TESTS=OFF -DRUNCHASE_BENCH=OFF >/dev/null
cmake --build "$OUT/native" -j"$JOBS" --target rc_pictures rc_resources rc_sounds sheetpack >/dev/null

# The page's copy of them, made smaller for the download: the cricketers' animations as one sheet
# of frames each (art/SheetPack.cpp; a third smaller than the frames one by one), pictures as
# lossless WebP (30 % smaller than the PNGs recompressed by optipng -o2; the index says so in its
# first line; the sheets with cwebp's slowest, smallest setting), the fonts cut down to the characters the game writes (Latin-1 and punctuation), the
# sounds as Ogg Vorbis at quality 3 (the mixer reads both; every band of the spectrum within 0.35 dB of
# quality 4, 10 % smaller). Remade only when the native build changed something.
# They come in three stages: pack/ is what the splash draws (its logo, the fonts, the index of
# the pictures, and the small kit materials), packed into runchase.data and fetched before the
# first frame; pack-menus/ (the menus' pictures and sounds) is fetched as runchase-menus.data while the splash shows, and the
# splash waits for it; pack-match/ (the cricketers' pictures, the match's sounds and the full-screen ads' pictures, most of the
# bytes) is fetched as runchase-match.data once the menus' have come, and a match waits for it.
# Each later stage carries a marker file (stage-NAME) that tells the page all of it is written.
PACK=$OUT/pack
PACK_MENUS=$OUT/pack-menus
PACK_MATCH=$OUT/pack-match
NATIVE_RES=$OUT/native/resources
PACK_RECIPE="webp, animation sheets, fonts latin-1, vorbis q3, menus and match stages, ads with the match"  # changing how packing works repacks
if [ "$(cat "$PACK/.packed" 2>/dev/null)" != "$PACK_RECIPE" ] ||
   [ -n "$(find "$NATIVE_RES" -newer "$PACK/.packed" -type f -print -quit)" ]; then
  echo "build-web: packing the resources"
  rm -rf "$PACK" "$PACK_MENUS" "$PACK_MATCH" && mkdir -p "$PACK" "$PACK_MENUS" "$PACK_MATCH/Sprites" "$PACK_MATCH/Sounds"
  (cd "$NATIVE_RES" && find . -type f \( -path './Sprites/*' -o -path './Sounds/*' -o -path './Fonts/*' -o -path './ShaderAndMaterials/*' \) \
     ! -name '.*' -print0 | cpio -0 -pdm --quiet "$PACK")
  "$OUT/native/art/sheetpack" "$PACK" Sprites/Players >>"$OUT/pack.log"
  # -exact keeps the colour under transparent pixels too: the same pixels as the PNG, bit for bit.
  find "$PACK" -name '*.png' -print0 | xargs -0 -r -P "$JOBS" -I{} sh -c \
    'z=; case "$1" in */sheet.png) z="-z 9";; esac; cwebp -quiet -lossless -exact $z "$1" -o "${1%.png}.webp" && rm "$1"' _ {}
  sed -i '1i format webp' "$PACK/Sprites/index.txt"
  for font in "$PACK"/Fonts/*.ttf; do
    [ -e "$font" ] || continue
    pyftsubset "$font" --output-file="$font.sub" --layout-features='*' \
      --unicodes='U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+FFFD' \
      2>>"$OUT/pack.log"
    mv "$font.sub" "$font"
  done
  find "$PACK/Sounds" -name '*.wav' -print0 | xargs -0 -r -P "$JOBS" -I{} sh -c 'sox "$1" -C 3 "${1%.wav}.ogg" && rm "$1"' _ {}
  mv "$PACK/Sprites/Players" "$PACK_MATCH/Sprites/"
  mv "$PACK/Sounds/sfx" "$PACK_MATCH/Sounds/"
  # The full-screen ads come only between a match's balls and at its end: their big pictures wait
  # for the match's stage, behind the home screen.
  mkdir -p "$PACK_MATCH/Sprites/UI/Ads" && mv "$PACK"/Sprites/UI/Ads/Interstitial*.webp "$PACK_MATCH/Sprites/UI/Ads/"
  (cd "$PACK" && find . -type f ! -name '.*' ! -path ./Sprites/index.txt ! -path ./Sprites/UI/Logo.webp ! -path './Fonts/*' \
     ! -path './ShaderAndMaterials/*' -print0 | cpio -0 -pdm --quiet "$PACK_MENUS" &&
   find . -type f ! -name '.*' ! -path ./Sprites/index.txt ! -path ./Sprites/UI/Logo.webp ! -path './Fonts/*' \
     ! -path './ShaderAndMaterials/*' -delete && find . -type d -empty -delete)
  echo menu > "$PACK_MENUS/stage-menu"
  echo match > "$PACK_MATCH/stage-match"
  echo "$PACK_RECIPE" > "$PACK/.packed"
fi

# ---- the game -------------------------------------------------------------------------------
echo "build-web: building the game"
# Optimised for size: the code is most of what comes before the first frame on a slow link.
emcmake cmake -S "$ROOT" -B "$OUT/game" "${CMAKE_WEB[@]}" -DRUNCHASE_TESTS=OFF -DRUNCHASE_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-Os" \
  -DRUNCHASE_WEB_PREFIX="$PREFIX" -DRUNCHASE_WEB_RESOURCES="$PACK" -DRUNCHASE_WEB_OUT="$OUT" >/dev/null
echo "$LIBS_NOW" > "$OUT/game/.libs"
cmake --build "$OUT/game" -j"$JOBS" --target runchase
# The later stages, loaded by the page into the same /resources folder.
for stage in menus match; do
  dir=$OUT/pack-$stage
  if [ ! -f "$OUT/runchase-$stage.data" ] || [ "$PACK/.packed" -nt "$OUT/runchase-$stage.data" ]; then
    python3 /usr/share/emscripten/tools/file_packager.py "$OUT/runchase-$stage.data" \
      --preload "$dir@/resources" --js-output="$OUT/runchase-$stage.js" --no-node >/dev/null
  fi
done
for f in runchase.html runchase.js runchase.wasm runchase.data runchase-menus.data runchase-menus.js runchase-match.data runchase-match.js; do
  [ -s "$OUT/$f" ] || { echo "build-web: $OUT/$f was not made" >&2; exit 1; }
done

# ---- the app around it: icons, manifest, service worker, compressed copies ---------------------
cmake --build "$OUT/native" -j"$JOBS" --target appicons >/dev/null
"$OUT/native/art/appicons" "$OUT"
cp "$ROOT/web/runchase.webmanifest" "$OUT/"
APP_FILES=(runchase.js runchase.wasm runchase.data runchase-menus.js runchase-menus.data runchase-match.js runchase-match.data runchase.webmanifest icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
# Precompressed copies beside the originals, for a server that sends them (web/serve.mjs does).
compress() {
  local f=$1
  if [ ! -f "$f.br" ] || [ "$f" -nt "$f.br" ]; then brotli -f -q 11 -o "$f.br" "$f"; fi
  if [ ! -f "$f.gz" ] || [ "$f" -nt "$f.gz" ]; then gzip -9 -n -k -f "$f"; fi
}
for f in runchase.js runchase.wasm runchase.data runchase-menus.js runchase-menus.data runchase-match.js runchase-match.data; do compress "$OUT/$f" & done
wait
# The build's hash names its service worker cache; the page learns it with the files' sizes.
python3 - "$OUT" "$ROOT/web/sw.js" "${APP_FILES[@]}" <<'PY'
import concurrent.futures, hashlib, json, os, re, subprocess, sys
out, template, files = sys.argv[1], sys.argv[2], sys.argv[3:]
h = hashlib.sha256()
for f in files:
    with open(os.path.join(out, f), 'rb') as b:
        h.update(f.encode() + b'\0' + b.read())
build = h.hexdigest()[:16]
sizes = {}
for f in ('runchase.wasm', 'runchase.data', 'runchase.js', 'runchase-menus.data', 'runchase-menus.js', 'runchase-match.data', 'runchase-match.js'):
    p = os.path.join(out, f)
    sizes[f] = {'raw': os.path.getsize(p), 'gz': os.path.getsize(p + '.gz'), 'br': os.path.getsize(p + '.br')}
# How far into the compressed code each 32nd of the code ends: its tail (the data) packs far worse
# than its middle, so a count of the unpacked bytes alone says badly how much is left on the wire.
# Prefixes packed quickly (brotli -q 5), scaled to the real file's size; the page reads its
# progress and when to ask for the menus' files from it.
wasm = open(os.path.join(out, 'runchase.wasm'), 'rb').read()
def packed(n):
    return len(subprocess.run(['brotli', '-q', '5', '-c'], input=wasm[:n], stdout=subprocess.PIPE, check=True).stdout)
with concurrent.futures.ThreadPoolExecutor() as pool:
    prefixes = list(pool.map(packed, [len(wasm) * i // 32 for i in range(1, 33)]))
sizes['runchase.wasm']['curve'] = [0] + [round(n * sizes['runchase.wasm']['br'] / prefixes[-1]) for n in prefixes]
page = os.path.join(out, 'runchase.html')
html = open(page, encoding='utf-8').read()
details = json.dumps({'build': build, 'files': sizes}, separators=(',', ':'))
html, n = re.subn(r'(<script id="runchase-build" type="application/json">)[^<]*(</script>)',
                  lambda m: m.group(1) + details + m.group(2), html)
if n != 1:
    sys.exit('build-web: the page has no build details element')
open(page, 'w', encoding='utf-8').write(html)
sw = open(template, encoding='utf-8').read()
sw = sw.replace('__RUNCHASE_BUILD__', build).replace('__RUNCHASE_FILES__', json.dumps(['runchase.html'] + files))
open(os.path.join(out, 'runchase-sw.js'), 'w', encoding='utf-8').write(sw)
print(f'build-web: build {build}')
PY
compress "$OUT/runchase.html"
echo "build-web: $OUT/runchase.html"
