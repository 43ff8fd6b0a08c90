#include "vouchers/Unit_Acc_DocumentDefinite.h"

#include "controls/MyDBGrid.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Messages.h"

#include <QAction>
#include <QRadioButton>
#include <QToolBar>

namespace {
constexpr int DefiniteRight = 464;
constexpr int NotDefiniteRight = 465;
} // namespace

QString fDefiniteOutcome(const QString &number, bool definite, int changed)
{
    const QString done = definite ? QStringLiteral("قطعی شد.") : QStringLiteral("لغو قطعی شد.");
    if (changed <= 1) return QStringLiteral("سند شماره %1 %2").arg(number, done);
    return (definite ? QStringLiteral("اسناد تا سند شماره %1 (به ترتیب شماره سند) %2")
                     : QStringLiteral("اسناد از سند شماره %1 (به ترتیب شماره سند) %2"))
               .arg(number, done) +
           QStringLiteral("\nتعداد اسناد تغییر یافته: %1").arg(changed);
}

TForm_Acc_DocumentDefinite::TForm_Acc_DocumentDefinite(QWidget *parent, const VoucherReviewSource &source)
    : VoucherReviewForm({3, QStringLiteral("فقط اسناد بررسي شده")}, {4, QStringLiteral("فقط اسناد قطعي شده")},
                        QStringLiteral("196557053"), parent, source)
{
    setObjectName(QStringLiteral("Form_Acc_DocumentDefinite"));
    setWindowTitle(QStringLiteral("قطعي کردن اسناد"));
    RadioButton_Checking = vModeButtons[0];
    RadioButton_Checking->setObjectName(QStringLiteral("RadioButton_Checking"));
    RadioButton_Definite = vModeButtons[1];
    RadioButton_Definite->setObjectName(QStringLiteral("RadioButton_Definite"));
    vLinesGrid->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
    AclDefinite =
        fAddAction("AclDefinite", QStringLiteral("قطعي کردن سند"), [this] { AclDefiniteExecute(); });
    AclNotDefinite =
        fAddAction("AclNotDefinite", QStringLiteral("لغو قطعي"), [this] { AclNotDefiniteExecute(); });
    AclSortDocument =
        fAddAction("AclSortDocument", QStringLiteral("مرتب سازی"), [this] { AclSortDocumentExecute(); });
    vToolBar->insertActions(AclFirst, {AclDefinite, AclNotDefinite, AclSortDocument});
    pStateActions();
}

void TForm_Acc_DocumentDefinite::showEvent(QShowEvent *event)
{
    VoucherReviewForm::showEvent(event);
    AclSortDocument->setEnabled(!Ok_Check);
    // Without the right to take vouchers back the action is not offered at all.
    const bool mayUndo = !fAccessDenied(QString(), NotDefiniteRight);
    AclNotDefinite->setVisible(mayUndo);
    if (!mayUndo) AclNotDefinite->setToolTip(QString());
}

void TForm_Acc_DocumentDefinite::pStateActions()
{
    const bool hasRow = !CADO_HeadDocument.isEmpty();
    AclDefinite->setEnabled(hasRow && fState() == 3);
    AclNotDefinite->setEnabled(hasRow && fState() == 4);
}

void TForm_Acc_DocumentDefinite::AclDefiniteExecute()
{
    pChange(true);
}

void TForm_Acc_DocumentDefinite::AclNotDefiniteExecute()
{
    pChange(false);
}

void TForm_Acc_DocumentDefinite::pChange(bool definite)
{
    if (CADO_HeadDocument.isEmpty()) return;
    if (definite ? fAccessDenied(QStringLiteral("اجازه قطعی کردن اسناد"), DefiniteRight, fRecNo(), true,
                                 QStringLiteral("[dbo].[Tbl_Acc_HeadDocumentAccounting]"))
                 : fAccessDenied(QString(), NotDefiniteRight, fRecNo(), true,
                                 QStringLiteral("[dbo].[Tbl_Acc_HeadDocumentAccounting]")))
        return;
    const int recNo = fRecNo();
    const int number = fDocumentNo();
    bool cascade = false;
    if (definite) {
        if (fAccUncheckedBefore(number)) {
            pMsgError(QStringLiteral("تعداد از اسناد بررسي نشده است."));
            return;
        }
        cascade = fAccCheckedBefore(number);
        if (cascade && fMsgYesNo(QStringLiteral("اسناد قبل از اين سند قطعي شود؟")) != mrYes) return;
    } else {
        if (fAccFinalInSummary(number)) {
            pMsgError(QStringLiteral("برای اسناد انتخابی سند کل صادر شده است."));
            return;
        }
        cascade = fAccFinalAfter(number);
        if (cascade &&
            fMsgYesNo(QStringLiteral(
                "بعد از اين سند ، سند قطعي وجود دارد.\n          آيا اسناد لغو قطعي شوند؟")) != mrYes)
            return;
    }
    int changed = 0;
    if (!fServerRun([&] { changed = fDefiniteDocuments(recNo, definite, cascade); })) return;
    pMsgInfo(fDefiniteOutcome(QString::number(number), definite, changed));
    AclRefreshExecute();
}

void TForm_Acc_DocumentDefinite::AclSortDocumentExecute()
{
    const QString date =
        CADO_HeadDocument.isEmpty() ? QString() : CADO_HeadDocument.asString(QStringLiteral("DocumentDate"));
    Ok_Check = Registry::fCallHook(vSortHook, {date}).toBool();
    AclSortDocument->setEnabled(!Ok_Check);
    pOpenList();
}
