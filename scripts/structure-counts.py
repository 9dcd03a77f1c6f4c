#!/usr/bin/env python3
"""Counts of how findable the program's names are, for a tree given as argument (default: here).

- own header first: program .cpp files whose header of the same name exists and is their first include;
- foreign declarations: headers that declare routines defined in another file than their own .cpp;
- hook fields: the fields of the hook records (g_..._hooks, g_deal_window_input), those nothing
  installs, and those a search for the name cannot follow from forwarder to answer (a lambda, an
  answer of another name, an answer or forwarder name with more than one definition);
- round trips: calls from a folder to a forwarder whose answer that same folder installs;
- circles: groups of files (a header with its .cpp) that include each other round a circle.
"""
import collections
import glob
import os
import re
import sys

os.chdir(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
FOLDERS = "platform base engine problems team_matches lessons table shell app".split()
DEF = re.compile(r'^(?!static |return |else |namespace |struct |class |enum |using )[A-Za-z][\w:<>,&* ]*?[\s*&]\**(\w+)\(')


def files(ext):
    return sorted(f for d in FOLDERS for f in glob.glob(f'{d}/**/*{ext}', recursive=True) if '/browser/' not in f)


def read(p):
    return open(p, errors='replace').read()


def own_header_first():
    ok, missing = 0, []
    for f in files('.cpp'):
        h = f[:-4] + '.h'
        first = next((m.group(1) for m in re.finditer(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', read(f), re.M)), '')
        if os.path.exists(h) and first == h:
            ok += 1
        else:
            missing.append(f)
    return ok, len(files('.cpp')), missing


def definitions():
    defs = collections.defaultdict(set)
    for c in files('.cpp'):
        anon = 0
        for line in read(c).split('\n'):
            if re.match(r'^namespace \{', line):
                anon += 1
                continue
            if anon and line.startswith('}  // namespace'):
                anon -= 1
                continue
            m = DEF.match(line)
            if not anon and m and not line.rstrip().endswith(';'):
                defs[m.group(1)].add(c)
    return defs


def foreign_declarations(defs):
    bad = collections.Counter()
    for h in files('.h'):
        own = h[:-2] + '.cpp'
        for line in read(h).split('\n'):
            m = DEF.match(line)
            if m and not line.startswith('inline') and m.group(1) in defs and own not in defs[m.group(1)]:
                bad[h] += 1
    return bad


def hook_fields():
    src = {p: read(p) for p in files('.h') + files('.cpp')}
    text = '\n'.join(src.values())
    records = {}
    for p, s in src.items():
        if p.endswith('.h'):
            for m in re.finditer(r'struct (\w+Hooks) \{(.*?)\n\};\s*\nextern \1 (g_\w+);', s, re.S):
                body = m.group(2)
                records[m.group(3)] = re.findall(r'\(\*(\w+)\)\(', body) + re.findall(
                    r'^\s*(?:const\s+)?[\w:<>]+\s*\*\s*(\w+)\s*=\s*nullptr;', body, re.M)
    total = idle = unfollowable = 0
    notes = []
    for g, fields in sorted(records.items()):
        for f in fields:
            total += 1
            m = re.search(r'(?<![*\w])' + re.escape(g) + r'\.' + f + r'\s*=\s*([^;]*);', text, re.S)
            if not m:
                idle += 1
                notes.append(f'idle {g}.{f}')
                continue
            answer = m.group(1).strip()
            if answer.startswith('['):
                unfollowable += 1
                notes.append(f'lambda {g}.{f}')
                continue
            base = answer.lstrip('&').split('::')[-1]
            ndefs = len(re.findall(r'^[A-Za-z][\w:&<>* ]*?[\s*&]' + base + r'\([^;]*?\)( const)? \{', text, re.M | re.S))
            if '::' in answer or f not in base or ndefs != 1:
                unfollowable += 1
                notes.append(f'name {g}.{f} = {answer}')
                continue
            if base != f:
                forwarders = set(re.findall(r'^[A-Za-z][\w:&<>* ]*?[\s*&]' + f + r'\(([^;{]*?)\)( const)? \{', text, re.M | re.S))
                if len(forwarders) > 1:
                    unfollowable += 1
                    notes.append(f'forwarder name shared {g}.{f}')
    return total, idle, unfollowable, notes


def round_trips():
    answers = {}
    for p in files('.cpp'):
        for m in re.finditer(r'(?<![*\w])g_\w+_hooks\.(\w+)\s*=\s*([\w:]+);', read(p)):
            answers[m.group(1)] = p.split('/')[0]
    found = []
    for name, folder in answers.items():
        for p in glob.glob(folder + '/*.cpp'):
            lines = read(p).split('\n')
            ns = None
            for i, line in enumerate(lines):
                m = re.match(r'^namespace (\w+) \{$', line)
                if m:
                    ns = m.group(1)
                if ns and line == '}  // namespace ' + ns:
                    ns = None
                for _ in re.finditer(r'(?<![\w.:>])' + name + r'\(', line):
                    if re.match(r'^[A-Za-z]', line) and line.rstrip().endswith('{'):
                        continue
                    if ns and any(re.match(r'^[A-Za-z].*\b' + name + r'\(', x) for x in lines[:i]):
                        continue
                    found.append(f'{p}:{i + 1} {name}')
    return found


def circles():
    mods, edges = set(), collections.defaultdict(set)
    for p in files('.h') + files('.cpp'):
        m = p.rsplit('.', 1)[0]
        mods.add(m)
        for inc in re.findall(r'^\s*#\s*include\s*"([^"]+)\.h"', read(p), re.M):
            if inc != m:
                edges[m].add(inc)
    index, low, stack, on, out, counter = {}, {}, [], set(), [], [0]
    sys.setrecursionlimit(10000)

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in edges[v]:
            if w not in mods:
                continue
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                out.append(sorted(group))

    for v in sorted(mods):
        if v not in index:
            visit(v)
    return out


ok, total, missing = own_header_first()
print(f'own header first: {ok} of {total} program .cpp files')
for f in missing:
    print(f'  without: {f}')
bad = foreign_declarations(definitions())
print(f"headers declaring other files' routines: {len(bad)} ({sum(bad.values())} declarations)")
for h, n in bad.most_common():
    print(f'  {n} {h}')
total, idle, unfollowable, notes = hook_fields()
print(f'hook fields: {total}, installed by nothing: {idle}, not followable by name: {unfollowable}')
for n in notes:
    print(f'  {n}')
trips = round_trips()
print(f'calls to a forwarder answered by the calling folder: {len(trips)}, from lessons/: {sum(t.startswith("lessons/") for t in trips)}')
for group in circles():
    print(f'circle of {len(group)}: {" ".join(group)}')
