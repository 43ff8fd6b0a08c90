#pragma once

// What the sale document tests share: a new document's header and rows as the save takes them, the fixture
// pieces most of them lay out, and the start and end of a test program on a database of its own (the
// window tests start as the first administrator: SaleWindowSession.h). Header only, as the support headers
// are.

#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"

#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace SaleDocumentTestData {
// `changes` laid over `base`: a key in both takes the value in `changes`.
inline QVariantMap fWith(QVariantMap base, const QVariantMap &changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// The version of stored document `recNo` as the window's list reads it with the document.
inline QVariant fVersion(const QVariant &recNo)
{
    return fSqlValue(QStringLiteral("SELECT Main.Fun_RecordVersion('sal.document', ?, ARRAY[?::text])"),
                     {Session.CompanyCode, recNo});
}

// A new document of company 1's invoice form 20 of process 1 dated `date`: customer 100 of group 2,
// warehouse 500, sale centre, method and delivery site 1, receipt method 1; `changes` over it. A stored
// document's (RecNo in `changes`) goes with its version as stored now, unless `changes` gives one.
inline QVariantMap fHeader(const QVariantMap &changes = {},
                           const QString &date = QStringLiteral("1403/02/01"))
{
    const QVariant recNo = changes.value(QStringLiteral("RecNo"));
    return fWith({{QStringLiteral("RecordVersion"), recNo.toInt() > 0 ? fVersion(recNo) : QVariant()},
                  {QStringLiteral("RecNo"), 0},
                  {QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
                  {QStringLiteral("DocumentDate"), date},
                  {QStringLiteral("RefForm"), 20},
                  {QStringLiteral("RefProcess"), 1},
                  {QStringLiteral("RefCustomer"), 100},
                  {QStringLiteral("RefGroupCustomer"), 2},
                  {QStringLiteral("RefCellar"), 500},
                  {QStringLiteral("RefSaleCenter"), 1},
                  {QStringLiteral("RefSaleMethod"), 1},
                  {QStringLiteral("RefDeliverySite"), 1},
                  {QStringLiteral("IndexRcptMethod"), 1}},
                 changes);
}

// A row of `qty` of item `item` (of service `item` where `kind` is 2) in unit 101 at `rate`.
inline QVariantMap fLine(int row, int item, const QString &qty, const QString &rate, int kind = 1)
{
    return {{QStringLiteral("Row"), row},       {QStringLiteral("DRefServiceName"), kind},
            {QStringLiteral("RNObject"), item}, {QStringLiteral("RNScruple"), 101},
            {QStringLiteral("Qty"), qty},       {QStringLiteral("PriQty"), qty},
            {QStringLiteral("Rate"), rate}};
}

// The save's refusal as "message|field", an error in angle brackets, or "saved".
inline QString fSaveOutcome(const QVariantMap &header, const std::optional<QList<QVariantMap>> &lines)
{
    try {
        SaleDocumentsData::fSave(header, lines);
    } catch (const SaleDocumentRefused &refused) {
        return refused.text + u'|' + refused.Field;
    } catch (const SqlError &error) {
        return u'<' + error.text + u'>';
    }
    return QStringLiteral("saved");
}

// Companies 1 and 2.
inline const QString Companies = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') ON CONFLICT DO "
    "NOTHING;");

// Companies 1 and 2, each with its fiscal year 1403.
inline const QString TwoCompanies =
    Companies +
    QStringLiteral(
        "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)"
        " VALUES (1, 1, '1403', '1403/01/01', '1403/12/29'), (2, 2, '1403', '1403/01/01', '1403/12/29');");

// Company 1's sale centre 1 on cost centre 8, sale method 1 and delivery site 1.
inline const QString CentreMethodSite = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, IndexTypeTask)"
    " VALUES (1, 8, '801', 'فروش شمال', 1);"
    "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode) VALUES (1, 1, 8, '01');"
    "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES (1, 1, '01', "
    "'حضوری');"
    "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName)"
    " VALUES (1, 1, '01', 'انبار مرکزی');");

// Company 1's customer groups: the root 1 and group 2 under it.
inline const QString CustomerGroups = QStringLiteral(
    "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName, IndexKind, RNChild, GroupCode) VALUES"
    " (1, 1, 'همه', 1, 0, ''), (1, 2, 'عمده', 1, 1, '01');");

// No row buffer, no sale documents, no warehouse documents.
inline const QString ClearDocuments =
    QStringLiteral("DELETE FROM Sal.Tbl_TempExportation; DELETE FROM Sal.Tbl_HeadDocument; DELETE FROM "
                   "Tbl_Clr_DetailDocument;"
                   "DELETE FROM Tbl_Clr_HeadDocument;");

// A test program's own database, the session in company 1 and fiscal year 1403.
inline void pCreateDatabase()
{
    TestDatabase::pCreate();
    Session.CompanyCode = 1;
    Session.FiscalYearStart = QStringLiteral("1403/01/01");
}

inline void pDropDatabase()
{
    UserRoles::pRestoreInstallation();
    UserRoles::pDropRoles();
    TestDatabase::pDrop();
}
} // namespace SaleDocumentTestData
