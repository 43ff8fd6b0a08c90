#pragma once

// Budget vouchers received from a workbook in the voucher workbook's layout (first sheet, titles in row 1,
// columns A to O from row 2 down to the first row whose B and C are both empty): every row checked by the
// server against the budget chart and shown with its status, and, when every row is correct and every
// voucher balances, one temporary voucher per voucher number issued in one transaction through the voucher
// save (dbo.SP_Bud_ImportDocuments; the rows go as one bound JSON value). A detail kind that is no number
// means the columns are not the layout's ("مشکل ساختاری در فایل اکسل وجود دارد"). The grid shows the cells
// as typed (trimmed): the server pads the codes (dbo.Fun_Bud_PadCode) to check them. The issue button is
// spent once used. Above the grid, the fifteen columns' guide (the detail kinds' numbers behind "کليک کنید!")
// and the status legend.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QColor>

class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TMyDBGrid;

// A read row's colour: its status's in the legend (0 white ... 9 aqua); another status the window's face
// colour when its date is valid, white when not.
QColor fImportRowColour(int status, bool validDate, const QColor &face);

class TForm_Bud_ExcelToTSZ : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Bud_ExcelToTSZ(QWidget *parent = nullptr);

    // Reads the workbook and has its rows checked; false (told) when it cannot be read or has no row.
    bool pReadFile(const QString &path);
    // Issues the rows read; false (told) when refused.
    bool pIssue();

    QComboBox *DBLookup_Period;
    QLabel *Label_State;
    QPushButton *Button_Issue;
    // The rows read in the workbook's fifteen columns, each in its status's colour.
    QTableView *TableView_Rows;
    QStandardItemModel *vModel;
    // The detail kinds' numbers, shown from the guide's link.
    TMyDBGrid *MyDBGrid_Kinds;
    DataSet ADO_Kinds;
    DataSet ADO_Rows;
    // The rows read, as the server takes them.
    QVariantList vRows;
};
