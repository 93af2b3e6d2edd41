#!/usr/bin/env python3
"""Writes THIRD-PARTY-NOTICES.txt: for each package of the game, the works of
others it ships or links into its program, with their copyright notices and
licences, taken from the copyright files of the Debian packages they come
from (and from the npm package for js-synthesizer). The parts of a work that
never reach our programs (tests, demos, build scripts, Debian's own files,
other systems' ports) are left out; where a part may be had under one of
several licences, the one we take is named.

Run it after a work is added or its Debian package changes, and commit the
result (the packages ship the committed file):

    python3 packaging/make-notices.py [JS_SYNTHESIZER_LICENSE]

JS_SYNTHESIZER_LICENSE is the LICENSE file of the js-synthesizer npm package
(`npm pack js-synthesizer@VERSION`); without it the text in the current
notices file is kept.
"""
import fnmatch
import os
import re
import subprocess
import sys
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
OUTPUT = os.path.join(HERE, "THIRD-PARTY-NOTICES.txt")
DOC = "/usr/share/doc"
COMMON = "/usr/share/common-licenses"
COMMON_NAME = COMMON + r"/([A-Za-z]+(?:-[0-9.]*[0-9])?)"

DEBIAN, WINDOWS, WEB = "Debian package", "Windows zip and installer", "web page"
JS_SYNTHESIZER_VERSION = "1.13.0"

# name, Debian binary package, where it goes (package -> how), upstream,
# file patterns of the parts left out, licence choices {expression: taken}
WORKS = [
    ("Dear ImGui", "libimgui-dev",
     {DEBIAN: "linked into the program", WINDOWS: "linked into pelikor.exe", WEB: "linked into the page's program"},
     "https://github.com/ocornut/imgui", ["debian/*"], {"public-domain or Expat": "Expat"}),
    ("SDL2", "libsdl2-2.0-0",
     {WINDOWS: "linked into pelikor.exe", WEB: "linked into the page's program"},
     "https://www.libsdl.org/",
     ["debian/*", "test/*", "src/test/*", "include/SDL_test_*", "src/video/haiku/*", "src/main/winrt/*",
      "src/video/arm/*", "wayland-protocols/*"],
     {"BSD-3-clause or GPL-3 or hidapi-orig": "BSD-3-clause"}),
    ("FreeType", "libfreetype6",
     {WINDOWS: "linked into pelikor.exe", WEB: "linked into the page's program"},
     "https://freetype.org/",
     ["debian/*", "builds/*", "docs/*", "ft2demos/*", "ft2docs/*", "vms_make.com", "src/tools/*"], {}),
    ("libpng", "libpng16-16",
     {WINDOWS: "linked into pelikor.exe", WEB: "linked into the page's program"},
     "http://www.libpng.org/pub/png/libpng.html", ["debian/*", "contrib/*", "arm/*"], {}),
    ("zlib", "zlib1g",
     {WINDOWS: "linked into pelikor.exe", WEB: "linked into the page's program"},
     "https://zlib.net/", ["debian/*", "contrib/*", "amiga/*"], {}),
    ("Liberation fonts (Liberation Serif, Sans and Mono)", "fonts-liberation",
     {WINDOWS: "font files beside pelikor.exe", WEB: "font files of the page"},
     "https://github.com/liberationfonts/liberation-fonts", [], {}),
    ("IPA Gothic font", "fonts-ipafont-gothic",
     {WINDOWS: "font file beside pelikor.exe", WEB: "font file of the page"},
     "https://moji.or.jp/ipafont/", ["debian/*"], {}),
    ("FluidSynth", "libfluidsynth3",
     {WEB: "the synthesizer of the page's music, as built by js-synthesizer (libfluidsynth-*.js)"},
     "https://github.com/FluidSynth/fluidsynth", ["debian/*", "doc/*", "src/drivers/*", "src/bindings/*"], {}),
    ("TimGM6mb soundfont", "timgm6mb-soundfont",
     {WEB: "the page's General MIDI soundfont, TimGM6mb.sf2"},
     "https://sourceforge.net/p/mscore/code/HEAD/tree/trunk/mscore/share/sound/", ["debian/*"], {}),
]

