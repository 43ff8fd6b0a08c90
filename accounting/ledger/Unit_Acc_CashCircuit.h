#pragma once

// The cash turnover: the lines of one account with their cash and non-cash amounts, read from the user's
// rows that dbo.SP_Acc_CashCircuit writes. Lines can be reclassified against their account's class and
// back, and a line's cash split is opened in the classification window. The opener fills the rows for an
// account (pFillTurnover) and recomputes its own report when lines were reclassified or split.

#include "forms/FormBase.h"

#include <functional>

class DataSet;
class QComboBox;
class QLabel;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_CashCircuit : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_CashCircuit(QWidget *parent = nullptr);

    // The accounts offered (code, name); the first is shown. fill writes the rows of the account at an
    // index and sets the description; refresh recomputes the opener's report.
    void pManagerForm(const QList<QPair<QString, QString>> &accounts,
                      const std::function<bool(int index, QLabel *des)> &fill,
                      const std::function<void()> &refresh);
    // Reopens the rows of the current filter.
    void pOpen();
    // Reclassifies the selected rows (the current one when none is selected) by the amount in the box.
    void AclChangeExecute();
    // Returns the selected reclassified rows to their own class.
    void AclDefaultExecute();
    // The classification window for the current line.
    void AclDocumentExecute();
    void AclExportToExecute();
    // print 1, preview 2, design 3.
    void pPrint(int mode);
    bool fChangeCash() const { return vChangeCash; }

    QLabel *Label_Des;
    QWidget *Panel_Account;
    QComboBox *ComboBox_Code;
    QComboBox *ComboBox_Name;
    QRadioButton *RadioButton_All;
    QRadioButton *RadioButton_Default;
    QRadioButton *RadioButton_Change;
    TMyEdit *MyEdit_Amount;
    TMyDBGrid *MyDBGrid_CashCircuit;
    DataSet *ADO_TempCashCircuit;
    QAction *AclChange;
    QAction *AclDefault;
    QAction *AclDocument;
    QAction *AclExportTo;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

protected:
    void AclPrintingExecute() override { pPrint(1); }

private:
    void pAccount(int index);
    void pAmount();
    QList<int> fChosenLines(bool reclassified) const;

    std::function<bool(int, QLabel *)> vFill;
    std::function<void()> vRefresh;
    bool vChangeCash = false;
};

void pRegisterCashCircuit();
