#pragma once

// A shipped template printed over rows (and a second data set) to a PDF and read back (PdfText.h): the folded
// text, or "!" and the reason when the template cannot be loaded, lays out no page or cannot be written.

#include "PdfText.h"
#include "report/ReportEngine.h"

#include <QTemporaryDir>

inline QString fTemplatePdfText(const QString &templateName, const DataSet &rows,
                                const DataSet *second = nullptr)
{
    ReportEngine print;
    QString error;
    if (!print.loadTemplate(templateName, &error)) return u'!' + error;
    print.setDataSet(ReportDataSetFirst, &rows);
    if (second) print.setDataSet(ReportDataSetSecond, second);
    if (print.prepare() < 1) return QStringLiteral("!no page");
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
    if (!print.exportPdf(pdf, &error)) return u'!' + error;
    return fPdfText(pdf);
}
