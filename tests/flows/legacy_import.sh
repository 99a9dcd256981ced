#!/usr/bin/env bash
# A first start with an old-version preferences file: every entry is logged as it is written, the
# menu loads 4 s of game time after the start, and the values reach the store on disk.
#   legacy_import.sh RUNCHASE WORKDIR
set -eu
bin=$1 work=$2
rm -rf "$work" && mkdir -p "$work/legacy/org.runchase.cricket/shared_prefs"
cat > "$work/legacy/org.runchase.cricket/shared_prefs/Cocos2dxPrefsFile.xml" <<'XML'
<?xml version='1.0' encoding='utf-8' standalone='yes' ?>
<map>
    <int name="oldCoins" value="5" />
    <boolean name="oldSound" value="true" />
    <float name="oldVolume" value="0.5" />
    <string name="oldName">text values cannot be read</string>
</map>
XML
log=$work/log.jsonl
"$bin" --headless --data-dir "$work/data" --legacy-root "$work/legacy" --log "$log" --max-game-seconds 5
need() {
  grep -q "$1" "$log" || { echo "missing in the log: $1" >&2; cat "$log" >&2; exit 1; }
}
need '"event":"legacy_entry","key":"oldCoins","t":0,"type":"int","value":"5","written":true'
need '"event":"legacy_entry","key":"oldSound","t":0,"type":"boolean","value":"true","written":true'
need '"event":"legacy_entry","key":"oldVolume","t":0,"type":"float","value":"0.5","written":true'
need '"event":"legacy_import","outcome":"failed"'
need '"event":"scene_loaded","scene":"Menu","t":4000'
# The store's next save (the menu's) put them on disk; the journal may still hold them.
for key in oldCoins oldSound oldVolume OldPrefChecked; do
  cat "$work/data"/prefs.sqlite3* | grep -aq "$key" || { echo "$key is not in the store on disk" >&2; exit 1; }
done
