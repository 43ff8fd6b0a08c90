#!/usr/bin/env python3
"""The trigger lookups census: every lookup a trigger function makes of a row by its company and its key.

A trigger looks rows up once a row, or once a row of its statement through a lateral join. Written as
`x.Company = ... AND x.Key = ...` against a table keyed by (Company, Key), the lookup is planned with the
company as an index condition: on a company the statistics have not seen (a new company's first import, or
rows written since the last analyse) the company looks as rare as the key, any index that begins with it
looks as cheap as the key's, and each lookup may read the company's rows whole, so that a statement of n
rows costs n times the company. The safe form finds the row by its key alone over an index that begins
with the key (OFFSET 0 keeps the company out of the index search) and checks the company on what the key
finds:
    (SELECT x.Company, ... FROM Tbl x WHERE x.Key = k.Key OFFSET 0) x ... WHERE x.Company = k.Company
A lookup that locks the row it finds (FOR UPDATE, SHARE, ...) cannot take that form, since the subquery
would lock the key's row of every company before the company's check; nor can an UPDATE's or DELETE's own
target. Those keep the company out of the index search by an expression, checked on what the key finds
and below the lock, so that the lock takes the company's row alone and rechecks it on its latest version:
    SELECT ... FROM Tbl x WHERE x.Key = k AND x.Company + 0 = c FOR UPDATE
The lookups still written the unsafe way are listed in tests/main/session/trigger-lookups-census.txt
(function, table, key, how many times), which only shrinks: a lookup the list lacks is a FAIL (a new
trigger lookup written the unsafe way), and so is an entry that no longer matches the code (mended: remove
it). The rule sees lookups of one table by both columns of a two-column primary key that begins with the
company, written as two equalities joined by AND in either order (statements run through EXECUTE too); it
does not see row comparisons, IN lists or keys of more columns.

trigger-lookups-census.py SOURCE_DIR [--database NAME] [--list]
  reads the tables' primary keys from the database NAME (default tarvanel_template) over psql as the
  installation role (PGHOST names the server); --list prints every lookup found.
"""
import collections
import os
import re
import subprocess
import sys

CENSUS = 'tests/main/session/trigger-lookups-census.txt'


def primary_keys(database):
    """Each table (lower case, without schema) whose primary key is (Company, Key): its Key."""
    out = subprocess.run(['psql', '-X', '-At', '-F', '\t', '-U', 'tarvanel_install', '-d', database, '-c',
                          'SELECT lower(c.relname), string_agg(a.attname, \',\' ORDER BY k.o) FROM pg_index i '
                          'JOIN pg_class c ON c.oid = i.indrelid CROSS JOIN LATERAL unnest(i.indkey) '
                          'WITH ORDINALITY k(n, o) JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.n '
                          'WHERE i.indisprimary GROUP BY 1'],
                         check=True, capture_output=True, text=True).stdout
    keys = {}
    for line in out.splitlines():
        table, columns = line.split('\t')
        columns = columns.split(',')
        if len(columns) == 2 and columns[0] == 'company':
            keys[table] = columns[1]
    return keys


def trigger_functions(root):
    """Each trigger function's name (schema.name, lower case) and its code without comments."""
    functions = {}
    objects = os.path.join(root, 'database', 'objects')
    for folder, _, files in os.walk(objects):
        for name in files:
            if not name.endswith('.sql'):
                continue
            text = open(os.path.join(folder, name), encoding='utf-8').read()
            if not re.search(r'RETURNS\s+trigger', text, re.I):
                continue
            functions[name[:-4].lower()] = re.sub(r'--[^\n]*', ' ', text).lower()
    return functions


LOOKUP = re.compile(r'\b(\w+)\.company\s*=\s*[^\s()]+\s+and\s+\1\.(\w+)\s*='
                    r'|\b(\w+)\.(\w+)\s*=\s*[^\s()]+\s+and\s+\3\.company\s*=')
BINDING = re.compile(r'\b(?:from|join)\s+(?:only\s+)?(?:\w+\.)?(\w+)(?:\s+as)?\s+(\w+)')


def lookups(code, keys):
    """The (table, key) of each lookup by company and key in the code."""
    bound = collections.defaultdict(set)
    for m in BINDING.finditer(code):
        bound[m.group(2)].add(m.group(1))
    found = []
    for m in LOOKUP.finditer(code):
        alias, column = (m.group(1), m.group(2)) if m.group(1) else (m.group(3), m.group(4))
        for table in sorted(bound[alias]):
            if keys.get(table) == column:
                found.append((table, column))
    return found


def read_census(root):
    entries = {}
    with open(os.path.join(root, CENSUS), encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.startswith('#'):
                continue
            function, table, key, count = line.rstrip('\n').split('\t')
            entries[(function, table, key)] = (int(count), number)
    return entries


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    root = args[0]
    database = args[args.index('--database') + 1] if '--database' in args else 'tarvanel_template'
    keys = primary_keys(database)
    found = collections.Counter()
    for function, code in trigger_functions(root).items():
        for table, key in lookups(code, keys):
            found[(function, table, key)] += 1
    if '--list' in args:
        for (function, table, key), count in sorted(found.items()):
            print(f'{function}\t{table}\t{key}\t{count}')
        return 0
    census = read_census(root)
    faults = []
    for entry, count in sorted(found.items()):
        listed = census.get(entry, (0, 0))[0]
        if count > listed:
            faults.append(f'FAIL {entry[0]}: {count - listed} lookup(s) of {entry[1]} by company and '
                          f'{entry[2]} the census lacks; find the row by its key alone')
    for entry, (count, number) in sorted(census.items()):
        if found.get(entry, 0) < count:
            faults.append(f'FAIL {entry[0]} ({CENSUS}:{number}): fewer lookups of {entry[1]} by company and '
                          f'{entry[2]} than listed: the list only shrinks, write what is left')
    for fault in faults:
        print(fault)
    print(f'{sum(found.values())} trigger lookups by company and key left in {len(set(e[0] for e in found))} '
          f'functions')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
