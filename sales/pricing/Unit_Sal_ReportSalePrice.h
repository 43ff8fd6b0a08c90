#pragma once

// The price declaration report ("گزارش اعلاميه قيمت"): the last declared price of every item in a period,
// optionally for each sale centre, sale method or process of its own, or the whole history of declared
// prices; printed through its template, exported to a workbook, saved as the items' pictures named by barcode
// and price, or copied for a new declaration. The lines are the server's (Sal.Fun_SalePriceReport); the
// window shows none of them itself.
//
// The declaration window opens it modally; when the user copied, fCopied() is true and fCopiedRows() holds
// the lines (RefObject, RefScruple, RNBarCode, BarCode, CodeObject, NameObject, NameScruple, KindOfService,
// RefGroupCustomer, CustomerGroupName, LowQty, HighQty, Rate as decimal text, ...), in the report's order.

#include "forms/FormBase.h"

#include <QVariantMap>

class DataSet;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class TFiscalPeriod;
class TForm_Main_Filter;
class TMyDBGrid;

class TForm_Sal_ReportSalePrice : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_ReportSalePrice(QWidget *parent = nullptr);
    ~TForm_Sal_ReportSalePrice() override;

    // The report's statement over the current choices, with its values.
    QString fSql(QVariantList &values, bool pictures = false) const;
    // The template of the current choices.
    QString fTemplate() const;
    // 0 none, 1 sale centres, 2 sale methods, 3 processes.
    int fBreakdown() const;

    void AclPrintExecute(int mode);
    void AclExportToExecute();
    // Saves the pictures into the folder of the picture panel; the number of files written.
    int AclSavePicturesExecute();
    void AclCopyExecute();
    void AclFilterExecute();

    // The shop's declarations in place of the sale ones (the shop's declaration window opens it so).
    void pSetStore(bool store) { vStore = store; }
    bool fStore() const { return vStore; }

    bool fCopied() const { return vCopied; }
    const QList<QVariantMap> &fCopiedRows() const { return vCopiedRows; }

    TFiscalPeriod *Period;
    QRadioButton *RadioButton_Last;
    QRadioButton *RadioButton_History;
    QCheckBox *CheckBox_SaleCenter;
    QCheckBox *CheckBox_SaleMethod;
    QCheckBox *CheckBox_Process;
    QCheckBox *CheckBox_Temporary;
    QCheckBox *CheckBox_Confirmed;
    QCheckBox *CheckBox_Void;
    QGroupBox *GroupBox_Pictures;
    QLineEdit *Edit_Folder;
    QProgressBar *ProgressBar;
    QAction *AclPreview;
    QAction *AclDesign;
    QAction *AclExportTo;
    QAction *AclPictures;
    QAction *AclCopy;
    QAction *AclFilter;

private:
    void pKindChanged();
    void pBreakdownTicked(QCheckBox *ticked);
    TForm_Main_Filter *fFilter();

    TForm_Main_Filter *vFilter = nullptr;
    QString vFilterSql;
    QVariantList vFilterValues;
    DataSet *ADO_Export = nullptr;
    TMyDBGrid *MyDBGrid_Export = nullptr;
    bool vCopied = false;
    bool vStore = false;
    QList<QVariantMap> vCopiedRows;
};

// The report's print codes and templates, with the sales module's.
void pRegisterSalePriceReportPrints();
