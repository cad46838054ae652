#!/usr/bin/env bash
# Plays a scene's touch script in the desktop player and checks the journal: the scene
# starts, and the scene that follows its next button becomes the running one after it.
# Usage: play_script.sh PLAYER SCENE SCRIPT FOLLOWING
set -euo pipefail
player=$1 scene=$2 script=$3 following=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$player" --scene "$scene" --stage 5 --script "$script" --journal "$work/j.jsonl"
scenes=$(grep -o '"kind":"scene","name":"[A-Za-z0-9_]*"' "$work/j.jsonl" | sed 's/.*"name":"\(.*\)"/\1/')
first=$(printf '%s\n' "$scenes" | head -n 1)
if [ "$first" != "$scene" ]; then
  echo "expected $scene to start, journal scenes: $scenes" >&2
  exit 1
fi
if ! printf '%s\n' "$scenes" | tail -n +2 | grep -qx "$following"; then
  echo "expected $following after $scene, journal scenes: $scenes" >&2
  exit 1
fi
