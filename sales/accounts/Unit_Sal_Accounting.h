#pragma once

// The voucher issue window of sale and return invoices: has the server build the voucher lines of the
// documents chosen in its caller, shows the grouped lines with their accounts, amounts and errors, lets
// the user regroup them, add a supplementary description to a line and set the voucher's date,
// description, branch and flags, and sends them as one voucher (105 sales, 114 returns). One attempt per
// window: afterwards it offers neither issue nor refresh.

#include <QDialog>
#include <QList>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;
struct SalePostingOptions;

class TForm_Sal_Accounting : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Sal_Accounting(QWidget *parent = nullptr);

    // The documents in selection order, sale (true) or return invoices, 2 for currency rows (else rial),
    // and the date of the caller's current document (the earliest voucher date, and its default).
    void pConfigue(const QList<int> &documents, bool isSale, int kindIndex, const QString &documentDate);
    // True once an issue was attempted.
    bool fSendDocument() const { return vSendDocument; }
    // The build; false (the user told) when the run cannot go on.
    bool pBuild();

    void AclAccountingExecute();
    void AclRefreshExecute();
    void AclCompleteDesExecute();
    // A standard description chosen into the current line's supplementary description.
    void pDes();
    // The supplementary description of the line before into the current one (F4).
    void AclCopyColumnExecute();

    DataSet *ADO_TempAccounting = nullptr;
    TMyDBGrid *MyDBGrid_ListDetail = nullptr;
    QRadioButton *RadioButton_Object1 = nullptr;
    QRadioButton *RadioButton_Object2 = nullptr;
    QRadioButton *RadioButton_Object3 = nullptr;
    QRadioButton *RadioButton_Object4 = nullptr;
    QRadioButton *RadioButton_Object5 = nullptr;
    QCheckBox *CheckBox_Customer = nullptr;
    QCheckBox *CheckBox_Add = nullptr;
    QCheckBox *CheckBox_Sub = nullptr;
    QCheckBox *chk_Description = nullptr;
    QComboBox *DBLookup_Arm = nullptr;
    TMyEdit *MyEdit_DocumentDes = nullptr;
    TMyEdit *MyEdit_DocumentDate = nullptr;
    TMyEdit *MyEdit_CompleteDes = nullptr;
    QCheckBox *CheckBox_Selected = nullptr;
    QCheckBox *CheckBox_Sort = nullptr;
    QLabel *Label_Des = nullptr;
    QLabel *Label_SumDebtor = nullptr;
    QLabel *Label_SumCreditor = nullptr;
    QPushButton *BitBtn_Refresh = nullptr;
    QPushButton *BitBtn_Accounting = nullptr;
    QPushButton *BitBtn_CompleteDes = nullptr;
    QPushButton *BitBtn_Des = nullptr;
    // The current line's names: group, Kol, account, detail account, cost centre, project.
    QList<QLabel *> Label_Names;
    int SAdvertNO = 0;

protected:
    void showEvent(QShowEvent *event) override;

private:
    SalePostingOptions fOptions() const;
    void pOpenList();
    void pShowCurrent();
    void pShowTotals(const QString &debtor, const QString &creditor);
    void pSetCompleteDes(const QString &text);
    // The first error of the voucher date or lines, or empty.
    QString fErrorValue() const;

    QList<int> vDocuments;
    bool vIsSale = true;
    int vKindIndex = 0;
    QString vDocumentDate;
    bool vSendDocument = false;
    bool vBuilt = false;
};
