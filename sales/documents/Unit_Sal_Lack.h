#pragma once

// The shortage list ("ليست اقلام فاقد موجودي کافي"): the goods of the sale rows in hand whose warehouse
// cannot deliver them (Sal.Fun_ShortageRows: its kept stock less the kept reservation, over the warehouses
// the user may view), with an export (right 30) and a print (right 31, template Tbl_Sal_TempCellarExtant).

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QVariantList>

class QGroupBox;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_Lack : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_Lack(QWidget *parent = nullptr);
    // Reads the rows of sql with its values (none: the grid stays empty); a position other than 0, 0
    // places the window there.
    void FormInit(const QString &sql, const QVariantList &values, int top = 0, int left = 0);
    void ColumnHide(int index);

    DataSet ADO_Usance;
    TMyDBGrid *MyDBGrid_Usance;
    QGroupBox *Panel_Info;
    TMyEdit *MyEdit_DebrisValue;
    TMyEdit *MyEdit_RsvExtant;
    TMyEdit *MyEdit_SumTot;
    QAction *AclExportTo;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

private:
    void pPrint(int mode);
    void pFillInfo();
};

void pRegisterSalDocumentExtraForms();
