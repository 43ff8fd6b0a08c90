#pragma once

// The structure of one user sale form: which fields, columns, figures and actions its documents show, the
// customer credit control, and the inventory kinds whose warehouses it may use. Nothing is written until
// "تایید", which saves the settings and the kinds in one transaction (Sal.SP_SaveSetupForm, right 3074);
// leaving without it changes nothing, and asks first when a choice was changed. A hidden setting is loaded
// and written back as it was.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QMap>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTimer;

class TForm_Sal_SetupForm : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_SetupForm(QWidget *parent = nullptr);

    // Loads the form's settings and kinds; the window is titled after it.
    void pManagerForm(int recNo);

    QTabWidget *PageControl;
    // One box per boolean setting, by column name.
    QMap<QString, QCheckBox *> vBoxes;
    // Choosers, by column name, with the offset between position and stored value.
    QMap<QString, QPair<QComboBox *, int>> vChoosers;
    QButtonGroup *RadioGroup_CustomerAccountKind;
    QButtonGroup *RadioGroup_EssenceAccount;
    QButtonGroup *RadioGroup_Warning;
    QListWidget *CheckListBox_CellarKind; // the company's inventory kinds, the form's ticked
    QPushButton *BitBtn_UseSupplierList;
    QLabel *Label_HintRqstObject;
    // The credit control time, offered on sale invoices only, and the words that say so elsewhere.
    QGroupBox *GroupBox_CreditTime;
    QLabel *Label_CreditHint;
    QTimer *Timer1;

    QCheckBox *fBox(const QString &column) const { return vBoxes.value(column.toLower()); }
    // The settings as the save sends them.
    QVariantMap fSettings() const;
    QList<int> fKinds() const;

protected:
    void AclOkExecute() override;
    void AclExitExecute() override;

private:
    void pEnableDependants();
    int vRecNo = 0;
    // The form's version, read before the form: the save sends it back.
    QVariant vVersion;
};
