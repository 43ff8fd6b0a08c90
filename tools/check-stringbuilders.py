#!/usr/bin/env python3
"""Lists the places where a string builder may be kept past its full expression.

The tree is compiled with QT_USE_QSTRINGBUILDER, so `a + b` (and `a % b`) over Qt strings is a
QStringBuilder that holds references to its operands, temporaries among them. Converted at once (to a
QString, a QStringList element, an argument) it is sound; kept, it reads gone temporaries once the full
expression ends, and only the optimised build shows it. It is kept where its type is deduced:

- an `auto` variable (`const auto`, `auto &&`, a structured binding) initialised with a top-level `+`/`%`,
  or with a pair, tuple or optional made from one (std::make_pair, qMakePair, std::make_tuple, ...);
- a braced list whose element type is deduced: a range-for over `{...}`, `std::array`, `std::pair`,
  `std::optional`, `QList`... without template arguments;
- the result of a lambda without a trailing return type, or of a function declared `auto` or
  `decltype(auto)`, that returns a top-level `+`/`%`; a lambda's capture initialised with one.

The search is by text: an expression with `*`, `/`, a binary `-` or a number added is taken for
arithmetic, and any other such place is listed, numbers too; the mend is to say the type (`QString`,
`QStringList{...}`, `-> QString`, or `int` and the like for a number). It first checks itself on a sample
of these shapes. Prints "<file>:<line>: <what>" a finding and exits 1 when there is any (2 when the
sample is misread). ctest runs it as main/tools/check-stringbuilders.

    tools/check-stringbuilders.py [ROOT]

With `--clang BUILD_DIR` it instead asks clang-query (Debian's clang-tools) about every unit of that build's
compile_commands.json: every declaration, lambda or function in the tree whose type is, or is a template
over, a QStringBuilder. That pass knows the types and finds what the text search cannot (a template that
deduces one, say), at the price of parsing the whole tree (a quarter of an hour on three cores); run it
after changing how strings are built. A unit clang cannot read whole (GCC accepts some code clang 14
does not) is named, for its erroneous parts to be read by hand.

    tools/check-stringbuilders.py --clang build [-j 3]
"""

import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor


def blank(match):
    return re.sub(r"[^\n]", " ", match.group())


def strip(text):
    """The source with comments and the contents of literals blanked, lines kept."""
    text = re.sub(r"(?<=[0-9a-fA-F])'(?=[0-9a-fA-F])", "", text)  # digit separators
    text = re.sub(r'R"(\w*)\((.*?)\)\1"', lambda m: '"' + blank(m)[2:-1] + '"', text, flags=re.S)
    pattern = re.compile(r"//[^\n]*|/\*.*?\*/|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'", re.S)

    def one(m):
        s = m.group()
        if s[0] in "\"'":
            return s[0] + " " * (len(s) - 2) + s[0]
        return blank(m)

    return pattern.sub(one, text)


OPEN, CLOSE = "([{", ")]}"


def until(s, i, stops):
    """The end of the expression starting at i: the first of stops at bracket depth 0 (or a closing
    bracket that was not opened)."""
    depth = 0
    while i < len(s):
        c = s[i]
        if c in OPEN:
            depth += 1
        elif c in CLOSE:
            if depth == 0:
                return i
            depth -= 1
        elif depth == 0 and c in stops:
            if c == ":" and s[i + 1:i + 2] == ":":
                i += 2
                continue
            return i
        i += 1
    return i


def top_level(expr):
    """The expression with what brackets hold left out (the brackets kept)."""
    out, depth = [], 0
    for c in expr:
        if c in OPEN:
            if depth == 0:
                out.append(c)
            depth += 1
        elif c in CLOSE:
            depth -= 1
            if depth == 0:
                out.append(c)
        elif depth == 0:
            out.append(c)
    return "".join(out)


# Strings have no *, / or binary -, nor add a number: such an expression is arithmetic.
NUMERIC = re.compile(r"[\w)\]]\s*(?:\*|/|-(?![->]))|[+%]\s*\d|\d\s*[+%]")
LOGICAL = re.compile(r"==|!=|<=|>=|&&|\|\||(?<![<\-])>(?![>=])|(?<!<)<(?![<=])|\band\b|\bor\b|\bnot\b|^\s*!")


