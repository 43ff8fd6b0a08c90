#pragma once

// The company's settings row (Main.Tbl_SystemManager): code lengths of every chart, module defaults and
// switches, password rules and the report server. The modules read the row at log-in and again after each
// save (pReadModuleOptions). A code length freezes once records coded with it exist.

#include "data/DataSet.h"
#include "forms/FieldBinder.h"
#include "forms/FormBase.h"

#include <QHash>
#include <QSet>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TMyDBGrid;
class TMyEdit;

// Each module reads its settings (code lengths and switches) from the row into the session.
void pReadModuleOptions();

class TForm_Main_SystemManager : public TFormBase
{
    Q_OBJECT

public:
    // The tabs in their order; hidden tabs keep their position.
    enum TabIndex
    {
        TabAccounting,
        TabSalaryFee,
        TabCellar,
        TabSale,
        TabAsset,
        TabBudget,
        TabMain,
        TabExr,
        TabCount
    };

    explicit TForm_Main_SystemManager(QWidget *parent = nullptr);

    // Offers the form to the shell's menu under its class name.
    static void pRegister();

    QTabWidget *PageControl1;
    // The control of a settings column (an edit, check box or list), null when the column has none.
    QWidget *fControl(const QString &column) const;

    // Negative payslip balances and the item that clears them.
    QCheckBox *CheckBox_FishNegativebalanceClearing;
    TMyEdit *ButtonedEdit_FishNegativebalanceClearingBehoof;
    QToolButton *ToolButton_FishNegativebalanceClearingBehoof;
    QCheckBox *CheckBox_ClrUseTolerance;
    // The company's physical-place switch; it lives in Main.Tbl_System and is written by its own function.
    QCheckBox *CheckBox_UpdateReplication;
    TMyEdit *MyEdit_ClrSaleCode;
    QToolButton *ToolButton_ClrSaleCode;
    QRadioButton *RadioButton_BudgetSources;
    QRadioButton *RadioButton_BudgetBalance;
    // The sale forms that stand for warehouse document kinds.
    DataSet *ADO_CellarKind;
    TMyDBGrid *DBGrid_CellarKind;
    QToolButton *SpeedButton_AddKind;
    QToolButton *SpeedButton_DelKind;
    // The password rules of the General tab.
    QCheckBox *CheckBox_PasswordDigit;
    QCheckBox *CheckBox_PasswordLower;
    QCheckBox *CheckBox_PasswordUpper;
    QCheckBox *CheckBox_PasswordSpecial;
    TMyEdit *MyEdit_PasswordLength;

    QAction *AclClrSaleCode;
    QAction *aclDeleteTempCellar;

    void AclFormInitExecute();
    void AclCreateExecute();
    void pManagerForm();
    void CADO_CellarKind(bool Lock);
    void SpeedButton_AddKindClick();
    void SpeedButton_DelKindClick();
    void AclClrSaleCodeExecute();
    void aclDeleteTempCellarExecute();
    void ButtonedEdit_FishNegativebalanceClearingBehoofLeftButtonClick();

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;

private:
    // Building the tabs; each adds its settings to the tab's list and its row to the layout.
    QWidget *fPage(TabIndex tab, const QString &caption);
    TMyEdit *fLength(TabIndex tab, QFormLayout *layout, const QString &column, const QString &caption,
                     int digits, int reset);
    TMyEdit *fText(TabIndex tab, QFormLayout *layout, const QString &column, const QString &caption,
                   const QVariant &reset, int maxLength);
    QCheckBox *fSwitch(TabIndex tab, QFormLayout *layout, const QString &column, const QString &caption,
                       const QVariant &reset);
    QComboBox *fList(TabIndex tab, QFormLayout *layout, const QString &column, const QString &caption,
                     const QStringList &entries, int offset, const QVariant &reset);
    QComboBox *fLookup(TabIndex tab, QFormLayout *layout, const QString &column, const QString &caption,
                       bool reset);
    // A settings control into its row of the layout, findable by its column and locked with the tab.
    void pAddEdit(TMyEdit *edit, QFormLayout *layout, const QString &column, const QString &caption,
                  int maxLength);
    void pAddList(QComboBox *box, QFormLayout *layout, const QString &column, const QString &caption);
    void pBuildAccounting();
    void pBuildSalaryFee();
    void pBuildCellar();
    void pBuildSale();
    void pBuildAsset();
    void pBuildBudget();
    void pBuildMain();
    void pBuildExr();
    // The chart lengths shared by the accounting and budget tabs.
    void pChartLengths(TabIndex tab, QFormLayout *chart, QFormLayout *details, const QString &prefix,
                       const QList<int> &resets);

    // Whether the tab's columns are loaded, reset and saved, and whether it is checked on save.
    bool fTabInUse(int tab) const;
    bool fTabChecked(int tab) const;

    void pFetchTab(int tab, const DataSet &row);
    void pPostTab(int tab, DataSet &row) const;
    void pClearTab(int tab);
    void pPostMain(DataSet &row) const;
    void pFetchCellar(const DataSet &row);
    void pPostCellar(DataSet &row) const;
    void pFetchSalaryFee(const DataSet &row);
    void pPostSalaryFee(DataSet &row) const;
    void pFetchBudget(const DataSet &row);
    void pPostBudget(DataSet &row) const;
    // The required kinds of characters, in their order in PasswordSettings.
    QList<QCheckBox *> fPasswordBoxes() const;

    // True (its message shown) when a check of the tab fails.
    bool fErrorTab(int tab);
    bool fErrorAccounting();
    bool fErrorSalaryFee();
    bool fErrorCellar();
    bool fErrorSale();
    bool fErrorAsset();
    bool fErrorBudget();
    int fLengthOf(const QString &column) const;
    bool fChosen(const QString &column) const;

    // View mode (true) or edit mode; in edit mode the tab where editing began stays the only one.
    void pLockForm(bool browse);
    void pShowTab(int tab);
    // The frozen settings: their controls stay locked in edit mode.
    void pFreeze(const QString &column, bool frozen);

    void pFillLookup(QComboBox *box, DataSet *rows, const QString &keyField, const QString &listField);

    void CheckBox_FishNegativebalanceClearingClick();
    void CheckBox_ClrUseToleranceClick(bool checked);
    void PageControl1Change(int index);
    // Adds a sale form for the warehouse kind of the current row of the pick list.

    FieldBinder vSettings[TabCount];
    QHash<QString, QWidget *> vControls;
    QList<QWidget *> vGoverned;
    QSet<QWidget *> vFrozen;
    QComboBox *vBaseValuta = nullptr;
    DataSet *vValutas = nullptr;
    // The item code kept by the negative-balance chooser; 0 when none.
    int vNegativeBehoofCode = 0;
};
