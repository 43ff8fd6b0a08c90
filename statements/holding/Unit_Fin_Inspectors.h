#pragma once

// The auditors' and legal inspectors' reports ("گزارش حسابرس و بازرس قانوني"): one report per company,
// fiscal year and statement period, with the kind of opinion, the date of the general assembly and
// remarks, and the clauses of the auditor's and the inspector's reports, each marked important or not;
// and the kinds of opinion. Only the companies opened to the user are offered and listed; the reports'
// and clauses' row security holds it on the server.

#include "holding/Unit_Fin_HoldingCommon.h"
#include "holding/Unit_Fin_InspectorsData.h"

class QCheckBox;
class QTabBar;
class TMyEdit;

// The kinds of opinion; the clauses of a report.
static constexpr int RightInspectorTypes = 5073;
static constexpr int RightInspectorClauses = 5069;

class TForm_Fin_Inspectors : public TForm_Fin_Record
{
    Q_OBJECT

public:
    // The current report and its clauses, as printed.
    DataSet ADO_PrintHead;
    DataSet ADO_PrintClauses;
    void pReadPrintRows() override;
    explicit TForm_Fin_Inspectors(QWidget *parent = nullptr);
    static void ShowForm();

    QComboBox *ComboBox_Company;
    TMyEdit *MyEdit_FiscalYear;
    TMyEdit *MyEdit_HeldDate;
    QComboBox *ComboBox_Period;
    QComboBox *ComboBox_Type;
    TMyEdit *MyEdit_ResultDes;
    QLabel *Label_Count;
    QAction *AclDetails;

    void pReadPeriods(const QVariant &chosen = {});
    void pReadTypes();
    void pCount();

protected:
    void pReadList() override;
    void AclFetchExecute() override;
    void AclSearchExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    bool fUsed() const override;
    void pSave() override;
};

class TForm_Fin_InspectorDetails : public TForm_Fin_Record
{
    Q_OBJECT

public:
    TForm_Fin_InspectorDetails(int RefHeadInspector, const QString &FiscalYear,
                               const QString &MainCompanyName, QWidget *parent = nullptr);
    static void ShowForm(int RefHeadInspector, const QString &FiscalYear, const QString &MainCompanyName);

    int vRefRecNo;
    QTabBar *TabBar_Kind;
    TMyEdit *MyEdit_Description;
    QCheckBox *CheckBox_IsImportant;

    InspectorType fCode() const;

protected:
    void pReadList() override;
    bool fErrorInsert() override;
    void pNewRow(DataSet &row) override;
};

class TForm_Fin_InspectorTypes : public TForm_Fin_Record
{
    Q_OBJECT

public:
    explicit TForm_Fin_InspectorTypes(QWidget *parent = nullptr);
    static void showForm();

    TMyEdit *MyEdit_Title;

protected:
    void pReadList() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
};
