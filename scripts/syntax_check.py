#!/usr/bin/env python3
"""Runs the compiler's front end alone (-fsyntax-only) over every source that ninja would compile
for the given targets of a configured build folder, with that build's own flags, and fails when
one of them does not compile. Nothing is optimised, generated or linked.

Most of a source's time goes to reading its headers, so the sources that share their flags (one
folder of src/) share a precompiled header made of every header they include; a source that
fails with it is tried again without it, so that only what fails on its own is reported.

Usage: syntax_check.py BUILD_DIR JOBS TARGET...
"""
import collections
import concurrent.futures
import os
import re
import shlex
import subprocess
import sys

# The project's headers and the C++ library's: the C headers may want a macro defined first, and
# the ".inc" tables are included inside a definition.
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*("[^"]+\.h"|<[^>.]+>)', re.M)


def compile_commands(build_dir, targets):
    """(source, arguments without the source) of each compilation, the arguments made to check."""
    listed = subprocess.run(['ninja', '-C', build_dir, '-t', 'commands', *targets], check=True,
                            capture_output=True, text=True).stdout
    commands = {}
    for line in listed.splitlines():
        words = shlex.split(line)
        if '-c' not in words:
            continue
        # The compiler cache has nothing to keep from a front-end run.
        if words[0].endswith('ccache'):
            words = words[1:]
        source = words[words.index('-c') + 1]
        kept = []
        skip = False
        for word in words:
            if skip:
                skip = False
            elif word in ('-o', '-MT', '-MF'):
                skip = True
            elif word not in ('-c', '-MD', source):
                kept.append(word)
        commands.setdefault(source, kept + ['-fsyntax-only'])
    return commands


def run(command, cwd):
    done = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    return done.returncode, done.stderr


def main():
    if len(sys.argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build_dir, jobs, targets = os.path.abspath(sys.argv[1]), max(1, int(sys.argv[2])), sys.argv[3:]
    commands = compile_commands(build_dir, targets)
    if not commands:
        print(f'syntax check: no sources to compile for {" ".join(targets)}', file=sys.stderr)
        return 2
    groups = collections.defaultdict(list)
    for source, arguments in commands.items():
        groups[tuple(arguments)].append(source)

    work = os.path.join(build_dir, 'syntax-check')
    os.makedirs(work, exist_ok=True)

    def precompile(numbered):
        number, (arguments, sources) = numbered
        if len(sources) < 3:
            return arguments, None
        headers = []
        for source in sources:
            with open(os.path.join(build_dir, source), encoding='utf-8', errors='replace') as text:
                for header in INCLUDE.findall(text.read()):
                    if header not in headers:
                        headers.append(header)
        prefix = os.path.join(work, f'group{number}.h')
        with open(prefix, 'w', encoding='utf-8') as out:
            out.write(''.join(f'#include {header}\n' for header in headers))
        # Templates that the headers use are instantiated once here rather than in every source.
        status, _ = run(list(arguments[:-1]) + ['-fpch-instantiate-templates', '-x', 'c++-header', prefix, '-o',
                                                prefix + '.pch'], build_dir)
        # Headers that cannot stand together are read by each source itself.
        return arguments, (prefix + '.pch' if status == 0 else None)

    def check(entry):
        source, arguments, pch = entry
        if pch:
            status, errors = run(list(arguments) + ['-include-pch', pch, source], build_dir)
            if status == 0:
                return source, status, errors, False
        status, errors = run(list(arguments) + [source], build_dir)
        return source, status, errors, True

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        pchs = dict(pool.map(precompile, enumerate(groups.items())))
        entries = [(source, arguments, pchs[arguments]) for arguments, sources in groups.items() for source in sources]
        failed = alone = 0
        for source, status, errors, without in pool.map(check, entries):
            alone += without
            if status != 0:
                failed += 1
                sys.stderr.write(errors)
    print(f'syntax check: {len(entries)} sources ({alone} without a precompiled header), {failed} refused')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
