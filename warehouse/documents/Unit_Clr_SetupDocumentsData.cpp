#include "documents/Unit_Clr_SetupDocumentsData.h"

#include "data/Session.h"

KeyNames fClrSetupVoucherSpecies()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, NameDocumentSpecies FROM Tbl_Acc_DefineDocumentSpecies"
                                    " WHERE Company = ? ORDER BY RecNo"),
                     {Session.CompanyCode});
}

KeyNames fClrSetupCellarKinds()
{
    return fKeyNames(QStringLiteral("SELECT CodeKind, NameKind FROM Tbl_Clr_DefineCellarKind"
                                    " WHERE Company = ? ORDER BY CodeKind"),
                     {Session.CompanyCode});
}

SqlStatement fClrSetupDocumentRows()
{
    return {QStringLiteral("SELECT * FROM Tbl_Clr_SetupDocuments WHERE Company = ? ORDER BY IndexKind"),
            {Session.CompanyCode}};
}
