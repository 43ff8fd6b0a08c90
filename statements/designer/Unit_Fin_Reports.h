#pragma once

// Statement booklets: the company's booklets of the session's fiscal year (TForm_Fin_Reports) and the
// dialog that defines, edits and copies one (TForm_Fin_Reports_IU). A booklet with pages is no longer
// edited, only copied or deleted (held by the server); a copy is one transaction on the server
// (dbo.SP_Fin_CopyReport). Changes need right 4082, also for a copy.

#include "data/DataSet.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

// Booklets: new, changed, deleted, copied, their pages designed.
static constexpr int RightBooklets = 4082;

class TForm_Fin_Reports : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fin_Reports(QWidget *parent = nullptr);
    static void ShowForm();

    DataSet ADO_Reports;
    TMyDBGrid *MyDBGrid_Reports;
    QAction *Action_New, *Action_Edit, *Action_Delete, *Action_Copy, *Action_Report, *Action_Refresh,
        *Action_FullPrint, *Action_Exit;

    void Action_NewExecute();
    void Action_EditExecute();
    void Action_DeleteExecute();
    void Action_CopyExecute();
    void Action_ReportExecute();
    // The whole booklet printed, each page as the designer shows it after a refresh.
    void Action_FullPrintExecute();
    // The detail-line refresh of the booklet's formulas (dbo.SP_Fin_RefreshDetailLines).
    void Action_RefreshExecute();

private:
    void pReopen(int reportId = 0);
    int fSelected() const;
};

// A booklet's period line for its end date: "سال مالی منتهی به 29 اسفند ماه 1405" at its year's end
// (yearEnd), "دوره مالی منتهی به 30 دی ماه 1405" before it; empty for an invalid date.
QString fFinPeriodTitle(const QString &endDate, const QString &yearEnd);

class TForm_Fin_Reports_IU : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fin_Reports_IU(QWidget *parent = nullptr, int reportId = 0, bool isCopy = false);
    static void ShowForm(int reportId, bool isCopy, QWidget *parent = nullptr);

    TMyEdit *MyEdit_Name;
    QComboBox *ComboBox_Base;
    QComboBox *ComboBox_FiscalYear;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    QComboBox *ComboBox_PreviousYear;
    TMyEdit *MyEdit_PreviousStart;
    TMyEdit *MyEdit_PreviousEnd;
    TMyEdit *MyEdit_Title1, *MyEdit_Title2, *MyEdit_Title3;
    QAction *Action_Ok, *Action_Exit;

    // The checks and the save or copy; false (the dialog stays open) on a refusal or a failure.
    bool fSave();
    int vSavedReport = 0;

private:
    void pChooseYear(bool keepDates);
    void pEndDateEdited();
    // The third title line names the period up to the end date while it holds the line last made so.
    void pFollowPeriodTitle();
    QString fYearEnd() const;
    QString vPeriodTitle;
    int vReportId = 0;
    bool vIsCopy = false;
};
