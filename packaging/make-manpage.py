#!/usr/bin/env python3
"""Writes the manual page pelikor.6 (and pelikor.6.gz) from what the program
itself says: the options are the rows of `pelikor --help`, the keys the KEYS
section of the game's help text. Files and environment variables are kept
here, and checked against --help, so a variable the program names is never
missing from the page, nor one described here that the program no longer
names.

Usage: make-manpage.py PROGRAM HELP_TEXT CHANGELOG OUTPUT.6
"""
import gzip
import re
import subprocess
import sys
from email.utils import parsedate_to_datetime

NAME = "pelikor"
SUMMARY = "windowed 3D polygon shoot-'em-up"

DESCRIPTION = [
    "You fly the ship PELIKOR low over a flat field toward a stream of enemies, "
    "seen from a camera behind and above the ship: a rapid main shot, three kinds "
    "of bomb (flash, power and side, up to five of each), item panels to collect, "
    "and one hit is the end of a ship. Five stages, each ended by a boss, then an "
    "ending and a second, harder play-through. The ten best scores are kept with "
    "their names.",
    "Everything 3D is drawn by the game's own software engine, in wireframe, solid "
    "or halftone style, shown through a 256-colour palette. The window can be any "
    "size; its picture keeps the ratio 1.51. F1 in the game shows the keys and the "
    "rest of the help.",
]

# (variable, what it does)
ENVIRONMENT = [
    ("PELIKOR_SOUNDFONT", "The General MIDI soundfont (.sf2) for the music. Without it the "
     "game takes /usr/share/sounds/sf2/default-GM.sf2, which Debian's soundfont packages provide."),
    ("PELIKOR_DISPLAY", "truecolor shows the picture in true colour instead of through the "
     "256-colour palette."),
    ("PELIKOR_TRACE", "A file the game writes a trace of its mode changes, sounds and music "
     "commands to."),
    ("XDG_DATA_HOME", "With --data-home the game works in $XDG_DATA_HOME/pelikor; when it is "
     "unset or not an absolute path, in ~/.local/share/pelikor (from HOME)."),
]

# (path, what it is)
FILES = [
    ("pelikor.ini", "The settings: the painting style, the sound options, the window's place "
     "and size and the high-score table. Read at start and written at exit, in the current "
     "directory, or in the user's data folder with --data-home."),
    ("kvdebug.txt", "The engine's report of memory it was not given back, written at exit "
     "beside pelikor.ini."),
    ("KORVAL.3DA", "The polygons of every frame, written beside pelikor.ini while the "
     "recording style is on."),
    ("pelikor-DATE-TIME.png", "A screenshot (F12), written beside pelikor.ini."),
    ("../share/pelikor/", "The music, pelikor0.mid to pelikor2.mid, found from the program's "
     "own folder (/usr/share/pelikor for /usr/games/pelikor)."),
    ("/usr/share/doc/pelikor/THIRD-PARTY-NOTICES.txt", "The works of others that the game's "
     "packages hold, and their licences (share/doc/pelikor under another install prefix)."),
]

EXIT_STATUS = [
    ("0", "The game ended, or --help or --version printed."),
    ("1", "The game could not start (no display), or --help or --version could not write "
     "their output."),
    ("2", "An unknown option or a stray argument, named on standard error."),
]


def fail(message):
    sys.exit(f"make-manpage: {message}")


def roff(text):
    """Text as roff: backslashes and hyphens escaped, no line starting with a
    control character."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"^([.'])", r"\\&\1", text, flags=re.M)


def help_options(help_text):
    """The option rows of --help: (names, text), continuation rows joined."""
    options = []
    for line in help_text.splitlines():
        m = re.match(r"^  (\S.*?)?\s{2,}(\S.*)$", line) if line.startswith("  ") else None
        if not m:
            continue
        names, text = m.group(1), m.group(2)
        if names:
            options.append([names, text])
        elif options:
            options[-1][1] += " " + text
    if not options:
        fail("no option rows in --help")
    return options


def help_section(text, title):
    """One section of the help text: its lines of prose before the table, and
    the table's rows (keys, what they do)."""
    lines = text.splitlines()
    try:
        start = lines.index(title) + 1
    except ValueError:
        fail(f"no {title} section in the help text")
    prose, rows, column = [], [], None
    for line in lines[start:]:
        if line and not line.startswith(" "):
            if rows:
                break  # the next section's title
            prose.append(line)
            continue
        if not line.strip():
            continue
        if column is None:
            m = re.match(r"^(  \S.*?\s{2,})\S", line)
            if not m:
                fail(f"the {title} section is not in two columns: {line!r}")
            column = len(m.group(1))
        left, right = line[:column].strip(), line[column:].strip()
        if left and right:
            rows.append([left, right])
        elif rows and left:
            rows[-1][0] += " " + left
        elif rows and right:
            rows[-1][1] += " " + right
    if not rows:
        fail(f"the {title} section is empty")
    return " ".join(prose), rows


