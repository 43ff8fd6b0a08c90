#pragma once

// A group company's module switches ("تنظیمات شرکت") and the way to its default user.

#include "forms/FormBase.h"

#include <QMap>

class QCheckBox;

class TForm_Arm_CompanySetting : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Arm_CompanySetting(QWidget *parent = nullptr);

    void pManageForm(int company);
    int vCompany = 0;
    // The company's record version, read with the switches: the save sends it back.
    QVariant vVersion;
    QMap<QString, QCheckBox *> vSwitches;

protected:
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
};
