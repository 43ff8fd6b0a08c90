#include "vouchers/Unit_Acc_DocumentData.h"

#include "data/Session.h"
#include "data/Unit_Access.h"

#include <QSqlQuery>

namespace {
constexpr int VoucherAccountingSystem = 1000;

const QList<VoucherFilterItem> VoucherFilterItems{
    {"DocumentDate", "تاریخ سند", false, VoucherFilterItem::Match::Equal},
    {"DocumentNo", "شماره سند", false, VoucherFilterItem::Match::Equal},
    {"AdvertNo", "شماره عطف", false, VoucherFilterItem::Match::Equal},
    {"DocumentStateNo", "وضعیت سند", false, VoucherFilterItem::Match::Equal},
    {"IssuantID", "صادر کننده", false, VoucherFilterItem::Match::Equal},
    {"CodeDocumentSpecies", "نوع سند", false, VoucherFilterItem::Match::Equal},
    {"CodeArm", "شعبه", false, VoucherFilterItem::Match::Arm},
    {"CodeMoein", "معین", true, VoucherFilterItem::Match::Equal},
    {"CodeFormal", "تفضیلی", true, VoucherFilterItem::Match::Equal},
    {"CodeCostCenter", "مرکز مسئولیت", true, VoucherFilterItem::Match::Equal},
    {"CodeProject", "فعالیت", true, VoucherFilterItem::Match::Equal},
    {"DocumentDes", "شرح سند", false, VoucherFilterItem::Match::Contains},
    {"Des", "شرح در ردیف", true, VoucherFilterItem::Match::Contains},
    {"Debtor", "مبلغ بدهکار", true, VoucherFilterItem::Match::Equal},
    {"Creditor", "مبلغ بستانکار", true, VoucherFilterItem::Match::Equal},
    {"VDebtor", "مبلغ بدهکارارزی", true, VoucherFilterItem::Match::Equal},
    {"VCreditor", "مبلغ بستانکارارزی", true, VoucherFilterItem::Match::Equal},
    {"DateDetection", "تاریخ پیگیری", true, VoucherFilterItem::Match::Equal},
    {"NoDetection", "شماره پیگیری", true, VoucherFilterItem::Match::Equal},
    {"CodeValuta", "ارز", true, VoucherFilterItem::Match::Equal},
    {"Selected", "غیر انتخابی/انتخابی", false, VoucherFilterItem::Match::Equal},
    {"NameBudget", "دوره بودجه", false, VoucherFilterItem::Match::Contains, true},
};

const VoucherFilterItem *fVoucherFilterItem(const QString &column)
{
    for (const VoucherFilterItem &item : VoucherFilterItems)
        if (column.compare(QLatin1String(item.column), Qt::CaseInsensitive) == 0) return &item;
    return nullptr;
}

bool fVoucherRowExists(const QString &sql, const QVariantList &values)
{
    return !fSqlValue(QStringLiteral("SELECT 1 WHERE EXISTS (") + sql + QStringLiteral(")"), values)
                .isEmpty();
}
} // namespace

const QList<VoucherFilterItem> &fVoucherFilterItems()
{
    return VoucherFilterItems;
}

QString fVoucherFilterSql(const ColumnFilter &filter, const QString &lineTable, QVariantList &values)
{
    QString sql;
    QStringList lineTerms;
    QVariantList lineValues;
    for (const auto &[column, value] : filter) {
        const VoucherFilterItem *item = fVoucherFilterItem(column);
        if (!item) throw SqlError(QStringLiteral("ستون نامعتبر: ") + column);
        const QString target =
            (item->line ? QStringLiteral("d.") : QStringLiteral("h.")) + QLatin1String(item->column);
        QString term;
        QVariantList termValues;
        if (item->match == VoucherFilterItem::Match::Contains) {
            term = target + QStringLiteral(" ILIKE ? ESCAPE '!'");
            termValues << fContainsPattern(value.toString());
        } else if (item->match == VoucherFilterItem::Match::Arm) {
            term = QStringLiteral(
                "h.RNArm IN (SELECT a.RecNo FROM Tbl_Main_DefineArm a WHERE a.Company = h.Company "
                "AND a.CodeArm = ?)");
            termValues << value;
        } else if (value.typeId() == QMetaType::QVariantList) {
            term = target + QStringLiteral(" BETWEEN ? AND ?");
            termValues << value.toList().value(0) << value.toList().value(1);
        } else {
            term = target + QStringLiteral(" = ?");
            termValues << value;
        }
        if (item->line) {
            lineTerms << term;
            lineValues << termValues;
        } else {
            sql += QStringLiteral(" AND ") + term;
            values << termValues;
        }
    }
    // The line conditions hold together on one line of the voucher.
    if (!lineTerms.isEmpty()) {
        sql +=
            QStringLiteral(
                " AND EXISTS (SELECT 1 FROM %1 d WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo AND ")
                .arg(lineTable) +
            lineTerms.join(QStringLiteral(" AND ")) + QStringLiteral(")");
        values << lineValues;
    }
    return sql;
}

bool fActiveArm()
{
    return fVoucherRowExists(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineArm WHERE Company = ?"),
                             {Session.CompanyCode});
}

bool fActiveValuta()
{
    return fVoucherRowExists(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineMoein WHERE Company = ? AND Active = 1 AND Formal "
                       "LIKE '%{8}%'"),
        {Session.CompanyCode});
}

bool fActiveDetection()
{
    return fVoucherRowExists(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Acc_DefineMoein WHERE Company = ? AND Active = 1 AND IsDetection = 1"),
        {Session.CompanyCode});
}

