#pragma once

// Printing a report: the shared routines create the print setup window for a template name and the data
// sets that feed it, find the template through the print-management tables, let the module that owns
// the print code fill the report's texts, and design, preview or print it.
//
// The report reads the data sets' rows by position and never moves them, so the callers' grids stay on
// their rows without clones. Queries, tables and client datasets are all DataSet here: the Query routines
// serve every caller.

#include "forms/FormBase.h"
#include "report/ReportEngine.h"

class QComboBox;
class QLabel;

class TForm_Main_PrintSetup : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_PrintSetup(QWidget *parent = nullptr);

    // Binds the data sets as "frxDBDataset" and "frxDBDataset_One", shows the caption and loads the
    // template list.
    void FormInit(const QString &formName, const QString &formCaption, const DataSet *first,
                  const DataSet *second = nullptr);
    // Fills the template list of NameForm, letting the owning module register it first when it is
    // missing.
    void AclLoadFileExecute();
    // Finds the template file and loads it; false (the user told) when there is none.
    bool OpenFile();
    // Hands the report to the module that owns the print code.
    void CallFunction(const DataSet *reportDataSet);
    void AclDesignExecute();
    // The preview.
    void AclPrintExecute();
    // Straight to the printer.
    void AclPrintingExecute() override;

    QString NameForm;
    // A template file the caller names, by its file name in the templates folder, in place of the print
    // management's choice; empty for that choice.
    QString vTemplateFile;
    QComboBox *ComboBox_SelectReport;
    QLabel *Label_Code;
    QLabel *StatusBar;
    ReportEngine frxReport_ShowModal;
    QAction *AclDesign;
    QAction *AclPrint;

private:
    const DataSet *vFirst = nullptr;
};

// The shell's filling of a report: the company name and today's date.
void pMainConfingPrint(ReportEngine &report);

// The shared routines, each one action of the print setup window. Queries, tables and client datasets
// are all DataSet here, and the report never moves the callers' rows, so no routine takes a clone flag.
void pReportDesignQuery(const QString &formName, const QString &caption, const DataSet &query);
void pReportDesignTable(const QString &formName, const QString &caption, const DataSet &table);
void pReportDesignTables(const QString &formName, const QString &caption, const DataSet &first,
                         const DataSet &second);
void pReportDesignQueries(const QString &formName, const QString &caption, const DataSet &first,
                          const DataSet &second);
void pReportDesignCDS(const QString &formName, const QString &caption, const DataSet &clientDataSet);
void pReportPreviewQuery(const QString &formName, const DataSet &query);
void pReportPreviewTable(const QString &formName, const DataSet &table);
void pReportPreviewTables(const QString &formName, const DataSet &first, const DataSet &second);
void pReportPreviewQueries(const QString &formName, const DataSet &first, const DataSet &second);
void pReportPreviewCDS(const QString &formName, const DataSet &clientDataSet);
void pReportPreviewCDSs(const QString &formName, const DataSet &first, const DataSet &second);
void pReportPrintQuery(const QString &formName, const DataSet &query);
// Print (1), preview (2) or design (3, the designer titled caption) of a template over a query.
void pReportQuery(int mode, const QString &formName, const QString &caption, const DataSet &query);
// A report window's print, preview or design of its rows: right 31 (but for the design; none at all without
// checkRight), the operation log with logText, the rows read by sql, then the template over them; a refusal
// of the server is shown.
void pReportRows(QWidget *form, int mode, const QString &templateName, const QString &logText,
                 const QString &sql, const QVariantList &values, bool checkRight = true);
void pReportPrintTable(const QString &formName, const DataSet &table);
void pReportPrintTables(const QString &formName, const DataSet &first, const DataSet &second);
void pReportPrintQueries(const QString &formName, const DataSet &first, const DataSet &second);
void pReportPrintCDS(const QString &formName, const DataSet &clientDataSet);

// Offers the routines to the layers below through the registry, under their own names: the template
// name, for design the caption, then the data set(s) as const DataSet *, and last, when given, a template
// file in place of the print management's choice.
void pRegisterPrintHooks();
