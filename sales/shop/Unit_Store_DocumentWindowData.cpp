#include "shop/Unit_Store_DocumentWindowData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentWindowData.h"
#include "session/Unit_Main_PrintManagement.h"
#include "text/Unit_Numbers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace StoreDocumentData {

namespace {
QList<Choice> fChoices(const QString &sql, const QVariantList &values)
{
    QList<Choice> choices;
    QSqlQuery q = fOpenQuery(sql, values);
    while (q.next())
        choices.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return choices;
}

Choice fFirst(const QString &sql, const QVariantList &values)
{
    const QList<Choice> found = fChoices(sql, values);
    return found.isEmpty() ? Choice() : found.first();
}
} // namespace

void pWriteBuffer(const QList<QVariantMap> &lines)
{
    SaleDocumentsData::fCall(QStringLiteral("SELECT Sal.SP_Store_WriteBuffer(?::jsonb)"),
                             {SaleDocumentsData::fJson(lines)});
}

int fWriteRow(const QVariantMap &line)
{
    return SaleDocumentsData::fCall(QStringLiteral("SELECT Sal.SP_Store_WriteBuffer(?::jsonb, NULL, true)"),
                                    {SaleDocumentsData::fJson(QList<QVariantMap>{line})})
        .text(0, 0)
        .toInt();
}

void pCalculateBelong(int belong, const QString &value, int autoNumber, bool all, const QString &operation,
                      int kind)
{
    const QString number = value.trimmed().isEmpty() ? QStringLiteral("0") : value.trimmed();
    SaleDocumentsData::fCall(QStringLiteral("SELECT Sal.SP_Store_CalculateBelong(?, ?::numeric, ?, ?, ?, ?)"),
                             {belong, number, autoNumber, all, operation, kind});
}

bool fStoredFactors()
{
    return fSqlValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_Store_TempDetailBelong WHERE Company = ? "
                                    "AND UserId = ? AND SessionPid = pg_backend_pid() AND Id_Detail <> 0"),
                     {Session.CompanyCode, Session.UserCode})
               .toInt() > 0;
}

StoreSavedDocument fCopy(int id, bool factors, const QVariantMap &header)
{
    const PgResult result =
        SaleDocumentsData::fCall(QStringLiteral("SELECT Sal.SP_Store_CopyDocument(?, ?, ?::jsonb)::text"),
                                 {id, factors, SaleDocumentsData::fJson(header)});
    const QJsonObject saved = QJsonDocument::fromJson(result.text(0, 0).toUtf8()).object();
    StoreSavedDocument s;
    s.Id = saved.value(QStringLiteral("Id")).toInt();
    s.DocumentNo = saved.value(QStringLiteral("DocumentNo")).toInt();
    s.DayNo = saved.value(QStringLiteral("DayNo")).toInt();
    s.IndexStatus = saved.value(QStringLiteral("IndexStatus")).toInt();
    return s;
}

QString fItemsSql()
{
    return QStringLiteral("SELECT * FROM Sal.Fun_Store_Items(?, ?, ?, ?, 50)");
}

QVariantList fItemsValues(int kind, const QString &search, int cellar, bool inStock)
{
    return {kind, search.trimmed(), cellar, inStock};
}

QString fItemStock(int item, int cellar)
{
    return fSqlValue(
        QStringLiteral("SELECT coalesce(sum(Qty), 0)::numeric(19,2) FROM Clr.Tbl_Stock WHERE "
                       "Company = ? AND RNObject = ? AND (?::integer = 0 OR RNCellar = ?::integer)"),
        {Session.CompanyCode, item, cellar, cellar});
}

bool fBarcodeSold(const QString &barcode)
{
    return fSqlValue(QStringLiteral(
                         "SELECT EXISTS (SELECT 1 FROM Tbl_Clr_ObjectBarCode b JOIN Tbl_Clr_DefineObject o"
                         " ON o.Company = b.Company AND o.RecNo = b.RNObject WHERE b.Company = ?"
                         " AND b.BarCode = ? AND o.Active = 1)"),
                     {Session.CompanyCode, barcode}) == QLatin1String("true");
}

