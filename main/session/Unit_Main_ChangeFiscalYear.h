#pragma once

// The current fiscal year: choosing it, remembering the choice for the next run, deleting a year that
// nothing uses, and telling the open windows when it changes.

#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;

// One row of Tbl_Main_DefineFiscalYear.
struct FiscalYearRow
{
    int RecNo = 0;
    QString FiscalYear; // the year's name
    QString StartFiscalYear;
    QString EndFiscalYear;
};

// Sends FiscalYearChanged after the session's fiscal year changed. Windows that work in one year
// (the voucher forms, the budget's active period, the main window's status bar) connect to it.
class TFiscalYearNotifier : public QObject
{
    Q_OBJECT
public:
    static TFiscalYearNotifier &Instance();
Q_SIGNALS:
    void FiscalYearChanged(const FiscalYearRow &year);
};

// Makes the year the session's current one (FiscalYearName, FiscalYearNo, FiscalYearStart,
// FiscalYearEnd), shows it in the main window's status bar and sends FiscalYearChanged.
void pChangeFiscalYear(const FiscalYearRow &year);
// The status-bar text of a year: "سال مالی انتخابی : " and its name.
QString fFiscalYearCaption(const QString &name);

// The choice kept for the next run under the user's "UserDefaults": FiscalYearRecNo and
// SaveLastFiscalYear (start in that year rather than the company's last one).
void pWriteFiscalYearChoice(int recNo, bool saveLastFiscalYear);
// SaveLastFiscalYear; when it cannot be read it is written as true.
bool fSaveLastFiscalYear();

class TForm_Main_ChangeFiscalYear : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_ChangeFiscalYear(QWidget *parent = nullptr);

    // Offers the form (and its class-level entries) to the shell by its class name.
    static void pRegister();

    // Creates the form, shows it modally and frees it.
    static void ShowForm();

    QComboBox *DBLookupComboBox_FiscalYear;
    QLabel *Label_StartFiscalYear;
    QLabel *Label_EndFiscalYear;
    QCheckBox *CheckBox_SaveLastFiscalYear;
    QAction *AclHelp;

    void AclFormInitExecute();
    void DBLookupComboBox_FiscalYearClick();

protected:
    void AclOkExecute() override;
    void AclDeleteExecute() override;
    void AclHelpExecute();

private:
    // The names of the modules whose rows use the year starting on start, in the order they are asked.
    QStringList fModulesUsing(const QString &start) const;
    void pEnableActions();
};
