#pragma once

// Printing one issued cheque's leaf on the bank's paper cheque: the layout its book names (a template of the
// program's template store), its named text fields filled with the date in digits and words, the amount in
// digits and words, the payee (and the row's description), the perforation, the amount in Latin digits, and
// the "no corrections" and "strike the order" marks as the options say. Each user keeps the options per
// drawing bank account (Tbl_Exr_PrintCheque). The layout renders as the report engine does: no script.

#include "text/Money.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class ReportEngine;
class TMyEdit;

// The cheque of the issue window's current row, as the dialog prints it.
struct ExrChequeLeaf
{
    qint64 serial = 0;
    QString series;
    QString date;
    Money num;
    Money rial;
    int valuta = 0;
    QString des;
    QString payee;
    int kind = 0; // 0 to the payee, 1 to another bank account, 2 to a cash box
    int persona = 0;
    int company = 0;
    int accountFormal = 0;
    int account = 0; // the drawing bank account
    QString layout;  // the book's layout name
};

class TForm_Exr_PrintCheque : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Exr_PrintCheque(QWidget *parent = nullptr);

    // The drawing account's name in the title, the cheque and its layout; the user's options read.
    void FormInit(const QString &nameAccount, const ExrChequeLeaf &cheque);

    // The 14 options in their order ("1"/"0", the orientation's index at 8).
    QString fOptions() const;
    void pSetOptions(const QString &options, const QString &fixValue);
    // Stores the options for the user and the drawing account.
    void AclSavePrintChequeExecute();
    // The layout loaded and filled; false (the user told) when the layout is not in the template store.
    bool fPrepare(ReportEngine &report);
    // Preview of the filled layout, from which the user prints.
    void AclPrintExecute();
    // The layout in the template editor (right 313).
    void AclDesignExecute();
    // The back side's template over the cheque.
    void AclPrintBackExecute();

    QLabel *Panel_Account;
    QList<QCheckBox *> vOptions; // positions 1-7 and 9-14
    QCheckBox *CheckBox_NumDate;
    QCheckBox *CheckBox_Date;
    QCheckBox *CheckBox_Clean;
    QCheckBox *CheckBox_Per;
    QCheckBox *CheckBox_NameReceipt;
    QCheckBox *CheckBox_HandWrite;
    QCheckBox *CheckBox_FixValue;
    QComboBox *ComboBox_Orientation;
    QCheckBox *checkBox_DateWithoutSlash;
    QCheckBox *CheckBox_NumRial;
    QCheckBox *CheckBox_Rial;
    QCheckBox *CheckBox_Toman;
    QCheckBox *CheckBox_Latin;
    QCheckBox *CheckBox_Des;
    TMyEdit *MyEdit_FixValue;

private:
    // The cheque is in the base currency (rials); its currency code and name.
    bool fAccountRial();
    QString fDateWords(const QString &date) const;
    QString fNameReceipt() const;

    ExrChequeLeaf vCheque;
    int vCodeValuta = 0;
    QString vNameValuta;
};
