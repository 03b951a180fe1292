#!/usr/bin/env bash
# Builds the module and the kernel application, then runs the main job on the built-in sample
# drawing. Further arguments go to tarvel instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)" --target tarvel Quillet
tarvel=build/release/platform/tarvel/tarvel
if [ $# -gt 0 ]; then
    exec "$tarvel" "$@"
fi
app_dir=$(mktemp -d)
trap 'rm -rf "$app_dir"' EXIT
echo "== The sample drawing"
"$tarvel" --app-dir "$app_dir" --list
echo "== A name/value object"
"$tarvel" --app-dir "$app_dir" 'Vesh_JSONToObjStr([["a", 5], ["b", "x"]])'
