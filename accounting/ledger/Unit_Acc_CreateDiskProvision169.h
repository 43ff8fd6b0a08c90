#pragma once

// The seasonal purchase and sale file for the tax authority: the company's purchases (warehouse purchase
// documents and invoices, service purchases, purchases recorded in vouchers) and its sales (sale invoices
// and returns) and its sale contracts' invoices of a season, built on the server into the user's work rows
// (Acc.SP_ReportDetailBuy_169, Acc.SP_ReportDetailSale_169, Acc.SP_ReportDetailTreatySale_169), reviewed
// and ticked in a grid, marked purchase rows merged into lump-sum rows, and the ticked rows written to a
// workbook in the layout of the tax authority's tables (Kharid_Detail, Foroush_Detail, Daryaft_Detail; the
// taxpayer's details in Moshakhasat), or handed to the shared Excel export.

#include "forms/FormBase.h"

class DataSet;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TMyDBGrid;

class TForm_Acc_CreateDiskProvision169 : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_CreateDiskProvision169(QWidget *parent = nullptr);

    // Sets the period from the chosen year and season; nothing without a season.
    void pSetPeriod();
    // The purchase, sale and sale-contract reports: false when the period is missing or the server refused.
    bool fViewBuy();
    bool fViewSale();
    bool fViewTreaty();
    // The taxpayer's details from the company definition.
    bool fViewTaxpayer();
    void AclCategoryExecute();
    void AclSendExecute();
    void AclExcelExecute();
    void AclDownloadExecute();
    // Writes the ticked rows of the report shown into a workbook at path in its table's layout; false with
    // the reason.
    bool fWriteFile(const QString &path, QString &error);
    // Every shown purchase row's merge mark becomes the opposite of the current row's.
    void pToggleCategory();

    QString vStartDate;
    QString vEndDate;
    // "Kharid_Detail", "Foroush_Detail", "Daryaft_Detail" or "Moshakhasat" once a report is shown.
    QString vCurrentReport;

    QTabWidget *PageControl;
    QComboBox *ComboBox_Year;
    QButtonGroup *RadioGroup_Season;
    QButtonGroup *RadioGroup_BuyGroup;
    QButtonGroup *RadioGroup_SaleGroup;
    QCheckBox *CheckBox_Cellar;
    QCheckBox *CheckBox_Accounting;
    QCheckBox *CheckBox_Asset;
    QPushButton *Button_ViewBuy;
    QPushButton *Button_ErrorBuy;
    QPushButton *Button_ViewSale;
    QPushButton *Button_ErrorSale;
    QPushButton *Button_ViewTreaty;
    QPushButton *Button_ErrorTreaty;
    QPushButton *Button_ViewTaxpayer;
    DataSet *ADO_Report;
    TMyDBGrid *MyDBGrid_Report;
    QLabel *Label_Count;
    QLabel *Label_Sums;
    QAction *AclCategory;
    QAction *AclSend;
    QAction *AclExcel;
    QAction *AclDownload;

private:
    bool fPeriodChosen();
    // The sources ticked, as the SystemTag list the grid shows.
    QString fShownTags() const;
    bool fRun(const QString &function, int group);
    // Runs a report's function and shows the user's rows in its columns.
    bool fShowReport(const QString &report, const QList<QPair<QString, QString>> &columns,
                     const QString &function, int group);
    void pLayGrid(const QList<QPair<QString, QString>> &columns);
    void pOpenRows();
    void pFooter();
};

// The page of the tax authority's offline checking program, opened in the system's browser.
class TForm_Acc_DownloadClause169 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Acc_DownloadClause169(QWidget *parent = nullptr);
    // The address shown: the setting "Clause169Address" of the user defaults, else the tax administration's
    // site.
    static QString fAddress();
    QLabel *Label_Address;
};

void pRegisterCreateDiskProvision169();
