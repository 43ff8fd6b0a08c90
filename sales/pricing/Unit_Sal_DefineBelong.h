#pragma once

// Sale factors and their groups. A group fixes the kind of sale, what its factors produce (quantities of
// goods or rial amounts) and the sale district; a factor fixes its sign, its base of calculation, what its
// conditions name and what a tier's value means. The values themselves are the factor's dated conditions
// (Unit_Sal_Clause). The server holds the rules: a group with factors, and a factor used on documents or
// with conditions, keep what depends on them (Sal.Trg_Sal_GroupBelong_Rules, Sal.Trg_Sal_DefineBelong_Rules).

#include "Unit_Clr_ListForm.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TMyEdit;

// The captions of the factor enumerations, in value order from 1 (the stored value is the position + 1).
namespace SalBelong {
QStringList fOperationTypes();
QStringList fEffectTypes();
QStringList fDistricts();
QStringList fBelongTypes();
QStringList fCalTypes();
QStringList fDocumentUses();
QStringList fCosts();
QStringList fAmountTypes();
QStringList fRelations();
QStringList fValues();
QStringList fSpecials();
// A CASE over the column giving the caption of its value (for the lists).
QString fCaptionSql(const QString &column, const QStringList &captions);
} // namespace SalBelong

class TForm_Sal_DefineGroupBelong : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Sal_DefineGroupBelong(QWidget *parent = nullptr);
    ~TForm_Sal_DefineGroupBelong() override;

    TMyEdit *MyEdit_Code;
    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_NameEN;
    QComboBox *ComboBox_OperationType;
    QComboBox *ComboBox_EffectType;
    QComboBox *ComboBox_DistrictSale;
    QAction *AclPrintSetup;

protected:
    void AclPrintingExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pReadList() override;

private:
    // The group on screen has factors: its fields stay as they are.
    bool fHasFactors() const;
};

class TForm_Sal_DefineBelong : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Sal_DefineBelong(QWidget *parent = nullptr);
    ~TForm_Sal_DefineBelong() override;

    QComboBox *ComboBox_Filter;
    TMyEdit *MyEdit_GroupCode;
    TMyEdit *MyEdit_Code;
    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_NameEN;
    TMyEdit *MyEdit_CalOrdering;
    QCheckBox *CheckBox_IsActive;
    QCheckBox *CheckBox_SeparatePrintcolumn;
    QCheckBox *CheckBox_AccountingShow;
    QCheckBox *CheckBox_SaleShow;
    QCheckBox *CheckBox_Factor;
    QLabel *Label_EffectType;
    QLabel *Label_OperationType;
    QLabel *Label_DistrictSale;
    QComboBox *RadioGroup_BelongType;
    QComboBox *RadioGroup_CalType;
    QComboBox *RadioGroup_DocumentUse;
    QComboBox *RadioGroup_Cost;
    QComboBox *RadioGroup_AmountType;
    QComboBox *RadioGroup_Relation;
    QComboBox *RadioGroup_Value;
    QComboBox *RadioGroup_Special;
    QComboBox *RadioGroup_IndexEffect;
    QAction *AclClause;
    QAction *AclPrintSetup;

    // Opens the conditions of the current factor.
    void AclClauseExecute();
    // The filter's entry: 0 all groups, n the n-th group read.
    void ComboBox_FilterChange();

protected:
    void AclPrintingExecute() override;
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclUndoExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pReadList() override;

private:
    struct Group
    {
        int recNo = 0;
        QString code;
        int operation = 0, effect = 0, district = 0;
    };
    // The group shown in the group box: the filter's, or with all groups the current factor's.
    const Group *fShownGroup() const;
    void pShowGroup();
    // The dependencies between the choices, after every change of type, calculation, relation or mode.
    void pApplyRules();
    QString fFullCode() const;

    QList<Group> vGroups;
    // What the factor being edited is held by (Sal.Fun_BelongUse).
    bool vOnDocuments = false;
    bool vHasClauses = false;
    bool vApplying = false;
};

void pRegisterSalFactorForms();
