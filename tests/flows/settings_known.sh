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

# Every key the game reads, given at once with a value no setting takes: a key the check does not
# know is named "no such setting".
keys=$(comm -23 <(echo "$read_keys") <(echo "$own_keys"))
args=()
for key in $keys; do args+=(--set "$key=@@"); done
"$bin" --headless --data-dir "$work/data" --legacy-root "$work/legacy/" "${args[@]}" \
  --max-game-seconds 0 >/dev/null 2>"$work/stderr" || true
grep -q 'settings: --set' "$work/stderr" || { cat "$work/stderr" >&2; echo "no setting was checked" >&2; exit 1; }
missing=$(sed -n "s/.*settings: --set '\([a-z0-9-]*\)' is ignored: no such setting.*/ \1/p" "$work/stderr" | tr -d '\n')
[ -z "$missing" ] || { echo "read by the game but dropped when given:$missing" >&2; exit 1; }
echo "$(echo "$keys" | wc -l) settings read, all taken"
