#include "yearend/Unit_Arm_DocumentChecking.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"

#include <QSqlQuery>

VoucherReviewSource fGroupReviewSource()
{
    // Members' lines in the head company's chart through their links (the print's reading of them).
    return {
        QStringLiteral("SELECT v.* FROM View_Arm_HeadDocumentAccounting v "
                       "WHERE v.Company = ANY (dbo.Fun_Arm_GroupCompanies(?)) AND v.FiscalYear = ? "
                       "AND v.DocumentStateNo = ? AND v.CodeDocumentSpecies <> 200"),
        QStringLiteral(
            "SELECT row_number() OVER (ORDER BY l.\"row\", l.DRecNo) AS Row, m.CodeMoein, m.NameMoein, "
            "t.NameTotal, g.NameGroup, f.CodeFormal, f.NameFormal, c.CodeCostCenter, c.NameCostCenter, "
            "p.CodeProject, p.NameProject, l.Des, l.Debtor, l.Creditor, l.RNGroupFormal, "
            "l.RNGroupCostFormal, l.RNGroupProjectFormal "
            "FROM dbo.Fun_Arm_PrintLines(Main.Fun_SessionCompany(), ?, ARRAY[?]::integer[]) l "
            "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = l.Company AND m.RecNo = l.RNMoein "
            "LEFT JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal "
            "LEFT JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = l.Company AND f.RecNo = coalesce(l.RNOther, "
            "l.RNPersona, l.RNCompany, l.RNCredibility, l.RNAccountBank, l.RNCellar, l.RNAsset, l.RNCash, "
            "l.RNSaleGroupObject, l.RNSaleGroupCustomer) "
            "LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = l.Company AND c.RecNo = l.RNCostcenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = l.Company AND p.RecNo = l.RNProject "
            "WHERE l.VoucherCompany = ? AND l.RefRecNo = ? ORDER BY l.\"row\", l.DRecNo"),
        {QStringLiteral("FiscalYear"), QStringLiteral("AdvertNo"), QStringLiteral("Company"),
         QStringLiteral("RecNo")},
        false};
}

void pPrintGroupVoucher(QWidget *parent, const QVariant &advertNo)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    TForm_Acc_DocumentForPrint form(parent);
    form.pManagerGroup(Session.FiscalYearStart, {advertNo.toInt()});
    fShowFormModal(form);
}

TForm_Arm_DocumentChecking::TForm_Arm_DocumentChecking(QWidget *parent)
    : TForm_Acc_DocumentChecking(parent, fGroupReviewSource())
{
    setObjectName(QStringLiteral("Form_Arm_DocumentChecking"));
    vRightTable = QStringLiteral("[dbo].[Tbl_Arm_HeadDocumentAccounting]");
}

CheckResult TForm_Arm_DocumentChecking::fChange(bool checked, bool run)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT dbo.SP_Arm_CheckDocuments(?, ?, ?, ?, ?)"),
        {Session.CompanyCode, CADO_HeadDocument.value(QStringLiteral("Company")), fRecNo(), checked, run});
    return {q.next() ? q.value(0).toInt() : 0, 0};
}

void TForm_Arm_DocumentChecking::AclPrintExecute()
{
    if (!CADO_HeadDocument.isEmpty())
        pPrintGroupVoucher(this, CADO_HeadDocument.value(QStringLiteral("AdvertNo")));
}

TForm_Arm_DocumentDefinite::TForm_Arm_DocumentDefinite(QWidget *parent)
    : TForm_Acc_DocumentDefinite(parent, fGroupReviewSource())
{
    setObjectName(QStringLiteral("Form_Arm_DocumentDefinite"));
    vSortHook = QStringLiteral("TForm_Arm_Document.SortDocument");
}

void TForm_Arm_DocumentDefinite::pChange(bool definite)
{
    if (CADO_HeadDocument.isEmpty()) return;
    const QString table = QStringLiteral("[dbo].[Tbl_Arm_HeadDocumentAccounting]");
    if (definite ? fAccessDenied(QStringLiteral("اجازه قطعی کردن اسناد"), 464, fRecNo(), true, table)
                 : fAccessDenied(QString(), 465, fRecNo(), true, table))
        return;
    const QVariantList values{Session.CompanyCode, CADO_HeadDocument.value(QStringLiteral("Company")),
                              fRecNo(), definite};
    const QString run = QStringLiteral("SELECT dbo.SP_Arm_DefiniteDocuments(?, ?, ?, ?, ?)");
    // The vouchers that go with it are the whole group's, also those the user does not see: the server
    // names them by its refusal, and the user agrees before they change.
    const QString others = definite ? QStringLiteral("اسناد قبل از اين سند قطعي شود؟")
                                    : QStringLiteral("بعد از اين سند ، سند قطعي وجود دارد.");
    bool agreed = false;
    int changed = 0;
    try {
        QSqlQuery q = fOpenQuery(run, values + QVariantList{false});
        changed = q.next() ? q.value(0).toInt() : 0;
    } catch (const SqlError &e) {
        if (!e.text.contains(others)) {
            pMsgServerRefusal(e);
            AclRefreshExecute();
            return;
        }
        agreed = true;
    }
    if (agreed) {
        const QString question =
            definite ? others : others + QStringLiteral("\n          آيا اسناد لغو قطعي شوند؟");
        if (fMsgYesNo(question) != mrYes) return;
        if (!fServerRun([&] {
                QSqlQuery q = fOpenQuery(run, values + QVariantList{true});
                changed = q.next() ? q.value(0).toInt() : 0;
            }))
            return;
    }
    pMsgInfo(fDefiniteOutcome(QString::number(fDocumentNo()), definite, changed));
    AclRefreshExecute();
}

void TForm_Arm_DocumentDefinite::AclPrintExecute()
{
    if (!CADO_HeadDocument.isEmpty())
        pPrintGroupVoucher(this, CADO_HeadDocument.value(QStringLiteral("AdvertNo")));
}
