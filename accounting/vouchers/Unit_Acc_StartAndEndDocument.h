#pragma once

// The closing voucher of a fiscal year (form tag 0) and the opening voucher of the next (tag 1): the
// dialog checks what the user must see first (the Moein accounts whose lines break their detail levels,
// the question before an earlier opening voucher is replaced) and has dbo.SP_Acc_StartAndEndDocument
// write the voucher in one transaction; the server makes every other check and answers with its message.

#include "forms/FormBase.h"

class QComboBox;
class QLabel;
class TMyEdit;

class TForm_Acc_StartAndEndDocument : public TFormBase
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ fTag WRITE pSetTag)

public:
    explicit TForm_Acc_StartAndEndDocument(QWidget *parent = nullptr);

    int fTag() const { return vTag; }
    void pSetTag(int tag);

    QLabel *Label_Date;
    TMyEdit *MyEdit_Date;
    QComboBox *DBLookup_Arm;
    QAction *AclDocument;

protected:
    void showEvent(QShowEvent *event) override;

    // The ledger's server objects: its Moein check, its voucher headers and the function that issues.
    QString vCheckFunction = QStringLiteral("Acc.SP_CheckMoeinAndRelations");
    QString vHeadTable = QStringLiteral("Tbl_Acc_HeadDocumentAccounting");
    QString vIssueFunction = QStringLiteral("dbo.SP_Acc_StartAndEndDocument");

private:
    void AclDocumentExecute();
    bool fCheckDocument(int arm, bool &replace);
    int fExportationDocument(int arm, bool replace);

    int vTag = 0;
};
