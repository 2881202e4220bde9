#!/usr/bin/env python3
"""Functions defined under src that no program of ours can reach.

The linker answers the question: every function is compiled into a section
of its own, the programs are linked with unreachable sections removed and
named, and a function is uncalled when no program keeps it. The programs are
the window program and the three it starts (the analysis and the two option
programs); the tools, the tests and the benchmarks are not programs here, so
a function only they call is listed, with the files of theirs that name it.

The build folder (build-gc unless named) is configured on first use without
optimisation (nothing inlined away), with line tables and one section per
function, and the programs are linked with unreachable sections removed;
only the four programs are built, with JOBS jobs (3 unless set). What a
program kept is read from its symbol table (file-local functions by their
source's name), and every function an object of src defines is looked up
there, so a source that no program links at all is listed whole.

Listed: functions of our own with external or file-local linkage. Not
listed: inline functions and template instances that happened not to be
emitted or kept (their weak definitions), and anything outside src. Virtual
functions are kept through their class's table, Qt slots through the
meta-object code and hooks through the composition root that installs them,
so a function reached only that way is not listed either; a listed function
may still be named by a tool or a test, which the last column says.

  python3 scripts/uncalled-functions.py [BUILD_FOLDER]

Prints one line a function: source:line, class (T external, t file-local),
the demangled name, then the tests/bench/tools files that name it.
"""
import os
import re
import shutil
import subprocess
import sys
from collections import defaultdict

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
PROGRAMS = ['zelk3d', 'zelk3d-solve', 'z3de7', 'z3df7']
PROGRAM_FILES = {'zelk3d': 'zelk3d', 'zelk3d-solve': 'zelk3d-solve', 'z3de7': 'Z3DE7.EXE', 'z3df7': 'Z3DF7.EXE'}


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, text=True, **kw)


def configure(build):
    if os.path.exists(os.path.join(build, 'build.ninja')):
        return
    args = ['cmake', '-S', ROOT, '-B', build, '-G', 'Ninja', '-DCMAKE_BUILD_TYPE=Debug',
            '-DZELK_WERROR=OFF', '-DZELK_WITH_BENCH=OFF', '-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1',
            '-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections',
            '-DCMAKE_EXE_LINKER_FLAGS=-Wl,--gc-sections']
    if shutil.which('ccache'):
        args += ['-DCMAKE_CXX_COMPILER_LAUNCHER=ccache', '-DCMAKE_C_COMPILER_LAUNCHER=ccache']
    run(args, stdout=subprocess.DEVNULL)


def link(build, jobs):
    """Relinks the programs; returns their paths."""
    paths = [os.path.join(build, 'src', PROGRAM_FILES[name]) for name in PROGRAMS]
    for path in paths:
        if os.path.exists(path):
            os.remove(path)
    out = run(['cmake', '--build', build, '-j', str(jobs), '--target'] + PROGRAMS,
              stdout=subprocess.PIPE, stderr=subprocess.STDOUT).stdout
    with open(os.path.join(build, 'uncalled-link.log'), 'w') as f:
        f.write(out)
    return paths


def kept_functions(program):
    """The functions a linked program kept: global names, and file-local ones
    as (source file name, name), read from its symbol table."""
    out = run(['readelf', '-sW', program], stdout=subprocess.PIPE).stdout
    globals_, locals_ = set(), set()
    current = ''
    for line in out.splitlines():
        parts = line.split()
        if len(parts) < 8 or not parts[0].endswith(':'):
            continue
        kind, bind, name = parts[3], parts[4], parts[7]
        if kind == 'FILE':
            current = name
        elif kind == 'FUNC':
            if bind == 'LOCAL':
                locals_.add((current, name))
            else:
                globals_.add(name)
    return globals_, locals_


def objects_of(build):
    """Every object file compiled from src."""
    found = []
    for folder, _, names in os.walk(os.path.join(build, 'src', 'CMakeFiles')):
        found += [os.path.join(folder, n) for n in names if n.endswith('.o')]
    return found


def source_of(build, obj):
    """The source a src object was compiled from, relative to the tree."""
    rel = os.path.relpath(obj, os.path.join(build, 'src', 'CMakeFiles'))
    parts = rel.split(os.sep)[1:]
    path = os.path.join('src', *parts)
    return path[:-2] if path.endswith('.o') else path


def functions_of(obj):
    """{section: (symbol, binding)} for the functions an object defines."""
    out = run(['nm', '--defined-only', obj], stdout=subprocess.PIPE).stdout
    result = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in 'TtWw':
            result['.text.' + parts[2]] = (parts[2], parts[1])
    return result


def place_of(obj, section):
    """(source file, line) of a function's first instruction, from the line tables."""
    try:
        out = subprocess.run(['addr2line', '-e', obj, '-j', section, '0'], text=True,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.strip()
    except OSError:
        return '', 0
    m = re.match(r'(.*):(\d+)', out)
    return (m.group(1), int(m.group(2))) if m else ('', 0)


def mentions(names):
    """{bare name: files of tests, bench and tools whose text names it}."""
    found = defaultdict(set)
    wanted = set(names)
    word = re.compile(r'[A-Za-z_][A-Za-z_0-9]*')
    for top in ('tests', 'bench', 'tools'):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for n in files:
                if not n.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(folder, n)
                with open(path, encoding='utf-8', errors='replace') as f:
                    for w in set(word.findall(f.read())) & wanted:
                        found[w].add(os.path.relpath(path, ROOT))
    return found


def bare_name(demangled):
    head = demangled.split('(')[0]
    head = re.sub(r'<[^<>]*>|\[abi:[^\]]*\]', '', head)
    return head.split('::')[-1].strip().lstrip('~')


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build-gc'))
    jobs = int(os.environ.get('JOBS', '3'))
    configure(build)
    kept_global, kept_local = set(), set()
    for program in link(build, jobs):
        g, l = kept_functions(program)
        kept_global |= g
        kept_local |= l
    uncalled = []
    for obj in sorted(objects_of(build)):
        source_name = os.path.basename(obj)[:-2]
        for section, (symbol, binding) in functions_of(obj).items():
            if binding in 'Ww':
                continue   # inline functions and template instances
            if binding == 'T' and symbol in kept_global:
                continue
            if binding == 't' and (source_name, symbol) in kept_local:
                continue
            uncalled.append((obj, section, symbol, binding))
    demangled = run(['c++filt'], input='\n'.join(s for _, _, s, _ in uncalled),
                    stdout=subprocess.PIPE).stdout.splitlines() if uncalled else []
    names = [bare_name(d) for d in demangled]
    named = mentions(names)
    rows = []
    for (obj, section, symbol, binding), pretty, bare in zip(uncalled, demangled, names):
        if pretty.startswith(('__static_initialization', '_GLOBAL__')) or '{lambda(' in pretty:
            continue   # start-up code, and lambdas, which go with their function
        source = source_of(build, obj)
        where, line = place_of(obj, section)
        if binding == 't' and where and not where.endswith(source):
            continue   # a header's inline function or template, local to this source
        rows.append((source, line, binding, pretty, sorted(named.get(bare, ()))))
    rows.sort()
    for src, line, binding, pretty, files in rows:
        users = ' '.join(files) if files else '-'
        print(f'{src}:{line}\t{binding}\t{pretty}\t{users}')
    print(f'{len(rows)} uncalled functions', file=sys.stderr)


if __name__ == '__main__':
    main()
