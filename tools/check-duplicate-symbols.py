#!/usr/bin/env python3
"""check-duplicate-symbols.py LIBRARY...

Lists the global symbols that more than one of the module libraries defines. The tests' shared libraries
let the dynamic linker pick one of two such definitions silently; the optimised program links the modules
statically, where the same pair stops the link. A file-local helper belongs in an anonymous namespace.
"""
import collections
import subprocess
import sys

# The linker's own markers, and the database objects' resource, which every module library carries in the
# tests' build (the optimised program links it once).
SHARED = {'__bss_start', '_edata', '_end', '_init', '_fini'}
RESOURCE_PREFIXES = ('_Z23qInitResources_databasev', '_Z26qCleanupResources_databasev')

owners = collections.defaultdict(list)
for library in sys.argv[1:]:
    listing = subprocess.run(['nm', '--defined-only', '--extern-only', library], check=True,
                             capture_output=True, text=True).stdout
    for line in listing.splitlines():
        parts = line.split()
        # Strong definitions only: weak ones (inline functions, templates, vague linkage) may repeat.
        if len(parts) == 3 and parts[1] in 'TDBR' and parts[2] not in SHARED \
                and not parts[2].startswith(RESOURCE_PREFIXES):
            owners[parts[2]].append(library.rsplit('/', 1)[-1])
clashes = {name: libs for name, libs in owners.items() if len(libs) > 1}
if clashes:
    names = subprocess.run(['c++filt'], input='\n'.join(sorted(clashes)), capture_output=True,
                           text=True).stdout.splitlines()
    for mangled, readable in zip(sorted(clashes), names):
        print(f'{readable}: {" ".join(clashes[mangled])}')
print(f'{len(clashes)} symbol(s) defined twice')
sys.exit(1 if clashes else 0)
