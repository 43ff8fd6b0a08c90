#pragma once

// The reads of the automatic documents' issue (TForm_Clr_AutoDocument); its issue is FormulaData::fIssue.
// Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace AutoDocumentData {
struct Setting
{
    int recNo = 0;
    int autoKind = 0;
    int baseKind = 0;
    int indexFormula = 1;
    int indexItems = 1;
    int num = 0;
    bool cellar = true, formal = true, costCenter = true, project = true, date = true; // from the base
    QString autoName, baseName;
};
// The company's settings in order, with their kinds' names.
QList<Setting> fSettings();
bool fHasSettings();
// The warehouses of the automatic kind the user may issue into (key, "code - name"), by code.
KeyNames fIssueCellars(int autoKind);
// The fiscal year's base documents of the kind the user may see, with an automatic document or without,
// narrowed by the advanced search's condition (over h, c, f, T2 and T3) and its values.
SqlStatement fBaseDocuments(int baseKind, bool issued, const QString &filterSql,
                            const QVariantList &filterValues);
// An automatic document's rows as its links hold them (row, code, name, unit, quantity, formula's
// priority), each with the document's number, date, state and warehouse.
QSqlQuery fIssuedRows(int base);
// A base document's rows under the setting (DRecNo, row, code, name, unit, quantity, proposed formula, its
// number, item).
QSqlQuery fBaseRows(int setting, int base);
// The active formulas of the type a row's item may go through (key, "priority - name"), by priority.
KeyNames fRowFormulas(int type, const QVariant &object);
// An active counterpart's key by its code (empty when none).
QString fFormalByCode(const QString &code);
} // namespace AutoDocumentData
