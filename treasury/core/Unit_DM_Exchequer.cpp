#include "core/Unit_DM_Exchequer.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QWidget>
#include <memory>

namespace {
TDM_Exchequer *current = nullptr;
std::unique_ptr<TDM_Exchequer> owned;

// The columns every list has: the header's, the issuer's and the state's names, the voucher's reference.
const QString CommonColumns =
    QStringLiteral("SELECT H.*, U.UserName AS Issuant,"
                   " CASE H.IndexState WHEN 1 THEN 'تایید شده' WHEN 2 THEN 'ياداشت' WHEN 3 THEN 'موقت'"
                   "  WHEN 4 THEN 'سند حسابداري' END AS State,"
                   " (SELECT B.AdvertNo FROM Tbl_Exr_DetailDocuments L JOIN Tbl_Exr_HeadDocuments B"
                   "   ON B.Company = L.Company AND B.RecNo = L.RefRecNo"
                   "  WHERE L.Company = H.Company AND L.AdvertRecNo = H.RecNo) AS AccAdvertNo");
const QString IssuerJoin =
    QStringLiteral(" LEFT JOIN Tbl_Main_DefineUser U ON U.Company = H.Company AND U.UserID = H.IssuantID");

enum class Letters
{
    Given,
    Received
};

// The kind of the session's company and fiscal year, and the issuers the user may see: conditions over
// the header H, with their values.
QString fConditions(int indexDocument, const QString &vUsers, QVariantList &values)
{
    values << Session.CompanyCode << Session.FiscalYearStart << indexDocument;
    QString where = QStringLiteral(" WHERE H.Company = ? AND H.FiscalYear = ? AND H.IndexDocument = ?");
    if (vUsers != QLatin1String("%%")) {
        where += QStringLiteral(
            " AND (H.IssuantID = ? OR H.IssuantID IN (SELECT G.UserView FROM Tbl_Main_GroupUser G"
            " WHERE G.Company = H.Company AND G.UserID = ? AND G.AccessView = 1"
            " AND G.System = 500))");
        values << Session.UserCode << Session.UserCode;
    }
    return where;
}

bool fOpen(DataSet &list, const QString &sql, const QVariantList &values)
{
    list.close();
    list.setSql(sql, values);
    try {
        list.open();
    } catch (const SqlError &e) {
        list.close();
        pMsgSqlError(e);
        return false;
    }
    return true;
}

bool fWarranty(DataSet &list, int indexDocument, const QString &vUsers, Letters letters)
{
    QVariantList values;
    QString sql = CommonColumns;
    QString joins = IssuerJoin;
    if (letters == Letters::Given) {
        // Given letters: one row per line; the account of a letter given (220) only when it is a bank
        // account.
        sql += QStringLiteral(
            ", (SELECT F.NameFormal FROM View_Acc_ListFormal F WHERE F.Company = H.Company"
            "   AND F.RecNo = COALESCE(H.RNPersona, H.RNCompany)) AS NameFormal,"
            " (SELECT F.NameFormal FROM View_Acc_ListFormal F WHERE F.Company = H.Company"
            "   AND F.RecNo = H.RNAccountBank AND (H.IndexDocument <> 220 OR F.StateFormal = 7)) AS "
            "NameAccount,"
            " P.CodeProject, P.NameProject,"
            " (SELECT dbo.Fun_Acc_Router(H.Company, G.Router) FROM Tbl_Acc_DefineGroupFormal G"
            "   WHERE G.Company = H.Company AND G.RecNo = H.RNGroupProjectFormal) AS NameRouter,"
            " K.Title, D.AggreementNumber");
        joins += QStringLiteral(
            " JOIN Tbl_Exr_DetailDocument D ON D.Company = H.Company AND D.RefRecNo = H.RecNo"
            " LEFT JOIN Tbl_Acc_DefineProject P ON P.Company = H.Company AND P.RecNo = H.RNProject");
    } else {
        sql += QStringLiteral(", (SELECT F.NameFormal FROM View_Acc_ListFormal F WHERE F.Company = H.Company"
                              "   AND F.RecNo = COALESCE(H.RNPersona, H.RNCompany)) AS NameFormal,"
                              " K.Title, C.NameCash,"
                              " (SELECT F.NameFormal FROM Tbl_Acc_DefineCashier R JOIN View_Acc_ListFormal F"
                              "   ON F.Company = R.Company AND F.RecNo = R.RNPersona"
                              "  WHERE R.Company = H.Company AND R.RecNo = H.RNCashier) AS NameCashier");
        joins +=
            QStringLiteral(" LEFT JOIN Tbl_Acc_DefineCash C ON C.Company = H.Company AND C.RecNo = H.RNCash");
        if (indexDocument == 225)
            sql += QStringLiteral(", (SELECT N.NameBank FROM Tbl_Acc_DefineBank N WHERE N.Company = H.Company"
                                  " AND N.RecNo = H.RNBank) AS NameBank");
        else if (indexDocument == 226)
            sql +=
                QStringLiteral(", (SELECT F.NameFormal FROM View_Acc_ListFormal F WHERE F.Company = H.Company"
                               " AND F.RecNo = H.RNAccountBank) AS NameAccount");
    }
    joins += QStringLiteral(
        " LEFT JOIN Tbl_Exr_WarrantyKind K ON K.Company = H.Company AND K.Id = H.WarrantyKindId");
    const QString where =
        fConditions(indexDocument, vUsers, values) + QStringLiteral(" AND H.Accounting = 1");
    return fOpen(list,
                 sql + QStringLiteral(" FROM Tbl_Exr_HeadDocument H") + joins + where +
                     QStringLiteral(" ORDER BY H.DocumentNo, H.RecNo") +
                     (letters == Letters::Given ? QStringLiteral(", D.Row") : QString()),
                 values);
}

// Moving in a list whose Tag is 1 loads the current document into its open window.
void pLoadOnScroll(DataSet &list, const char *window)
{
    QObject::connect(&list, &DataSet::currentChanged, &list, [&list, window](int) {
        if (list.property("Tag").toInt() != 1) return;
        if (QWidget *form = fFindForm(QLatin1String(window)))
            if (auto *search = form->findChild<QAction *>(QStringLiteral("AclSearch"))) search->trigger();
    });
}
} // namespace

