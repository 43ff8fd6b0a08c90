#!/usr/bin/env python3
"""The window SQL census: the windows that still hold their own SQL. A window file is a .cpp outside a
*Data.cpp that defines members (a definition at a line's start) of a TForm_* or TFrame_* class or of any
class derived, directly or through others, from a Qt widget, or that includes the shared controls or forms
or a Qt widget header (a window's helpers: its pickers, lists, prints and messages); it counts when one of
its string literals holds SELECT, INSERT, UPDATE, DELETE, BEGIN, COMMIT or ROLLBACK as a word (a statement, a subquery or a
picker's source) or begins with AND, OR, WHERE or ORDER BY (a condition or order handed to a shared picker or
filter). Comments are left out.

window-sql-census.py [SOURCE_DIR] [--files] [MODULE...]
  prints, per module folder (default: all that have windows), the window files, those that hold SQL and
  their SQL literals; --files lists each file that holds SQL with its count.
"""
import os
import re
import sys

# A member's definition begins a line (a call inside a body is indented).
MEMBER = re.compile(r'^(?:[\w:<>*&]+[ *&]+)*(\w+)::~?\w+\s*\(', re.M)
WINDOW_NAME = re.compile(r'(?:TForm|TFrame)_\w+$')
CLASS = re.compile(r'\bclass\s+(?:\w+\s+)?(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{')
BASE = re.compile(r'(?:public|protected|private)\s+([\w:]+)')
WIDGET_INCLUDE = re.compile(r'^#include\s+(?:"(?:controls|forms)/|<Q(?:Widget|Dialog|Menu|Action|Label|LineEdit|ComboBox|'
                            r'MessageBox|PushButton|ToolButton|CheckBox|TableView|TreeView)\b)', re.M)
QT_WIDGETS = {'QWidget', 'QDialog', 'QMainWindow', 'QFrame', 'QScrollArea', 'QGroupBox', 'QTabWidget',
              'QStackedWidget', 'QSplitter', 'QTableView', 'QTreeView', 'QListView', 'QAbstractScrollArea'}
STRING = re.compile(r'"(?:[^"\\\n]|\\.)*"')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
SQL = re.compile(r'\b(?:SELECT|INSERT|UPDATE|DELETE|BEGIN|COMMIT|ROLLBACK)\b')
FRAGMENT = re.compile(r'^"\s*(?:AND|OR|WHERE|ORDER\s+BY)\b', re.I)


def strip_comments(text):
    """The text without comments, string literals kept (a // inside a literal stays)."""
    out, pos = [], 0
    for match in re.finditer(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'|//[^\n]*|/\*.*?\*/', text, re.S):
        out.append(text[pos:match.start()])
        token = match.group(0)
        out.append(token if token[0] in '"\'' else ' ')
        pos = match.end()
    out.append(text[pos:])
    return ''.join(out)


def window_classes(root):
    """The names of the classes the headers under root derive from a Qt widget, directly or through others."""
    bases = {}
    for base, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith(('build', '.'))]
        for name in files:
            if name.endswith('.h'):
                with open(os.path.join(base, name), encoding='utf-8', errors='replace') as f:
                    for match in CLASS.finditer(strip_comments(f.read())):
                        bases.setdefault(match.group(1), set()).update(
                            b.split('::')[-1] for b in BASE.findall(match.group(2)))
    windows, grown = set(QT_WIDGETS), True
    while grown:
        grown = False
        for name, parents in bases.items():
            if name not in windows and parents & windows:
                windows.add(name)
                grown = True
    return windows - QT_WIDGETS


def census(path, widget_classes):
    """(is a window file, SQL literals) of one .cpp."""
    with open(path, encoding='utf-8', errors='replace') as f:
        text = strip_comments(f.read())
    if not (any(WINDOW_NAME.match(c) or c in widget_classes for c in MEMBER.findall(text)) or
            WIDGET_INCLUDE.search(text)):
        return False, 0
    return True, sum(1 for s in STRING.findall(text) if SQL.search(s) or FRAGMENT.match(s))


def main(argv):
    show_files = '--files' in argv
    args = [a for a in argv if a != '--files']
    root = args[0] if args and os.path.isdir(os.path.join(args[0], 'base')) else '.'
    modules = [a for a in args if a != root] or sorted(
        d for d in os.listdir(root) if os.path.isfile(os.path.join(root, d, 'CMakeLists.txt')))
    print('| module | window files | holding SQL | SQL literals |')
    print('|---|---|---|---|')
    listed = []
    widget_classes = window_classes(root)
    for module in modules:
        windows = holding = literals = 0
        for base, _, files in sorted(os.walk(os.path.join(root, module))):
            for name in sorted(files):
                if not name.endswith('.cpp') or name.endswith('Data.cpp'):
                    continue
                path = os.path.join(base, name)
                window, count = census(path, widget_classes)
                windows += window
                if count:
                    holding += 1
                    literals += count
                    listed.append((os.path.relpath(path, root), count))
        if windows:
            print(f'| {module} | {windows} | {holding} | {literals} |')
    if show_files:
        print()
        for path, count in listed:
            print(f'{count:5} {path}')


if __name__ == '__main__':
    main(sys.argv[1:])