# Acknowledgements a licence asks for in the documentation, word for word.
CREDITS = {
    "FreeType": "Portions of this software are copyright (C) 2022 The FreeType Project "
                "(https://freetype.org). All rights reserved.",
}

JS_SYNTHESIZER = ("js-synthesizer", {WEB: "the page's bridge to FluidSynth"},
                  "https://github.com/jet2jet/js-synthesizer", "BSD-3-Clause")

RULE = "=" * 79
THIN = "-" * 79


def fail(message):
    sys.exit(f"make-notices: {message}")


def paragraphs(path):
    """The paragraphs of a copyright file as lists of (field, value lines)."""
    with open(path, encoding="utf-8") as f:
        blocks = re.split(r"\n\s*\n", f.read().strip("\n"))
    out = []
    for block in blocks:
        fields, current = [], None
        for line in block.splitlines():
            m = re.match(r"^([A-Za-z-]+):\s?(.*)$", line)
            if m and not line.startswith((" ", "\t")):
                current = [m.group(1), [m.group(2)] if m.group(2) else []]
                fields.append(current)
            elif current:
                current[1].append(line)
        out.append(fields)
    return out


def field(paragraph, name):
    for key, lines in paragraph:
        if key.lower() == name.lower():
            return lines
    return None


def unfold(lines):
    """A DEP-5 multi-line value as plain text: the one-space indent gone, the
    lone dots blank lines."""
    text = []
    for line in lines:
        line = line[1:] if line.startswith(" ") else line
        text.append("" if line.strip() == "." else line.rstrip())
    return "\n".join(text).strip("\n")


def choose(expression, choices):
    """A licence expression with our choice made where it offers several."""
    expression = expression.strip()
    for offered, taken in choices.items():
        expression = expression.replace(offered, taken)
    return expression


def licence_names(expression, choices):
    return [n for n in re.split(r"\s+(?:and|or)\s+|,\s*", choose(expression, choices)) if n]


def version(package):
    run = subprocess.run(["dpkg-query", "-W", "-f=${source:Package} ${Version}", package],
                         capture_output=True, text=True)
    if run.returncode:
        fail(f"{package} is not installed")
    return run.stdout.strip()


def debian_work(name, package, where, upstream, left_out, choices, references):
    path = os.path.join(DOC, package, "copyright")
    source, deb_version = version(package).split(" ", 1)
    head = [RULE, name, RULE]
    head += [f"  In the {p}: {how}." for p, how in where.items()]
    head += [f"  Upstream: {upstream}",
             f"  Source as built: Debian source package {source} {deb_version} (https://snapshot.debian.org/package/{source}/)",
             f"  Notices from: {path}", ""]
    if name in CREDITS:
        head += textwrap.wrap(CREDITS[name], 79) + [""]
    all_paragraphs = paragraphs(path)
    if not field(all_paragraphs[0], "Format"):
        # Not machine-readable: the whole file is the notice.
        with open(path, encoding="utf-8") as f:
            text = f.read().strip("\n")
        references.update(re.findall(COMMON_NAME, text))
        return head + [text, ""]
    body, wanted, stanzas = [], [], {}
    for p in all_paragraphs[1:]:
        files, licence = field(p, "Files"), field(p, "License")
        if licence is None:
            continue
        short, text = licence[0], unfold(licence[1:])
        comment = field(p, "Comment")
        if comment is not None:
            text = (text + "\n\n" if text else "") + unfold([" " + comment[0]] + comment[1:])
        if files is None:
            stanzas[short.strip()] = text
            continue
        patterns = " ".join(files).split()
        kept = [f for f in patterns if not any(fnmatch.fnmatch(f, x) for x in left_out)]
        if not kept:
            continue
        taken = choose(short, choices)
        body.append(textwrap.fill(" ".join(kept), 79, initial_indent="Files: ", subsequent_indent="       ",
                                  break_on_hyphens=False, break_long_words=False))
        copyright_lines = field(p, "Copyright") or []
        body.append("Copyright: " + "\n           ".join(l.strip() for l in copyright_lines if l.strip()))
        body.append("Licence: " + taken + ("" if taken == short.strip() else f" (our choice of: {short.strip()})"))
        if text:
            body += ["", text]
        body.append("")
        for n in licence_names(short, choices):
            if n not in wanted:
                wanted.append(n)
    for n in wanted:
        if n in stanzas:
            body += [THIN, f"Licence {n}:", "", stanzas[n], ""]
            references.update(re.findall(COMMON_NAME, stanzas[n]))
        elif not any(n in b for b in body):
            fail(f"{package}: no text for licence {n}")
    return head + body


