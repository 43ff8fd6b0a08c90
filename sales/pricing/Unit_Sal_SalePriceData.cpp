#include "pricing/Unit_Sal_SalePriceData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

#include <QSqlQuery>

namespace SalePriceData {
namespace {
// The user whose scratch rows the server functions read: the session's own (the installation role: 0); of
// them, the rows of this session's server process only, as the functions read them.
const QString ScratchUser = QStringLiteral("coalesce(Main.Fun_SessionUser(), 0)");
const QString ScratchOwn =
    QStringLiteral("UserID = coalesce(Main.Fun_SessionUser(), 0) AND SessionPid = pg_backend_pid()");

// A declaration with its rows (Main.Tbl_RecordFamily): the list reads each one's version for the save.
const QString SalePriceFamily = QStringLiteral("sal.pricelist");

const QString ListSql = QStringLiteral(
    "SELECT h.RecNo, h.Company, h.DocumentNo, h.StartDate, h.RefValuta, v.NameValuta AS ValutaName, "
    "h.RefSaleCenter, coalesce(c.SaleCenterName, 'همه مراکز فروش ها') AS SaleCenterName, h.RefSaleMethod, "
    "coalesce(m.MethodName, 'همه نحوه فروش ها') AS MethodName, h.RefProcess, "
    "coalesce(p.ProcessName, 'همه فرآيندها') AS ProcessName, h.RefIssuant, i.UserName AS IssuantName, "
    "h.RefSeconder, s.UserName AS SeconderName, h.IndexStatus, CASE h.IndexStatus WHEN 0 THEN 'یادداشت' "
    "WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'ابطال' END AS Status, h.FullDes, h.ChangeValuta, "
    "h.RNValuta, h.NameValuta, h.RateS, %1 "
    "FROM Sal.Tbl_HeadSalePrice h "
    "LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = h.Company AND v.RecNo = h.RefValuta "
    "LEFT JOIN Sal.View_DefineSaleCenter c ON c.Company = h.Company AND c.RecNo = h.RefSaleCenter "
    "LEFT JOIN Sal.Tbl_DefineSaleMethod m ON m.Company = h.Company AND m.RecNo = h.RefSaleMethod "
    "LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess "
    "LEFT JOIN Tbl_Main_DefineUser i ON i.Company = h.Company AND i.UserID = h.RefIssuant "
    "LEFT JOIN Tbl_Main_DefineUser s ON s.Company = h.Company AND s.UserID = h.RefSeconder "
    "WHERE h.Company = ? AND h.FiscalYear = ? AND h.IsStore = ? "
    "AND EXISTS (SELECT 1 FROM Sal.Fun_SalePriceFilter(?::jsonb, h.Company) f WHERE f = h.RecNo) "
    "ORDER BY h.DocumentNo");
} // namespace

bool fUseMasterItems()
{
    return fSqlValue(QStringLiteral("SELECT coalesce(UseMasterObject, 0) FROM Main.Tbl_SystemManager "
                                    "WHERE Company = ?"),
                     {Session.CompanyCode})
               .toInt() == 1;
}

int fBaseValuta()
{
    return fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineValuta WHERE Company = ? AND "
                                    "CodeValuta = 1"),
                     {Session.CompanyCode})
        .toInt();
}

SqlStatement fListStatement(bool store, const QString &filterJson)
{
    return {ListSql.arg(fRecordVersionSql(SalePriceFamily, QStringLiteral("h.Company"), {QStringLiteral("h.RecNo")})),
            {Session.CompanyCode, Session.FiscalYearStart, store, filterJson}};
}

SqlStatement fRowsStatement()
{
    return {QStringLiteral("SELECT t.*, CASE WHEN t.KindOfService = 1 THEN 'کالا' ELSE 'خدمات' END AS Kind "
                           "FROM Sal.Tbl_TempSalePrice t WHERE t.Company = ? AND t.%1 ORDER BY t.Row")
                .arg(ScratchOwn),
            {Session.CompanyCode}};
}

