#pragma once

// The daily work report of a station's shift: products with their produced and confirmed quantities, what
// each consumed (typed, or its tree's direct components: consumption plus overhead times the produced
// quantity) and the activities worked on it with their people, and the report's stoppages. The rows are
// held in the window while a report is entered (no scratch tables) and saved whole; confirmation, deletion,
// confirmed quantities and the warehouse documents are the server's steps (Unit_Por_DailyReportData), which
// check the rights and the report's state again. The shift's length is counted round the clock.
// Escape, the window's close, «جديد» and another report from the list, with changes since the report was
// shown or saved (its header, rows and stoppages), ask «آيا اطلاعات ذخيره شود؟» first: yes saves (a refused
// save keeps the entry), no drops them, cancel keeps them. Its save reads «تاييد», as every window's save;
// the confirmation is «تایید گزارش», so the two do not read as one word. The production warehouse is stored
// only when the documents are issued: one chosen before stays chosen through the save, the confirmation and
// the confirmed quantities.
// On production orders (base 4001) the product rows may be taken from the open rows of confirmed orders of
// the station's products («دستور ساخت»); on another base the button asks for the base kind, or says that
// the kind's setting offers none. Barcode boxes add a consumption row of the scanned item, an activity row
// of the station's standard activity of the typed code and a personnel row of the person of the typed code.
// The product and consumption rows open the warehouse's attribute window (tag 5 for products with kind
// 4003, 6 for consumption with kind 4002) and serial window (a product's serials typed as a receipt's, tag
// 4; a consumption row's ticked among those in stock in the consumption warehouse, tag 3), each row named
// to them by a link of its own and by its stored key.
// The list page's export («اکسل خروجی گزارش کارها», right 30) sends one row per product row of the reports
// marked (the current one when at most one is).
// The same window serves the project work report (kind 4004, TForm_Por_DailyReportProject): no shift, no
// times, no consumption; its insert opens the list of the chosen station's goods («لیست محصولات», several
// taken at once), each with the project of the station's standard activities (the highest) as its one
// activity row. Each step asks the right the server gives the kind (dbo.Fun_Por_ReportRight).

#include "dailyreports/Unit_Por_DailyReportData.h"
#include "data/DataSet.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TClr_BarcodeBox;
class TForm_Clr_DefineSerialObject;
class TMyDBGrid;

