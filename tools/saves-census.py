#!/usr/bin/env python3
"""The saves census: every server function the windows call to write a document, a master record or a set
of rows (a name with Save, Insert, Update, Edit, Replace, Write or Store in an SQL text of the C++ code),
with what it writes and how it is kept from writing over what another user saved meanwhile. The census
itself is data, tests/main/session/saves-census.txt; this tool holds it to the code and the database and
exits non-zero on a fault:

- a save the windows call that the census lacks, or a census entry no window calls any more;
- an entry whose guard its function does not hold: `version FAMILY` needs a call of
  Main.SP_CheckRecordVersion for that family, and every table the function writes to be one of the
  family's (Main.Tbl_RecordFamilyTable, whose rows move the version) or named in the entry's last column;
  `lock HELPER` and `check HELPER` need a call of that helper (an edit lock the server holds, a check of what
  was read); `new` needs a function that inserts only; `batch` (a group operation that sets fields of the
  records it picks, read from none of them) a function that deletes no stored row; `own` (the session
  user's own working rows, a buffer no other user opens) a function each of whose changes and deletes of
  stored rows names the user (a condition on its user column, UserID or the like); `step` (one state step
  per call, confirm, settle, undo, on a stored record whose status it checks, writing back nothing the
  window holds) a function that locks a stored row (FOR UPDATE, itself or by a call of a function that
  does) before its first write; `key` (one fact set
  or taken off per call, a link, a mark, an answer: a row inserted, upserted on its key or deleted by it) a
  function with no UPDATE statement and no DELETE without a condition; `run` (the server's own run over one
  record from stored figures, replacing what it derives, the window naming only the record and how) one that
  locks as a step does and takes no jsonb or array argument; a statement over a
  table of the entry's last column (numbering, logs) counts for none of these;
- a window's own statement (an UPDATE in an SQL text of the C++ code) that changes a table whose rows move
  a record version, past the record's guarded save, without a census entry `window:TABLE`; or such an
  entry whose table no window changes any more. A window entry is `unguarded` (a read-edit-write still to
  put behind a guarded save) or `batch` (a group operation that sets fields of records read from none of
  them; its table must move the records' versions, so a window opened before it refuses its save);
- an entry guarded by nothing that is not marked `unguarded`: the list of saves still to guard, which only
  shrinks. The tool prints it.

saves-census.py SOURCE_DIR [--database NAME] [--draft]
  reads the families from the database NAME (default tarvanel_template) over psql as the installation role
  (PGHOST names the server); --draft prints a census line for each save the census lacks, as its function's
  text suggests it, to be checked by hand before it goes in.
"""
import os
import re
import subprocess
import sys

CENSUS = 'tests/main/session/saves-census.txt'
CODE_FOLDERS = ['accounting', 'app', 'assets', 'base', 'budget', 'cars', 'costing', 'group', 'main', 'payroll',
                'production', 'purchasing', 'replication', 'reports', 'sales', 'statements', 'treasury',
                'warehouse']
# A save's name in an SQL text: schema, then SP_ and a verb that writes, then its call's parenthesis.
SAVE = re.compile(r'\b((?:dbo|main|acc|clr|sal|exr|fin|rep|car|fee|buy|bud|arm|cos|por|ass)\.sp_\w*'
                  r'(?:save|insert|update|edit|replace|write|store)\w*)\s*\(', re.I)
STRING = re.compile(r'"(?:[^"\\\n]|\\.)*"')
WRITE = re.compile(r'\b(?:INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+(?:ONLY\s+)?([A-Za-z_][\w.]*)', re.I)
GUARDS = ('version', 'lock', 'check', 'new', 'batch', 'own', 'step', 'key', 'run', 'unguarded')
# A window's own statement that changes stored rows, by its table.
WINDOW_WRITE = re.compile(r'\bUPDATE\s+(?:ONLY\s+)?([A-Za-z_][\w.]*)\s+(?:AS\s+)?(?:\w+\s+)?SET\b', re.I)
WINDOW = 'window:'
# The guards the saves held before the record versions, as --draft recognises them: edit locks the server
# holds, and checks of what the window read (a header's state, a row's old value).
HELPERS = [('lock', 'Clr.Fun_LockedHeader'), ('lock', 'dbo.Fun_Acc_MarkHeldElsewhere'),
           ('lock', 'dbo.Fun_Bud_ChangeableDocument'), ('lock', 'dbo.Fun_Arm_ChangeableDocument'),
           ('lock', 'Exr.Fun_EditMarkKey'), ('lock', 'Clr.Fun_EditLockHeld'),
           ('check', 'Clr.Fun_RqstLockedHeader'), ('check', 'Clr.Fun_OrderBuyLockedHeader'),
           ('check', 'dbo.Fun_Buy_LockPricedDocument'), ('check', 'serialization_failure')]


def code_literals(root):
    """Each SQL text (string literal) of the program's code, with its file relative to root."""
    for folder in CODE_FOLDERS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding='utf-8') as f:
                    text = f.read()
                for literal in STRING.findall(text):
                    yield os.path.relpath(path, root), literal


