#!/usr/bin/env python3
"""The rights census: for every right the program checks, where it is checked (file, line, window or
function, module) and where it hangs in the rights catalogue (its path, and its twins' paths). A right a
business module checks must hang, itself or through a twin (Main.Tbl_RightTwins), under that module's own
tree, so that a role given all of a module's tree can do that module's work; every right that does not is
listed as FAIL and the census exits non-zero.

rights-census.py SOURCE_DIR [--database NAME] [--list] [--rights-of MODULE] [--twins MODULE FIRST]
  reads the catalogue from the database NAME (default tarvanel_template) over psql as the installation
  role (PGHOST names the server); --list prints every right, not only the faults; --rights-of prints the
  rights a module checks, one a line; --twins prints the SQL that hangs a twin of each right the module
  checks outside its tree under its root, keyed from FIRST on (a module patch's body).

Checked where: fAccessDenied(text, right, ...), fHoldsRightNow(right) and the form base's
pSetRight(verb, right) in C++ (the right a literal or a named constant of the file, its header or a
namespace such as ReportRight), the rights a window hands its base (a warehouse list window's constructor,
a coding kind's right fields), Main.Fun_HasRight(right), Main.Fun_RequireRight(right) and
Main.Fun_HasKindRight(right, ...) in the server objects, the insert, update and delete rights of the
module's tables (Main.Tbl_TableRights), and the rights that show the module's menu items. A window that a
module's menu opens from another folder (a shared window of base or main, or another module's) checks its
rights for that module as well. The shared layers (base, main) may otherwise check any right.
"""
import os
import re
import subprocess
import sys

# Each module folder and the roots of the catalogue (Main.Tbl_SystemActionForms) its rights hang under.
MODULE_ROOTS = {
    'accounting': {-2},
    'treasury': {-1},
    'payroll': {-3, -17},       # -17: the loan fund («تسهیلات»)
    'purchasing': {-4, -11},    # -11: purchase orders and service requests
    'warehouse': {-5, -11},
    'sales': {-6, -18},         # -18: the shop
    'assets': {-7},
    'replication': {-8},
    'production': {-13},
    'budget': {-14},
    'costing': {-15},
    'group': {-16},
    'statements': {-12, -10},   # -10: the holdings' statements («مجامع»)
    'cars': {7500},
}
SHARED = {'base', 'main'}
# The parts of the general tree («عمومی») that are every module's base data: the chart of accounts, the banks
# and bank accounts, the fiscal years. The rest of it («تنظیمات سیستم») is the administrator's: a module's own
# work asks none of it but through a twin under the module.
COMMON_NODES = {400, 430, 473}
# The menus of main/shell/menus by the module whose tree their items hang under (none: the shared macro menu).
MENU_MODULES = {
    'Accounting': 'accounting', 'Budget': 'budget', 'Cars': 'cars', 'CashManagement': 'statements',
    'CostAccounting': 'costing', 'FixedAssets': 'assets', 'ForeignOrder': 'purchasing', 'GroupLedger': 'group',
    'LoanFund': 'payroll', 'Payroll': 'payroll', 'Production': 'production', 'Purchasing': 'purchasing',
    'Replication': 'replication', 'Sales': 'sales', 'Shop': 'sales', 'Statements': 'statements',
    'Treasury': 'treasury', 'Warehouse': 'warehouse',
}
# Rights a module's documents need through the lists they pick from, whose «جدید» makes the entry: an asset's
# acquisition takes a responsibility centre and an activity (View_Acc_ListFormal's kinds 4 and 5). Such a
# right must hang under the module's own tree, the chart's place in the general tree is not enough: the
# module's clerk makes them.
PICKED = [('assets', 421, 'assets/documents/Unit_Ass_AssetAccount.cpp', 'a responsibility centre made from its list'),
          ('assets', 426, 'assets/documents/Unit_Ass_AssetAccount.cpp', 'an activity made from its list'),
          ('assets', 409, 'assets/register/Unit_Ass_DefineDepreciation.cpp', 'a depreciation rule\'s «فعال»'),
          ('assets', 416, 'assets/register/Unit_Ass_ResponsibleAsset.cpp', 'a custodian made from its list')]
# A table's module by its schema, else by its name's prefix (Tbl_<Prefix>_...).
SCHEMA_MODULES = {'clr': 'warehouse', 'sal': 'sales', 'exr': 'treasury', 'fin': 'statements', 'rep': 'replication',
                  'car': 'cars', 'acc': 'accounting', 'main': 'main'}
