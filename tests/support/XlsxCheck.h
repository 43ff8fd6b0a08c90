#pragma once

// Reads a workbook back with an independent reader, Debian's openpyxl (through /usr/bin/python3: the
// python3 first on PATH may lack it), as JSON: the active sheet's index, and per sheet its name, direction,
// merged ranges, column widths and cells by reference, each with its value (texts with "_xHHHH_" escapes
// decoded), number format, font, fill, border and alignment. Cells without value and style are left out.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

namespace XlsxCheck {
inline QJsonObject fReadBack(const QString &path)
{
    static const char *script = R"PY(
import json, sys, openpyxl
from openpyxl.utils.escape import unescape
wb = openpyxl.load_workbook(sys.argv[1])
def rgb(color):
    return color.rgb if color is not None and color.type == 'rgb' else None
sheets = []
for ws in wb.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style:
                continue
            v = unescape(c.value) if isinstance(c.value, str) else c.value
            cells[c.coordinate] = {
                "v": v, "fmt": c.number_format, "bold": bool(c.font.b), "italic": bool(c.font.i),
                "font": c.font.name, "size": c.font.sz, "color": rgb(c.font.color),
                "fill": c.fill.fgColor.rgb if c.fill.fill_type == 'solid' else None,
                "border": c.border.left.style, "h": c.alignment.horizontal,
                "ro": c.alignment.readingOrder, "wrap": bool(c.alignment.wrap_text)}
    sheets.append({"name": ws.title, "rtl": bool(ws.sheet_view.rightToLeft),
                   "merges": sorted(str(r) for r in ws.merged_cells.ranges), "cells": cells,
                   "widths": {k: [d.min, d.max, d.width] for k, d in ws.column_dimensions.items()
                              if d.customWidth}})
print(json.dumps({"active": wb.worksheets.index(wb.active), "sheets": sheets}, default=str))
)PY";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("openpyxl could not read %s: %s", qPrintable(path),
                 python.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

inline QJsonObject fSheet(const QJsonObject &book, int index)
{
    return book.value(QStringLiteral("sheets")).toArray().at(index).toObject();
}

inline QJsonObject fCell(const QJsonObject &sheet, const QString &reference)
{
    return sheet.value(QStringLiteral("cells")).toObject().value(reference).toObject();
}

inline QStringList fMerges(const QJsonObject &sheet)
{
    QStringList merges;
    for (const QJsonValue &m : sheet.value(QStringLiteral("merges")).toArray())
        merges << m.toString();
    return merges;
}

// Runs a small openpyxl program with the path as sys.argv[1], for making workbooks of other writers.
inline bool fRunPython(const QString &program, const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), program, path});
    if (python.waitForFinished(60000) && python.exitCode() == 0) return true;
    qWarning("python failed: %s", python.readAllStandardError().constData());
    return false;
}

// A workbook of the rows from row 4, each a list of cells from column A (an empty text leaves the cell
// empty), with the title in A1 when one is given.
inline bool fWriteRows(const QString &path, const QJsonArray &rows, const QString &title = {})
{
    return fRunPython(
        QStringLiteral(R"PY(
import json, sys, openpyxl
rows = json.loads(r"""%1""")
wb = openpyxl.Workbook()
ws = wb.active
if %2:
    ws.cell(row=1, column=1, value=%2)
for r, row in enumerate(rows, 4):
    for c, v in enumerate(row, 1):
        if v != "":
            ws.cell(row=r, column=c, value=v)
wb.save(sys.argv[1])
)PY")
            .arg(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)),
                 QString::fromUtf8(QJsonDocument(QJsonArray{title}).toJson(QJsonDocument::Compact))
                     .mid(1)
                     .chopped(1)),
        path);
}
} // namespace XlsxCheck
