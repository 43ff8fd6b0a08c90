#pragma once

// The data layer of the daily work report windows (kind 4002) and the project report windows (4004): the
// lists the entry page picks from, the list of the fiscal year's reports and its export, a report with its
// rows, and the server's steps on it. Each function throws SqlError with the server's words.
//
// A report and all its rows go in one call, dbo.SP_Por_SaveDocument, which checks them again for every
// caller; the steps (confirm and take back, delete, confirmed quantities) are dbo.SP_Por_ReportStep, the
// production warehouse dbo.SP_Por_SetProductionCellar and the documents dbo.SP_Por_SaveDocInCellar or, of a
// project report, dbo.SP_Por_SaveDoProjectInCellar; every step asks the right the server gives its kind
// (dbo.Fun_Por_ReportRight). The rows are held by the window as the save takes them (JSON arrays of
// products with their consumption, activities and people, and of stoppages).

#include "data/Unit_Sql.h"
#include "lines/Unit_Por_StationsData.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class DataSet;

// IndexDocument of Tbl_Por_DailyReport: the kind of a work report.
enum class ReportKind
{
    Daily = 4002,  // what one station did in one shift
    Project = 4004 // what one station produced on a day for its projects
};

// Status of Tbl_Por_DailyReport.
enum class ReportStatus
{
    Temporary = 1,
    Confirmed = 2
};

// The steps whose right dbo.Fun_Por_ReportRight gives a kind.
enum class ReportStepRight
{
    New,
    Edit,
    Delete,
    Confirm,
    Undo,
    Quantities,
    Documents
};

// The base kinds of a report (IndexAdvert): none, and the production orders whose open rows products take.
constexpr int ReportBaseNone = 1000;
constexpr int ReportBaseOrders = 4001;

// The company's active processes, shifts (with their hours), the warehouses the user may enter documents
// in, the base kinds the setting of kind 4002 lists (its first standing for none, ReportBaseNone), goods,
// projects and people.
KeyNames fPorActiveProcessChoices();
KeyNames fPorShiftChoices();
// The standard periods of the fiscal year, in their order.
KeyNames fPorPeriodChoices();
KeyNames fPorEntryCellarChoices();
KeyNames fPorReportBaseChoices();
KeyNames fPorGoodsChoices();
KeyNames fPorProjectChoices();
KeyNames fPorPersonelChoices();
// The stations of the process in order of priority.
KeyNames fPorProcessStationChoices(int process);
// The products of every station of the process with their methods, keyed "item:method:unit".
KeyNames fPorProcessProductChoices(int process);

// The fiscal year's reports of the kind: the user's own and those of the issuers the production system's
// group rights (system 3000) let him see.
void pOpenPorReportList(DataSet &list, ReportKind kind);
// The export's rows: one per product row of the reports.
void pOpenPorReportExport(DataSet &rows, const QList<int> &reports);

// The right of the step for the kind.
int fPorReportRight(ReportKind kind, ReportStepRight step);

// «لیست محصولات» of a project report: the goods of the station, each with the project of the station's
// standard activities (the highest).
SqlStatement fPorProjectProductList(int process, int station);
// «دستور ساخت»: the open rows of confirmed orders of the process's station products, confirmed by the date.
SqlStatement fPorReportOrderRows(const QString &date, int process);

struct PorReport
{
    QString number, date;
    int status = 0;
    QVariant process, station, shift, period, cellarUse, cellarService, cellarPro, base;
    QString description;
    QJsonArray products, stops;
    QVariant version; // read before the report, for its save to send back
};
// The report of the kind with its rows as stored, each product with what it consumed and its activities
// with their people.
std::optional<PorReport> fPorReport(int id, ReportKind kind);

// The default base kind of the setting of kind 4002, 0 when none.
int fPorDefaultReportBase();
// The item's main unit.
int fPorItemUnit(int item);
// The item's code.
QString fPorItemCode(int item);
// The direct components of the item's tree for the method, each (consumption plus its overhead) times the
// produced quantity, as consumption rows (RNObject, RNScruple, Value, Selected, Name).
QJsonArray fPorTreeConsumption(int item, int method, const QString &produced);
// A consumption row of the company's barcode of that text (in its own unit and default quantity), of an
// active item.
std::optional<QJsonObject> fPorBarcodeConsumption(const QString &code);
// The station's standard activities (projects) of that code.
QList<QVariant> fPorStationActivitiesOfCode(int process, int station, const QString &code);
// The people (RNFormal) of that personnel code.
QList<QVariant> fPorPersonelOfCode(const QString &code);
// The shift's length in minutes, counted round the clock (22:00 to 06:00 is 480).
int fPorShiftMinutes(int shift);

// Saves the report (0: a new one) with all its rows, a stored one with the version read with it (refused,
// SQLSTATE TV001, when it changed since); its key.
int fPorSaveReport(int report, const QJsonObject &header, const QJsonArray &products, const QJsonArray &stops,
                   const QVariant &version);
void pPorDeleteReport(int report);
void pPorConfirmReport(int report, bool confirm);
// The confirmed quantity of one product row, or of every row (row null) their produced quantity.
void pPorConfirmQuantities(int report, const QVariant &row, const QVariant &quantity);
// The report's stored production warehouse, 0 none.
int fPorStoredProductionCellar(int report);
void pPorSetProductionCellar(int report, int cellar);
// Whether a product receipt stands on the report already.
bool fPorReportReceived(int report);
// Issues the warehouse documents of a confirmed report; the server's account of them.
QString fPorIssueDocuments(int report, ReportKind kind);

// A number of the scratch sets' sequence, which no other window or session, even the same user's, shares.
int fPorNewRowLink();
// Whether the item's group gives it serials.
bool fPorItemHasSerials(int item);
// The row's stored serials (tag 4 a product's, 3 a consumption row's), and for a consumption row that may
// still change those in stock in the warehouse, become the user's scratch of the link, once: one unit of
// work, nothing of it kept on a failure.
void pPorFillRowSerials(int tag, int link, int stored, int item, bool withStock, int cellar);
