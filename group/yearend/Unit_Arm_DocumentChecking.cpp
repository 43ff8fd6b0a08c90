#include "yearend/Unit_Arm_DocumentChecking.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"
#include "yearend/Unit_Arm_DocumentCheckingData.h"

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
    return {fArmCheckVouchers(CADO_HeadDocument.value(QStringLiteral("Company")), fRecNo(), checked, run), 0};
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
    if (definite ? fAccessDenied(QStringLiteral("اجازه قطعی کردن اسناد"), RightDefiniteVouchers, fRecNo(),
                                 true, table)
                 : fAccessDenied(QString(), RightUndefiniteVouchers, fRecNo(), true, table))
        return;
    const QVariant company = CADO_HeadDocument.value(QStringLiteral("Company"));
    const int recNo = fRecNo();
    // The vouchers that go with it are the whole group's, also those the user does not see: the server
    // names them by its refusal, and the user agrees before they change.
    const QString others = definite ? QStringLiteral("اسناد قبل از اين سند قطعي شود؟")
                                    : QStringLiteral("بعد از اين سند ، سند قطعي وجود دارد.");
    bool agreed = false;
    int changed = 0;
    try {
        changed = fArmDefiniteVouchers(company, recNo, definite, false);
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
        if (!fServerRun([&] { changed = fArmDefiniteVouchers(company, recNo, definite, true); })) return;
    }
    pMsgInfo(fDefiniteOutcome(QString::number(fDocumentNo()), definite, changed));
    AclRefreshExecute();
}

void TForm_Arm_DocumentDefinite::AclPrintExecute()
{
    if (!CADO_HeadDocument.isEmpty())
        pPrintGroupVoucher(this, CADO_HeadDocument.value(QStringLiteral("AdvertNo")));
}
