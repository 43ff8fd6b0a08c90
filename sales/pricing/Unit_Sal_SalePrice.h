#pragma once

// Price declarations: the declaration shown on the first page (its header and rows), the declarations of
// the fiscal year on the second. The rows being edited are the user's scratch rows on the server
// (Sal.Tbl_TempSalePrice); the server saves, numbers, deletes and moves a declaration through its statuses
// under their rights and holds its rules, so this window only asks.

#include "forms/FormBase.h"
#include "text/Money.h"

#include <QPointer>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class TMyDBGrid;
class TMyEdit;
class TForm_Main_Filter;

class TForm_Sal_SalePrice : public TFormBase
{
    Q_OBJECT

public:
    // With store the window keeps the shop's declarations (IsStore): in the base currency, for every sale
    // centre and process, each row with a discount and a tax percentage in place of a quantity range, and no
    // customer group or customer.
    explicit TForm_Sal_SalePrice(QWidget *parent = nullptr, bool store = false);
    ~TForm_Sal_SalePrice() override;

    QTabWidget *PageControl;
    DataSet *ADO_HeadDocument;
    DataSet *ADO_Detail;
    TMyDBGrid *MyDBGrid_HeadDocument;
    TMyDBGrid *MyDBGrid_Detail;

    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_StartDate;
    QComboBox *ComboBox_SaleCenter;
    QComboBox *ComboBox_SaleMethod;
    QComboBox *ComboBox_Process;
    QComboBox *ComboBox_Valuta;
    TMyEdit *MyEdit_FullDes;
    // The prices following a foreign currency's rate in rials.
    QCheckBox *CheckBox_ChangeValuta;
    QComboBox *ComboBox_ForeignValuta;
    TMyEdit *MyEdit_RateS;
    QAction *AclApplyRate;
    QLabel *Label_Issuant;
    QLabel *Label_Seconder;
    QLabel *Label_Status;
    QLabel *Label_LastPrice;
    QLabel *Label_TechnicalSpecs;

    // The row being entered or changed.
    QComboBox *ComboBox_Kind;
    TMyEdit *MyEdit_ObjectCode;
    QComboBox *ComboBox_Scruple;
    QComboBox *ComboBox_Group;
    TMyEdit *MyEdit_Customer;
    TMyEdit *MyEdit_LowQty;
    TMyEdit *MyEdit_HighQty;
    TMyEdit *MyEdit_Rate;
    // A percent row's price: the percent over the last row of plain price (only with master items).
    TMyEdit *MyEdit_PricePercent;
    QComboBox *ComboBox_TypePrice;

    // The master items of the current row (only with the company's master items setting), written at once.
    QWidget *Panel_Master;
    DataSet *ADO_Master;
    TMyDBGrid *MyDBGrid_Master;
    QAction *AclAddMaster;
    QAction *AclDelMaster;
    bool vUseMaster = false;
    QVariant vMasterVersion; // the version of the row's master items, read before them, sent with a change

    QAction *AclShowList;
    QComboBox *ComboBox_CellarKind;   // "نوع کالا :": the goods pick list keeps to one inventory kind
    QCheckBox *CheckBox_WithoutPrice; // the pick list offers only items no declaration prices
    QAction *AclInsert;
    QAction *AclChangeRow;
    QAction *AclDel;
    QAction *AclCopyLow;
    QAction *AclCopyHigh;
    QAction *AclCopyTypePrice;
    QAction *AclCopy;
    QAction *AclExportTo;
    QAction *AclSetPrice;
    QAction *AclReportSalePrice;
    QAction *AclImportExcel;
    QAction *AclConf;
    QAction *AclReConf;
    QAction *AclDisproof;
    QAction *AclResume;
    QAction *AclFilter;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

    // The pick list of the kind's active items or services; the chosen one's code into the row.
    void AclShowListExecute();
    // The typed row appended (AclInsert) or written over the current row (AclChangeRow).
    void AclInsertExecute();
    void AclChangeRowExecute();
    void AclDelExecute();
    // The typed quantity or the chosen price type into every row.
    void AclCopyColumnExecute(const QString &column);
    // A new declaration with the shown one's header and rows.
    void AclCopyExecute();
    int fPickIssued(); // the declaration chosen to copy, 0 for none
    // Every row's price times the new rate over the last one applied (the first rate applied changes
    // nothing).
    void AclApplyRateExecute();
    // The bulk price change over the rows being edited.
    void AclSetPriceExecute();
    // The price report; its copied lines become the rows of a new declaration.
    void AclReportSalePriceExecute();
    // Rows of a new declaration from a workbook.
    void AclImportExcelExecute();
    // A status step on the shown declaration ('confirm', 'reconfirm', 'void', 'resume').
    void pStep(const QString &action, const QString &message);

    // The master items not yet linked to the current stored row, several at once; the one chosen link
    // removed.
    void AclAddMasterExecute();
    void AclDelMasterExecute();
    // The advanced search: the list keeps the declarations with a row meeting it.
    void AclFilterExecute();
    // Print (1), preview (2) or design (3) of the declarations chosen in the list, or the shown one.
    void AclPrintExecute(int mode);
    // The list kept to the declarations the filter (as the server reads it) keeps; "[]" keeps them all.
    void pApplyFilter(const QString &filterJson);
    // The filter as the server reads it (the list's last search).
    QString fFilterJson() const { return vFilterJson; }
    // The rate of a percent row: percent over the last plain row's rate but the row at autoNumber; none
    // when there is no such row.
    std::optional<Money> fPercentRate(const Money &percent, const QVariant &autoNumber) const;

    int fRecNo() const;
    bool fStore() const { return vStore; }

protected:
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    bool vStore = false;
    void pFillLists(bool activeOnly);
    void pLoadRows(int recNo, bool copy = false);
    void pFollowStatus();
    void pShowRow();
    void pReadMaster();
    void pSetListSql();
    // The typed row checked and resolved into the scratch row's columns; false (told) when it is wrong.
    bool fTypedRow(QVariantList &values, const QVariant &overwritten);
    void pWriteRow(bool append);
    int vSavedRecNo = 0;
    QString sRateS; // the rate last applied to the rows
    int vBaseValuta = 0;
    QString vFilterJson = QStringLiteral("[]");
    QPointer<TForm_Main_Filter> Form_Filter;
    QStringList vFilterFields;
};

void pRegisterSalPricingForms();
