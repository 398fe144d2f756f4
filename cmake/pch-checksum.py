#!/usr/bin/python3
"""Writes the checksum that the compiler cache takes for a precompiled header in place of the header's own bytes.

GCC writes addresses of its own memory into a precompiled header, so the same header compiled twice differs, and
every object that includes it would miss the cache whenever the header was compiled afresh: in a second checkout, or
beside another build of the same commit. The checksum is of what goes into the header instead (the compiler, its
flags and the preprocessed text with its macros), with the checkout's path taken out, which two checkouts of one
commit share.

    pch-checksum.py HEADER.gch compile_commands.json CHECKOUT

It writes HEADER.gch.sum, and HEADER.gch.sum.d, which lists the headers that the checksum reads.
"""
import hashlib
import json
import shlex
import subprocess
import sys

header, commands, root = sys.argv[1:4]
with open(commands) as source:
    entries = json.load(source)


def output_of(entry):
    words = shlex.split(entry["command"])
    return entry["directory"], words, words[words.index("-o") + 1]


matches = [output_of(entry) for entry in entries if entry["file"].endswith("cmake_pch.hxx.cxx")]
matches = [(folder, words) for folder, words, out in matches if header.endswith("/" + out) or header == out]
if not matches:
    sys.exit(f"pch-checksum: {header} is not in {commands}")
folder, words = matches[0]
at = words.index("-o")
preprocess = words[:at] + words[at + 2:]
preprocess[preprocess.index("-c")] = "-E"
checksum_file = header + ".sum"
dependencies = ["-MD", "-MF", checksum_file + ".d", "-MT", checksum_file]
text = subprocess.run(preprocess + ["-dD"] + dependencies, cwd=folder, check=True, capture_output=True).stdout
version = subprocess.run([words[0], "--version"], check=True, capture_output=True).stdout

digest = hashlib.sha256()
for part in (version, " ".join(preprocess).encode(), text):
    digest.update(part.replace(root.encode(), b""))
    digest.update(b"\0")
checksum = digest.hexdigest() + "\n"
try:
    with open(checksum_file) as old:
        if old.read() == checksum:
            sys.exit(0)
except FileNotFoundError:
    pass
with open(checksum_file, "w") as out:
    out.write(checksum)
