#pragma once

// Vouchers of auxiliary systems for the group ledger: the accounting ledger's auxiliary-system window over
// the shared staging area's group rows (its exchange file, interface table and workbook import stage them
// for the group), issued into the group ledger, taken back and shown there by the group's own server
// function (dbo.SP_Arm_SaveDocumentFromAxilarySystem) and viewer.

#include "vouchers/Unit_Acc_AuxilarySystem.h"

class TForm_Arm_AuxilarySystem : public TForm_Acc_AuxilarySystem
{
    Q_OBJECT

public:
    explicit TForm_Arm_AuxilarySystem(QWidget *parent = nullptr);
    // The menu's way in: modal over the active window.
    static void ShowForm();

    // «ارسال اسناد»: the accounting vouchers' export window.
    QAction *ToolButton_ExportAllDocument = nullptr;
    // «انتقال اطلاعات» (right 509): the transfer files of the chosen issued vouchers, or a set received.
    QAction *AclTransfer = nullptr;
    void AclTransferExecute();

protected:
    void pAction(const QString &action, const QList<int> &keys) override;
    void pShowIssued(const QString &fiscalYear, int advertNo) override;
};