def js_synthesizer_work(licence_file):
    name, where, upstream, spdx = JS_SYNTHESIZER
    if licence_file:
        with open(licence_file, encoding="utf-8") as f:
            text = f.read().strip("\n")
    else:
        with open(OUTPUT, encoding="utf-8") as f:
            old = f.read()
        m = re.search(r"Notices from: the npm package's LICENSE\n\n(.*?)\n\n" + re.escape(RULE), old, re.S)
        if not m:
            fail("no js-synthesizer LICENSE given and none in the current notices")
        text = m.group(1)
    head = [RULE, name, RULE]
    head += [f"  In the {p}: {how}." for p, how in where.items()]
    head += [f"  Upstream: {upstream}", f"  Source as built: npm package js-synthesizer {JS_SYNTHESIZER_VERSION}",
             f"  Licence: {spdx}", "  Notices from: the npm package's LICENSE", ""]
    return head + [text, ""]


def summary():
    out = []
    for package in (DEBIAN, WINDOWS, WEB):
        names = [w[0] for w in WORKS if package in w[2]]
        if package in JS_SYNTHESIZER[1]:
            names.append(JS_SYNTHESIZER[0])
        out.append(f"  {package[0].upper() + package[1:]}:")
        out += [f"    {n}" for n in names]
    return out


def main():
    references = set()
    works = []
    for w in WORKS:
        works += debian_work(*w, references)
    works += js_synthesizer_work(sys.argv[1] if len(sys.argv) > 1 else None)
    appendix = []
    for name in sorted(references):
        with open(os.path.join(COMMON, name), encoding="utf-8") as f:
            appendix += [RULE, f"Full text: {name} ({COMMON}/{name} on Debian)", RULE, "", f.read().strip("\n"), ""]
    text = [
        "Pelikor: third-party notices",
        "",
        "Pelikor's own code, art, sounds and music are under the MIT licence (LICENSE;",
        "in the Debian package, /usr/share/doc/pelikor/copyright). This file lists the",
        "works of others that a package of the game ships or links into its program,",
        "with their copyright notices and licences. Where a notice below points to",
        f"{COMMON}/NAME, that licence's full text is at the end of this file.",
        "",
        "What each package holds:",
        *summary(),
        "",
        "The Debian package ships nothing else of others: the libraries, fonts and",
        "soundfont it uses (SDL2, FreeType, fontconfig, libpng, FluidSynth, stb, the",
        "Liberation and IPA fonts, a General MIDI soundfont) are Debian packages it",
        "depends on or recommends, each with its own copyright file.",
        "",
        *works,
        *appendix,
    ]
    with open(OUTPUT, "w", encoding="utf-8") as f:
        lines = "\n".join(text).rstrip("\n").splitlines()
        f.write("\n".join(line.rstrip() for line in lines) + "\n")


main()
