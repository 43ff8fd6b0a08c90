#include "Unit_Clr_ModuleData.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "items/Unit_Clr_DefineCellarKindData.h"

#include <QSqlQuery>

void pReadWarehouseOptions()
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT COALESCE(ClrLenKind, 0), COALESCE(ClrLenCellar, 0), COALESCE(ClrLenObject, 0), "
            "COALESCE(ClrSaleCode, ''), COALESCE(ClrIsWeight, 0), COALESCE(ClrIndexImWastage, 0), "
            "COALESCE(ClrControlDocumentConfirmStatus, 0), COALESCE(Clr_RelatedProject, 0), "
            "COALESCE(DScruple, 0), "
            "COALESCE(Clr_UseTolerance, 0) "
            "FROM Main.Tbl_SystemManager WHERE Company = ?"),
        {Session.CompanyCode});
    if (q.next()) {
        ClrSession.ClrLenKind = q.value(0).toInt();
        ClrSession.ClrLenCellar = q.value(1).toInt();
        ClrSession.ClrLenObject = q.value(2).toInt();
        // The kinds are kept as numbers, never as a text to paste into a statement.
        ClrSession.ClrSaleCode.clear();
        for (const QString &kind : q.value(3).toString().split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int number = kind.trimmed().toInt(&ok);
            if (ok) ClrSession.ClrSaleCode << number;
        }
        ClrSession.ClrIsWeight = q.value(4).toInt() != 0;
        ClrSession.ClrIndexImWastage = q.value(5).toInt();
        ClrSession.ClrControlDocumentConfirmStatus = q.value(6).toInt() != 0;
        Session.Clr_RelatedProject = q.value(7).toInt() != 0;
        ClrSession.DScruple = q.value(8).toInt();
        ClrSession.ClrUseTolerance = q.value(9).toInt() != 0;
    } else {
        ClrSession = WarehouseSettings();
        Session.Clr_RelatedProject = false;
    }
    ClrSession.AssetKindCode = fAssetKindCode();
    ClrSession.TransferHasMaster =
        !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Clr.Tbl_TransferData WHERE Company = ? AND IsMaster = 1"),
                     {Session.CompanyCode});
    ClrSession.TransferHasSlave =
        !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Clr.Tbl_TransferData WHERE Company = ? AND IsMaster = 0"),
                     {Session.CompanyCode});
}