PREFIX_MODULES = {'fee': 'payroll', 'loan': 'payroll', 'ass': 'assets', 'acc': 'accounting', 'clr': 'warehouse',
                  'sal': 'sales', 'exr': 'treasury', 'buy': 'purchasing', 'cos': 'costing', 'por': 'production',
                  'bud': 'budget', 'arm': 'group', 'fin': 'statements', 'cash': 'statements', 'rep': 'replication',
                  'car': 'cars', 'main': 'main'}
MENU_ITEM = re.compile(r'f\w*Item\(\s*QStringLiteral\("[^"]*"\),\s*QStringLiteral\("[^"]*"\),\s*(-?\d+),\s*'
                       r'QStringLiteral\("(\w+)"\)')

CALL = re.compile(r'\b(fAccessDenied|fHoldsRightNow|pSetRight)\s*\(')
# The argument that names the right, by function.
RIGHT_ARGUMENT = {'fAccessDenied': 1, 'fHoldsRightNow': 0, 'pSetRight': 1}
# Rights handed to a shared window's base rather than checked in the file: the warehouse list windows'
# constructor (new, edit, delete) and a coding kind's right fields.
LIST_RIGHTS = re.compile(r'TForm_Clr_List\(\{\s*"[^"]*",\s*QStringLiteral\("[^"]*"\),\s*QStringLiteral\("[^"]*"\),'
                         r'\s*(\d+),\s*(\d+),\s*(\d+)')
KIND_RIGHT = re.compile(r'\.right(?:New|Edit|Delete|Active)\s*=\s*([\w:]+(?:\s*\+\s*\d+)?)\s*;')
SQL_CALL = re.compile(r'\bMain\.(Fun_HasRight|Fun_RequireRight|Fun_HasKindRight)\s*\(\s*(\d+)', re.I)
CONSTANT = re.compile(r'\b(?:static\s+)?(?:inline\s+)?(?:constexpr|const)\s+int\s+(\w+)\s*=\s*(\d+)\s*;')
NAMESPACE = re.compile(r'namespace\s+(\w+)\s*\{(.*?)\}\s*//\s*namespace', re.S)
FUNCTION = re.compile(r'^\w[\w:<>,\s\*&]*?\b(\w+::\w+|\w+)\s*\([^;{]*\)\s*(?:const\s*)?\{', re.M)


def arguments(text, start):
    """The top-level arguments of the call whose '(' is at start."""
    depth, args, current, i = 0, [], '', start
    in_str = False
    while i < len(text):
        c = text[i]
        if in_str:
            current += c
            if c == '\\':
                current += text[i + 1]
                i += 1
            elif c == '"':
                in_str = False
        elif c == '"':
            in_str = True
            current += c
        elif c in '([{':
            depth += 1
            if depth > 1:
                current += c
        elif c in ')]}':
            depth -= 1
            if depth == 0:
                args.append(current.strip())
                return args
            current += c
        elif c == ',' and depth == 1:
            args.append(current.strip())
            current = ''
        else:
            current += c
        i += 1
    return args


def constants(text):
    found = {name: int(value) for name, value in CONSTANT.findall(text)}
    for space, body in NAMESPACE.findall(text):
        for name, value in CONSTANT.findall(body):
            found[space + '::' + name] = int(value)
    return found


def module_of(path):
    return path.split(os.sep)[0]


