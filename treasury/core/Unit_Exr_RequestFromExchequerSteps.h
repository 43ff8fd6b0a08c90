#pragma once

// The approval processes of payment requests: each process with its title, date, flags and its users
// (priority, final approver, active). A process exists from New on; its users are written as they are
// edited, the header on save.

#include "forms/FormBase.h"

class QCheckBox;
class QTabWidget;
class TMyDBGrid;
class TMyEdit;

class TForm_Exr_RequestFromExchequerSteps : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_RequestFromExchequerSteps(QWidget *parent = nullptr);
    ~TForm_Exr_RequestFromExchequerSteps() override;

    // The user of the current row of the users grid becomes this user.
    void pSetUser(const QVariant &userId);
    // Shows the process of that Id on the entry tab.
    void pShowProcess(const QVariant &id);

    QString vId;
    TMyEdit *MyEdit_CreateDate;
    TMyEdit *MyEdit_Title;
    QCheckBox *CheckBox_IsActive;
    QCheckBox *CheckBox_AmountControl;
    QTabWidget *PageControl;
    TMyDBGrid *MyDBGrid_List;
    TMyDBGrid *MyDBGrid_Users;
    DataSet *ADO_Head;
    DataSet *ADO_Users;
    QAction *AclNewRow;
    QAction *AclDelRow;
    QAction *AclPriorRow;
    QAction *AclNextRow;
    QAction *AclSelectUser;

protected:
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

private:
    void pReadUsers();
    void pManageButtons();
    void pNewRow();
    void pDelRow();
    void pPickUser();
    // A request issued under the process by the current row's user: the row keeps its user.
    bool fUserIssued() const;

    // The process was created by the current edit: Undo removes it again.
    bool vCreated = false;
};
