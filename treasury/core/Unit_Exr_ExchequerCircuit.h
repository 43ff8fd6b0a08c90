#pragma once

// The treasury turnover: movement by movement, what makes up the chosen rows of the treasury overview,
// with a running balance in rials, as Exr.SP_Circuit computes it on the server.

#include "forms/FormBase.h"

#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

// Codes as a text[] value for the server (null for none: every code).
QVariant fExrCodeArray(const QStringList &codes);

// Opens the treasury document recNo of kind (IndexDocument) in its window, modally; false when the kind has
// no window here or the window does not list the document. shownOnly: the window only shows it (its list
// page and the actions that change or leave the document are gone).
bool fExrShowDocument(QWidget *owner, int recNo, int kind, bool shownOnly = false);
// A report's print (1), preview (2) or design (3) over the rows of a statement, logged first.
void pExrReportRows(QWidget *form, int mode, const QString &templateName, const QString &logText,
                    const QString &sql, const QVariantList &values);
// The grid's export under the right of exports, logged first.
void pExrExportGrid(QWidget *form, DataSet *rows, TMyDBGrid *grid, const QString &key, const QString &title,
                    const QString &logText);

// What the overview hands over: its level, the codes drilled from, the chosen rows' codes and the period.
struct ExrCircuitScope
{
    QString level = QStringLiteral("Main");
    QString main;
    QString operation;
    QStringList codes;
    QString start;
    QString end;
    QString title;
};

class TForm_Exr_ExchequerCircuit : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_ExchequerCircuit(const ExrCircuitScope &scope, QWidget *parent = nullptr);
    ~TForm_Exr_ExchequerCircuit() override;

    // Reads the turnover again for the options.
    void pReadList() override;
    // The current row's document in the window of its kind, when the treasury has one; then the turnover
    // again, on the same row.
    void pShowDocument();

    ExrCircuitScope vScope;
    QLabel *Label_Des;
    QCheckBox *CheckBox_Start;
    QCheckBox *CheckBox_Sort;
    QButtonGroup *vSettled;
    TMyDBGrid *MyDBGrid_Circuit;
    TMyEdit *MyEdit_SumReceived;
    TMyEdit *MyEdit_SumPaid;
    DataSet *ADO_Circuit;
    QAction *AclPrintBank;
    QAction *AclPrintDocuments;
    QAction *AclDesignBank;
    QAction *AclDesignDocuments;
    QAction *AclExport;

private:
    void pPrint(int mode, const QString &templateName);
    // The turnover's statement and its values, with the print's title and period when asked.
    QString fSql(bool print, QVariantList &values) const;
};
