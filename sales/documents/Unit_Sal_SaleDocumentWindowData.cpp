#include "documents/Unit_Sal_SaleDocumentWindowData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// A row of a query by column name (lower-cased with lower).
QVariantMap fSalWindowRow(QSqlQuery &q, bool lower)
{
    QVariantMap row;
    if (q.next())
        for (int c = 0; c < q.record().count(); ++c)
            row.insert(lower ? q.record().fieldName(c).toLower() : q.record().fieldName(c), q.value(c));
    return row;
}
} // namespace

QString fSalDocumentRowsSource()
{
    return QStringLiteral("SELECT b.* FROM Sal.Fun_RowBuffer(?) b CROSS JOIN (SELECT ?::integer AS Shown) k");
}

SaleProcessChain fSalProcessChain(int process)
{
    SaleProcessChain chain;
    chain.recNo = process;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT s.RefForm, s.Priority, f.IndexKind, f.FormName, f.FormCode, f.MultiUse, f.Cellar, f.Treaty,"
            " f.Amount, f.ReceiptMethod, f.CostCenter, s.Conf, s.Cancel, s.Finish,"
            " p.ProcessCode, p.ProcessName, p.IsActive, p.IndexTypeProcess, p.RefStartForm, p.RefStartProcess,"
            " p.RefFormRsv,"
            " t.FormName AS StartFormName, t.MultiUse AS StartMultiUse, t.IndexKind AS StartIndexKind,"
            " t.CostCenter AS StartCostCenter, t.Cellar AS StartCellar"
            " FROM Sal.Tbl_DefineProcess p"
            " LEFT JOIN Sal.Tbl_ProcessForm s ON s.Company = p.Company AND s.RefProcess = p.RecNo"
            " LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = s.Company AND f.RecNo = s.RefForm"
            " LEFT JOIN Sal.Tbl_DefineForm t ON t.Company = p.Company AND t.RecNo = p.RefStartForm"
            " WHERE p.Company = ? AND p.RecNo = ? ORDER BY s.Priority, s.RecNo"),
        {Session.CompanyCode, process});
    while (q.next()) {
        const auto v = [&q](const char *field) { return q.value(QLatin1String(field)); };
        chain.code = v("ProcessCode").toString();
        chain.name = v("ProcessName").toString();
        chain.active = v("IsActive").toInt() == 1;
        chain.typeProcess = v("IndexTypeProcess").toInt();
        chain.refStartForm = v("RefStartForm").toInt();
        chain.refStartProcess = v("RefStartProcess").toInt();
        chain.startFormName = v("StartFormName").toString();
        chain.startMultiUse = v("StartMultiUse").toInt() == 1;
        chain.startCellar = v("StartCellar").toInt() == 1;
        chain.startIndexKind = v("StartIndexKind").toInt();
        chain.refFormRsv = v("RefFormRsv").toInt();
        if (v("RefForm").isNull()) continue;
        SaleProcessStep step;
        step.form = v("RefForm").toInt();
        step.priority = v("Priority").toInt();
        step.indexKind = v("IndexKind").toInt();
        step.formName = v("FormName").toString();
        step.formCode = v("FormCode").toString();
        step.multiUse = v("MultiUse").toInt() == 1;
        step.cellar = v("Cellar").toInt() == 1;
        step.treaty = v("Treaty").toInt() == 1;
        step.amount = v("Amount").toInt() == 1;
        step.receiptMethod = v("ReceiptMethod").toInt() == 1;
        step.costCenter = v("CostCenter").toInt() == 1;
        step.conf = v("Conf").toInt() == 1;
        step.cancel = v("Cancel").toInt() == 1;
        step.finish = v("Finish").toInt() == 1;
        chain.steps << step;
    }
    return chain;
}

QVariantMap fSalFormRow(int form)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM Sal.Tbl_DefineForm WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, form});
    return fSalWindowRow(q, false);
}

QVariantMap fSalUserDefaults(int form, int process)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM Sal.Fun_UserDefaults(?, ?, ?)"),
                             {Session.CompanyCode, form, process});
    return fSalWindowRow(q, true);
}

