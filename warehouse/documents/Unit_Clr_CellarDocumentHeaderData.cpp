#include "documents/Unit_Clr_CellarDocumentHeaderData.h"

#include "data/Session.h"

void pClrUpdateOpeningDocuments(const QString &fiscalYear, const QList<int> &documents, bool formal,
                                bool costCenter, bool project, bool deleting)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Clr_UpdateingStartYearDocument(?, ?::integer[], ?, ?, ?, ?)"),
             {fiscalYear, fSqlIntArray(documents), formal, costCenter, project, deleting ? 1 : 0});
}