def builds(expr):
    """Whether expr may be a builder: a binary + or % at its top level, not under a comparison; a
    conditional when both branches may be."""
    # Template arguments are no comparison.
    top = re.sub(r"(?<=\w)\s*<[\w\s:,*&<>]*>(?=\s*[(:{])", "", top_level(expr))
    q = top.find("?")
    if q >= 0:
        branches = expr[until(expr, 0, "?") + 1:]
        colon = until(branches, 0, ":")
        return builds(branches[:colon]) and builds(branches[colon + 1:])
    if LOGICAL.search(top) or NUMERIC.search(top):
        return False
    return bool(re.search(r"[\w)\]'\"]\s*(?<!\+)[+%](?![+=])", top))


MAKERS = re.compile(r"^\s*(?:std\s*::\s*)?(make_pair|make_tuple|make_optional|forward_as_tuple|qMakePair|"
                    r"pair|tuple|optional|array|vector|initializer_list|QList|QVector|QPair)\s*[({]")
DEDUCED_TEMPLATE = (r"(?:std\s*::\s*(?:array|pair|tuple|optional|vector|initializer_list|variant)|"
                    r"QList|QVector|QPair|QSet)")


def elements(inner):
    """The top-level comma-separated parts of a bracket's contents."""
    parts, i = [], 0
    while i <= len(inner):
        j = until(inner, i, ",")
        parts.append(inner[i:j])
        i = j + 1
    return parts


def made_from_builder(init):
    """An initialiser that makes a pair, tuple, optional or container of deduced type out of a builder."""
    m = MAKERS.match(init)
    if not m:
        return False
    start = m.end()
    end = until(init, start, "")
    return any(builds(part) for part in elements(init[start:end]))


def line_of(s, i):
    return s.count("\n", 0, i) + 1


AUTO_DECL = re.compile(r"(?<![\w:])(?:(?:static|constexpr|inline|thread_local)\s+)*(?:const\s+)?auto\s*"
                       r"(?:&&|&)?\s*(?:\[[^\]\[]*\]|\w+)\s*(=|\{|\()")
RANGE_FOR = re.compile(r"\bfor\s*\(")
DEDUCED_DECL = re.compile(DEDUCED_TEMPLATE + r"\s+(?:\w+)\s*(=\s*\{?|\{|\()")
LAMBDA = re.compile(r"(?<![\w\]\)>])\[(?!\[)[^\[\]]*\]\s*")
AUTO_FUNCTION = re.compile(r"(?:^|[;}{]\s*|\n\s*)"
                           r"(?:(?:static|constexpr|inline|virtual|friend|\[\[\w+\]\])\s+)*"
                           r"(?:auto|decltype\s*\(\s*auto\s*\))\s+[\w:~<>]+\s*\(")


def body_returns(s, open_brace):
    """The return statements of the body that opens at open_brace, nested lambdas' bodies left out."""
    close = until(s, open_brace + 1, "")
    body = s[open_brace + 1:close]
    # Blank the bodies of nested lambdas: their returns are theirs.
    for m in reversed(list(LAMBDA.finditer(body))):
        brace = skip_lambda_head(body, m.end(), any_type=True)
        if brace is not None:
            end = until(body, brace + 1, "")
            body = body[:brace + 1] + " " * (end - brace - 1) + body[end:]
    found = []
    for r in re.finditer(r"\breturn\b", body):
        end = until(body, r.end(), ";")
        found.append((open_brace + 1 + r.start(), body[r.end():end]))
    return found


def skip_lambda_head(s, i, any_type=False):
    """After a lambda's capture list: the position of its body's brace, or None when it states its
    return type (unless any_type) or is not a lambda."""
    if i < len(s) and s[i] == "(":
        i = until(s, i + 1, "") + 1
    head_end = i
    while head_end < len(s) and s[head_end] not in "{;)":
        head_end += 1
    if head_end >= len(s) or s[head_end] != "{":
        return None
    head = s[i:head_end]
    if any_type and re.fullmatch(r"[\w\s:<>,&*]*->[\w\s:<>,&*]*", head):
        return head_end
    if head.strip() and not re.fullmatch(r"(?:\s*(?:mutable|constexpr|noexcept|consteval))*\s*", head):
        return None
    return head_end


