#include "core/Unit_DM_Exchequer.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"

#include <memory>

namespace {
TDM_Exchequer *current = nullptr;
std::unique_ptr<TDM_Exchequer> owned;
} // namespace

TDM_Exchequer::TDM_Exchequer()
{
    current = this;
}

TDM_Exchequer::~TDM_Exchequer()
{
    if (current == this) current = nullptr;
}

bool TDM_Exchequer::CADO_Documents(int indexDocument, const QString &vUsers)
{
    ADO_Documents.close();
    QString sql =
        QStringLiteral("SELECT H.RecNo, H.DocumentNo, H.AdvertNo, H.DayNo, H.DocumentDate, H.IndexState, "
                       "H.SumRial, H.IssuantID,"
                       " CASE H.IndexState WHEN 1 THEN 'تایید شده' WHEN 2 THEN 'ياداشت' WHEN 3 THEN 'موقت'"
                       "  WHEN 4 THEN 'سند حسابداري' END AS State,"
                       " (SELECT B.AdvertNo FROM Tbl_Exr_DetailDocuments L JOIN Tbl_Exr_HeadDocuments B"
                       "   ON B.Company = L.Company AND B.RecNo = L.RefRecNo"
                       "  WHERE L.Company = H.Company AND L.AdvertRecNo = H.RecNo) AS AccAdvertNo"
                       " FROM Tbl_Exr_HeadDocument H"
                       " WHERE H.Company = ? AND H.FiscalYear = ? AND H.IndexDocument = ?");
    QVariantList values{Session.CompanyCode, Session.FiscalYearStart, indexDocument};
    if (vUsers != QLatin1String("%%")) {
        sql += QStringLiteral(
            " AND (H.IssuantID = ? OR H.IssuantID IN (SELECT G.UserView FROM Tbl_Main_GroupUser G"
            " WHERE G.Company = H.Company AND G.UserID = ? AND G.AccessView = 1"
            " AND G.System = 500))");
        values << Session.UserCode << Session.UserCode;
    }
    ADO_Documents.setSql(sql + QStringLiteral(" ORDER BY H.DocumentNo, H.RecNo"), values);
    try {
        ADO_Documents.open();
    } catch (const SqlError &e) {
        ADO_Documents.close();
        pMsgSqlError(e);
        return false;
    }
    return true;
}

TDM_Exchequer *DM_Exchequer()
{
    return current;
}

void pRegisterExchequerHooks()
{
    Registry::pRegisterHook(QStringLiteral("TDM_Exchequer.Create"), [](const QVariantList &) {
        owned = std::make_unique<TDM_Exchequer>();
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TDM_Exchequer.Free"), [](const QVariantList &) {
        owned.reset();
        return QVariant();
    });
}
