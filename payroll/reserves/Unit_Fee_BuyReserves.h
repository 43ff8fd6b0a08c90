#pragma once

// The one window of the year-end bonus (TForm_Fee_BuyTide), the years-of-service reserve and buy-back
// (TForm_Fee_BuyYears) and the leave reserve and buy-back (TForm_Fee_BuyVacation) of a month, employment
// type and insurance: on the right the persons the month may pay, on the left the month's list with its
// days and figures. Calculate sends each listed person's days and the server reckons and stores the row
// (FeeReserve::fSave); the list then shows the stored figures, and a refused person is named and keeps
// the stored row. The server holds every rule (dbo.SP_Fee_SaveReserves, dbo.SP_Fee_DeleteReserve,
// dbo.SP_Fee_UpdatePayType).
// Registered three times and opened by the payroll menu through the period chooser, whose mode (the
// window's "Tag": 0 and 2 reserve, 1 and 3 buy-back, 4 bonus) tells reserve from buy-back. Success is said
// only when no one was refused; under "طبق جدول" without an exempt bracket the bonus window says so first.
// "گزارش نحوه پرداخت" opens the payment-method report of the run (not for the kind paid with the monthly
// work record). Prints: the listed persons' stored rows of the month, or summed up to it ("گزارش به شکل
// تجمعي", "به تفکيک ماه" keeps the months apart): a payment's slip or list ("Rep_Fee_Buy<kind>",
// "Rep_Fee_Buy<kind>List"), a reserve's list ("Rep_Fee_BuySaveYears", "Rep_Fee_BuySaveVacation").
// Adding one person is refused, with the reason, for what the month already holds
// (dbo.Fun_Fee_ReserveAddRefusals); adding all takes the others without a word. F4 copies the days of the
// row above (the reserves' in the days column), Enter moves down the list and round, «خروجي به» exports it.

#include "reserves/Unit_Fee_Reserves.h"

#include <QDialog>
#include <QHash>

class DataSet;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

class TForm_Fee_BuyReserves : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_BuyReserves(FeeReserve::Kind kind, QWidget *parent = nullptr);

    // The chooser's mode (0 leave reserve, 1 leave buy-back, 2 years reserve, 3 years buy-back, 4 bonus),
    // also read from the "Tag" property when the window is shown.
    void pSetMode(int tag);
    bool fReserveMode() const;
    // The bonus's calculation type, or 0 (reserve) and the buy-back kind 1-3.
    int fIndexKind() const;

    // Rereads both lists for the month, type, insurance and kind chosen.
    void DataDataChange();
    void AclSelectOneExecute();
    void AclSelectAllExecute();
    void AclDeSelectOneExecute();
    void AclDeSelectAllExecute();
    // Calculates and stores the list; the lines of the persons refused (empty when all were stored).
    QStringList AclCalculateExecute();
    void AclPayTypeExecute();
    // The payment-method report of the run (the bonus's, the years' or the leave's buy-backs).
    void AclPayTypeReportExecute();
    // Reads the listed persons' stored rows for a print (the month's, or up to it when cumulative, by month
    // or summed) and names the template; empty when nothing can be printed.
    QString fOpenPrint();
    DataSet *ADO_Print;

    QComboBox *ComboBox_MonthName, *ComboBox_MonthNo, *DBLookupComboBox1, *DBLookup_Insurance,
        *ComboBox_IndexKind, *ComboBox_PayType, *ComboBox_Report;
    QCheckBox *CheckBox_DisablePersonel, *CheckBox_TaxTable, *CheckBox_Cent, *CheckBox_Sum, *CheckBox_Month;
    QLineEdit *MyEdit_Date, *MyEdit_CentTax, *MyEdit_Message;
    QTableWidget *MyDBGrid_RPersonel, *MyDBGrid_LPersonel;
    QAction *AclSelectOne, *AclSelectAll, *AclDeSelectOne, *AclDeSelectAll, *AclCalculate, *AclPayType,
        *AclExit, *AclPayTypeReport, *AclCopyColumn, *AclExportTo;

protected:
    void showEvent(QShowEvent *event) override;

private:
    FeeReserve::Run fRun() const;
    void pAddRow(const FeeReserve::Person &person, const QString &price = {}, const QString &tax = {},
                 const QString &pay = {});
    bool fListed(const QString &code) const;
    // Moves the candidate of the row to the list.
    void pAddCandidate(int row);
    bool fRemove(int row, QString *why);
    void pShowKinds();

    FeeReserve::Kind m_kind;
    bool m_reserve = false;
    bool m_filling = false;
    QHash<QString, FeeReserve::Person> m_candidates; // by code, as the server offered them
    QHash<QString, QVariant> m_versions;             // each person's reserves' version as read
};