def findings(path, text):
    s = strip(text)
    out = []
    for m in AUTO_DECL.finditer(s):
        start = m.end()
        if m.group(1) == "=":
            end = until(s, start, ";,")
        else:
            end = until(s, start, "")
        init = s[start:end]
        if re.match(r"\s*(new\b|\[)", init):
            continue
        braced = re.match(r"\s*\{", init)
        listed = braced and any(builds(part)
                                for part in elements(init[braced.end():until(init, braced.end(), "")]))
        if builds(init) or made_from_builder(init) or listed:
            out.append((line_of(s, m.start()), "an auto variable of a + expression"))
    for m in DEDUCED_DECL.finditer(s):
        start = m.end()
        assigned = m.group(1).startswith("=") and "{" not in m.group(1)
        end = until(s, start, ";" if assigned else "")
        if any(builds(part) for part in elements(s[start:end])):
            out.append((line_of(s, m.start()), "a container of deduced type over a + expression"))
    for m in RANGE_FOR.finditer(s):
        colon = until(s, m.end(), ":;")
        if colon >= len(s) or s[colon] != ":" or s[colon + 1] == ":":
            continue
        rest = s[colon + 1:]
        lead = re.match(r"\s*\{", rest)
        if not lead:
            continue
        brace = colon + 1 + lead.end()
        end = until(s, brace, "")
        if any(builds(part) for part in elements(s[brace:end])):
            out.append((line_of(s, m.start()), "a range-for over a braced list of + expressions"))
    for m in LAMBDA.finditer(s):
        if any(re.match(r"\s*&?\w+\s*=", part) and builds(part.split("=", 1)[1])
               for part in elements(s[m.start() + 1:m.end()].rstrip()[:-1])):
            out.append((line_of(s, m.start()), "a lambda keeps a + expression it captured"))
        brace = skip_lambda_head(s, m.end())
        if brace is None:
            continue
        for at, expr in body_returns(s, brace):
            if builds(expr):
                out.append((line_of(s, at), "a lambda without a return type returns a + expression"))
                break
    for m in AUTO_FUNCTION.finditer(s):
        paren = m.end()
        close = until(s, paren, "")
        after = re.match(r"\s*(?:const\s*)?(?:noexcept\s*)?(->|\{)", s[close + 1:])
        if not after or after.group(1) == "->":
            continue
        brace = close + 1 + after.end() - 1
        for at, expr in body_returns(s, brace):
            if builds(expr):
                out.append((line_of(s, at), "a function of deduced type returns a + expression"))
                break
    return sorted(set(out))


# The shapes the search must tell apart, checked before every run: a line marked "kept" is listed, no
# other line is.
SAMPLE = r"""
void f(const QString &name, const QString &other, int a, int b, QPoint start, QPoint end)
{
    auto x = QLatin1Char('H') + name; // kept
    const auto y = name + other; // kept
    auto &&z = name +
               u'x'; // kept (reported on the line above)
    for (const QString part : {QLatin1Char('H') + name, // kept
                               QLatin1Char('S') + name}) {}
    auto list = {name + u'a', name + u'b'}; // kept
    std::array names{name + u'a', name + u'b'}; // kept
    std::pair pair{name + u'a', 1}; // kept
    auto made = std::make_pair(name + u'a', 1); // kept
    auto [first, second] = qMakePair(name + u'a', 1); // kept
    auto either = a ? name + u'1' : name + u'2'; // kept
    auto said = [&] { return QStringLiteral("x") + QString::number(a); }; // kept
    auto held = [text = name + u'x']() -> QString { return text; }; // kept
    auto typed = [&](int n) -> QString {
        auto inner = [&] { return name + u'y'; }; // kept
        return name + QString::number(n);
    };
    QString fine = name + other;
    const auto converted = QString(name + other);
    for (const QString part : QStringList{QLatin1Char('H') + name, QLatin1Char('S') + name}) {}
    auto *item = new QListWidgetItem(name + other);
    auto sum = a + 1;
    auto middle = start + (end - start) / 2;
    auto same = name + other == fine;
    auto next = [](int row) { return qMin(row + 1, 9); };
    auto count = 1'000 + a;
    for (int pos : {a, a + 1, 2 * b}) {}
    auto shown = a > b ? name : other; // a + b
}
decltype(auto) g(const QString &n) { return n + u'1'; } // kept
auto h(const QString &n)
{
    return n + u'1'; // kept
}
auto k(int n) -> QString { return QString::number(n) + u'1'; }
"""


