#pragma once

// The payments outside the work record of an employment type and insurance (TForm_Fee_PayExitMonth,
// "پرداخت هاي خارج از کارکرد ماهانه"): a payment of one salary item on one date to a list of persons, each
// with a gross amount typed, read from a workbook or computed by the automatic parameters, and the tax and
// net the server takes (dbo.Fun_Fee_ExtendedPayTax). The list is edited in the window and stored on OK in
// one statement (dbo.SP_Fee_SaveExtendedPay), which holds every rule; removal is
// dbo.SP_Fee_DeleteExtendedPay.
// Opened through the period chooser's mode 13 (right 701). New, edit and delete (702 to 704) ask the
// server first (dbo.Fun_Fee_ExtendedPayRefusal). "خواندن از اکسل" reads the first sheet (row 2 on: A the
// personnel code, B the gross, up to the first row with either empty) and lists each row it does not add
// with its reason: paid already on the date for the item, not among the persons who may be paid, an
// amount that is not whole rials. F4 copies the row above. Prints "Rep_Fee_ExtendedPayFish".

#include <QDialog>
#include <QStringList>
#include <QVariant>

class DataSet;
class TForm_Fee_PayExitAutomatic;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class TForm_Fee_PayExitMonth : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_PayExitMonth(QWidget *parent = nullptr);
    ~TForm_Fee_PayExitMonth() override;

    // Rereads the items, the payments and the persons for the type and insurance chosen; nothing loaded.
    void DataDataChange();
    void CADO_HeaderExtendedPay();
    void CADO_PersonelList();
    // Loads the payment current in the list of payments into the issue tab.
    void AclFetchExecute();
    void AclClearExecute();
    void AclNewExecute();
    void AclEditExecute();
    void AclUndoExecute();
    // Saves the payment shown; true when stored.
    bool AclOKExecute();
    void AclDeleteExecute();
    void AclSelectOneExecute();
    void AclSelectAllExecute();
    void AclDeSelectOneExecute();
    void AclDeSelectAllExecute();
    // Tax and net of every listed row as the server takes them.
    void Calculate();
    // Adds the persons of a workbook's first sheet (from row 2: A the personnel code, B the gross amount)
    // to the list; the lines of the rows not added, each with its reason.
    QStringList fImportWorkbook(const QString &path);
    void btnImportFromExcelClick();
    void AclPayTypeExecute();
    // The calculation parameters window (TForm_Fee_PayExitAutomatic), which writes the listed persons'
    // amounts; refused without a valid item, a percentage when taxed, or anyone listed.
    void AclAutomaticExecute();
    TForm_Fee_PayExitAutomatic *fAutomatic() const { return m_automatic; }
    // The payment shown (0 when none).
    int fOrderCode() const { return m_order; }
    bool fEditing() const { return m_editing; }

    QComboBox *DBLookupComboBox1, *DBLookup_Insurance, *MyEdit_Behoof;
    QLineEdit *MyEdit_PayDate, *MyEdit_CentTax;
    QRadioButton *RadioButton_SeeTaxFalse, *RadioButton_SeeTaxTrue;
    QTabWidget *PageControl1;
    // The selected list's title: the item paid once a saved payment is shown.
    QLabel *Label_Selected;
    QTableWidget *DBGrid_AFPersonel, *DBGrid_BfPersonel, *DBGrid_ListHeader;
    QAction *AclNew, *AclEdit, *AclUndo, *AclOK, *AclDelete, *AclFirst, *AclBack, *AclNext, *AclLast,
        *AclSelectOne, *AclSelectAll, *AclDeSelectOne, *AclDeSelectAll, *AclPayType, *AclImport, *AclCopyRow,
        *AclExportTo, *AclExit, *AclAutomatic;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int fEmployee() const;
    int fInsurance() const;
    int fBehoof() const;
    void pLock(bool browse);
    void pShowHeader(int row);
    bool CheckValue();
    // The server's refusal of an edit (or removal) of the payment shown, shown; true when refused.
    bool fErrorChange(bool remove);
    // True when the person has the regular payslip of the pay date's month.
    bool fErrorValue(const QString &person) const;
    int fListedRow(const QString &person) const;
    void pAddListed(const QString &person, const QString &name, int fiat, const QString &price = {});
    // The payment shown's rows for a print or an export; false when they cannot be read.
    bool fOpenPrint();

    int m_order = 0;
    QVariant m_version; // of the payment as last read, its save sends it
    bool m_editing = false;
    bool m_new = false;
    QList<int> m_orders; // the list of payments' numbers, by row
    DataSet *ADO_Print;
    QList<QAction *> m_printing;
    TForm_Fee_PayExitAutomatic *m_automatic = nullptr;
    // Writes the parameters window's amounts into the list, then its tax.
    void pApplyAutomatic();
};