QList<Choice> fProcesses()
{
    return fChoices(
        QStringLiteral("SELECT p.RecNo, p.ProcessCode, p.ProcessName FROM Sal.Tbl_DefineProcess p "
                       "JOIN Sal.Tbl_Store_DefaultInfo m ON m.Company = p.Company AND m.RefProccess = "
                       "p.RecNo AND m.IndexTypeProccess = 1 WHERE p.Company = ? AND "
                       "coalesce(p.IsActive, 1) = 1 AND Sal.Fun_ProcessRight(p.RecNo, NULL, 'view') "
                       "ORDER BY p.ProcessCode"),
        {Session.CompanyCode});
}

int fProcessForm(int process)
{
    return fSqlValue(QStringLiteral("SELECT s.RefForm FROM Sal.Tbl_ProcessForm s JOIN Sal.Tbl_DefineForm f ON "
                                    "f.Company = s.Company AND f.RecNo = s.RefForm WHERE s.Company = ? AND "
                                    "s.RefProcess = ? ORDER BY s.Priority, s.RecNo LIMIT 1"),
                     {Session.CompanyCode, process})
        .toInt();
}

QList<Choice> fCellars()
{
    return fChoices(QStringLiteral("SELECT c.RecNo, c.CodeCellar, c.NameCellar FROM "
                                   "Clr.Fun_UserCellars('InsertDocument') u JOIN Tbl_Clr_DefineCellar c ON "
                                   "c.Company = ? AND c.RecNo = u.RecNo AND c.Active = 1 JOIN "
                                   "Sal.Tbl_Store_DefaultInfo m ON m.Company = c.Company AND m.RefCellar = "
                                   "c.RecNo AND m.IndexTypeProccess = 2 ORDER BY c.CodeCellar"),
                    {Session.CompanyCode});
}

QList<Choice> fCashBoxes()
{
    return fChoices(QStringLiteral("SELECT Id, Code, Name FROM Sal.Fun_Store_UserCashBoxes(?)"),
                    {Session.CompanyCode});
}

QStringList fLackLines(const Lacks &lacks)
{
    const QString defaults =
        QStringLiteral("«فروش فروشگاهی» → «تنظیمات فروشگاهی» → «تنظیمات سیستم» → «تنظیمات پیش فرض "
                       "کاربر در فرم فروشگاهی»");
    QStringList lines;
    if (lacks.processes == 0)
        lines << QStringLiteral("فرایند فروشگاهی نیست: فرایند فروش را در «فروش فروشگاهی» → «تنظیمات "
                                "فروشگاهی» → «تنظیمات سیستم» → «تنظیمات کاربر در فرم فروشگاهی» علامت بزنید.");
    else if (!lacks.process)
        lines << QStringLiteral("فرایند فروش انتخاب نشده است: آن را انتخاب کنید یا در %1 تعیین کنید.")
                     .arg(defaults);
    if (lacks.cashBoxes == 0)
        lines << QStringLiteral("شما به هیچ صندوق فروشگاهی متصل نیستید: کاربر را در «فروش فروشگاهی» → «صندوق "
                                "فروشگاهی و POS» → «تعریف صندوق فروشگاهی» به صندوق اضافه کنید.");
    else if (!lacks.cashBox)
        lines << QStringLiteral("صندوق فروشگاهی انتخاب نشده است: آن را انتخاب کنید یا در %1 تعیین کنید.")
                     .arg(defaults);
    if (lacks.cellarNeeded && !lacks.cellar) {
        if (lacks.cellars == 0)
            lines << QStringLiteral(
                "انبار فروشگاهی نیست: انبار را در «فروش فروشگاهی» → «تنظیمات فروشگاهی» → "
                "«تنظیمات سیستم» → «تنظیمات کاربر در فرم فروشگاهی» با «افزودن انبار» اضافه "
                "کنید؛ صدور رسید و حواله آن را در «انبار» → «حقوق دسترسي» به کاربر بدهید.");
        else
            lines << QStringLiteral("انبار انتخاب نشده است: آن را انتخاب کنید یا در %1 تعیین کنید.")
                         .arg(defaults);
    }
    if (lacks.customer)
        lines << QStringLiteral("مشتری وارد نشده است: کد مشتری را وارد کنید یا مشتری پیش فرض را در %1 تعیین "
                                "کنید.")
                     .arg(defaults);
    return lines;
}

