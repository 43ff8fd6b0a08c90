#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

class QAction;
class QWidget;

class DataSet;
class ReportEngine;

// The payroll's print hub: its report templates under their fixed print codes, and the fill that runs for
// a payroll code just before a report is previewed (with the report's rows) or printed directly (without
// them). A direct print fills the report as its preview does: a fill that needs the rows reads them itself
// when the print set-up passes none.
void ConfigPrintTable();
void ConfingPrint(ReportEngine &report, const QString &code, const DataSet *dataSet);

// The values a payroll window hands to its report's fill with a print request (titles, the layout of
// item columns), in place of the fill reading the window: held for the request's lifetime.
class FeePrintRequest
{
public:
    explicit FeePrintRequest(const QVariantMap &context);
    ~FeePrintRequest();
    FeePrintRequest(const FeePrintRequest &) = delete;
    FeePrintRequest &operator=(const FeePrintRequest &) = delete;
};
// The context of the print request under way; empty outside one.
const QVariantMap &fFeePrintContext();
// A list window's print, preview and design actions (as fListPrintActions, printing the form's own print
// action when given) whose prints hand the report's fill what context gives, read as each print starts.
QList<QAction *> fFeePrintActions(QWidget *window, std::function<QString()> templateName, const DataSet *rows,
                                  std::function<QVariantMap()> context, QAction *printing = nullptr);
// A context whose memos (name to text) every payroll fill writes as they stand.
QVariantMap fFeePrintMemos(const QVariantMap &memos);
// A memo's text of the fill's own making that the report evaluates (fields, sums); a text from the
// program or the user goes through fReportMemoText, which never evaluates it.
void pFeeMemoExpression(ReportEngine &report, const QString &name, const QString &text);
// An item a report shows as a column: its title, the rows' column that holds its value and its kind
// (`INTypeIndex`: the unit after the title and the value's format).
QVariantMap fFeePrintItem(const QString &title, const QString &field, int kind);
// The items whose column has a positive total over the rows, in their order; a time text ("h : m",
// "d : h : m") counts its parts. A month's report gives no column to an item no one has a value of.
QVariantList fFeeShownItems(const DataSet &rows, const QVariantList &items);

// The payroll's settings of the company, read at log-in.
struct FeeOptions
{
    int LenPersonel = 6; // digits of a personnel code
};
extern FeeOptions FeeSession;
void pDefaultValue();

void pRegisterPayrollMain();
