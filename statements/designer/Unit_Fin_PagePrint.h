#pragma once

// Statement pages printed through the report layer: each page becomes a report page built in memory (no
// template file, so a reprint never gathers a second header or footer), its titles, value boxes and lines
// at their designed places below the page title, its page number at the foot. Titles print the years and
// value boxes the text the designer shows for them, from the one evaluation of the booklet
// (TFin_Evaluation), so the page print, the booklet's full print and the designer's sheet agree.

#include "designer/Unit_Fin_Elements.h"

#include <QString>

class ReportEngine;
class TFin_Evaluation;

struct TFin_PrintPage
{
    int pageId = 0;
    int pageNo = 1;
    bool landscape = false;
    QString title; // "#" already a line break
};

// The page's title as the designer and the print show it: its own title, else the booklet's, every "#" a
// line break.
QString fPageTitle(const QString &pageTitle, const QString &reportTitle);
// Adds one statement page to the report's layout.
void pAddPrintPage(ReportEngine &report, const TFin_PrintPage &page, const QList<TComponentData> &elements,
                   TFin_Evaluation &evaluation);
// The report of one page, or of every page of a booklet in page-number order; false with the message when
// the booklet has no page ("این صورت مالی گزارشی ندارد") or cannot be read.
bool fBuildPagePrint(ReportEngine &report, int pageId, TFin_Evaluation &evaluation, QString *error);
bool fBuildBookletPrint(ReportEngine &report, int reportId, QString *error);
