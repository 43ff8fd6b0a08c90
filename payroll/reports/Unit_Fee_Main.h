#pragma once

// ConfigPrintTable registers the payroll print codes in Tbl_Main_PrintManagement, each with its template
// under reports/ (the window gallery test walks every registered code and its template) and its title as the
// print settings show it, leading and trailing blanks kept (601 and 635 " ليست حکم هاي کارگزيني", 602 " ورود
// اطلاعات ماهانه ", 603 and 637 "محاسبه حقوق ماهانه"). Now: 600 "Rep_Fee_Organization" ("چارت سازماني", the
// organisation chart: a row a node with Parent, Name and SumPost, for the chart windows' print and preview),
// 603 "Rep_Fee_ExportFishA5" and 637 "Rep_Fee_ExportFishA4" (the payslip on A5 and A4), 602
// "Rep_Fee_EnterMonthInfo" (the monthly work data), 615, 616, 618 and 645 "Rep_Fee_ShortReportFee3", "4", "6"
// and "8" (the detailed payroll report's layouts of 3, 4, 6 and 9 item slots a row), 625
// "Rep_Fee_DefineBehoof" ("لیست عوامل حقوقی(" the items window's employment type ")"), 627
// "Rep_Fee_ExportDifference" (the supplementary payslips' three prints), 604 to 606 the payment-method lists
// (bank, all, cash box), 622 "Rep_Fee_ExtendedPayFish" (a payment outside the work record), 632 and 633 the
// bonus's slip and list, income tax's 610 (the twelve-month summary, filled below), 611 (the tax list
// summary, filled below), 614, 626 and 638 to 640 (their rows carry their titles, so they have no fill of
// their own), 634 "Rep_Fee_Retired" (the retirement insurance list, filled below), 643
// "Rep_Fee_InsuranceTreatment" (the health insurance list of the insurance reports' treatment contribution,
// company and date only), 601 "Rep_Fee_FiatList" and 635 "Rep_Fee_Contact" (the decree list's decree and
// contract prints, filled below), 630 "Rep_Fee_RequestLoan" (the loan request, filled below) 636
// "Rep_Fee_ReportDepository" (the fund report, titled through its memos) and 628
// "Rep_Fee_PersonelOrganization" (the staff of the organisation chart's node shown, "Memo_Organization" "واحد
// سازمانی : " and the node's name through its memos), 641 and 642 the leave and years cards (titled with the
// person the card's print hands over), 612 and 613 the insurance lists (below), 623 and 624 the payroll
// review and its turnover (posting/) and 631 the bank file's lines (bank/). Of the codes 600 to 645, 607 to
// 609, 617, 619 to 621, 629 and 644 are not registered.
// ConfingPrint runs for a payroll code before a preview (with the report's rows) and a direct print (without
// them): every report gets the company's title and the date; a code's own fill runs in both cases, so a
// direct print applies what its preview applies; the payslip's rule that moves a negative P136 to the
// deductions is in its rows (dbo.Fun_Fee_PrintPayslipRows), which both read.
// A fill reads what the printing window hands over with its print request (FeePrintRequest, a map held while
// the print runs; fFeePrintContext), never the window's controls; no template runs a script. Its "Memos"
// (fFeePrintMemos, memo name to text) are written for any payroll code: the payment-method lists' titles (604
// the window's caption and the bank filter's title, 605 the caption; "Memo_Titr" of a payment outside the
// work record or the bonus by the way paid, TForm_Fee_FeePayType::fPaymentTitle, the titles of the
// unregistered 619 to 621, on the cash box, salary payable and all lists), the payment outside the work
// record's title (622, its item, pay date and employment type), the bonus slip's message (632 "Memo_Message",
// typed in the bonus window); 633's title comes from the payroll period's employment type. Its "MemoFonts"
// (memo name to QFont) print those memos in the font given: the payslip's message (603, 637 "Memo_Massage")
// in the font chosen in the payslip window («انتخاب فونت»). The insurance lists' heads (612
// "Rep_Fee_ShortTamin", 613 "Rep_Fee_MonthTamin"): the list's workshop number (612 with "شماره کارگاهی ") or
// contract row ("شماره ردیف پیمان "), month and year, 613 also the branch and its address, handed by the
// insurance reports window. fFeePrintActions gives a list window's print actions whose prints hand their
// context so. Item columns: a window hands its items (fFeePrintItem: title, the rows' column, kind) as
// "Items", keeping those with a positive total over the rows it prints (fFeeShownItems; a time text counts
// its parts). The monthly work data (602) gives the n-th item "Memo_FB<n>" (title and unit), "Memo_VB<n>"
// (bound to its column, whole rials for amounts) and "Memo_SB<n>" (the footer sum, for amounts, percents and
// days), up to 99 slots as the template has them (it has 12), and titles "Memo_Titr" by the payroll period.
// The twelve-month summary (610) does the same for the chosen items (a row a month, a column an item; 8 slots
// in the template) with "Memo_Pay"/"Memo_Under" and their sums over P119 and P120, titled by the year the
// window prints. Sums and bindings go through pFeeMemoExpression; texts through fReportMemoText, which never
// evaluates them.
// pDefaultValue reads the personnel-code length (FeeLenPersonel, 6 without a settings row) at log-in.
// The windows' own templates without a print code: "Rep_Fee_BehoofMaster", "Rep_Fee_DefineEmployeeType",
// "Rep_Fee_DefinePersonel" (the personnel list).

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
// action when given, the designer titled by designTitle when given) whose prints hand the report's fill what
// context gives, read as each print starts.
QList<QAction *> fFeePrintActions(QWidget *window, std::function<QString()> templateName, const DataSet *rows,
                                  std::function<QVariantMap()> context, QAction *printing = nullptr,
                                  const QString &designTitle = {});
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
