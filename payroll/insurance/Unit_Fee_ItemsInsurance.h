#pragma once

// The items of a kind's insurance file ("معرفی آیتمهای " + the kind), per contribution kind: the item (a
// coding of the shared list of file items), its order and its expression. An expression is a payroll
// token list ("@P101 + @P103 * 2": item operands, numbers and the four operators between blanks) that the
// server checks against the company's salary items and compiles itself (dbo.Fun_Fee_InsuranceTokens,
// dbo.Fun_Fee_InsuranceItemValues); its text never reaches a statement.
//
// The expression is stored one token a line, or composed in the payroll formula window («فرمول محاسباتي»,
// Ctrl+1, "تعریف عبارت محاسباتی برای بیمه " + the kind); print, preview and design through
// Rep_Fee_ItemsInsurance; «تعريف آيتمهاي ديسکت بيمه» opens the coding window on the shared list of items and
// offers them again on return.

#include "forms/FormBase.h"

class DataSet;
class QAction;
class QComboBox;
class QLabel;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

// The file's items: new, edit, delete.
static constexpr int RightInsuranceItemNew = 14051;
static constexpr int RightInsuranceItemEdit = 14052;
static constexpr int RightInsuranceItemDelete = 14053;

class TForm_Fee_ItemsInsurance : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_ItemsInsurance(QWidget *parent = nullptr);
    ~TForm_Fee_ItemsInsurance() override;

    void pSetInsurance(int code);

    DataSet *ADO_ItemsInsurance;
    TMyDBGrid *MyDBGrid_ListItems;
    QComboBox *DBLookupComboBox_Item;
    TMyEdit *MyEdit_Priority;
    TMyEdit *MyEdit_Formul;
    QList<QRadioButton *> RadioGroup_ItemType;
    QLabel *Label_Count;
    int vCodeInsurance = 0;
    QString vNameInsurance;
    int vCodeItem = 0;
    int vListItems = 0; // the coding type of the file's items, shared by every kind
    QAction *AclFormul;
    QAction *AclDefineInsuranceItems;

    int fItemType() const;
    // The expression's tokens, one a line, from its typed text.
    static QString fTokens(const QString &text);

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    void pReadItems();
};
