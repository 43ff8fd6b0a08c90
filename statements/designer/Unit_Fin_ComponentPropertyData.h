#pragma once

// The data layer of the element properties dialog, which the dialog calls: an element's stored columns,
// the rows of its sum, the candidates a sum may add, the base elements a note reference may name, its
// account rows, and the writes the dialog makes at once, one statement each (there is no cancel). Reads
// throw SqlError; a write reports a failure as its result, the server's text then in fLastSqlError(). The
// server keeps what an element's readers rely on (a base another element refers to stays a base).

#include "data/Unit_Sql.h"
#include "designer/Unit_Fin_Elements.h"

// An element's stored columns, blanks read as the dialog shows them ('' and 0).
struct FinElementColumns
{
    bool found = false;
    QString hint, caption, lineStyle;
    DataKind dataKind = DataKind::None;
    int radixReference = 0;
    bool compareYear = false, radix = false;
    qint64 constValue = 0;
    QString percentValue; // the decimal as text, "0" when none
};
FinElementColumns fFinElementColumns(int element);
// The booklet of a page, and a booklet's unit (1 or 1000000) as text.
int fFinPageBooklet(int page);
QString fFinBookletBaseCurrency(int booklet);
// The level typed for a formula (its base amount), empty when none is registered.
QString fFinElementLevel(int element);

// The rows of a sum: key, '+' or '-', the added element's name.
struct FinSumRow
{
    QVariant key;
    QString sign, name;
};
QList<FinSumRow> fFinSumRows(int element);
// The page's other value boxes of the year kind; unless all are asked for, those no sum uses yet.
IdNames fFinSumCandidates(int page, int element, bool compareYear, bool all);
// The bases of the booklet's other pages of the year kind: page, its "number - name", element, its name.
struct FinBaseElement
{
    int page = 0;
    QString pageName;
    QVariant element;
    QString name;
};
QList<FinBaseElement> fFinBaseElements(int booklet, int page, bool compareYear);
// The account rows of a formula: key, debit (1) or credit, the codes.
struct FinAccountRow
{
    int key = 0, addMinus = 0;
    QString codeTotal, codeMoein, codeFormal;
};
QList<FinAccountRow> fFinAccountRows(int element);
bool fFinHasAccountRows(int element);
// Whether another element names this one as its base.
bool fFinIsBaseOfAnother(int element);

bool fFinSetLineStyle(int element, const QString &style);
// The title's caption or the box's name.
bool fFinSetElementText(int element, bool title, const QString &text);
// The element becomes a formula when it has account rows.
bool fFinMarkFormulaWhenRows(int element);
bool fFinSetRadix(int element, bool radix);
bool fFinSetYearFlags(int element, bool compareYear, bool radix);