class TForm_Por_DailyReport : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Por_DailyReport(QWidget *parent = nullptr, int indexDocument = int(ReportKind::Daily));

    // Shows report id (the status report opens one this way); 0 clears the window for a new report.
    void pManageForm(int id = 0);

    QTabWidget *PageControl;
    QLineEdit *Edit_ReportNo;
    QLineEdit *Edit_ReportDate;
    QLabel *Label_Status;
    QComboBox *Combo_Activity; // production basis: the processes
    QComboBox *Combo_Station;  // the chosen process's stations
    QComboBox *Combo_Shift;
    // «دوره استاندارد:», the report's standard period.
    QComboBox *Combo_Period;
    QComboBox *Combo_CellarUse;
    QComboBox *Combo_CellarService;
    QComboBox *Combo_CellarPro;
    QComboBox *Combo_Base; // the base document kind: none (1000) or a production order (4001)
    QLineEdit *Edit_Description;
    QLabel *Label_Times;
    QTableWidget *Grid_Products;
    QTableWidget *Grid_Waster;
    QTableWidget *Grid_Activities;
    QTableWidget *Grid_Personel;
    QTableWidget *Grid_Stops;
    QComboBox *Combo_Product;
    QComboBox *Combo_Material;
    QComboBox *Combo_Project;
    QComboBox *Combo_Personel;
    QComboBox *Combo_Stop;
    TClr_BarcodeBox *Edit_WasterBarcode;
    TClr_BarcodeBox *Edit_ActivityBarcode;
    TClr_BarcodeBox *Edit_PersonelBarcode;
    QLineEdit *Edit_ConfirmedCount;
    QCheckBox *Check_ConfirmAll;
    const int vIndexDocument; // ReportKind
    DataSet ADO_List;         // the fiscal year's reports of the kind
    TMyDBGrid *MyDBGrid_List;
    // «اکسل خروجی گزارش کارها» (right 30): one row per product row of the reports marked in the list (the
    // current one when at most one is), to the export window.
    DataSet ADO_Export;
    TMyDBGrid *MyDBGrid_Export;
    void pOpenExportRows();
    void pExportList();
    int vRecNo = 0;
    QVariant vVersion; // the stored report's, read with it
    int vStatus = 0;
    // The rows as the save takes them: products, each with "Waster" and "Activities" (each with "Personel").
    QJsonArray vProducts;
    QJsonArray vStops;
    bool vShowing = false; // the grids are being filled from the rows
    // The product and activity rows whose consumption, activities and people the lower grids show.
    int vShownProduct = -1;
    int vShownActivity = -1;

    // Minutes of the shift chosen (round the clock) and of every activity and stoppage row; -1 when a time
    // cannot be read.
    int fShiftMinutes() const;
    int fActivityMinutes() const;
    void pSumTime();
    void pNew();
    void pShowAgain(int id);
    bool fSave();
    // Whether the header or the rows differ from what was last loaded or saved.
    bool fChanged();
    // Before the entry shown gives way (closed, a new report, another report from the list): with changes
    // the save question; true when it may go (nothing changed, saved, or dropped).
    bool fLeaveEntry();
    bool fDelete();
    bool fConfirm(bool confirm);
    bool fConfirmQuantities();
    bool fWarehouseDocuments();
    void pAddProduct();
    // A project report's products chosen in the list of its station's, and the rows taken from it.
    void pChooseProjectProducts();
    void pAddProjectProducts(const QList<QVariantMap> &rows);
    bool fCellarUseChosen();
    void pAddWaster();
    void pAutoWaster();
    void pAddActivity();
    void pAddPersonel();
    void pAddStop();
    // Product rows from the open rows of confirmed production orders (a report based on them).
    void pBaseRows(const QList<QVariantMap> &rows);
    void pChooseBaseRows();
    // A consumption row of the item of a barcode, an activity row of a standard activity's code, a
    // personnel row of a person's code.
    bool fWasterBarcode(const QString &code);
    bool fActivityBarcode(const QString &code);
    bool fPersonelBarcode(const QString &code);
    // The warehouse's attribute and serial windows for the current product (true) or consumption row.
    void pRowSpecials(bool product);
    void pRowSerials(bool product);
    // The current product or consumption row's link for its scratch attributes and serials (made once).
    int fRowLink(bool product);
    // The current product or consumption row (taking what was typed) and its link; 0 when there is none.
    int fLinkedRow(bool product, QJsonObject &row);

protected:
    // Escape and the window's close leave the entry as fLeaveEntry says.
    void reject() override;

private:
    bool fProject() const { return vIndexDocument == int(ReportKind::Project); }
    // The header as the save sends it.
    QJsonObject fHeader() const;
    // The header and rows as last loaded or saved, to tell an entry with changes.
    QString fState();
    void pTakeSnapshot();
    QString vSnapshot;
    // The right the kind's step asks (New, Edit, Delete, Confirm, Undo, Quantities, Documents).
    // Whether the user lacks the right the server gives the step of the window's kind (told).
    bool fStepDenied(const QString &action, ReportStepRight step, int recNo = 0) const;
    TForm_Clr_DefineSerialObject *vSerialForm;
    void pFillStations();
    void pFillProducts();
    static QJsonObject fProductRow(int item, int method, int unit, const QString &name,
                                   const QJsonArray &activities);
    void pShowRows();
    // The last product row's quantity current, the focus on the products' grid.
    void pFocusNewProduct();
    void pShowSubRows();
    void pTakeEdits();
    void pRefreshList();
    bool fEditable();
    // A standard period is shown; else says so.
    bool fPeriodChosen();
    bool fHasRow(const QTableWidget *grid) const;
};

// The project production work report: the daily report's window for kind 4004.
class TForm_Por_DailyReportProject : public TForm_Por_DailyReport
{
    Q_OBJECT

public:
    explicit TForm_Por_DailyReportProject(QWidget *parent = nullptr)
        : TForm_Por_DailyReport(parent, int(ReportKind::Project))
    {
    }
};
