#include "vouchers/Unit_Arm_AuxilarySystem.h"

#include "controls/MyDBGrid.h"
#include "data/Unit_Access.h"
#include "forms/Unit_Application.h"
#include "vouchers/Unit_Acc_TransferDocument.h"
#include "vouchers/Unit_Arm_Document.h"
#include "vouchers/Unit_Arm_DocumentData.h"
#include "vouchers/Unit_Arm_ExportDocuments.h"
#include "vouchers/Unit_Arm_ShowDocument.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

TForm_Arm_AuxilarySystem::TForm_Arm_AuxilarySystem(QWidget *parent)
    : TForm_Acc_AuxilarySystem(parent, GroupLedger)
{
    setObjectName(QStringLiteral("Form_Arm_AuxilarySystem"));
    ToolButton_ExportAllDocument =
        fAddAction("ToolButton_ExportAllDocument", QStringLiteral("ارسال اسناد"), [this] {
            TForm_Arm_ExportDocumentsToExcel form(this);
            fShowFormModal(form);
        });
    AclTransfer =
        fAddAction("AclTransfer", QStringLiteral("انتقال اطلاعات"), [this] { AclTransferExecute(); });
    if (auto *tools = findChild<QToolBar *>()) tools->addActions({ToolButton_ExportAllDocument, AclTransfer});
}

void TForm_Arm_AuxilarySystem::AclTransferExecute()
{
    AclTransfer->setEnabled(false);
    if (!fAccessDenied(QString(), RightTransferVouchers)) {
        // Only an issued staged voucher has a group-ledger voucher (its RefAccounting) to carry.
        QList<int> rows = MyDBGrid_ListHead->SelectedRows();
        if (rows.size() < 2 && !CADO_HeadDocument.isEmpty()) rows = {CADO_HeadDocument.recNo() - 1};
        QList<int> issued;
        for (int row : rows)
            if (CADO_HeadDocument.valueAt(row, QStringLiteral("AdvertNo")).toInt() > 0)
                issued << CADO_HeadDocument.valueAt(row, QStringLiteral("RefAccounting")).toInt();
        TForm_Acc_TransferDocument form(this, issued, TransferLedger::Group);
        form.exec();
    }
    AclTransfer->setEnabled(true);
}

void TForm_Arm_AuxilarySystem::ShowForm()
{
    TForm_Arm_AuxilarySystem form(QApplication::activeWindow());
    fShowFormModal(form);
}

void TForm_Arm_AuxilarySystem::pAction(const QString &action, const QList<int> &keys)
{
    pArmStagedVoucherStep(action, keys);
}

void TForm_Arm_AuxilarySystem::pShowIssued(const QString &fiscalYear, int advertNo)
{
    pShowGroupVoucher(fiscalYear, advertNo, this);
}
