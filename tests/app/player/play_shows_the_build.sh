#!/usr/bin/env bash
# scripts/play in a copy of the scripts, with a stand-in cmake that builds two steps and
# then fails with a compiler error: the player's build shows its progress and the error
# on the way, and scripts/play stops with the build's exit code.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/clone/scripts" "$work/bin"
cp "$source_dir/scripts/play" "$source_dir/scripts/build" "$source_dir/scripts/deps" "$work/clone/scripts/"
cat > "$work/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
[ "$1" = "--preset" ] && exit 0
echo "[1/3] Building CXX object a.o"
echo "[2/3] Building CXX object b.o"
echo "FAILED: b.o"
echo "b.cpp:7:3: error: 'frobnicate' was not declared in this scope" >&2
echo "ninja: build stopped: subcommand failed."
exit 1
FAKE
chmod +x "$work/bin/cmake"
set +e
output="$(PATH="$work/bin:$PATH" "$work/clone/scripts/play" 2>&1)"
status=$?
set -e
fail() { echo "FAIL: $1"; echo "--- output:"; echo "$output"; exit 1; }
[ "$status" -ne 0 ] || fail "scripts/play exited 0 though the build failed"
[ "$status" -ne 127 ] || fail "scripts/play went on to the player"
grep -q '^\[2/3\] Building CXX object b.o' <<<"$output" || fail "no progress line"
grep -q "b.cpp:7:3: error: 'frobnicate'" <<<"$output" || fail "the compiler's error is not shown"
grep -q "the build failed" <<<"$output" || fail "no line saying the build failed"
grep -q "frobnicate" "$work/clone/build/play-build.log" || fail "the log does not hold the build's output"
echo "ok"
