#!/usr/bin/env python3
"""The settings census: every column of the settings tables the settings windows save is read by what it
governs. A column counts as read when its name stands, as a whole word in any case and outside comments,
beside a name of its table (the table itself, or the data set or function that hands its row on) in a C++
file of a module folder or in a server object (an object file, or the body of a function or view of the
database), other than the table's own writers (the settings window, its save and its checks), or when a
row of the data a server function reads settings by names it. A column no reader names is a FAIL,
unless it is named below as kept only (stored, offered, governing nothing: the window says so and no save
insists on it) or as pending (its effect is built by the issue named with it). A pending column that a
reader names now is a FAIL as well, so the pending list shrinks as the effects are built.

settings-census.py SOURCE_DIR [--database NAME] [--list]
  reads the tables' columns and the server's function and view bodies from the database NAME (default
  tarvanel_template) over psql as the installation role (PGHOST names the server); --list prints every
  column with the files that read it.
"""
import os
import re
import subprocess
import sys

# The settings tables, each with the names a reader of its columns names it by, and the files (relative to
# the source root) and server functions that only show, write or check its columns.
TABLES = {
    ('main', 'tbl_systemmanager'): {
        'anchors': ['tbl_systemmanager', 'ado_systemmanager'],
        'files': ['main/session/Unit_Main_SystemManager.cpp', 'main/session/Unit_Main_SystemManager.h'],
        # (it holds the frozen settings: a check, not a reader)
        'functions': ['main.trg_main_systemmanager_frozen'],
    },
    # The shop windows read the row as StoreSettings, whose fields take the columns' names (fRead copies
    # them; its header declares them) and the custom items' three columns as CustomItems.
    ('sal', 'tbl_store_setting'): {
        'anchors': ['tbl_store_setting', 'storesettings'],
        'files': ['sales/shop/CustomerFind.cpp', 'sales/shop/CustomerFind.h', 'sales/shop/Unit_Store_Settings.h'],
        'loaders': {'sales/shop/Unit_Store_Settings.cpp': 'StoreSettings StoreSettings::fRead'},
        'aliases': {r'customitem[1-3]_(index|caption|defaultvalue)': 'customitems'},
        'functions': ['sal.sp_store_savesetting', 'sal.trg_store_setting_rules'],
    },
    # The sale forms' set-up (Unit_Sal_SetupForm); a document reads its form's row as SaleFormSwitches.
    ('sal', 'tbl_defineform'): {
        'anchors': ['tbl_defineform', 'saleformswitches', 'vform'],
        'files': ['sales/master/Unit_Sal_SetupForm.cpp', 'sales/master/Unit_Sal_SetupForm.h'],
        'functions': ['sal.sp_savesetupform'],
    },
    ('sal', 'tbl_defaultuserinfo'): {
        'anchors': ['tbl_defaultuserinfo', 'fun_userdefaults'],
        'files': ['sales/master/Unit_Sal_DefaultUserInfo.cpp', 'sales/master/Unit_Sal_DefaultUserInfo.h'],
        'functions': ['sal.sp_savedefaultuserinfo', 'sal.fun_defaultuserinfolist', 'sal.trg_sal_defaultuserinfo_rules'],
    },
}

# Settings that a server function reads by a name its data holds (dynamic SQL over the setting the row
# names): the queries that give those names.
DATA_READERS = [
    "SELECT 'main.tbl_systemmanager.' || lower(s) FROM dbo.Tbl_Fee_PersonelRecordsFields, "
    "unnest(ARRAY[FormSetting, GroupItemSetting, ItemSetting]) s WHERE s IS NOT NULL",
]

# Columns that are keys or the row's own bookkeeping, not settings.
BOOKKEEPING = {'company', 'recno', 'userid', 'rowversion', 'changedby', 'changedat'}

# Stored and offered, governing nothing the program does.
KEPT_ONLY = {
    'main.tbl_systemmanager.showformalcaptions',
    'main.tbl_systemmanager.clrlenbarcode',
    'main.tbl_systemmanager.clrindexweight',
    'main.tbl_systemmanager.saldepreciate',
    'main.tbl_systemmanager.feepost',
    'sal.tbl_defineform.customerbill',
    'sal.tbl_defaultuserinfo.ispretot',
    'sal.tbl_store_setting.barcode_total_len',
}

# Stored, and not offered: the window keeps their boxes hidden.
HIDDEN = {
    'sal.tbl_defineform.addbelong',
    'sal.tbl_defineform.packing',
    'sal.tbl_defineform.deliveryschedule',
    'sal.tbl_defineform.coninfo',
}

# Settings whose effect another range's issue builds: the column and the issue it waits for.
PENDING = {
}

MODULES = ['base', 'main', 'accounting', 'warehouse', 'sales', 'treasury', 'purchasing', 'payroll', 'assets',
           'costing', 'production', 'budget', 'group', 'statements', 'replication', 'cars', 'app']