Lists fLists(bool activeOnly)
{
    const QString active = activeOnly ? QStringLiteral(" AND IsActive = 1") : QString();
    Lists lists;
    lists.centres = fIdNames(QStringLiteral("SELECT RecNo, SaleCenterName FROM Sal.View_DefineSaleCenter WHERE "
                                            "Company = ?%1 ORDER BY SaleCenterCode")
                                 .arg(active),
                             {Session.CompanyCode});
    lists.methods = fIdNames(QStringLiteral("SELECT RecNo, MethodName FROM Sal.Tbl_DefineSaleMethod WHERE "
                                            "Company = ?%1 ORDER BY MethodCode")
                                 .arg(active),
                             {Session.CompanyCode});
    lists.processes = fIdNames(QStringLiteral("SELECT RecNo, ProcessName FROM Sal.Tbl_DefineProcess WHERE "
                                              "Company = ?%1 ORDER BY ProcessCode")
                                   .arg(active),
                               {Session.CompanyCode});
    lists.valutas = fIdNames(
        QStringLiteral("SELECT RecNo, NameValuta FROM Tbl_Acc_DefineValuta WHERE Company = ? ORDER BY CodeValuta"),
        {Session.CompanyCode});
    lists.foreignValutas =
        fIdNames(QStringLiteral("SELECT RecNo, NameValuta FROM Tbl_Acc_DefineValuta WHERE Company = ? AND "
                                "CodeValuta <> 1 ORDER BY CodeValuta"),
                 {Session.CompanyCode});
    lists.customerGroups =
        fIdNames(QStringLiteral("SELECT RecNo, GroupName FROM Sal.Tbl_GroupCustomer WHERE Company = ? AND "
                                "IndexKind = 1 AND RNChild <> 0 ORDER BY Router, GroupCode"),
                 {Session.CompanyCode});
    return lists;
}

KeyNames fCellarKinds()
{
    return fKeyNames(QStringLiteral("SELECT CodeKind, NameKind FROM Tbl_Clr_DefineCellarKind"
                                    " WHERE Company = ? ORDER BY CodeKind"),
                     {Session.CompanyCode});
}

IdNames fUnits(bool goods, const QString &code)
{
    return fIdNames(goods ? QStringLiteral("SELECT s.RecNo, s.NameScruple FROM Tbl_Clr_DefineObject o JOIN "
                                           "Tbl_Clr_DefineScruple s ON s.Company = o.Company AND s.RecNo IN "
                                           "(o.RNScruple, o.RNSecScruple) WHERE o.Company = ? AND o.CodeObject = ? "
                                           "ORDER BY s.RecNo <> o.RNScruple")
                          : QStringLiteral("SELECT s.RecNo, s.NameScruple FROM Sal.Tbl_DefineService v JOIN "
                                           "Tbl_Clr_DefineScruple s ON s.Company = v.Company AND s.RecNo = "
                                           "v.RNScruple WHERE v.Company = ? AND v.ServiceCode = ? AND "
                                           "v.KindService = 2"),
                    {Session.CompanyCode, code});
}

void pLoadRows(int recNo, bool copy)
{
    fOpenQuery(QStringLiteral("SELECT Sal.SP_LoadSalePrice(?, ?, ?)"), {recNo, copy, Session.CompanyCode});
}

QString fStorePrice(const QVariant &kind, const QVariant &object, const QVariant &scruple, const QString &date,
                    const QVariant &method)
{
    return fSqlValue(QStringLiteral("SELECT Rate FROM Sal.Fun_Store_SalePrice(?, ?, ?, ?, ?, ?)"),
                     {kind, object, scruple, date, method, Session.CompanyCode});
}

QString fCustomerCode(const QVariant &recNo)
{
    return fSqlValue(QStringLiteral("SELECT CustomerCode FROM Sal.Tbl_DefineCustomer WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, recNo});
}

QString fHeldMessage(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT Message FROM Sal.Fun_SalePriceHeld(?, ?)"), {recNo, Session.CompanyCode});
}

QString fIssuedSource(bool store)
{
    return QStringLiteral(
               "(SELECT h.RecNo, h.Company, coalesce(y.FiscalYear::text, h.FiscalYear) AS FiscalYearName,"
               " h.FiscalYear, h.DocumentNo, coalesce(c.SaleCenterName, 'همه مراکز فروش ها') AS SaleCenterName,"
               " coalesce(m.MethodName, 'همه نحوه فروش ها') AS MethodName,"
               " coalesce(p.ProcessName, 'همه فرآيندها') AS ProcessName FROM Sal.Tbl_HeadSalePrice h"
               " LEFT JOIN Tbl_Main_DefineFiscalYear y ON y.Company = h.Company AND y.StartFiscalYear = "
               "h.FiscalYear"
               " LEFT JOIN Sal.View_DefineSaleCenter c ON c.Company = h.Company AND c.RecNo = h.RefSaleCenter"
               " LEFT JOIN Sal.Tbl_DefineSaleMethod m ON m.Company = h.Company AND m.RecNo = h.RefSaleMethod"
               " LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess"
               " WHERE h.Company = %1 AND h.IsStore = %2) AS Tbl")
        .arg(Session.CompanyCode)
        .arg(store ? QStringLiteral("true") : QStringLiteral("false"));
}

std::optional<Header> fHeader(int recNo)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RefSaleCenter, RefSaleMethod, RefProcess, FullDes, ChangeValuta,"
                                            " RNValuta, RateS FROM Sal.Tbl_HeadSalePrice WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, recNo});
    if (!q.next()) return std::nullopt;
    return Header{q.value(0), q.value(1), q.value(2), q.value(3).toString(), q.value(4).toInt() == 1, q.value(5),
                  q.value(6)};
}

int fSave(const Save &save)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo FROM Sal.SP_SaveSalePrice(?, ?, ?, ?, ?, ?, ?, ?::smallint, ?, ?, "
                       "?::numeric, ?, ?, ?, ?::bigint)"),
        {save.recNo, Session.FiscalYearStart, save.startDate, save.valuta, save.centre, save.method, save.process,
         save.follow ? 1 : 0, save.foreignValuta, save.foreignName, save.rate, save.description, Session.CompanyCode,
         save.store, save.version});
    return q.next() ? q.value(0).toInt() : 0;
}

