#pragma once

// The editor of one numbering row of a sale form: the range of numbers, which documents share a sequence,
// the date rules and the seven character parts, from a starting fiscal year on. The numbering list opens it
// modally for new, edit and view; it owns the list's rows of the current form, which follow the sales data
// module's list of forms. A row that documents use keeps its range, scopes and parts: the server holds that
// (Sal.Trg_Sal_DocumentNo_Rules) and the editor locks those fields.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class TMyEdit;

class TForm_Sal_DocumentNo : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_DocumentNo(QWidget *parent = nullptr);
    ~TForm_Sal_DocumentNo() override;

    // The numbering rows of the sales data module's current form, by starting year.
    DataSet *ADO_DocumentNo;

    QComboBox *ComboBox_FiscalYear;
    TMyEdit *MyEdit_MinNo;
    TMyEdit *MyEdit_MaxNo;
    QCheckBox *CheckBox_SaleCenter;
    QCheckBox *CheckBox_SaleMethod;
    QCheckBox *CheckBox_Process;
    QCheckBox *CheckBox_FiscalYear;
    QCheckBox *CheckBox_KindSale;
    QCheckBox *CheckBox_Automatic;
    QCheckBox *CheckBox_Date;
    QRadioButton *RadioButton_Today;
    QRadioButton *RadioButton_LastDate;
    QCheckBox *CheckBox_DateProcess;
    QGroupBox *GroupBox_Number;
    QGroupBox *GroupBox_Parts;
    QList<QComboBox *> ComboBox_Title;
    QList<QComboBox *> ComboBox_Separator;
    QList<TMyEdit *> MyEdit_Len;

    // The captions of the part kinds (position = stored value) and of the separators.
    static const QStringList &fPartCaptions();
    static const QStringList &fSeparatorCaptions();

    // Reads the company's fiscal years into the chooser.
    void CADO_DefineFiscalYear();
    // Reads the current form's numbering rows again.
    void CADO_DocumentNo();
    // The modes the list opens the editor in: a new row (the last fiscal year, everything else empty), the
    // current row (with its range, scopes and parts locked when documents use it), or the current row shown
    // locked. New and edit are false when the right is refused (its message shown).
    bool pStartNew();
    bool pStartEdit(bool lockBox);
    void pStartView();
    // The form the rows belong to: the sales data module's current form.
    int fForm() const;

    // The part rules: a kind other than the two titles takes no length; the empty kind takes no separator,
    // and the parts after it go too.
    void pTitleChosen(int part);
    // Automatic numbering always keeps dates in step with the numbers.
    void pAutomaticRule();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pNewRow(DataSet &row) override;

private:
    // Locks the two groups of a used row and the lengths of parts that take none.
    void pApplyLocks();
    int fNumber(const TMyEdit *edit) const;
    bool vLockBox = false;
};
