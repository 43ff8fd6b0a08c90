#pragma once

// A payment request: its header, its lines (amount, currency, purpose, need date, recipient) and the
// approvers of the current line. The request and each line exist from their creation on (their numbers and
// approvers come from the server); the save completes the header.

#include "forms/FormBase.h"

class QGroupBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Exr_RequestFromExchequer : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_RequestFromExchequer(QWidget *parent = nullptr);
    ~TForm_Exr_RequestFromExchequer() override;

    // The shown request's Id as text; empty for none. Set before showing to show that request.
    QString vId;
    QVariant vRNPersona;
    QVariant vRefIdSteps;
    QVariant vRNCostcenter;
    QVariant vRNProject;
    QVariant vRNGroupCostFormal;
    QVariant vRNGroupProjectFormal;

    // What each picker does with the chosen row.
    void pSetRequester(const QVariant &recNo, const QString &name);
    void pSetSteps(const QVariant &id, const QString &title);
    void pSetCostCenter(const QVariant &recNo, const QString &name, const QVariant &group);
    void pSetProject(const QVariant &recNo, const QString &name, const QVariant &group);
    void pSetRecipient(int stateFormal, const QVariant &recNo);
    void pSetValuta(const QVariant &recNo);
    // Reads the request vId and shows it in view state.
    void pShowRequest();
    // The current line's purchase purposes; when they were editable, one supplier in one currency makes
    // the line's recipient, currency and amount.
    void pSelectForPayment();
    // The attached file: a chosen file stored with the request, written out and opened, or removed.
    void pAttachFile(const QString &path);
    QString fOpenFile();
    void pRemoveFile();

    TMyEdit *MyEdit_RequestDate;
    TMyEdit *MyEdit_RequestNo;
    TMyEdit *MyEdit_NameFormal;
    TMyEdit *MyEdit_StepsTitle;
    TMyEdit *MyEdit_NameCostCenter;
    TMyEdit *MyEdit_NameGroupCost;
    TMyEdit *MyEdit_NameProject;
    TMyEdit *MyEdit_NameGroupProject;
    TMyEdit *MyEdit_Des;
    TMyDBGrid *MyDBGrid_Details;
    TMyDBGrid *MyDBGrid_Seconders;
    DataSet *ADO_Head;
    DataSet *ADO_Details;
    DataSet *ADO_Seconders;
    QAction *AclNewRow;
    QAction *AclDelRow;
    QAction *AclFormals;
    QAction *AclSelectSteps;
    QAction *AclSelectCostCenter;
    QAction *AclSelectProject;
    QAction *AclSelectItem;
    QAction *AclList;
    QAction *AclConfirm;
    // The purchase purposes of the current line; only while the purchase module offers them.
    QAction *AclSelectForPayment;
    QAction *AclExport;
    // The request's one attached file.
    QAction *AclAttachFile;
    QAction *AclOpenFile;
    QAction *AclRemoveFile;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

protected:
    void showEvent(QShowEvent *event) override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclUndoExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;
    void pReadList() override;
    void AclPrintingExecute() override { pPrint(1); }

private:
    void pReadDetails(const QVariant &keepLine = {});
    void pReadSeconders();
    void pManageButtons();
    void pNewRow();
    void pDelRow();
    void pPickColumn();
    // Print (1), preview (2) or design (3) of the current line.
    void pPrint(int mode);
    QVariant fLineId() const;

    // The request was created by the current edit: Undo removes it again.
    bool vCreated = false;
};
