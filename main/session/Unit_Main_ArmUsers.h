#pragma once

// The users of a branch: per active user, view, edit, delete and report on the branch. The ticks are kept
// until OK writes them in one transaction; Undo drops them.

#include "forms/FormBase.h"

class QCheckBox;
class TMain_CheckGrid;

class TForm_Main_ArmUsers : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_ArmUsers(QWidget *parent = nullptr);

    TMain_CheckGrid *MyDBGrid_ArmUsers;
    QCheckBox *CheckBoxSetAllView;
    QCheckBox *CheckBoxSetAllEdit;
    QCheckBox *CheckBoxSetAllDelete;
    QCheckBox *CheckBoxSetAllReport;

    int vRNArm = 0;
    QString vNameArm;
    // The branch's record version, read with the ticks: the save sends it back.
    QVariant vVersion;

    // Loads the branch's permissions of every active user (none stored: all off); false when that failed
    // (the SQL error shown).
    bool pShowFor(int rnArm, const QString &nameArm);

    void AclOkExecute() override;
    void AclUndoExecute() override;
    void AclSearchExecute() override;
};