def called_saves(root):
    """The saves named in SQL texts of the program's code, each with the first file that names it."""
    found = {}
    for path, literal in code_literals(root):
        for match in SAVE.finditer(literal):
            found.setdefault(match.group(1).lower(), path)
    return found


def window_writes(root):
    """The tables the windows change by statements of their own, each with the first file that does."""
    found = {}
    for path, literal in code_literals(root):
        for match in WINDOW_WRITE.finditer(literal):
            table = match.group(1).lower()
            found.setdefault(table if '.' in table else 'dbo.' + table, path)
    return found


def function_texts(root):
    """The text of each server object file by its name in lower case (schema.name)."""
    texts = {}
    for base, _, files in os.walk(os.path.join(root, 'database', 'objects')):
        for name in files:
            if name.endswith('.sql'):
                with open(os.path.join(base, name), encoding='utf-8') as f:
                    texts[name[:-4].lower()] = f.read()
    return texts


def code_of(text):
    """The function's text without its comments and quoted texts, so that a word in them counts for nothing."""
    text = re.sub(r'--[^\n]*', '', text)
    return re.sub(r"'(?:[^']|'')*'", "''", text)


def written_tables(text):
    tables = set()
    for name in WRITE.findall(code_of(text)):
        name = name.lower()
        if name in ('set', 'of') or name.startswith(('tmp_', 'pg_temp', 'temp_')):
            continue
        tables.add(name if '.' in name else 'dbo.' + name)
    return tables


def statements(code, outside):
    """The function's statements (comments and quoted texts gone), but those over a table of outside."""
    kept = []
    for statement in code.split(';'):
        target = WRITE.search(statement)
        name = target.group(1).lower() if target else ''
        if (name if '.' in name else 'dbo.' + name) not in outside:
            kept.append(statement)
    return kept


def signature(code):
    """The argument list of the function's CREATE statement."""
    match = re.search(r'create\s+(?:or\s+replace\s+)?function\s+[\w.]+\s*\(([^)]*)\)', code)
    return match.group(1) if match else ''


def locks_before_writing(kept, texts):
    """Whether the statements lock a stored row (FOR UPDATE, or a call of a function that does) before the
    first that writes one."""
    lockers = '|'.join(re.escape(name) for name, text in texts.items()
                       if re.search(r'\bfor\s+update\b', code_of(text).lower()))
    for statement in kept:
        statement = re.sub(r'\bfor\s+update\b', 'for_update', statement)
        if lockers:
            statement = re.sub(r'\b(?:' + lockers + r')\s*\(', 'for_update(', statement)
        locked = statement.find('for_update')
        for target in WRITE.finditer(statement):
            if target.group(1) in ('set', 'of') or target.group(1).startswith(('tmp_', 'pg_temp', 'temp_')):
                continue
            return 0 <= locked < target.start()
        if locked >= 0:
            return True
    return False


def sets_keys(kept):
    """Whether the statements only insert rows, upsert them on their key or delete them by a condition:
    no UPDATE statement (a row lock, FOR UPDATE, and an upsert's DO UPDATE are none)."""
    for statement in kept:
        statement = re.sub(r'\bfor\s+(?:no\s+key\s+)?update\b|\bdo\s+update\s+set\b', '', statement)
        if re.search(r'\bupdate\s+(?!tmp_|pg_temp)', statement):
            return False
        if re.search(r'\bdelete\s+from\s+(?!tmp_|pg_temp)', statement) and not re.search(r'\bwhere\b', statement):
            return False
    return True