QList<Choice> fDeductions()
{
    return fChoices(
        QStringLiteral("SELECT RecNo, IndexValue::text, BelongName FROM Sal.Tbl_DefineBelong WHERE "
                       "Company = ? AND IsActive = 1 AND IndexBelongType = 2 ORDER BY BelongCode"),
        {Session.CompanyCode});
}

QList<Choice> fCustomChoices(int kind, int first)
{
    if (kind == 5)
        return fChoices(
            QStringLiteral("SELECT s.RNPersona, f.CodeFormal, f.NameFormal FROM Sal.Tbl_DefineSupplier "
                           "s JOIN View_Acc_ListFormal f ON f.Company = s.Company AND f.RecNo = "
                           "s.RNPersona WHERE s.Company = ? AND s.RNPersona IS NOT NULL ORDER BY "
                           "s.RNPersona = ? DESC, f.CodeFormal"),
            {Session.CompanyCode, first});
    return fChoices(
        QStringLiteral("SELECT RecNo, Code, Name FROM Sal.Fun_Store_CustomItemChoices(?, ?) ORDER BY "
                       "RecNo = ? DESC, Code"),
        {Session.CompanyCode, kind, first});
}

QString fCustomersSql()
{
    return QStringLiteral(
        "SELECT RecNo, CustomerCode AS Code, CustomerName AS Name FROM Sal.View_DefineCustomer "
        "WHERE Company = ? AND IsActive = 1 ORDER BY CustomerCode LIMIT 500");
}

QString fSellersSql()
{
    return QStringLiteral("SELECT RecNo, SellerCode AS Code, SellerName AS Name FROM Sal.View_DefineSeller "
                          "WHERE Company = ? AND coalesce(IsActive, 1) = 1 ORDER BY SellerCode LIMIT 500");
}

Choice fCustomer(const QString &code)
{
    return fFirst(
        QStringLiteral("SELECT RecNo, CustomerCode, CustomerName FROM Sal.View_DefineCustomer WHERE "
                       "Company = ? AND IsActive = 1 AND CustomerCode = ?"),
        {Session.CompanyCode, code.trimmed()});
}

Choice fSeller(const QString &code)
{
    return fFirst(
        QStringLiteral("SELECT RecNo, SellerCode, SellerName FROM Sal.View_DefineSeller WHERE Company = "
                       "? AND coalesce(IsActive, 1) = 1 AND SellerCode = ?"),
        {Session.CompanyCode, code.trimmed()});
}

Choice fActiveCustomerOf(int customer)
{
    return fFirst(QStringLiteral("SELECT RecNo, CustomerCode, CustomerName FROM Sal.View_DefineCustomer "
                                 "WHERE Company = ? AND RecNo = ? AND IsActive = 1"),
                  {Session.CompanyCode, customer});
}

Choice fSellerOf(int seller)
{
    return fFirst(QStringLiteral("SELECT RecNo, SellerCode, SellerName FROM Sal.View_DefineSeller WHERE "
                                 "Company = ? AND RecNo = ?"),
                  {Session.CompanyCode, seller});
}

SqlStatement fHead(int id)
{
    return {QStringLiteral(
                "SELECT h.*, v.CustomerCode, v.CustomerName, v.SellerCode, v.SellerName, v.Status, v.IndexTypeProcess,"
                " Main.Fun_RecordVersion('sal.shopdocument', h.Company, ARRAY[h.Id::text]) AS RecordVersion,"
                " v.SaleCenterName, v.NameProject, v.SiteName, v.GroupName, v.SupplierName"
                " FROM Sal.View_Store_Head h LEFT JOIN Sal.View_Store_HeadDocuments v ON v.Company = h.Company"
                " AND v.Id = h.Id WHERE h.Company = ? AND h.Id = ?"),
            {Session.CompanyCode, id}};
}

