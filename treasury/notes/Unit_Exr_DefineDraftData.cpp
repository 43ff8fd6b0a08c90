#include "notes/Unit_Exr_DefineDraftData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

#include <QSqlQuery>

SqlStatement fExrDraftBookRows()
{
    return {QStringLiteral("SELECT *, ") +
                fRecordVersionSql(QStringLiteral("exr.notebook"), QStringLiteral("Company"),
                                  {QStringLiteral("RecNo")}) +
                QStringLiteral(" FROM Tbl_Exr_DefineDraft WHERE Company = ? ORDER BY RecNo"),
            {Session.CompanyCode}};
}

bool fExrDraftBookIssued(int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM View_Exr_DefineDraft WHERE Company = ? AND RecNo = ? AND Paid > 0"),
        {Session.CompanyCode, recNo});
}

int fExrSaveDraftBook(int recNo, const ExrDraftBook &book, const QVariant &version)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Exr.SP_SaveDraftBook(?, ?, ?, ?, ?, ?, ?, ?)"),
                             {Session.CompanyCode, recNo, book.series, book.startSerial, book.leaves,
                              book.date, book.amount, version});
    return q.next() ? q.value(0).toInt() : 0;
}

void pExrDeleteDraftBook(int recNo)
{
    pExecSQL(QStringLiteral("SELECT Exr.SP_DeleteDraftBook(?, ?)"), {Session.CompanyCode, recNo});
}
