#pragma once

// The interface language: chosen before the log-in, remembered for the next run under the user's
// "UserDefaults" (OriginalLanguage, SaveOriginalLanguage). Forms made after the choice show its texts.

#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class TForm_Main_ChangeLanguage : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_ChangeLanguage(QWidget *parent = nullptr);

    static void pRegister();

    QComboBox *DBLookupComboBox_Language;
    QCheckBox *CheckBox_SetAsDefault;
    QPushButton *Button_Ok;

private:
    void pPick(int index);
    void pOk();
};