def scan(root):
    """[(right, module, 'file:line', where)] and the C++ checks whose right could not be read."""
    uses, unread = [], []
    by_file, class_file = {}, {}
    shared_constants = constants(open(os.path.join(root, 'base/data/Unit_Access.h'), encoding='utf-8').read())
    for top in sorted(MODULE_ROOTS) + sorted(SHARED):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root)
                text = open(path, encoding='utf-8').read()
                known = dict(shared_constants)
                header = path[:-4] + '.h' if path.endswith('.cpp') else None
                if header and os.path.exists(header):
                    known.update(constants(open(header, encoding='utf-8').read()))
                known.update(constants(text))
                functions = [(m.start(), m.group(1)) for m in FUNCTION.finditer(text)]
                for c in re.findall(r'\b(TForm_\w+)::\1\s*\(', text):
                    class_file.setdefault(c, rel)
                for m in LIST_RIGHTS.finditer(text):
                    line = text.count('\n', 0, m.start()) + 1
                    where = next((f for s, f in reversed(functions) if s < m.start()), '')
                    for right in (r for r in m.groups() if r != '0'):  # 0: the window asks none
                        uses.append((int(right), module_of(rel), f'{rel}:{line}', where))
                        by_file.setdefault(rel, []).append((int(right), f'{rel}:{line}', where))
                for m in KIND_RIGHT.finditer(text):
                    base, _, offset = m.group(1).partition('+')
                    base = base.strip()
                    value = int(base) if base.isdigit() else known.get(base, known.get(base.split('::')[-1]))
                    line = text.count('\n', 0, m.start()) + 1
                    if value is None:
                        unread.append(f'{rel}:{line} {m.group(1)}')
                        continue
                    right = value + int(offset or 0)
                    where = next((f for s, f in reversed(functions) if s < m.start()), '')
                    uses.append((right, module_of(rel), f'{rel}:{line}', where))
                    by_file.setdefault(rel, []).append((right, f'{rel}:{line}', where))
                for m in CALL.finditer(text):
                    args = arguments(text, m.end() - 1)
                    index = RIGHT_ARGUMENT[m.group(1)]
                    expr = args[index] if len(args) > index else ''
                    if not expr or re.search(r'\bint\s+\w+$', expr):
                        continue  # a declaration, not a call
                    line = text.count('\n', 0, m.start()) + 1
                    where = next((f for s, f in reversed(functions) if s < m.start()), '')
                    if re.fullmatch(r'\d+', expr):
                        right = int(expr)
                    elif expr in known:
                        right = known[expr]
                    elif expr.split('::')[-1] in known:
                        right = known[expr.split('::')[-1]]
                    else:
                        unread.append(f'{rel}:{line} {expr}')
                        continue
                    uses.append((right, module_of(rel), f'{rel}:{line}', where))
                    by_file.setdefault(rel, []).append((right, f'{rel}:{line}', where))
    # The menus: an item's right is its module's, and so are the rights of the window it opens.
    menus = os.path.join(root, 'main/shell/menus')
    for name in sorted(os.listdir(menus)):
        m = re.fullmatch(r'Menu_(\w+)\.cpp', name)
        if not m or m.group(1) not in MENU_MODULES:
            continue
        module = MENU_MODULES[m.group(1)]
        text = open(os.path.join(menus, name), encoding='utf-8').read()
        for item in MENU_ITEM.finditer(text):
            tag, form = int(item.group(1)), item.group(2)
            line = text.count('\n', 0, item.start()) + 1
            if tag > 0:
                uses.append((tag, module, f'main/shell/menus/{name}:{line}', f'menu item of {form}'))
            window = class_file.get(form)
            if window and module_of(window) != module:
                for right, place, where in by_file.get(window, []):
                    uses.append((right, module, place, f'{where} (opened by {name})'))
    for folder, _, files in os.walk(os.path.join(root, 'database/objects')):
        for name in sorted(files):
            if not name.endswith('.sql'):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, os.path.join(root, 'database/objects'))
            text = open(path, encoding='utf-8').read()
            for m in SQL_CALL.finditer(text):
                line = text.count('\n', 0, m.start()) + 1
                uses.append((int(m.group(2)), module_of(rel), f'database/objects/{rel}:{line}', name[:-4]))
    uses += [(right, module, place, where) for module, right, place, where in PICKED]
    return uses, unread


def table_module(schema, table):
    if schema in SCHEMA_MODULES and schema != 'main' or schema == 'main':
        return SCHEMA_MODULES[schema] if schema != 'acc' else 'accounting'
    m = re.match(r'tbl_([a-z]+)_', table)
    return PREFIX_MODULES.get(m.group(1)) if m else None


def catalogue(database):
    def query(sql):
        out = subprocess.run(['psql', '-X', '-At', '-F', '\t', '-U', 'tarvanel_install', '-d', database, '-c', sql],
                             check=True, capture_output=True, text=True).stdout
        return [line.split('\t') for line in out.splitlines() if line]

    nodes = {int(r): (int(p) if p else None, n, int(t) if t else None) for r, p, n, t in
             query('SELECT RecNo, acParent, acName, coalesce(acType::text, \'\') FROM Main.Tbl_SystemActionForms')}
    tables = query('SELECT lower(SchemaName), lower(TableName), coalesce(InsertRight, 0), coalesce(UpdateRight, 0), '
                   'coalesce(DeleteRight, 0) FROM Main.Tbl_TableRights')
    twins = {}
    for right, twin, kind in query('SELECT RightNo, Twin, coalesce(DocumentKind::text, \'\') FROM Main.Tbl_RightTwins'):
        twins.setdefault(int(right), []).append((int(twin), kind))
    return nodes, twins, tables


