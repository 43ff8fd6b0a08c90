#include "vouchers/Unit_Ass_DocumentData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

void pOpenAssPostingSources(DataSet &list, bool newDocuments)
{
    list.setSql(QStringLiteral("SELECT * FROM dbo.SP_Ass_SQLDocument(?, ?, ?, ?)"),
                {Session.CompanyCode, Session.FiscalYearStart, Session.FiscalYearEnd, newDocuments ? 1 : 0});
    pReOpenDataSet(list, QString());
}

PostingTotals fAssBuildPosting(const QList<AssPostingSource> &sources, bool merge)
{
    QList<int> kinds, docs;
    for (const AssPostingSource &s : sources) {
        kinds << s.kind;
        docs << s.doc;
    }
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT SumDebtor, SumCreditor FROM dbo.SP_Ass_BuildPosting(?, "
                                            "?::integer[], ?::integer[], ?)"),
                             {Session.CompanyCode, fSqlIntArray(kinds), fSqlIntArray(docs), merge});
    return fPostingTotals(q);
}
