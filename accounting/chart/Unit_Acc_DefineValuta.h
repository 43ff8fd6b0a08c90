#pragma once

// The company's currencies, detail accounts of kind 8: their detail code, number (1 to 26 for the standard
// currencies, the rial being 1), names, flags and tax-authority type. New and Delete only in the primary
// company; a currency in use is not deleted and keeps its code and names.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QVariant>

// Empty while the company has a currency; else the line that names the window that makes one (the bank
// account's check and every currency picker say it).
QString fNoCurrencyReason();

class QCheckBox;
class QComboBox;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_DefineValuta : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineValuta(QWidget *parent = nullptr);
    ~TForm_Acc_DefineValuta() override;

    DataSet *ADO_DefineValuta;
    TMyEdit *MyEdit_CodeFormal;
    TMyEdit *MyEdit_NameValuta;
    TMyEdit *MyEdit_NameLatin;
    TMyEdit *MyEdit_Country;
    TMyEdit *MyEdit_Alpha;
    QComboBox *ComboBox_TTMS;
    QCheckBox *CheckBox_Active;
    QCheckBox *CheckBox_DefaultValue;
    QCheckBox *CheckBox_ValutaDecimal;
    TMyDBGrid *MyDBGrid_DefineValuta;
    QAction *AclSelectValuta;

    int vRecNo = 0;
    // The number of the row shown or of the standard currency just picked; null for a new currency.
    QVariant vCodeValuta;
    // The action word the in-use message names.
    QString Statusofoperation;

    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclSelectValutaExecute();
    // The standard currency of that number as if picked from the list.
    void pChooseStandard(int codeValuta);
    // The next detail code: the largest of the company's currencies plus 1, padded to the code length.
    static QString fNextCode();

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;
    void showEvent(QShowEvent *event) override;

private:
    // Whether something names the currency vRecNo.
    bool fUsed() const;
    // The lock of this window over the base's browse and edit modes.
    void pLockValuta();
    int fCodeLength() const;
};
