#pragma once

// The standard figures of a standard period beside the actual ones, by subject, of one station or all
// (dbo.SP_Cos_ReportRealInformation): the products' wage and overhead rates, the stations' salary and
// overhead costs, the products and services, the raw materials, and the components of one product.
// Computed from the company's rows, not the working lines; documents a user may not read stay out. Printed on
// "Rep_Cos_ReportRealInformation" (CosPrintCode::ComparisonReport); export under right 30.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QLabel;
class TMyDBGrid;

class TForm_Cos_ReportRealInformation : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Cos_ReportRealInformation(QWidget *parent = nullptr);

    // Runs the subject (form code and tag) for the period and station chosen; false after the message.
    bool fRunReport(int form, int tag);
    // The components of the current product line, after the products or services subject.
    void pProductDetail();
    // «کاردکس کالا»: the priced stock card, in quantities, of the current row's item.
    void pShowCardex();

    int vRNPeriod = 0;
    int vRNStation = 0;
    int vReportFormTag = 0;
    int vReportTag = 0;
    QLabel *Label_Period;
    QLabel *Label_Station;
    QLabel *Label_Product;
    TMyDBGrid *MyDBGrid_Report;
    DataSet ADO_Report;
};
