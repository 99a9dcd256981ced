#!/usr/bin/env bash
# Every setting the game reads can be given: a key the code reads with Setting("...") and does
# not write itself must be one the start-up check takes, or a run given it would drop it.
#   settings_known.sh RUNCHASE SOURCE_DIR WORKDIR
set -eu
bin=$1 src=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
code=()
for d in app ads animation audio engine fielding game hud match menu powerups scenes shell; do
  [ -d "$src/$d" ] && code+=("$src/$d")
done
read_keys=$(grep -rhoE 'Setting\("[a-z0-9-]+"' "${code[@]}" | sed -E 's/.*"(.*)"/\1/' | sort -u)
own_keys=$(grep -rhoE 'settings(\.insert_or_assign\(|\[)"[a-z0-9-]+"' "${code[@]}" | sed -E 's/.*"(.*)"/\1/' | sort -u)
[ -n "$read_keys" ] || { echo "no setting read in $src" >&2; exit 1; }

# The line for an unknown key lists the settings the check takes.
"$bin" --headless --data-dir "$work/data" --legacy-root "$work/legacy/" --set no-such-setting=1 \
  --max-game-seconds 0 >/dev/null 2>"$work/stderr"
taken=" $(sed -n 's/.*no such setting; the settings are //p' "$work/stderr") "
[ "$taken" != "  " ] || { cat "$work/stderr" >&2; echo "no list of the settings" >&2; exit 1; }
missing=""
for key in $(comm -23 <(echo "$read_keys") <(echo "$own_keys")); do
  case "$taken" in *" $key "*) ;; *) missing+=" $key" ;; esac
done
[ -z "$missing" ] || { echo "read by the game but dropped when given:$missing" >&2; exit 1; }
echo "$(comm -23 <(echo "$read_keys") <(echo "$own_keys") | wc -l) settings read, all taken"