SalNumberingRow fSalNumberingRow(int form, const QString &fiscalYear)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT n.RecNo, n.Automatic, n.MinNo, n.MaxNo, n.StartFiscalYear,"
                                  " EXISTS (SELECT 1 FROM Sal.Tbl_DocumentNo l WHERE l.Company = ?"
                                  " AND l.RefForm = ? AND l.StartFiscalYear COLLATE \"C\" > ? COLLATE \"C\")"
                                  " FROM Sal.Fun_NumberingRow(?, ?, ?) n"),
                   {Session.CompanyCode, form, fiscalYear, Session.CompanyCode, form, fiscalYear});
    SalNumberingRow row;
    row.found = q.next() && !q.value(0).isNull();
    if (!row.found) return row;
    row.automatic = q.value(1).toInt() == 1;
    row.minNo = q.value(2).toDouble();
    row.maxNo = q.value(3).toDouble();
    row.startFiscalYear = q.value(4).toString();
    row.laterYear = q.value(5).toBool();
    return row;
}

QString fSalProcessRightRefusal(int process, int form, const QString &right)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_ProcessRightRefusal(?, ?, ?)"), {process, form, right});
}

bool fSalHasProcessRight(int process, int form, const QString &right)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_ProcessRight(?, ?, ?)"), {process, form, right}) ==
           QLatin1String("true");
}

QString fSalProposedDate(int form, int process, const QString &fiscalYear)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_ProposedDate(?, ?, ?, ?, ?)"),
                     {Session.CompanyCode, form, process, fiscalYear, Session.TodaySolar});
}

QString fSalListPriceSql(QVariantList &values, const QString &date, int process)
{
    values << date << process;
    return QStringLiteral("SELECT lp.Rate FROM Sal.Fun_LastSalePrice(1, o.RecNo, o.RNScruple, NULL,"
                          " ?::varchar, false, ?::integer) lp");
}

SqlStatement fSalDocumentCellars(int process, int form)
{
    return {QStringLiteral("SELECT RecNo, Code AS CodeCellar, Name AS NameCellar FROM (") + SaleHeaderPicks::fSql() +
                QStringLiteral(") p"),
            SaleHeaderPicks::fValues(SaleHeaderPicks::Kind::Cellar, process, form)};
}

bool fSalPartyActive(bool costCenter, int party)
{
    return !fSqlIsEmpty(costCenter ? QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineCostCenter WHERE Company = ?"
                                                    " AND RecNo = ? AND Active = 1")
                                   : QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineCustomer WHERE Company = ?"
                                                    " AND RecNo = ? AND IsActive = 1"),
                        {Session.CompanyCode, party});
}

int fSalCustomerKind(int customer)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT IndexKind FROM Sal.Tbl_DefineCustomer WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, customer});
    return q.next() ? q.value(0).toInt() : 0;
}

IdNames fSalHeaderPickRows(SaleHeaderPicks::Kind kind, int process, int form)
{
    QSqlQuery q = fOpenQuery(SaleHeaderPicks::fSql(), SaleHeaderPicks::fValues(kind, process, form));
    IdNames rows;
    while (q.next())
        rows << IdName{q.value(0).toInt(), q.value(2).toString()};
    return rows;
}

IdNames fSalSaleCenters()
{
    return fIdNames(QStringLiteral("SELECT RecNo, SaleCenterName FROM Sal.View_DefineSaleCenter WHERE Company = ? ORDER BY SaleCenterCode"),
                    {Session.CompanyCode});
}

IdNames fSalSaleMethods()
{
    return fIdNames(QStringLiteral("SELECT RecNo, MethodName FROM Sal.Tbl_DefineSaleMethod WHERE Company = ? ORDER BY MethodCode"),
                    {Session.CompanyCode});
}

IdNames fSalDeliverySites()
{
    return fIdNames(QStringLiteral("SELECT RecNo, SiteName FROM Sal.Tbl_DefineDeliverySite WHERE Company = ? ORDER BY SiteCode"),
                    {Session.CompanyCode});
}

IdNames fSalCustomerGroups(int customer)
{
    return fIdNames(QStringLiteral("SELECT g.RecNo, g.GroupName FROM Sal.Tbl_GroupCustomerDetail m"
                                   " JOIN Sal.Tbl_GroupCustomer g ON g.Company = m.Company AND g.RecNo = m.RefGroup"
                                   " WHERE m.Company = ? AND m.RefCustomer = ? ORDER BY g.GroupCode"),
                    {Session.CompanyCode, customer});
}

QString fSalDocumentListSql()
{
    return QStringLiteral("SELECT l.*, ") +
           fRecordVersionSql(QStringLiteral("sal.document"), QStringLiteral("l.Company"),
                             {QStringLiteral("l.RecNo")}) +
           QStringLiteral(" FROM Sal.SP_ListDocuments(?, ?, ?, ?, ?, ?, NULL, ?::jsonb, ?) l");
}