bool fRowsInUse()
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Sal.Tbl_TempSalePrice WHERE Company = ? AND %1 AND UseRecNo = 1").arg(ScratchOwn),
        {Session.CompanyCode});
}

void pDelete(int recNo)
{
    fOpenQuery(QStringLiteral("SELECT Sal.SP_DeleteSalePrice(?, ?)"), {recNo, Session.CompanyCode});
}

Step fStep(const QStringList &keys, const QString &action)
{
    Step step;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Changed, Reason FROM Sal.SP_SetSalePriceStatus(?::integer[], ?, ?)"),
                             {QStringLiteral("{%1}").arg(keys.join(u',')), action, Session.CompanyCode});
    while (q.next()) {
        step.changed = step.changed || q.value(0).toBool();
        step.laterSale = step.laterSale || q.value(1).toInt() == 1;
        step.laterDeclaration = step.laterDeclaration || q.value(1).toInt() == 2;
    }
    return step;
}

std::optional<Item> fItem(int kind, const QString &code)
{
    QSqlQuery q = fOpenQuery(
        kind == 1 ? QStringLiteral("SELECT RecNo, CodeObject, NameObject, RNScruple, RNSecScruple, TechnicalSpecs "
                                   "FROM Tbl_Clr_DefineObject WHERE Company = ? AND CodeObject = ?")
                  : QStringLiteral("SELECT RecNo, ServiceCode, ServiceName, RNScruple, NULL, NULL FROM "
                                   "Sal.Tbl_DefineService WHERE Company = ? AND ServiceCode = ? AND KindService = 2"),
        {Session.CompanyCode, code});
    if (!q.next()) return std::nullopt;
    return Item{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)};
}

std::optional<IdName> fCustomer(const QString &code)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, CustomerName FROM Sal.View_DefineCustomer WHERE "
                                            "Company = ? AND CustomerCode = ?"),
                             {Session.CompanyCode, code});
    if (!q.next()) return std::nullopt;
    return IdName{q.value(0).toInt(), q.value(1).toString()};
}

QString fRowColumns()
{
    return QStringLiteral("KindOfService, RefObject, ObjectCode, ObjectName, RefScruple, ScrupleName, PriScruple, "
                          "ForScruple, RefGroup, GroupName, RefCustomer, NameCustomer, LowQty, HighQty, Rate, "
                          "IndexTypePrice, TypePrice, TechnicalSpecs, PricePercent");
}

void pAppendRow(const QVariantList &values)
{
    QVariantList bound = values;
    bound.prepend(Session.CompanyCode);
    bound.prepend(Session.CompanyCode);
    pExecSQL(QStringLiteral("INSERT INTO Sal.Tbl_TempSalePrice (Company, UserID, Row, DRecNo, DIndexStatus, "
                            "Status, %1) SELECT ?, %2, coalesce((SELECT max(Row) FROM Sal.Tbl_TempSalePrice "
                            "WHERE Company = ? AND %3), 0) + 1, 0, 1, 'موقت', ?, ?, ?, ?, ?, ?, ?, "
                            "?, ?, ?, ?, ?, ?::numeric, ?::numeric, ?::numeric, ?, ?, ?, ?::numeric")
                 .arg(fRowColumns(), ScratchUser, ScratchOwn),
             bound);
}

void pWriteRow(const QVariantList &values, const QVariant &autoNumber)
{
    QVariantList bound = values;
    bound.append(autoNumber);
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempSalePrice SET (%1) = (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "?::numeric, ?::numeric, ?::numeric, ?, ?, ?, ?::numeric) WHERE AutoNumber = ?")
                 .arg(fRowColumns()),
             bound);
}

void pDeleteRow(const QVariant &autoNumber, const QVariant &row)
{
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_TempSalePrice WHERE AutoNumber = ?"), {autoNumber});
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempSalePrice SET Row = Row - 1 WHERE Company = ? AND %1 AND Row > ?")
                 .arg(ScratchOwn),
             {Session.CompanyCode, row});
}

