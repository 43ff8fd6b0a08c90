#include "tax/Unit_Fee_TaxFileData.h"

#include "data/DataSet.h"
#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

QList<FeeTaxLineTitle> fFeeTaxLineTitles()
{
    QList<FeeTaxLineTitle> titles;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT IndexTax, TaxName FROM Tbl_Fee_FormulaTaxTitles ORDER BY IndexTax"));
    while (q.next())
        titles.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return titles;
}

void pOpenFeeTaxSalaryList(DataSet &rows, const QList<QJsonObject> &list, const QString &title,
                           const QString &personelCount)
{
    QJsonArray array;
    for (const QJsonObject &row : list)
        array.append(row);
    QString amounts;
    for (int line = 1; line <= 34; ++line)
        amounts += QStringLiteral(", (x.r ->> 'Tax%1')::numeric AS Tax%1").arg(line);
    rows.close();
    rows.setSql(
        QStringLiteral("SELECT x.n AS RowNo, x.r ->> 'NationalCode' AS NationalCode,"
                       " x.r ->> 'NamePersonel' AS NamePersonel, x.r ->> 'FamilyPersonel' AS FamilyPersonel,"
                       " x.r ->> 'CountMonth' AS CountMonth, x.r ->> 'StatusA' AS StatusA,"
                       " x.r ->> 'DateSatrt' AS DateSatrt, x.r ->> 'DateEnd' AS DateEnd%1, ?::text AS Title,"
                       " ?::text AS PersonelCount"
                       " FROM jsonb_array_elements(?::jsonb) WITH ORDINALITY AS x(r, n) ORDER BY x.n")
            .arg(amounts),
        {title, personelCount, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact))});
    rows.open();
}
