#pragma once

// The contractor's wage and material cost report: the product and semi-finished receipts a contractor made,
// each with its wage (the service invoice row it is based on, less returns), the materials issued for it and
// the unit cost (Clr.Fun_ContractorCosts); the chosen receipts can be priced at that cost
// (Clr.SP_DocumentPrice_Contracting, which works the rate out again itself).

#include "forms/FormBase.h"

class QGroupBox;
class TFiscalPeriod;
class TMyDBGrid;
class TMyEdit;

class TForm_Clr_ReportCostcontractingMaterials : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_ReportCostcontractingMaterials(QWidget *parent = nullptr);
    ~TForm_Clr_ReportCostcontractingMaterials() override;

    void AclApplicatorFilterExecute();
    // Prices the selected receipts (the current one when fewer than two are selected), after asking;
    // true when they were priced.
    bool AclPriceExecute();
    void pSetStation(int recNo, const QString &code, const QString &name);
    void pSetCellar(int recNo, const QString &code, const QString &name);

    TFiscalPeriod *Period;
    QGroupBox *GroupBox_Filter;
    TMyEdit *MyEdit_CodeStation;
    TMyEdit *MyEdit_NameStation;
    TMyEdit *MyEdit_CodeCellar;
    TMyEdit *MyEdit_NameCellar;
    TMyDBGrid *MyDBGrid_Report;
    DataSet *ADO_Report;
    int vStation = 0;
    int vCellar = 0;

private:
    QString fSql(QVariantList &values) const;
    void AclSelectStationExecute();
    void AclSelectCellarExecute();
};