def query(database, sql):
    out = subprocess.run(['psql', '-X', '-At', '-F', '\t', '-U', 'tarvanel_install', '-d', database, '-c', sql],
                         check=True, capture_output=True, text=True).stdout
    return [line.split('\t') for line in out.splitlines() if line]


CPP_COMMENTS = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
SQL_COMMENTS = re.compile(r'--[^\n]*|/\*.*?\*/', re.S)
WORDS = re.compile(r'[A-Za-z_][A-Za-z0-9_]*')


def words(text, comments):
    return {w.lower() for w in WORDS.findall(comments.sub(' ', text))}


def without_function(text, head):
    """The text without the function that starts with head, up to its closing brace at the line start."""
    start = text.find(head)
    if start < 0:
        return text
    end = text.find('\n}', start)
    return text[:start] + (text[end + 2:] if end >= 0 else '')


def sources(root):
    """(name, words) of every C++ file of the modules and every server object file; a loader's copying
    function is left out."""
    loaders = {path: head for writers in TABLES.values() for path, head in writers.get('loaders', {}).items()}
    found = []
    for module in MODULES:
        for folder, _, files in os.walk(os.path.join(root, module)):
            for name in files:
                if name.endswith(('.cpp', '.h')):
                    path = os.path.join(folder, name)
                    relative = os.path.relpath(path, root)
                    text = open(path, encoding='utf-8').read()
                    if relative in loaders:
                        text = without_function(text, loaders[relative])
                    found.append((relative, words(text, CPP_COMMENTS)))
    for folder, _, files in os.walk(os.path.join(root, 'database', 'objects')):
        for name in files:
            if name.endswith('.sql'):
                path = os.path.join(folder, name)
                found.append((os.path.relpath(path, root),
                              words(open(path, encoding='utf-8').read(), SQL_COMMENTS)))
    return found


def server_bodies(database):
    """(name, words) of the database's own functions and views, by schema-qualified lower-case name."""
    rows = query(database, "SELECT lower(n.nspname || '.' || p.proname), translate(p.prosrc, E'\\n\\t\\r', '   ') "
                           "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                           "WHERE n.nspname NOT IN ('pg_catalog', 'information_schema') AND p.prolang <> 13 "
                           "UNION ALL SELECT lower(schemaname || '.' || viewname), "
                           "translate(definition, E'\\n\\t\\r', '   ') FROM pg_views "
                           "WHERE schemaname NOT IN ('pg_catalog', 'information_schema')")
    return [(name, words(text, SQL_COMMENTS)) for name, text in rows]


def object_file_name(path):
    """The server object a file of database/objects holds, schema-qualified, lower case."""
    return os.path.splitext(os.path.basename(path))[0].lower()


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    root = args[0]
    database = args[args.index('--database') + 1] if '--database' in args else 'tarvanel_template'
    listing = '--list' in args
    files = sources(root)
    bodies = server_bodies(database)
    named = {name for reader in DATA_READERS for (name,) in query(database, reader)}
    faults = []
    for (schema, table), writers in TABLES.items():
        columns = [c for (c,) in query(database, "SELECT lower(column_name) FROM information_schema.columns "
                                                 f"WHERE table_schema = '{schema}' AND table_name = '{table}' "
                                                 "ORDER BY ordinal_position")]
        if not columns:
            faults.append(f'FAIL {schema}.{table}: no such table')
            continue
        own_files = set(writers['files'])
        own_functions = set(writers['functions'])
        anchors = set(writers['anchors'])
        naming = [(path, found) for path, found in files
                  if path not in own_files and object_file_name(path) not in own_functions and found & anchors]
        naming += [(f'(server) {name}', found) for name, found in bodies
                   if name not in own_functions and found & anchors]
        for column in columns:
            if column in BOOKKEEPING:
                continue
            key = f'{schema}.{table}.{column}'
            name = next((alias for pattern, alias in writers.get('aliases', {}).items()
                         if re.fullmatch(pattern, column)), column)
            readers = [path for path, found in naming if name in found]
            if key in named:
                readers.append('(data) named by a row')
            if key in KEPT_ONLY:
                state = 'kept only'
            elif key in HIDDEN:
                state = 'not offered'
            elif key in PENDING:
                state = f'pending {PENDING[key]}'
                if readers:
                    faults.append(f'FAIL {key}: read now ({readers[0]}), take it off the pending list')
            elif readers:
                state = 'read'
            else:
                state = 'unread'
                faults.append(f'FAIL {key}: no code or server object reads it')
            if listing:
                print(f'{key}\t{state}\t{", ".join(readers[:3])}')
    for entry in sorted(KEPT_ONLY | HIDDEN | set(PENDING)):
        schema, table, column = entry.split('.')
        if (schema, table) not in TABLES or not query(
                database, "SELECT 1 FROM information_schema.columns WHERE "
                          f"table_schema = '{schema}' AND table_name = '{table}' AND column_name = '{column}'"):
            faults.append(f'FAIL {entry}: listed but no such column')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