def check_environment(help_text):
    named = set(re.findall(r"\b[A-Z][A-Z0-9]*_[A-Z0-9_]+\b", help_text))
    described = {variable for variable, _ in ENVIRONMENT}
    if named - described:
        fail(f"--help names {sorted(named - described)}, not described in ENVIRONMENT")
    own = {v for v in described if v.startswith("PELIKOR_")}
    if own - named:
        fail(f"ENVIRONMENT describes {sorted(own - named)}, which --help does not name")


def release(changelog):
    """The latest release's version and date, for the page's header."""
    with open(changelog, encoding="utf-8") as f:
        text = f.read()
    version = re.search(r"^\S+ \(([^)]+)\)", text, re.M)
    date = re.search(r"^ -- .*?>  (.+)$", text, re.M)
    if not version or not date:
        fail(f"no release in {changelog}")
    return version.group(1), parsedate_to_datetime(date.group(1)).strftime("%Y-%m-%d")


def section(heading, prose_and_rows):
    prose, rows = prose_and_rows
    return [heading] + ([roff(prose)] if prose else []) + tagged(rows)


def tagged(rows, bold_names=False):
    out = []
    for left, right in rows:
        out.append(".TP")
        out.append((".B " if bold_names else "") + roff(left))
        out.append(roff(right))
    return out


def page(help_text, keys, controller, version, date):
    usage = re.search(r"^Usage: (\S+) (.*)$", help_text, re.M)
    if not usage:
        fail("no Usage line in --help")
    out = [
        f'.TH PELIKOR 6 "{date}" "pelikor {version}" "Games"',
        ".SH NAME",
        f"{NAME} \\- {roff(SUMMARY)}",
        ".SH SYNOPSIS",
        ".B " + roff(usage.group(1)),
        roff(usage.group(2)),
        ".SH DESCRIPTION",
    ]
    for i, paragraph in enumerate(DESCRIPTION):
        if i:
            out.append(".PP")
        out.append(roff(paragraph))
    out += [".SH OPTIONS"]
    out += tagged(help_options(help_text), bold_names=True)
    out += [".PP", roff("The options are read from the left; the first --help, --version or "
                        "unknown one decides. --help and --version need no display.")]
    out += section(".SH KEYS", keys)
    out += section(".SS Game controller", controller)
    out += [".SH FILES"] + tagged(FILES)
    out += [".SH ENVIRONMENT"] + tagged(ENVIRONMENT, bold_names=True)
    out += [".SH EXIT STATUS"] + tagged(EXIT_STATUS)
    out += [
        ".SH COPYRIGHT",
        roff("Copyright (c) 2026 the Pelikor developers. Pelikor is free software under "
             "the MIT licence: /usr/share/doc/pelikor/copyright in the Debian package, "
             "share/doc/pelikor/LICENSE under another install prefix. The works of others "
             "that its packages hold are listed with their licences in "
             "THIRD-PARTY-NOTICES.txt beside it."),
    ]
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 5:
        fail("usage: make-manpage.py PROGRAM HELP_TEXT CHANGELOG OUTPUT.6")
    program, help_file, changelog, output = sys.argv[1:]
    run = subprocess.run([program, "--help"], capture_output=True, text=True)
    if run.returncode != 0:
        fail(f"{program} --help exited {run.returncode}: {run.stderr}")
    with open(help_file, encoding="utf-8") as f:
        help_body = f.read()
    check_environment(run.stdout)
    version, date = release(changelog)
    said = subprocess.run([program, "--version"], capture_output=True, text=True).stdout.split()
    if said[-1:] != [version]:
        fail(f"{program} --version says {' '.join(said)!r}, the latest release in {changelog} is {version}")
    text = page(run.stdout, help_section(help_body, "KEYS"),
                help_section(help_body, "GAME CONTROLLER"), version, date)
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)
    # No name and no time in the header: the same page gives the same bytes.
    with open(output + ".gz", "wb") as raw, \
            gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as z:
        z.write(text.encode("utf-8"))


main()
