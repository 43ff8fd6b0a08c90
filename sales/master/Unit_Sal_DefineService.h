#pragma once

// The services of one kind (vKindService: 1 received, 2 provided, 0 neither), set by the opener: a list of
// the services whose group has the window's kind (or none), and the fields of the current one. A new
// service takes its group from the tree picker and the group's next code, and is saved with its membership
// by the server (Sal.SP_SaveService, rights 3053 new, 3054 edit, 3055 delete), which edits only a service
// of the window's kind. A service in use keeps its code, name, unit and group; only its Latin name and
// active flag change.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_DefineService : public TFormBase
{
    Q_OBJECT
    Q_PROPERTY(int vKindService READ fKindService WRITE pSetKindService)

public:
    explicit TForm_Sal_DefineService(QWidget *parent = nullptr);
    ~TForm_Sal_DefineService() override;

    int fKindService() const { return vKindService; }
    // The opener's kind; the list is read again for it.
    void pSetKindService(int kind);
    bool CADO_DefineObject();
    // The group chosen for the new service, as the automatic-code button takes it: its code in the group
    // box and the group's next running number in the code box. False when none can be proposed.
    bool fTakeGroup(int group);
    void AclSelectGroupExecute();

    DataSet *ADO_DefineService;
    TMyDBGrid *MyDBGrid_DefineService;
    TMyEdit *MyEdit_GroupCode;
    TMyEdit *MyEdit_Code;
    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_NameEN;
    QComboBox *ComboBox_Scruple;
    QCheckBox *CheckBox_Active;
    QAction *AclSelectGroup;
    QAction *Acl_Allow_Edit_For_Supporters;
    QAction *AclExportTo;

    int vKindService = 0;
    int vRecNo = 0;
    QString vCodeGroup;
    int vRefGroup = 0;
    // The service being edited is in use: its code, name, unit and group stay.
    bool vUseObject = false;

protected:
    void showEvent(QShowEvent *event) override;
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override { CADO_DefineObject(); }

private:
    // The length of the running number of the group's codes.
    int fNumberLength() const;
    void pLockUsed();
    int vSavedRecNo = 0;
};
