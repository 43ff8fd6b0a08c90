#pragma once

// The data layer of the salary and wage costs of a station (TForm_Cos_EstimatCosSalary): the window's own
// working lines (`window`, its tag) grouped per organisation unit and post, their people, copies and totals,
// and the save (one server function, dbo.SP_Cos_SaveEstimateSalaryCosts, whose header states what it keeps;
// the tables' rights 402-404 hold for every writer). Every call throws SqlError.

#include <QString>
#include <QVariant>

class DataSet;

// One row per unit and post of the window's lines, standing on its first line (whose people it shows and
// takes when typed); set up only.
void pSetCosSalaryOrganization(DataSet &rows, int window);

// A people count typed on an organisation row is every line's of its unit and post, and their totals
// follow: monthly amount times months times people.
void pCosSpreadPeople(int window, const QVariant &people, int unit, int post);
// Copies the lines of one post (fromUnit, fromPost) as new lines of another, with its people, numbered from
// nextRow; an account the target post already has keeps its own line.
void pCosPastePostLines(int window, int nextRow, int unit, int post, int fromUnit, int fromPost);
// Empties the window's lines; makes every line a new one of the station and period.
void pCosClearSalaryLines(int window);
void pCosRebaseSalaryLines(int window, int station, int period);
// The people of the post's first line ("" when the post has none yet).
QString fCosPostPeople(int window, int unit, int post);
// Places the lines just added (new, without a post) on the post, with its people (the chart's when none is
// given, else 1), on the branch (0 none).
void pCosPlaceNewSalaryLines(int window, int arm, const QString &armName, int unit, int post,
                             const QString &people);
// Whether a line of the window is not kept yet.
bool fCosSalaryLinesUnsaved(int window);

// The totals of the lines shown (the post's, or all the contractors'), as texts: totals and monthly amounts.
struct CosSalaryTotals
{
    QString total = QStringLiteral("0"), monthly = QStringLiteral("0");
};
CosSalaryTotals fCosSalaryLineTotals(int window, bool contractors, int unit, int post);
// What the station keeps of the mode and kind, to 2 decimals.
QString fCosStationSalaryTotal(int period, int station, bool actual, bool contractors);

// version: the period's salary costs' (cos.salarycosts) as the window read it with its lines.
void pCosSaveSalaryCosts(int window, int period, int station, bool actual, bool contractors,
                         const QVariant &version);
