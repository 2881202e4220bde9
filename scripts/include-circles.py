#!/usr/bin/env python3
"""Include circles among the sources under src.

A unit is a header with the source of the same name beside it (either may
stand alone); unit A reaches unit B when a file of A includes B's header.
Prints every group of units that reach one another (a strongly connected
group of more than one unit), then the count, and exits 1 when there is
any. With --files the files themselves are the nodes (a header that
includes itself through others). With --free, each PREFIX names a folder
("view/") or a unit ("model/ReaderV75") that must stand in no circle: only
the circles that hold such a unit are printed, and they alone fail.

  python3 scripts/include-circles.py [--files] [--under FOLDER] [--free PREFIX...]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def main():
    args = sys.argv[1:]
    by_file = '--files' in args
    under = args[args.index('--under') + 1] if '--under' in args else ''
    free = []
    if '--free' in args:
        for a in args[args.index('--free') + 1:]:
            if a.startswith('--'):
                break
            free.append(a)
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src')
    files = {}
    for folder, _, names in os.walk(src):
        for name in names:
            if name.endswith(('.h', '.cpp')):
                rel = os.path.relpath(os.path.join(folder, name), src)
                with open(os.path.join(src, rel), encoding='utf-8', errors='replace') as f:
                    files[rel] = [m.group(1) for line in f if (m := INCLUDE.match(line))]
    node = (lambda p: p) if by_file else (lambda p: os.path.splitext(p)[0])
    edges = {}
    for rel, included in files.items():
        edges.setdefault(node(rel), set())
        for target in included:
            if target in files and node(target) != node(rel):
                edges[node(rel)].add(node(target))
    groups = strongly_connected(edges)
    groups = [g for g in groups if len(g) > 1 and all(u.startswith(under) for u in g)]
    if free:
        named = lambda u: any(u == f or u.startswith(f if f.endswith('/') else f + '/') for f in free)
        groups = [g for g in groups if any(named(u) for u in g)]
    for g in sorted(sorted(g) for g in groups):
        print('circle: ' + ' <-> '.join(g))
    print(f'{len(edges)} {"files" if by_file else "units"}, {len(groups)} circles')
    return 1 if groups else 0


def strongly_connected(edges):
    """Tarjan's groups, without recursion."""
    index, low, on, stack, groups = {}, {}, set(), [], []
    counter = 0
    for root in sorted(edges):
        if root in index:
            continue
        work = [(root, iter(sorted(edges[root])))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on.add(root)
        while work:
            v, it = work[-1]
            advanced = False
            for w in it:
                if w not in index:
                    index[w] = low[w] = counter
                    counter += 1
                    stack.append(w)
                    on.add(w)
                    work.append((w, iter(sorted(edges[w]))))
                    advanced = True
                    break
                if w in on:
                    low[v] = min(low[v], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                group = []
                while True:
                    w = stack.pop()
                    on.discard(w)
                    group.append(w)
                    if w == v:
                        break
                groups.append(group)
    return groups


if __name__ == '__main__':
    sys.exit(main())
