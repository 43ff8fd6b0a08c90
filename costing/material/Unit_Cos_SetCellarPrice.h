#pragma once

// The finished cost of a giving centre's activities to store prices (TForm_Cos_SetCellarPrice, "انتقال
// قيمت تمام شده به انبار", menu right 7138, new 576, delete 577): for a standard period, a centre and a
// ledger driver it shows per item and activity the quantity received from production, the activity's cost
// and the unit price (dbo.Fun_Cos_ValueCellarAndPrice, each window's own rows), and OK prices the
// receipts through the warehouse's own price save (dbo.SP_Cos_SetCellarPriceOfCentre), all or nothing,
// the rows that stopped it listed. The list tab holds the year's automatic allocations, whose voucher and
// allocation the delete takes back (dbo.SP_Acc_DeleteCostPortion).

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QGroupBox;
class QLabel;
class QStandardItemModel;
class QTabWidget;
class TMyDBGrid;
class TMyEdit;

class TForm_Cos_SetCellarPrice : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Cos_SetCellarPrice(QWidget *parent = nullptr);
    ~TForm_Cos_SetCellarPrice() override;

    void pSetPeriod(int recNo, const QString &name);
    void pSetCentre(int recNo, const QString &code, const QString &name);
    void pSetPortion(int recNo, const QString &name, int type);
    // Reads the preview again for what is entered.
    void pRefresh();
    // Prices the receipts; true when they were priced.
    bool fTransfer();

    QLabel *Label_Period;
    TMyEdit *MyEdit_CodeCostCenter;
    QLabel *Label_NameCostCenter;
    QLabel *Label_Portion;
    TMyDBGrid *MyDBGrid_ValuePrice;
    TMyDBGrid *MyDBGrid_List;
    QGroupBox *View_Errors;
    QStandardItemModel *Model_Errors;
    QTabWidget *PageControl;
    DataSet ADO_CostPortion;
    DataSet ADO_ListValuePrice;

protected:
    void AclClearExecute() override;
    void AclFetchExecute() override;
    void AclOkExecute() override;
    void pDelete() override;

private:
    int vPeriod = 0;
    int vCentre = 0;
    int vPortion = 0;
    int VDPortion = 0;
};
