#pragma once

// The lines behind a review row: the stock review's turnover, the purchase turnover and the carriage
// analysis, one window configured per kind. The lines come from the server function the kind names,
// fetched a page at a time as the grid scrolls; a line opens its warehouse document; the totals are summed
// by the server over every line; the unit choice shows main or second units.

#include "forms/FormBase.h"

#include <QStringList>
#include <QVariantList>

class QCheckBox;
class QLabel;
class QRadioButton;
class TMyDBGrid;

enum class ReviewLinesKind
{
    StockCircuit,
    BuyCircuit,
    CarryAnalysis
};

struct ReviewLinesColumn
{
    QString field;       // main-unit field
    QString secondField; // the field shown with the second unit, empty when the same
    QString caption;
    bool number = false;
    bool summed = false;
};

class TForm_Clr_ReviewLines : public TFormBase
{
    Q_OBJECT

public:
    // sql reads the lines (its first column is their order, Seq); des heads the window. The stock
    // turnover's sql ends with two more parameters, bound after values: the boxes «نمايش جزئيات» and
    // «جزییات سند ابتدای دوره», each of which reads the lines again when clicked.
    TForm_Clr_ReviewLines(ReviewLinesKind kind, const QString &des, const QString &sql,
                          const QVariantList &values, QWidget *parent = nullptr);
    ~TForm_Clr_ReviewLines() override;

    void pReadLines();
    void pUnits();
    void pShowDocument();

    ReviewLinesKind vKind;
    QString vSql;
    QVariantList vValues;
    QList<ReviewLinesColumn> vColumns;
    QLabel *Label_Des;
    QLabel *Label_Sums;
    QRadioButton *RadioButton_Primary;
    QRadioButton *RadioButton_Foreign;
    QCheckBox *CheckBox_Detail = nullptr;      // the stock turnover's only
    QCheckBox *CheckBox_OpeningRows = nullptr; // the stock turnover's only
    TMyDBGrid *MyDBGrid_Circuit;
    DataSet *ADO_Circuit;
    QAction *AclShowDocument;
    QAction *AclExportTo;
    QAction *AclPrintPreview;

private:
    void pPrint(int mode);
    // The statement's values, the stock turnover's boxes after the caller's.
    QVariantList fLineValues() const;
};
