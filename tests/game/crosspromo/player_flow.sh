#!/bin/sh
# Runs the desktop player through the launch offline, from a writable folder holding an
# earlier run's game-service answer (so nothing is fetched from outside this machine),
# and checks that the journal shows the loading screen, the promotion and the main menu.
set -eu
player="$1"
script="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
printf '%s' '{"adPlacementPriorities": [{"adPlacementTag": "at_launch", "adPriorities": [{"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1}]}], "crossPromo": {"crossPromoDetails": []}}' > "$work/data/ads.data"
"$player" --offline --data "$work/data" --script "$script" --journal "$work/j.jsonl" > "$work/out.txt" 2>&1
for scene in LoadingScene PlayGameScene MainMenuScene; do
  if ! grep -q "\"kind\":\"scene\",\"name\":\"$scene\"" "$work/j.jsonl"; then
    echo "no $scene in the journal"; grep '"kind":"scene"' "$work/j.jsonl" || true; exit 1
  fi
done
echo "player reached LoadingScene, PlayGameScene and MainMenuScene"