SqlStatement fBufferRow(int key)
{
    return {fSalDocumentRowsSource() + QStringLiteral(" WHERE b.AutoNumber = ?"), {Session.CompanyCode, 0, key}};
}

QString fShopCellarTerm(const QString &keyColumn, QVariantList &values)
{
    values << Session.CompanyCode;
    return QStringLiteral("%1 IN (SELECT m.RefCellar FROM Sal.Tbl_Store_DefaultInfo m WHERE m.Company = ?"
                          " AND m.IndexTypeProccess = 2)")
        .arg(keyColumn);
}

SqlStatement fBufferFactors()
{
    return {QStringLiteral(
                "SELECT t.CodeObject, t.NameObject, g.BelongCode, g.BelongName, f.Amount, f.AmountBelong,"
                " t.TotalPureAmount FROM Sal.Tbl_Store_TempDetailBelong f JOIN Sal.Fun_RowBuffer(?) t ON"
                " t.AutoNumber = f.Id_Temp JOIN Sal.Tbl_DefineBelong g ON g.Company = f.Company AND"
                " g.RecNo = f.RecNoBelong WHERE f.Company = ? order by BelongCode, t.Row"),
            {Session.CompanyCode, Session.CompanyCode}};
}

Defaults fDefaults()
{
    Defaults d;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT coalesce(RecNo_Process, 0), coalesce(RecNo_Cellar, 0), coalesce(RecNo_Customer, 0), "
            "coalesce(RecNo_Seller, 0), coalesce(Id_StoreCashBox, 0), Index_IndexReceiptMethod FROM "
            "Sal.Tbl_Store_DefaultUserInfo WHERE Company = ? AND UserId = ?"),
        {Session.CompanyCode, Session.UserCode});
    if (q.next()) {
        d.process = q.value(0).toInt();
        d.cellar = q.value(1).toInt();
        d.customer = q.value(2).toInt();
        d.seller = q.value(3).toInt();
        d.cashBox = q.value(4).toInt();
        d.receiptMethod = q.value(5).toInt();
    }
    return d;
}

QString fPrintSql()
{
    return QStringLiteral("SELECT p.*, ?::text AS AmountToWords, ?::text AS TotalPureAmountToWords "
                          "FROM Sal.Fun_Store_PrintRows(?) p ORDER BY p.\"Row\"");
}

QVariantList fPrintValues(int id)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT round(SumAmount)::text, round(SumTot)::text FROM "
                                            "Sal.View_Store_Head WHERE Company = ? AND Id = ?"),
                             {Session.CompanyCode, id});
    QString amount, total;
    if (q.next()) {
        amount = fNumToWords(q.value(0).toString(), QStringLiteral("Rial"));
        total = fNumToWords(q.value(1).toString(), QStringLiteral("Rial"));
    }
    return {amount, total, id};
}

QString fPrintTemplate(int formIndexSpecial, int indexTypeProcess)
{
    if (formIndexSpecial == 1) return QStringLiteral("Rep_Store_Documents_Before");
    if (indexTypeProcess == 2) return QStringLiteral("Rep_Store_Documents_Return");
    return QStringLiteral("Rep_Store_Documents");
}

void pRegisterPrints()
{
    pRegisterPrintForm(3090, QStringLiteral("Rep_Store_Documents"), QStringLiteral("فاکتور فروشگاهی"));
    pRegisterPrintForm(3091, QStringLiteral("Rep_Store_Documents_Return"),
                       QStringLiteral("فاکتور برگشت فروشگاهی"));
    pRegisterPrintForm(3092, QStringLiteral("Rep_Store_Documents_Before"),
                       QStringLiteral("پیش فاکتور فروشگاهی"));
}

} // namespace StoreDocumentData
