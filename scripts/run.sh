#!/usr/bin/env bash
# Builds the module and the kernel application, then runs the main job on the built-in sample
# drawing. Further arguments go to tarvel instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)" --target tarvel Quillet
tarvel=build/release/tarvel
if [ $# -gt 0 ]; then
    exec "$tarvel" "$@"
fi
app_dir=$(mktemp -d)
trap 'rm -rf "$app_dir"' EXIT
echo "== The filter file made from the sample drawing ($app_dir/filterconfig.json), then its SCG document"
"$tarvel" --app-dir "$app_dir" 'Vesh_JSONWriteFilterConfigFile(#root)' 'Vesh_JSONExportScgStr(#root)'
echo "== The graphic of the sample's solid, sketch and reference geometry as graphic JSON of version 101"
"$tarvel" 'Vesh_JSONGraphicExportStr([#61, #80, #82], 2, 0, 1)'
echo "== The Draco buffers of the sample's CAD entities, written through the exported DracoConverter"
"$tarvel" --draco-out "$app_dir/draco"