def read_census(root):
    entries = {}
    with open(os.path.join(root, CENSUS), encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line.strip() or line.startswith('#'):
                continue
            fields = line.split('\t')
            if len(fields) < 4:
                raise SystemExit(f'{CENSUS}:{number}: a save, what it writes, its rows and its guard, by tabs')
            name, writes, rows, guard = (x.strip() for x in fields[:4])
            outside = set(fields[4].split()) if len(fields) > 4 else set()
            entries[name.lower()] = (writes, rows, guard.split(), outside, number)
    return entries


def families(database):
    """The families each table's rows move, where the table has the family's trigger."""
    out = subprocess.run(['psql', '-X', '-At', '-F', '\t', '-U', 'tarvanel_install', '-d', database, '-c',
                          'SELECT lower(TableName), Family FROM Main.Tbl_RecordFamilyTable t '
                          'WHERE EXISTS (SELECT 1 FROM pg_trigger g WHERE g.tgrelid = to_regclass(t.TableName) '
                          "AND g.tgname = 'trg_recordversion_' || replace(t.Family, '.', '_') || '_delete')"],
                         check=True, capture_output=True, text=True).stdout
    tables = {}
    for line in out.splitlines():
        table, family = line.split('\t')
        tables.setdefault(table, set()).add(family)
    return tables


def draft(name, text):
    code = code_of(text)
    writes = 'new' if not re.search(r'\b(UPDATE|DELETE\s+FROM)\b', code, re.I) else (
        'fields' if re.search(r'"old"|->>\s*\'old|\bp_old_\w*(value|values|row)', code, re.I) else 'whole')
    rows = 'replaces' if re.search(r'\bDELETE\s+FROM\b', code, re.I) and re.search(r'\bINSERT\s+INTO\b', code, re.I) \
        else 'merges' if re.search(r'ON\s+CONFLICT', code, re.I) else '-'
    guard = 'new' if writes == 'new' else 'unguarded'
    if writes != 'new':
        bare = re.sub(r'--[^\n]*', '', text).lower()
        for kind, helper in HELPERS:
            if helper.lower() in bare:
                guard = f'{kind} {helper}'
                break
    return f'{name}\t{writes}\t{rows}\t{guard}'


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    root = args[0]
    database = args[args.index('--database') + 1] if '--database' in args else 'tarvanel_template'
    called = called_saves(root)
    texts = function_texts(root)
    census = read_census(root)
    if '--draft' in args:
        for name in sorted(set(called) - set(census)):
            print(draft(name, texts.get(name, '')))
        return 0
    family_tables = families(database)
    written = window_writes(root)
    faults = []
    for name in sorted(set(called) - set(census)):
        faults.append(f'FAIL {name} ({called[name]}): a save the windows call that the census lacks')
    for name in sorted(n for n in set(census) - set(called) if not n.startswith(WINDOW)):
        faults.append(f'FAIL {name} ({CENSUS}:{census[name][4]}): no window calls it any more')
    for table in sorted(t for t in written if t in family_tables and WINDOW + t not in census):
        faults.append(f'FAIL {WINDOW}{table} ({written[table]}): a window changes a table of the '
                      f'{", ".join(sorted(family_tables[table]))} record by its own statement')
    unguarded = []
    for name, (writes, rows, guard, outside, number) in sorted(census.items()):
        where = f'{name} ({CENSUS}:{number})'
        text = texts.get(name)
        kind = guard[0] if guard else ''
        if name.startswith(WINDOW):
            table = name[len(WINDOW):]
            if table not in written:
                faults.append(f'FAIL {where}: no window changes {table} by its own statement any more')
            elif guard not in (['unguarded'], ['batch']):
                faults.append(f'FAIL {where}: a window\'s statement is unguarded or batch')
            elif kind == 'batch' and table not in family_tables:
                faults.append(f'FAIL {where}: a batch over {table}, whose rows move no record version')
            elif kind == 'unguarded':
                unguarded.append(name)
            continue
        if kind not in GUARDS or (kind in ('version', 'lock', 'check')) != (len(guard) == 2):
            faults.append(f'FAIL {where}: the guard is one of {", ".join(GUARDS)} (version, lock and check '
                          'with the family or helper)')
            continue
        if kind == 'unguarded':
            unguarded.append(name)
            continue
        if text is None:
            faults.append(f'FAIL {where}: no object file holds the function')
            continue
        code = code_of(text).lower()
        kept = statements(code, outside)
        if kind == 'version':
            family = guard[1]
            if not re.search(r"main\.sp_checkrecordversion\s*\(\s*'" + re.escape(family.lower()) + "'",
                              text.lower()):
                faults.append(f'FAIL {where}: calls no Main.SP_CheckRecordVersion(\'{family}\', ...)')
            for table in sorted(written_tables(text) - outside):
                if family not in family_tables.get(table, set()):
                    faults.append(f'FAIL {where}: writes {table}, which does not move the {family} version')
        elif kind in ('lock', 'check'):
            if guard[1].lower() not in re.sub(r'--[^\n]*', '', text).lower():
                faults.append(f'FAIL {where}: calls no {guard[1]}')
        # A row lock's "FOR UPDATE OF t" changes nothing.
        elif kind == 'new' and any(re.search(r'\b(update|delete\s+from)\s+(?!tmp_|pg_temp|of\b)', s) for s in kept):
            faults.append(f'FAIL {where}: changes stored rows, not only new ones')
        elif kind == 'batch' and any(re.search(r'\bdelete\s+from\s+(?!tmp_|pg_temp)', s) for s in kept):
            faults.append(f'FAIL {where}: deletes stored rows, more than a batch that sets fields')
        elif kind == 'own' and any(re.search(r'\b(update|delete\s+from)\s+(?!tmp_|pg_temp)', s)
                                   and not re.search(r'userid\s*=', s) for s in kept):
            faults.append(f'FAIL {where}: changes or deletes stored rows of no one user')
        elif kind == 'step' and not locks_before_writing(kept, texts):
            faults.append(f'FAIL {where}: writes before it locks the record it steps (FOR UPDATE)')
        elif kind == 'key' and not sets_keys(kept):
            faults.append(f'FAIL {where}: updates stored rows, or deletes them by no key')
        elif kind == 'run' and not locks_before_writing(kept, texts):
            faults.append(f'FAIL {where}: writes before it locks the record it runs over (FOR UPDATE)')
        elif kind == 'run' and re.search(r'\bp_\w+\s+(?:jsonb|json|\w+\s*\[\])', signature(code)):
            faults.append(f'FAIL {where}: takes values from the window (a jsonb or array argument), more '
                          'than which record to run over')
    for fault in faults:
        print(fault)
    print(f'unguarded ({len(unguarded)}): ' + ' '.join(unguarded))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
