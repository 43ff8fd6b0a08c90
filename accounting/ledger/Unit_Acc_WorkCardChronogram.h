#pragma once

// The prior-year adjustments worksheet: for each account of a level, over a span of fiscal years, the
// balance at the start of the period, the turnover within it and the balance at its end
// (dbo.SP_Acc_WorkCardChronogram), with drill-down from Kol to Moein and on to detail accounts, cost
// centres, activities or currencies, the turnover of a row, print, Excel and chart export.

#include "forms/FormBase.h"
#include "ledger/Unit_Acc_WorkCardChronogramData.h"
#include "text/Money.h"

#include <QHash>
#include <QMap>
#include <QVariantMap>

class DataSet;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_WorkCardChronogram : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_WorkCardChronogram(QWidget *parent = nullptr);

    // Brings the other form of the period in step, then reads the current level's rows.
    void FetchInformation();
    void OptionDate();
    // Drills from the current row into a level ("Moein", "Formal", "CostCenter", "Project", "Valuta").
    void pDrillDown(const QString &level);
    void AclBackDetailExecute();
    // The turnover's request for the current row (see TForm_Acc_AccountCircuit::pShowTurnover).
    QVariantMap fCircuitRequest() const;
    void AclCircuitExecute();
    QString fLevel() const { return vPath.last(); }
    bool fCurrency() const { return vPath.contains(QStringLiteral("Valuta")); }
    // The total under the grid of a column ("StartlDebtor", ...).
    Money fTotal(const QString &column) const;
    // The texts a printout takes: period, row count, description.
    QVariantMap fPrintValues() const;
    void AclExportToExecute();
    void AclExportToCharExecute();
    // print 1, preview 2, design 3
    void pPrint(int mode);

    QComboBox *DBLookupComboBox_StartFiscalYear;
    QComboBox *DBLookupComboBox_EndFiscalYear;
    QComboBox *DBLookupComboBox_StartMonth;
    QComboBox *DBLookupComboBox_EndMonth;
    QRadioButton *RadioButton_Date;
    QRadioButton *RadioButton_DocumentNo;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    TMyEdit *MyEdit_StartDocumentNo;
    TMyEdit *MyEdit_EndDocumentNo;
    QCheckBox *CheckBox_Debris;
    QGroupBox *GroupBox_Range;
    QLabel *Label_Des;
    QList<QLabel *> Label_Totals;
    TMyDBGrid *MyDBGrid_ListWorkCard;
    DataSet *ADO_WorkCard;
    QMap<QString, QAction *> AclDetails;
    QAction *AclApplicatorFilter;
    QAction *AclBackDetail;
    QAction *AclCircuit;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;
    QAction *AclExportToChar;
    QAction *AclHelp;

protected:
    void AclPrintingExecute() override { pPrint(1); }

private:
    QString fYear(const QComboBox *box) const;
    // Keeps years, months and dates in step after a change of one of them.
    void pPeriod(const QString &kind);
    DataSet *vYears;
    DataSet *vMonths;
    // The sheet's request over the current level.
    AccWorkCardRequest fRequest() const;
    void pEnableDetails();
    void pSumPrice();

    // The drill-down: the levels from "Total" to the current one, the record drilled from at each level
    // left, the description parts and the codes drilled from.
    QStringList vPath{QStringLiteral("Total")};
    QMap<QString, int> vRestrictions;
    QStringList vDes;
    QStringList vCodes;
    // The Moeins' required detail kinds ("{1}{4}"), by record number.
    QHash<int, QString> vMoeinFormal;
};

// Registers the window and the hook "TForm_Acc_WorkCardChronogram.PrintValues" (the texts of the open
// worksheet, for the accounting module's print hook).
void pRegisterWorkCardChronogram();
