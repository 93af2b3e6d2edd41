#!/usr/bin/env bash
# Fails when a name in our own C++ breaks the rules of .clang-tidy (HACKING.md's
# "Names"), naming each with its file and line. How each file is compiled
# comes from the build's compile_commands.json (tools/test.sh's build/ unless
# given another folder). The files no Linux build compiles are read too: the
# fuzz targets as the runner's sources are, the Windows ones with mingw-w64's
# headers, the page's with emscripten's; a file with a part for Windows alone
# is read once more for Windows. PELIKOR_JOBS sets the job count.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
jobs=${PELIKOR_JOBS:-$(nproc)}
command -v clang-tidy >/dev/null || { echo "check-naming: clang-tidy is not installed (tools/install-deps.sh)"; exit 1; }
[ -f "$build/compile_commands.json" ] || { echo "check-naming: no $build/compile_commands.json (configure the build first)"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/pelikor-naming-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Our files only: the build's generated sources and the host libraries' are
# not ours to name.
git ls-files --cached --others --exclude-standard -- 'src/*.cpp' 'tests/*.cpp' 'tools/*.cpp' 'bench/*.cpp' 'fuzz/*.cpp' >"$work/ours.txt"
python3 - "$root" "$build/compile_commands.json" "$work" <<'EOF'
import json, os, shlex, sys

root, database, work = sys.argv[1:4]
ours = [line.strip() for line in open(os.path.join(work, "ours.txt")) if line.strip()]
entries = {}
for entry in json.load(open(database)):
    path = os.path.relpath(os.path.join(entry["directory"], entry["file"]), root)
    if path in ours and path not in entries:
        entries[path] = entry

def arguments(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])

def template(*candidates):
    for candidate in candidates:
        for path, entry in entries.items():
            if path.startswith(candidate):
                return entry
    return None

emscripten = "/usr/share/emscripten/cache/sysroot/include"
# A Windows compile searches none of the host's folders; the few headers it
# needs from them (Debian's SDL configuration, GoogleTest) are put behind
# mingw-w64's own.
mingw = "/usr/lib/gcc/x86_64-w64-mingw32"
mingw_versions = sorted(os.listdir(mingw)) if os.path.isdir(mingw) else []
host_headers = os.path.join(work, "host-headers")
os.makedirs(host_headers)
multiarch = os.popen("gcc -print-multiarch").read().strip()
for folder in ("/usr/include/%s/SDL2" % multiarch, "/usr/include/gtest", "/usr/include/gmock"):
    if os.path.isdir(folder):
        os.symlink(folder, os.path.join(host_headers, os.path.basename(folder)))
windows_extra = None
if mingw_versions:
    cxx = os.path.join(mingw, mingw_versions[-1], "include", "c++")
    windows_extra = ["--target=x86_64-w64-mingw32", "-isystem", cxx, "-isystem", cxx + "/x86_64-w64-mingw32",
                     "-isystem", cxx + "/backward", "-idirafter", host_headers]
skipped = []

def compile_of(base, path, extra=()):
    """base's command for path, which the report then names by its path in the tree."""
    source = os.path.join(base["directory"], base["file"])
    args = [a for a in arguments(base) if os.path.normpath(os.path.join(base["directory"], a)) != os.path.normpath(source)]
    if "-o" in args:
        del args[args.index("-o"):args.index("-o") + 2]
    if "-c" in args:
        args.remove("-c")
    return {"directory": base["directory"], "file": os.path.join(root, path),
            "arguments": args[:1] + list(extra) + args[1:] + ["-c", os.path.join(root, path)]}


out = [compile_of(entry, path) for path, entry in entries.items()]
for path in ours:
    if path in entries:
        continue
    name = os.path.basename(path)
    web = name.endswith("_web.cpp") or "/web/" in path or path.startswith("tools/pelikor-web/")
    windows = name.endswith("_windows.cpp") or name.endswith("_winmm.cpp")
    if path.startswith("fuzz/") or path.startswith("tools/pelikor-web/"):
        base = template("tools/pelikor-run/")
    elif web or windows:
        base = template("src/platform/sdl/")
    else:
        base = template(os.path.dirname(path) + "/", "src/")
    extra = []
    if windows:
        if windows_extra is None:
            skipped.append(path)
            continue
        extra = windows_extra
    elif web:
        # The page's code read as the desktop's is, with emscripten's own
        # headers behind the host's.
        if not os.path.isdir(emscripten):
            skipped.append(path)
            continue
        extra = ["-D__EMSCRIPTEN__", "-idirafter", emscripten]
    if base is None:
        skipped.append(path)
        continue
    out.append(compile_of(base, path, extra))
# The files that keep a part for Windows alone are read a second time as the
# Windows build compiles them (its tests with their shims).
for path, entry in entries.items():
    if windows_extra and "_WIN32" in open(os.path.join(root, path), errors="replace").read():
        shims = ["-include", os.path.join(root, "tests/support/windows_shims.h")] if path.startswith("tests/") else []
        out.append(compile_of(entry, path, windows_extra + shims))
json.dump(out, open(os.path.join(work, "compile_commands.json"), "w"), indent=1)
with open(os.path.join(work, "files.txt"), "w") as files:
    files.write("".join(sorted({entry["file"] + "\n" for entry in out})))
for path in skipped:
    print("check-naming: left out %s (no compile of its folder, or its system's headers missing)" % path)
EOF

# Each name is reported once per file that includes its header; the list
# keeps one line per name. The compiler's warnings are the build's to refuse.
status=0
xargs -a "$work/files.txt" -P "$jobs" -n 4 clang-tidy -p "$work" --quiet --extra-arg=-Wno-error \
  --header-filter="^$root/(src|tests|tools|bench|fuzz)/" >"$work/output.txt" 2>"$work/errors.txt" || status=$?
sed -n "s#^$root/##; :up; s#[^/:]*/\.\./##; t up; s/^\([^ ]*:[0-9]*:[0-9]*\): warning: invalid case style for \(.*\) \[readability-identifier-naming\]$/  \1: \2/p" \
  "$work/output.txt" | sort -u -t: -k1,1 -k2,2n -k3,3n >"$work/names.txt"
grep -E ': error: ' "$work/output.txt" | sed "s#^$root/##" | sort -u >"$work/unread.txt" || true
count=$(wc -l <"$work/files.txt")
if [ -s "$work/unread.txt" ] || { [ "$status" -ne 0 ] && [ ! -s "$work/names.txt" ]; }; then
  echo "check-naming: clang-tidy could not read every file (status $status):"
  if [ -s "$work/unread.txt" ]; then head -n 20 "$work/unread.txt"; else grep -v 'warnings\? generated' "$work/errors.txt" | head -n 20; fi
  exit 1
fi
if [ -s "$work/names.txt" ]; then
  echo "check-naming: names that break the rules of .clang-tidy (HACKING.md, \"Names\"):"
  cat "$work/names.txt"
  exit 1
fi
echo "check-naming: the names of $count C++ files keep the rules"