TDM_Exchequer::TDM_Exchequer()
{
    current = this;
    pLoadOnScroll(ADO_CommuniqueBank, "Form_Exr_CommuniqueBank");
    pLoadOnScroll(ADO_PaidWarranty, "Form_Exr_PaidWarranty");
    pLoadOnScroll(ADO_ChangePaidWarranty, "Form_Exr_ChangePaidWarranty");
    pLoadOnScroll(ADO_VeerPaidWarranty, "Form_Exr_VeerPaidWarranty");
    pLoadOnScroll(ADO_ReceiptWarranty, "Form_Exr_ReceiptWarranty");
    pLoadOnScroll(ADO_RecoveryWarranty, "Form_Exr_RecoveryWarranty");
    pLoadOnScroll(ADO_ChangeReceiptWarranty, "Form_Exr_ChangeReceiptWarranty");
    pLoadOnScroll(ADO_VeerReceiptWarranty, "Form_Exr_VeerReceiptWarranty");
}

TDM_Exchequer::~TDM_Exchequer()
{
    if (current == this) current = nullptr;
}

bool TDM_Exchequer::CADO_CommuniqueBank(int indexDocument, const ExrAdviceFilter &vFilter,
                                        const QString &vUsers)
{
    QVariantList values;
    QString sql =
        CommonColumns +
        QStringLiteral(", LF.CodeFormal AS CodeFormal1, LF.NameFormal,"
                       " CASE WHEN H.IndexKind = 0 THEN 'واریز' ELSE 'برداشت' END AS Operation,"
                       " CASE H.IndexKind1 WHEN 0 THEN 'عادی' WHEN 1 THEN 'حساب بانکی' WHEN 2 THEN 'صندوق'"
                       "  WHEN 3 THEN 'کارمزد بانکی' ELSE '' END AS Kind,"
                       " '' AS SumWordsOfNumberTot, M.UserName AS Modifier,"
                       " dbo.Fun_Main_MiladiToShamsi(H.ModifyDate) || ' ' || to_char(H.ModifyDate, "
                       "'HH24:MI:SS') AS ModifyTime"
                       " FROM Tbl_Exr_HeadDocument H") +
        IssuerJoin +
        QStringLiteral(
            " LEFT JOIN View_Acc_ListFormal LF ON LF.Company = H.Company"
            "  AND LF.RecNo = COALESCE(H.RNPersona, H.RNCompany, H.RNAccountBank_Formal, H.RNCash)"
            " LEFT JOIN Tbl_Main_DefineUser M ON M.Company = H.Company AND M.SQLUserName = H.ModifyUser");
    sql += fConditions(indexDocument, vUsers, values);
    if (vFilter.IndexKind || !vFilter.FromDate.isEmpty() || !vFilter.ToDate.isEmpty()) {
        // The advices with a line in the window's range.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument T3"
                              " WHERE T3.Company = H.Company AND T3.RefRecNo = H.RecNo)");
        if (vFilter.IndexKind) {
            sql += QStringLiteral(" AND H.IndexKind = ?");
            values << *vFilter.IndexKind;
        }
        if (!vFilter.FromDate.isEmpty()) {
            sql += QStringLiteral(" AND H.DocumentDate COLLATE \"C\" >= ?");
            values << vFilter.FromDate;
        }
        if (!vFilter.ToDate.isEmpty()) {
            sql += QStringLiteral(" AND H.DocumentDate COLLATE \"C\" <= ?");
            values << vFilter.ToDate;
        }
    }
    return fOpen(ADO_CommuniqueBank, sql + QStringLiteral(" ORDER BY H.DocumentNo, H.RecNo"), values);
}

bool TDM_Exchequer::CADO_PaidWarranty(int indexDocument, const QString &vUsers)
{
    return fWarranty(ADO_PaidWarranty, indexDocument, vUsers, Letters::Given);
}

bool TDM_Exchequer::CADO_ChangePaidWarranty(int indexDocument, const QString &vUsers)
{
    return fWarranty(ADO_ChangePaidWarranty, indexDocument, vUsers, Letters::Given);
}

bool TDM_Exchequer::CADO_VeerPaidWarranty(int indexDocument, const QString &vUsers)
{
    return fWarranty(ADO_VeerPaidWarranty, indexDocument, vUsers, Letters::Given);
}

bool TDM_Exchequer::CADO_ReceiptWarranty(int indexDocument, const QString &vUsers)
{
    return fWarranty(ADO_ReceiptWarranty, indexDocument, vUsers, Letters::Received);
}

bool TDM_Exchequer::CADO_RecoveryWarranty(int indexDocument, const QString &vUsers)
{
    return fWarranty(ADO_RecoveryWarranty, indexDocument, vUsers, Letters::Received);
}

bool TDM_Exchequer::CADO_ChangeReceiptWarranty(int indexDocument, const QString &vUsers)
{
    return fWarranty(ADO_ChangeReceiptWarranty, indexDocument, vUsers, Letters::Received);
}

bool TDM_Exchequer::CADO_VeerReceiptWarranty(int indexDocument, const QString &vUsers)
{
    return fWarranty(ADO_VeerReceiptWarranty, indexDocument, vUsers, Letters::Received);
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
