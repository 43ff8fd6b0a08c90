#pragma once

// The payment-method report (TForm_Fee_FeePayType, "گزارش نحوه پرداخت حقوق"): the persons of one payment
// run (the window's "Tag": 0 the month's payslips, 1 a payment outside the work record, 2 the bonus, 3 the
// years-of-service buy-backs, 4 the leave buy-backs) on the right until they are given a payment method,
// and on the left with it (bank, cash box, salary payable); lists per method printed or sent to a workbook.
// The lists are dbo.Fun_Fee_PayTypeList; the method and the date paid are set by dbo.SP_Fee_UpdatePayType
// under the right of the payment's own work. TForm_Fee_FilterPayType narrows the bank list to one bank or
// branch.
// Adding asks bank, cash box or salary payable, removing gives none; a blank payment date stops it
// ("تاریخ پرداخت مشخص نشده !"). The lists print as "Rep_Fee_PayTypeCash", "Rep_Fee_PayTypeFee" and
// "Rep_Fee_PayType" (a payment outside the work record's also titled with its item and pay date, the
// bonus's with the bonus, by the way paid); the bank list as "Rep_Fee_PayTypeBank".

#include "reserves/Unit_Fee_FeePayTypeData.h"

#include <QDialog>

class DataSet;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QTableWidget;

class TForm_Fee_FeePayType : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_FeePayType(QWidget *parent = nullptr);

    // Rereads both lists for the run, type and insurance chosen.
    void AclFormShow();
    // Gives the chosen candidates (SelectOne) or all of them (SelectAll) the method 1 to 3; Remove* gives 0.
    void SelectOne(int value);
    void SelectAll(int value);
    void AclDeSelectOneExecute();
    void AclDeSelectAllExecute();
    // The report of a method (1 bank, 2 cash box, 3 salary payable, 4 all): its rows, ordered by person.
    void pOpenReport(int payType, int bank = 0, const QString &arm = {}, bool preferred = true);
    int fTag() const;
    // The lists' month, type and insurance (none when all employment types are asked for), payment.
    FeePayTypeScope fScope() const;
    // The title of a method's list for a payment outside the work record (tag 1: its item and pay date) or
    // the bonus (tag 2), by the method (2 cash box, 3 salary payable, 4 all); empty for the others.
    static QString fPaymentTitle(int tag, int payType, const QString &item, const QString &payDate,
                                 const QString &employeeType);

    QComboBox *DBLookup_Employee, *DBLookup_Insurance;
    QCheckBox *CheckBox_AllEmployee;
    QLineEdit *MyEdit_Date;
    QTableWidget *MyDBGrid_PersonelList, *MyDBGrid_FeePayType;
    QAction *AclSelectOne, *AclSelectAll, *AclDeSelectOne, *AclDeSelectAll, *AclBankReport, *AclCashReport,
        *AclFeeReport, *AclAllPay, *AclExit;
    QMenu *PopupMenu_PayType;
    DataSet *ADO_PayTypeReport;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Sets the method of the persons (all of the run when empty); false, with the refusal shown, when not.
    bool pUpdateRecord(const QStringList &persons, int payType);
    QStringList fChosen(QTableWidget *grid) const;
    void pReport(int payType);

    int m_addAll = 0; // 1 add chosen, 2 add all: what the method menu applies to
};

class TForm_Fee_FilterPayType : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_FilterPayType(TForm_Fee_FeePayType *report);
    // Print (1), preview (2), design (3) or send to a workbook (4) the bank list as chosen.
    void pConfigPrint(int kind);
    QString fTitle() const { return m_title; }

    QComboBox *ComboBox_Bank, *ComboBox_Arm;
    QCheckBox *CheckBox_Default;

private:
    TForm_Fee_FeePayType *m_report;
    QString m_title;
};
