#!/usr/bin/env python3
"""Lists the server functions that take a session temporary table by name without checking whose it is.

A user may make a temporary table of any name in its own session first, with triggers, defaults, checks or
row policies of its own; a function that then reuses that name runs them under the function's role. So:

- every function (definer or not) that creates a temporary table IF NOT EXISTS, or creates one only when a
  catalogue lookup finds none, calls Main.SP_RequireOwnTempTable('<name>') for it;
- every SECURITY DEFINER function that reads or writes a temporary table it did not create itself (one a
  caller or the client made) calls the routine for it too;
- every SECURITY DEFINER function fixes its search_path with pg_temp last, so that a table the user makes
  can never stand in for one of the schema's own (the reported table is then "-").

Scans database/objects and database/patches (functions whose body is a dollar-quoted text), and reports
which client sources make temporary tables that a server function names. Prints one line a finding,
sorted, "<file>: <function>: <table>: <reason>", and exits 1 when there is any. Run from anywhere:
    tools/check-temp-tables.py [ROOT]
ctest runs it as main/tools/check-temp-tables.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)

FUNCTION = re.compile(
    r"CREATE\s+(?:OR\s+REPLACE\s+)?(FUNCTION|PROCEDURE)\s+([\w.\"]+)\s*\((.*?)(\$\w*\$)(.*?)\4(.*?);",
    re.IGNORECASE | re.DOTALL,
)
CREATE_TEMP = re.compile(
    r"CREATE\s+(?:LOCAL\s+)?TEMP(?:ORARY)?\s+TABLE\s+(IF\s+NOT\s+EXISTS\s+)?(?:pg_temp\s*\.\s*)?(\w+)",
    re.IGNORECASE,
)
CLIENT_TEMP = re.compile(r"CREATE\s+TEMP(?:ORARY)?\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+)", re.IGNORECASE)
UNQUALIFIED = re.compile(r"(?<![\w.])(?:pg_temp\s*\.\s*)?(\w+)", re.IGNORECASE)
GUARD_CALL = re.compile(r"Main\s*\.\s*SP_RequireOwnTempTable\s*\(\s*'(\w+)'\s*\)", re.IGNORECASE)


def strip_comments(text):
    """Drops -- comments (not inside string literals, which the bodies here keep simple)."""
    out = []
    for line in text.splitlines():
        quote = False
        for i, ch in enumerate(line):
            if ch == "'":
                quote = not quote
            elif not quote and line.startswith("--", i):
                line = line[:i]
                break
        out.append(line)
    return "\n".join(out)


def functions(path):
    text = strip_comments(path.read_text(encoding="utf-8"))
    for m in FUNCTION.finditer(text):
        attributes = m.group(3) + " " + m.group(6)
        definer = re.search(r"SECURITY\s+DEFINER", attributes, re.IGNORECASE) is not None
        search = re.search(r"SET\s+search_path\s*(?:=|TO)\s*((?:[\w\"']+\s*,\s*)*[\w\"']+)", attributes,
                         re.IGNORECASE)
        temp_last = search is not None and search.group(1).split(",")[-1].strip(" \"'").lower() == "pg_temp"
        yield m.group(2), definer, temp_last, m.group(5)


def sources(folder, pattern):
    return sorted(p for p in (ROOT / folder).rglob(pattern) if "build" not in p.relative_to(ROOT).parts)


def main():
    server_files = sources("database/objects", "*.sql") + sources("database/patches", "*.sql")
    parsed = [(p, name, definer, temp_last, body) for p in server_files
              for name, definer, temp_last, body in functions(p)]

    # Every name any server function or client source makes as a temporary table.
    temp_names = {}
    for path, name, _, _, body in parsed:
        for m in CREATE_TEMP.finditer(body):
            temp_names.setdefault(m.group(2).lower(), set()).add(str(path.relative_to(ROOT)))
    client_names = {}
    for folder in ("app", "base", "main", "accounting", "warehouse", "sales", "treasury", "reports"):
        if not (ROOT / folder).is_dir():
            continue
        for path in sources(folder, "*.cpp") + sources(folder, "*.h"):
            for m in CLIENT_TEMP.finditer(path.read_text(encoding="utf-8", errors="replace")):
                if re.fullmatch(r"\w+", m.group(1)) and not m.group(1).startswith("%"):
                    client_names.setdefault(m.group(1).lower(), set()).add(str(path.relative_to(ROOT)))

    findings = set()
    for path, name, definer, temp_last, body in parsed:
        where = f"{path.relative_to(ROOT)}: {name}"
        if definer and not temp_last:
            findings.add(f"{where}: -: definer without pg_temp last in its search_path")
        guarded = {g.lower() for g in GUARD_CALL.findall(body)}
        made_plainly = set()
        for m in CREATE_TEMP.finditer(body):
            table = m.group(2).lower()
            if m.group(1):
                if table not in guarded:
                    findings.add(f"{where}: {table}: created IF NOT EXISTS, owner unchecked")
            else:
                made_plainly.add(table)
        for table in made_plainly:
            # A plain create behind a lookup of the name reuses whatever table the lookup found.
            looked_up = re.search(r"'(?:pg_temp\.)?" + re.escape(table) + r"'", body, re.IGNORECASE)
            if looked_up and table not in guarded:
                findings.add(f"{where}: {table}: created only when a lookup finds none, owner unchecked")
        if not definer:
            continue
        # Names standing alone or under pg_temp (not under another schema), less those made here.
        named = {w.lower() for w in UNQUALIFIED.findall(body)}
        made_here = {m.group(2).lower() for m in CREATE_TEMP.finditer(body)}
        for table in named & (set(temp_names) | set(client_names)):
            if table in made_here or table in guarded:
                continue
            origin = "made by the client" if table in client_names else "made by a caller"
            findings.add(f"{where}: {table}: used by a definer, {origin}, owner unchecked")

    for line in sorted(findings):
        print(line)
    print(f"{len(findings)} finding(s)", file=sys.stderr)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
