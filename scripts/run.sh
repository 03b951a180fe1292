#!/usr/bin/env bash
# Builds the module and the kernel application, then runs the main job on the built-in sample
# drawing: it writes what it makes into quillet-sample/ in the working directory and lists it.
# Further arguments go to tarvel instead.
#
# tarvel runs in the caller's working directory, so relative paths in calls and options mean
# what they mean there. Standard output carries tarvel's output only: the build's progress goes
# to build/release/build.log (its end is shown on standard error when the build fails) and the
# package check's to standard error.
#
# QUILLET_TARVEL=PATH runs the tarvel at PATH instead and installs and builds nothing (the tests
# run the README's examples so, with the tarvel of their own build). CMAKE_BUILD_PARALLEL_LEVEL
# sets the build's jobs (default: every processor).
set -euo pipefail
root=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)

# Builds tarvel and the module into build/release; the path of tarvel is left in $tarvel.
build_tarvel() {
    "$root/scripts/deps.sh" >&2
    local build=$root/build/release
    local log=$build/build.log
    mkdir -p "$build"
    # A note while the build runs, on a terminal only; it is wiped when the build is done.
    local note=false
    if [ -t 2 ]; then
        note=true
        printf 'run.sh: building (progress in %s) ...' "$log" >&2
    fi
    if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release &&
        cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target tarvel Quillet; } \
        </dev/null >"$log" 2>&1; then
        if $note; then printf '\n' >&2; fi
        tail -n 40 "$log" >&2
        echo "run.sh: the build failed; its whole log is $log" >&2
        exit 1
    fi
    if $note; then printf '\r\033[K' >&2; fi
    tarvel=$build/tarvel
}

if [ -n "${QUILLET_TARVEL:-}" ]; then
    tarvel=$QUILLET_TARVEL
    if [ ! -x "$tarvel" ]; then
        echo "run.sh: QUILLET_TARVEL names no program: $tarvel" >&2
        exit 1
    fi
else
    build_tarvel
fi

if [ $# -gt 0 ]; then
    exec "$tarvel" "$@"
fi

# The main job. Its folder is made anew each time as far as the job's own files go: Draco files
# of an earlier run are removed, every other file is overwritten; anything else stays.
out=quillet-sample
mkdir -p "$out"
rm -f "$out"/mesh-*.drc
"$tarvel" --app-dir "$out" 'Vesh_JSONWriteFilterConfigFile(#root)' 'Vesh_JSONExportScgStr(#root)' >"$out/scg.json"
"$tarvel" 'Vesh_JSONGraphicExportStr([#61, #80, #82], 0, 0, 1)' >"$out/graphic-v11.json"
"$tarvel" 'Vesh_JSONGraphicExportStr([#61, #80, #82], 2, 0, 1)' >"$out/graphic-v101.json"
meshes=$("$tarvel" --draco-out "$out")
"$tarvel" "Vesh_JSONExport(\"$out/objects.json\", [#root], -1, 1)"
"$tarvel" --empty --list "OBJ_JSONImport(\"$out/objects.json\")" >"$out/reimport-listing.txt"

# One line per file: its name, its size and what it holds.
describe() {
    printf '  %-21s %7d bytes  %s\n' "$1" "$(wc -c <"$out/$1")" "$2"
}
echo "The main job wrote into $(pwd)/$out/:"
describe filterconfig.json "the filter file made from the sample drawing: every class and member below the root"
describe scg.json "the SCG document: header, the structure hashmap as that filter file selects it, graphic JSON"
describe graphic-v11.json "graphic JSON, version 11, of the solid #61, the sketch #80 and the reference geometry #82"
describe graphic-v101.json "the same objects as version 101: each one's meshes as one Draco mesh, in Base64"
while IFS=$'\t' read -r path object; do
    if [ -n "$path" ]; then
        describe "$(basename "$path")" "the Draco mesh of $object through the DracoConverter (draco_decoder reads it)"
    fi
done <<<"$meshes"
describe objects.json "the object file of the whole drawing, ids renumbered 1, 2, 3, ..."
describe reimport-listing.txt "objects.json imported into an empty drawing: the new top-level ids, then every object"