def path(nodes, right):
    """The node's ancestors from its module root down (root first), or [] outside the catalogue."""
    chain, seen = [], set()
    while right in nodes and right not in seen and right != 0:
        seen.add(right)
        chain.append(right)
        parent = nodes[right][0]
        if parent is None or parent == right:
            break
        right = parent
    return list(reversed(chain))


def describe(nodes, right):
    chain = path(nodes, right)
    return ' → '.join(f'«{nodes[n][1].strip()}»' for n in chain) if chain else '(not in the catalogue)'


def twins_sql(nodes, module, rights, first):
    """A module's twins of the rights it checks outside its tree: a group under its first root, a node per
    window the rights hang under (named with the window's module), and a twin per right."""
    root = sorted(MODULE_ROOTS[module], key=lambda r: (r > 0, -r))[0]
    q = lambda text: text.strip().replace('"', '\\"')
    rows, pairs, key = [[first, root, 'فرم های مشترک با سیستم های دیگر', None]], [], first
    windows = {}
    for right in sorted(rights):
        parent = nodes[right][0]
        if parent not in windows:
            key += 1
            windows[parent] = key
            owner = nodes[path(nodes, parent)[0]][1] if path(nodes, parent) else ''
            rows.append([key, first, f'{q(nodes[parent][1])} ({q(owner)})', None])
        key += 1
        rows.append([key, windows[parent], q(nodes[right][1]), nodes[right][2]])
        pairs.append((right, key))
    items = ',\n                           '.join(
        f'[{r}, {p}, "{n}", {"null" if t is None else t}]' for r, p, n, t in rows)
    out = f"SELECT Main.SP_AddRights('[{items}]'::jsonb);\n"
    out += 'INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)\nVALUES '
    out += ',\n       '.join(f'({r}, {t}, NULL)' for r, t in pairs) + '\nON CONFLICT DO NOTHING;\n'
    return out


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    root = args[0]
    database = args[args.index('--database') + 1] if '--database' in args else 'tarvanel_template'
    listing = '--list' in args
    uses, unread = scan(root)
    nodes, twins, tables = catalogue(database)
    for schema, table, *rights in tables:
        module = table_module(schema, table)
        for verb, right in zip(('insert', 'update', 'delete'), rights):
            if module and int(right) > 0:
                uses.append((int(right), module, f'Main.Tbl_TableRights {schema}.{table}', f'{verb} of the table'))
    by_right = {}
    for right, module, place, where in uses:
        by_right.setdefault(right, []).append((module, place, where))
    if '--rights-of' in args:
        # What a role given the module's tree must hold: what the module checks, less the general base
        # data's rights (the chart's and the banks' windows its menus offer), which are the accountant's.
        module = args[args.index('--rights-of') + 1]
        strict = {r for m, r, _, _ in PICKED if m == module}
        for right in sorted(r for r, uses_ in by_right.items() if any(m == module for m, _, _ in uses_)):
            common = any(set(path(nodes, p)) & COMMON_NODES
                         for p in [right] + [t for t, _ in twins.get(right, [])])
            if right in strict or not common:
                print(right)
        return 0
    twins_for = args[args.index('--twins') + 1] if '--twins' in args else None
    outside = []
    faults = 0
    for right in sorted(by_right):
        places = [right] + [t for t, _ in twins.get(right, [])]
        roots = set()
        for p in places:
            chain = path(nodes, p)
            if chain:
                roots.add(chain[0])
                roots |= set(chain) & COMMON_NODES
        modules = sorted({m for m, _, _ in by_right[right]} - SHARED)
        strict = {m for m, r, _, _ in PICKED if r == right}
        missing = [m for m in modules
                   if not roots & (MODULE_ROOTS[m] | (set() if m in strict else COMMON_NODES))]
        if twins_for in missing and right in nodes:
            outside.append(right)
        if twins_for:
            continue
        if listing or missing:
            print(f'{"FAIL" if missing else "right"} {right}: {describe(nodes, right)}')
            for twin, kind in twins.get(right, []):
                print(f'    twin {twin}{" (kind " + kind + ")" if kind else ""}: {describe(nodes, twin)}')
            for module, place, where in by_right[right]:
                print(f'    checked by {module}: {place} {where}')
            if missing:
                print(f'    hangs under no tree of: {", ".join(missing)}')
        faults += bool(missing)
    if twins_for:
        print(twins_sql(nodes, twins_for, outside, int(args[args.index('--twins') + 2])), end='')
        return 0
    if listing and unread:
        print(f'{len(unread)} checks name their right through a variable the census does not follow:')
        for place in unread:
            print(f'    {place}')
    print(f'rights census: {len(by_right)} rights checked, {faults} outside the tree of a module that checks them')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
