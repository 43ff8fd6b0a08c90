#!/usr/bin/env python3
"""check-duplicate-symbols.py LIBRARY[@HOST]...

Lists the global symbols that more than one of the module libraries defines. The tests' shared libraries
let the dynamic linker pick one of two such definitions silently; the optimised program links the modules
statically, where the same pair stops the link. A file-local helper belongs in an anonymous namespace.
LIBRARY@HOST names a static library whose objects the shared library HOST (its file name) carries: its
symbols may be defined there again, and in no other.
"""
import collections
import subprocess
import sys

# The linker's own markers, and the database objects' resource, which every module library carries in the
# tests' build (the optimised program links it once).
SHARED = {'__bss_start', '_edata', '_end', '_init', '_fini'}
RESOURCE_PREFIXES = ('_Z23qInitResources_databasev', '_Z26qCleanupResources_databasev')

owners = collections.defaultdict(list)
hosts = {}
for argument in sys.argv[1:]:
    library, _, host = argument.partition('@')
    if host:
        hosts[library.rsplit('/', 1)[-1]] = host
    listing = subprocess.run(['nm', '--defined-only', '--extern-only', library], check=True,
                             capture_output=True, text=True).stdout
    for line in listing.splitlines():
        parts = line.split()
        # Strong definitions only: weak ones (inline functions, templates, vague linkage) may repeat.
        if len(parts) == 3 and parts[1] in 'TDBR' and parts[2] not in SHARED \
                and not parts[2].startswith(RESOURCE_PREFIXES):
            owners[parts[2]].append(library.rsplit('/', 1)[-1])
for name, libs in owners.items():
    carriers = {hosts[lib] for lib in libs if lib in hosts}
    libs[:] = [lib for lib in libs if lib not in carriers]
clashes = {name: libs for name, libs in owners.items() if len(libs) > 1}
if clashes:
    names = subprocess.run(['c++filt'], input='\n'.join(sorted(clashes)), capture_output=True,
                           text=True).stdout.splitlines()
    for mangled, readable in zip(sorted(clashes), names):
        print(f'{readable}: {" ".join(clashes[mangled])}')
print(f'{len(clashes)} symbol(s) defined twice')
sys.exit(1 if clashes else 0)
