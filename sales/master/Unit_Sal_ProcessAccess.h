#pragma once

// The users' rights on the forms of a sale process ("دسترسي کاربران"): per step of the process, one row
// per active user of the company with its rights (view, create, edit, delete, "عدم نمايش تاييد", confirm,
// unconfirm); a process administrator, who holds them all, is not listed. The ticks stay in the window until
// OK writes those of the shown step at once (Sal.SP_SaveProcessAccess, rights 3078 and 3173); moving to
// another step or process drops them. The window follows and moves the process editor's list.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QLabel;
class TMain_CheckGrid;
class TMyDBGrid;

class TForm_Sal_ProcessAccess : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_ProcessAccess(QWidget *parent = nullptr);
    ~TForm_Sal_ProcessAccess() override;

    // The flags in their columns' order, as Sal.Tbl_ProcessAccess names them.
    static const QStringList &fFlagColumns();

    QLabel *Label_Process;
    QLabel *Label_NotListed; // why a user may be missing from the list
    DataSet *ADO_ProcessForms;
    TMyDBGrid *MyDBGrid_ProcessForms;
    TMain_CheckGrid *MyDBGrid_Access;
    QList<QCheckBox *> CheckBox_All;

    // The processes list of the editor, whose current process the window shows.
    void pManageForm(DataSet *processes);
    // The rights of the current step read again; unsaved ticks are dropped.
    void CADO_Access();
    // Sets one flag (index into fFlagColumns) in every listed row.
    void pCheckAll(int flag, bool checked);
    int fCurrentForm() const;

protected:
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void AclFirstExecute() override;
    void AclBackExecute() override;
    void AclNextExecute() override;
    void AclLastExecute() override;

private:
    void CADO_ProcessForms();
    void pShowProcess();
    DataSet *vProcesses = nullptr;
    int vProcess = 0;
    // The version read with what the window shows: its save sends it back.
    QVariant vVersion;
};