def self_test():
    expected = {i + 1 for i, line in enumerate(SAMPLE.splitlines()) if "// kept" in line}
    expected = {line - 1 if "reported on the line above" in SAMPLE.splitlines()[line - 1] else line
                for line in expected}
    found = {line for line, _ in findings("sample", SAMPLE)}
    if found != expected:
        print(f"the search itself is wrong: it missed lines {sorted(expected - found)} and listed lines "
              f"{sorted(found - expected)} of its sample", file=sys.stderr)
        return False
    return True


def lint(root):
    listed = subprocess.run(["git", "-C", str(root), "ls-files", "--cached", "--others", "--exclude-standard",
                             "*.cpp", "*.h", "*.hpp", "*.cxx"], capture_output=True, text=True)
    files = listed.stdout.split() if listed.returncode == 0 else [
        str(p.relative_to(root)) for p in root.rglob("*") if p.suffix in (".cpp", ".h", ".hpp", ".cxx")
        and not any(part.startswith("build") for part in p.relative_to(root).parts)]
    found = []
    for name in files:
        try:
            text = (root / name).read_text(encoding="utf-8")
        except (OSError, UnicodeDecodeError):
            continue
        found += [f"{name}:{line}: {what}" for line, what in findings(name, text)]
    return found


QUERY = r"""
set output diag
let sbRec qualType(hasCanonicalType(recordType(hasDeclaration(recordDecl(hasName("QStringBuilder"))))))
let sb0 qualType(anyOf(sbRec, references(sbRec), pointsTo(sbRec)))
let overSB classTemplateSpecializationDecl(hasAnyTemplateArgument(refersToType(sb0)))
let argRec qualType(hasCanonicalType(recordType(hasDeclaration(overSB))))
let sbType qualType(anyOf(sb0, argRec, references(argRec), pointsTo(argRec)))
let here isExpansionInFileMatching("^ROOT/")
m valueDecl(hasType(sbType), here).bind("kept")
m functionDecl(returns(sbType), here).bind("returned")
m cxxNewExpr(hasType(sbType), here).bind("allocated")
"""


NOTE = re.compile(r"^(\S+?):(\d+):\d+: note: \"(kept|returned|allocated)\" binds here", re.M)


def clang(root, build, jobs):
    """The clang-query pass: one line a declaration of builder type, and the units clang could not
    read whole."""
    commands = json.loads((build / "compile_commands.json").read_text())
    work = pathlib.Path(tempfile.mkdtemp(prefix="stringbuilders-"))
    query = work / "query"
    query.write_text(QUERY.replace("ROOT", re.escape(str(root.resolve()))))
    entries = []
    for e in commands:
        command = e["command"].split(" ", 1)[1]
        # GCC's precompiled header is not clang's: the header is read as text instead.
        command = re.sub(r" -include (\S+)", r" -Xclang -include -Xclang \1", command)
        command = re.sub(r" -(fpch-preprocess|Winvalid-pch)\b", "", command)
        command = re.sub(r" -o \S+", "", command)
        entries.append({"directory": e["directory"], "file": e["file"],
                        "command": "clang++ " + command + " -Wno-everything -ferror-limit=0"})
    (work / "compile_commands.json").write_text(json.dumps(entries))

    def one(entry):
        run = subprocess.run(["clang-query", "-p", str(work), "-f", str(query), entry["file"]],
                             capture_output=True, text=True)
        return entry["file"], run.stdout + run.stderr

    found, unreadable = set(), []
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for unit, output in pool.map(one, entries):
            for m in NOTE.finditer(output):
                name = os.path.relpath(os.path.realpath(m.group(1)), root.resolve())
                found.add(f"{name}:{m.group(2)}: a string builder {m.group(3)}")
            if re.search(r"error:", output):
                unreadable.append(unit)
    for unit in unreadable:
        print(f"note: clang did not read all of {unit}; look at its errors by hand", file=sys.stderr)
    return sorted(found)


def main(argv):
    root = pathlib.Path(__file__).resolve().parent.parent
    if argv[:1] == ["--clang"]:
        build = pathlib.Path(argv[1]).resolve()
        jobs = int(argv[3]) if argv[2:3] == ["-j"] else 3
        found = clang(root, build, jobs)
    else:
        if argv:
            root = pathlib.Path(argv[0]).resolve()
        if not self_test():
            return 2
        found = lint(root)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