bool fAccTransferBranch()
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Clr.Tbl_TransferData WHERE Company = ? AND IsMaster = 0"),
        {Session.CompanyCode});
}

IdNames fAccViewableArms()
{
    return fIdNames(
        QStringLiteral("SELECT a.RecNo, a.NameArm FROM Tbl_Main_DefineArm a WHERE a.Company = ? "
                       "AND EXISTS (SELECT 1 FROM Tbl_Main_ArmUsers u WHERE u.Company = a.Company "
                       "AND u.UserID = ? AND u.RNArm = a.RecNo AND u.AccessView = 1) ORDER BY a.RecNo"),
        {Session.CompanyCode, Session.UserCode});
}

QString fAccVoucherListSql(const ColumnFilter &filter, const QString &fiscalYear, QVariantList &values)
{
    QString sql = QStringLiteral("SELECT h.* FROM VIEW_Acc_HeadDocumentAccounting h WHERE h.Company = ? AND "
                                 "h.FiscalYear = ?");
    values << Session.CompanyCode << fiscalYear;
    sql += Session.VoucherFormMode == QLatin1String("0") ? QStringLiteral(" AND h.CodeDocumentSpecies <> 200")
                                                         : QStringLiteral(" AND h.CodeDocumentSpecies = 200");
    // Only the issuers whose vouchers the user may see.
    QString users = fViewableUsers(VoucherAccountingSystem);
    users.remove(u'(').remove(u')');
    sql += QStringLiteral(" AND h.IssuantID = ANY (string_to_array(?, ',')::integer[])");
    values << users.simplified().remove(u' ');
    if (fActiveArm()) {
        sql += QStringLiteral(
            " AND (coalesce(h.RNArm, 0) = 0 OR h.RNArm IN (SELECT u.RNArm FROM Tbl_Main_ArmUsers u "
            "WHERE u.Company = h.Company AND u.UserID = ? AND u.AccessView = 1))");
        values << Session.UserCode;
    }
    return sql + fVoucherFilterSql(filter, QStringLiteral("Tbl_Acc_DetailDocumentAccounting"), values);
}

bool fAccArmRight(int arm, bool edit)
{
    return fVoucherRowExists(
        QStringLiteral("SELECT 1 FROM Tbl_Main_ArmUsers u WHERE u.Company = ? AND u.UserID = ? "
                       "AND u.RNArm = ? AND ") +
            (edit ? QStringLiteral("u.AccessEdit = 1") : QStringLiteral("u.AccessDelete = 1")),
        {Session.CompanyCode, Session.UserCode, arm});
}

QString fAccArmName(int arm)
{
    return fSqlValue(QStringLiteral("SELECT NameArm FROM Tbl_Main_DefineArm WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, arm});
}

QString fAccYearEndRefusal(const QString &fiscalYear, int arm, int recNo, bool *found)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT coalesce(dbo.Fun_Acc_YearEndRefusal(?, ?, ?, ?), '')"),
                             {Session.CompanyCode, fiscalYear, arm, recNo});
    *found = q.next();
    return *found ? q.value(0).toString() : QString();
}

QString fAccInactiveCodeRefusal(int recNo)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT i.Message FROM Tbl_Acc_DetailDocumentAccounting d CROSS JOIN LATERAL "
            "dbo.Fun_Acc_InactiveCode(d.Company, d.RNMoein, coalesce(d.RNOther, d.RNPersona, d.RNCompany, "
            "d.RNCredibility, d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject, "
            "d.RNSaleGroupCustomer), d.RNCostcenter, d.RNProject) i(Message) "
            "WHERE d.Company = ? AND d.RefRecNo = ? AND i.Message IS NOT NULL ORDER BY d.Row LIMIT 1"),
        {Session.CompanyCode, recNo});
}

QString fAccTransferredRefusal(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Acc_TransferredRefusal(?, ?)"),
                     {Session.CompanyCode, recNo});
}

bool fAccFinalAfter(const QString &fiscalYear, const QString &date)
{
    return fVoucherRowExists(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = ? AND "
                       "FiscalYear = ? AND DocumentStateNo = 4 AND DocumentDate > ?"),
        {Session.CompanyCode, fiscalYear, date});
}

void pAccDeleteClosingVoucher(int recNo)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Acc_DeleteClosingVoucher(?, ?)"), {Session.CompanyCode, recNo});
}

void pAccCheckVoucher(int recNo, bool checked)
{
    pExecSQL(QStringLiteral("SELECT Acc.SP_CheckDocuments(ARRAY[?]::integer[], ?)"), {recNo, checked});
}

bool fAccSetAttachCount(int recNo, int count)
{
    return fExecSQL(
        QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET Attach = ? WHERE Company = ? AND "
                       "RecNo = ? AND Attach IS DISTINCT FROM ?"),
        {count, Session.CompanyCode, recNo, count});
}

void pAccInterimAllNotes()
{
    fOpenQuery(QStringLiteral("SELECT Acc.AccountingDocumentSetDocumentStateNo(?, ?, ?)"),
               {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart});
}

QString fAccVoucherSpecies(const QString &fiscalYear, int documentNo)
{
    return fSqlValue(QStringLiteral("SELECT CodeDocumentSpecies FROM Tbl_Acc_HeadDocumentAccounting WHERE "
                                    "Company = ? AND FiscalYear = ? AND DocumentNo = ?"),
                     {Session.CompanyCode, fiscalYear, documentNo});
}

QString fAccVoucherListOrder()
{
    return QStringLiteral(" ORDER BY h.DocumentDate, h.DocumentNo");
}
