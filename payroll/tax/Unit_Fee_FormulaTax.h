#pragma once

// The lines of the tax file ("عوامل محاسباتي فايل ماليات"): the company's 34 lines (made with the company),
// each shown by its newest version, and «معرفي فرمول», which edits a line's dated versions: the token list
// (one token a line: "@P" + an item code, a number, " + ", " - ", " * ", " / "), read left to right as
// the tax file reads it, and the date it applies from (empty: from the start of the system).

#include "forms/FormBase.h"

#include <QDialog>

class DataSet;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class TMyDBGrid;
class TMyEdit;

class TForm_Fee_TaxLineFormula : public QDialog
{
    Q_OBJECT

public:
    TForm_Fee_TaxLineFormula(int indexTax, const QString &caption, QWidget *parent = nullptr);

    QTableWidget *Grid_Versions;
    QPlainTextEdit *Memo_Formul;
    TMyEdit *MyEdit_FormulDate;
    int vIndexTax = 0;

    // The version chosen into the boxes.
    void pShowVersion(int row);
    // Saves the boxes as the chosen version (same date) or a new one; false with the reason shown.
    bool AclOkExecute();
    void pReadVersions();

private:
    QString vFromDate; // the version shown; null for none
};

class TForm_Fee_FormulaTax : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_FormulaTax(QWidget *parent = nullptr);
    ~TForm_Fee_FormulaTax() override;

    DataSet *ADO_FormulaTax;
    TMyDBGrid *MyDBGrid_List;
    TMyEdit *MyEdit_TaxName;
    QLabel *Label_Note;
    QAction *AclFormula;
    QAction *AclExportTo; // the lines to a workbook, sheet "فرمول مالیات"

    void CADO_FormulaTax();

protected:
    void AclSearchExecute() override;
};

// The token list's reason not to read as a tax-file line (an unknown item, an hours item, a bad token),
// empty when it reads.
QString fTaxLineError(const QStringList &tokens);