namespace {
// Rows a sale row names keep what they hold.
void pSalePriceSetFreeRows(const QString &set, QVariantList values)
{
    values << Session.CompanyCode;
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempSalePrice SET %1 WHERE Company = ? AND %2 AND "
                            "UseRecNo = 0 AND DIndexStatus = 1")
                 .arg(set, ScratchOwn),
             values);
}
} // namespace

void pSetTypeOfRows(const QVariant &type, const QString &typeName)
{
    pSalePriceSetFreeRows(QStringLiteral("IndexTypePrice = ?, TypePrice = ?"), {type, typeName});
}

void pSetQtyOfRows(const QString &column, const QString &qty)
{
    pSalePriceSetFreeRows(column + QStringLiteral(" = ?::numeric"), {qty});
}

void pApplyRate(const QString &rate, const QString &last)
{
    // Exact on the server: the new price is the old one times the new rate over the last, rounded once.
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempSalePrice SET Rate = round(Rate * ?::numeric / ?::numeric, 4) "
                            "WHERE Company = ? AND %1 AND UseRecNo = 0 AND DIndexStatus = 1 AND "
                            "Rate IS NOT NULL")
                 .arg(ScratchOwn),
             {rate, last, Session.CompanyCode});
}

QVariant fPercentBase(const QVariant &autoNumber)
{
    return fSqlValue(QStringLiteral("SELECT Rate FROM Sal.Tbl_TempSalePrice WHERE Company = ? AND %1 AND "
                                    "PricePercent = 0 AND AutoNumber IS DISTINCT FROM ?::integer AND Rate IS NOT "
                                    "NULL ORDER BY Row DESC, AutoNumber DESC LIMIT 1")
                         .arg(ScratchOwn),
                     {Session.CompanyCode, autoNumber.isNull() ? QVariant(QMetaType(QMetaType::Int)) : autoNumber});
}

QString fPickCondition(bool goods, bool withoutPrice, bool cellarKind)
{
    const QString table = goods ? QStringLiteral("Tbl_Clr_DefineObject") : QStringLiteral("Sal.Tbl_DefineService");
    QString condition = goods ? QStringLiteral(" And Active = 1") : QStringLiteral(" And KindService = 2 And Active = 1");
    if (withoutPrice)
        condition += QStringLiteral(" And NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailSalePrice d WHERE d.Company = "
                                    "%1.Company AND d.RefObject = %1.RecNo AND d.KindOfService = %2)")
                         .arg(table)
                         .arg(goods ? 1 : 2);
    if (goods && cellarKind) condition += QStringLiteral(" And left(CodeObject, ?) = ?");
    return condition;
}

SqlStatement fMasterStatement(int dRecNo)
{
    return {QStringLiteral("SELECT l.RecNo, l.RNObject, o.CodeObject, o.NameObject "
                           "FROM Sal.Tbl_DetailSalePrice_Object l "
                           "JOIN Tbl_Clr_DefineObject o ON o.Company = l.Company AND o.RecNo = l.RNObject "
                           "WHERE l.Company = ? AND l.RefDRecNo = ? ORDER BY o.CodeObject"),
            {Session.CompanyCode, dRecNo}};
}

QString fMasterPickCondition(int dRecNo)
{
    return QStringLiteral(" And Active = 1 And NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailSalePrice_Object l "
                          "WHERE l.Company = Tbl_Clr_DefineObject.Company AND l.RNObject = "
                          "Tbl_Clr_DefineObject.RecNo AND l.RefDRecNo = %1)")
        .arg(dRecNo);
}

void pAddMasterItems(int dRecNo, const QStringList &keys, const QVariant &version)
{
    fOpenQuery(QStringLiteral("SELECT Sal.SP_SaveSalePriceObject(?, ?::integer[], '{}', ?, ?::bigint)"),
               {dRecNo, QStringLiteral("{%1}").arg(keys.join(u',')), Session.CompanyCode, version});
}

void pRemoveMasterItem(const QVariant &dRecNo, const QVariant &linkRecNo, const QVariant &version)
{
    fOpenQuery(QStringLiteral("SELECT Sal.SP_SaveSalePriceObject(?, '{}', ARRAY[?]::integer[], ?, ?::bigint)"),
               {dRecNo, linkRecNo, Session.CompanyCode, version});
}

QString fGroupsWithMembers(const QString &membersTable)
{
    return QStringLiteral(" And RecNo In (Select RefGroup From %1)").arg(membersTable);
}

QString fPrintSql()
{
    return QStringLiteral("SELECT * FROM Sal.Fun_PrintSalePrice(?::integer[], ?)");
}
} // namespace SalePriceData
