#include "rates/Unit_Cos_ReportRealInformationData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

void pSetCosRealInformation(DataSet &rows, int period, int station, int product, int method, int form,
                            int tag)
{
    rows.setSql(QStringLiteral("SELECT * FROM dbo.SP_Cos_ReportRealInformation(?, ?, ?, ?, ?, ?, ?)"),
                {Session.CompanyCode, period, station, product, method, form, tag});
}

QString fCosObjectOfCode(const QVariant &code)
{
    return fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_DefineObject WHERE Company = ? AND "
                                    "CodeObject = ? LIMIT 1"),
                     {Session.CompanyCode, code});
}
