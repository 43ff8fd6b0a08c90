#include "ledger/Unit_Acc_BookLegal.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "ledger/Unit_Acc_AccountCircuit.h"
#include "ledger/Unit_Acc_AccountPerusal.h"
#include "ledger/Unit_Acc_AnalyticalReport.h"
#include "ledger/Unit_Acc_CashCircuit.h"
#include "ledger/Unit_Acc_CashReport.h"
#include "ledger/Unit_Acc_ControlEssenceAccount.h"
#include "ledger/Unit_Acc_CreateDiskProvision169.h"
#include "ledger/Unit_Acc_Decomposition.h"
#include "ledger/Unit_Acc_DocumentCashManagement.h"
#include "ledger/Unit_Acc_ReportAccounts.h"
#include "ledger/Unit_Acc_ReportUnderCollation.h"
#include "ledger/Unit_Acc_WorkCardChronogram.h"
#include "report/ReportEngine.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QToolBar>

namespace {
constexpr int MinRows = 22;
constexpr int MaxRows = 30;

// Amounts as printed: thousands separated, decimals only where there are any, zero blank.
const QString Amount =
    QStringLiteral("CASE WHEN coalesce(%1, 0) = 0 THEN '' ELSE "
                   "rtrim(rtrim(to_char(%1, 'FM999,999,999,999,999,990.0000'), '0'), '.') END");

QString amount(const QString &column)
{
    return Amount.arg(column);
}

// Journal: rowsPerPage book rows a page, between "carried from" (slot 0) and "carried to" (the last slot).
// Separator rows count as rows but add nothing.
QString journalSql(const QString &function)
{
    return QStringLiteral(
               "WITH b AS (SELECT *, row_number() OVER (ORDER BY coalesce(DOCKind, 1), AutoNumber) - 1 AS i "
               "FROM %7(?, ?, ?, ?, ?, 0, 0) WHERE IndexKind = 0), "
               "p AS (SELECT b.*, i / ?::integer AS pg, i % ?::integer + 1 AS line, "
               "CASE WHEN DocumentDate IS NULL THEN 0 ELSE Debtor END AS d, "
               "CASE WHEN DocumentDate IS NULL THEN 0 ELSE Creditor END AS c FROM b), "
               "t AS (SELECT pg, sum(d) AS pd, sum(c) AS pc FROM p GROUP BY pg), "
               "r AS (SELECT t.*, sum(pd) OVER (ORDER BY pg) AS td, sum(pc) OVER (ORDER BY pg) AS tc FROM t) "
               "SELECT pg + 1 AS Page, 0 AS Slot, '' AS RowNo, '' AS DocumentDate, '' AS DocumentNo, "
               "'منقول از صفحه' AS Des, '' AS PageNo, %1 AS Debtor, %2 AS Creditor FROM r "
               "UNION ALL SELECT pg + 1, line, line::text, coalesce(DocumentDate, ''), coalesce(DocumentNo, "
               "''), "
               "NameTotal, coalesce(PageNo, ''), %3, %4 FROM p "
               "UNION ALL SELECT pg + 1, ?::integer + 1, '', '', '', 'نقل به صفحه', '', %5, %6 FROM r "
               "ORDER BY 1, 2")
        .arg(amount(QStringLiteral("td - pd")), amount(QStringLiteral("tc - pc")),
             amount(QStringLiteral("d")), amount(QStringLiteral("c")), amount(QStringLiteral("td")),
             amount(QStringLiteral("tc")), function);
}

// General ledger: every Kol on pages of its own; slot 0 names the account, slot 1 carries the account's
// running totals in, then rowsPerPage rows (the total row among them), then the balance after the total
// or the totals carried out when the account goes on. Pages are filled up with empty slots so the next
// page starts on a page of its own; the grand total follows the last page's lines.
QString ledgerSql(const QString &function)
{
    return QStringLiteral(
               "WITH b AS (SELECT *, DocumentNo IS NULL AS total FROM %11(?, ?, ?, ?, ?, 1, 0) "
               "WHERE IndexKind = 1), "
               "o AS (SELECT b.*, row_number() OVER (PARTITION BY CodeTotal ORDER BY total, DocumentDate, "
               "DocumentNo::integer, AutoNumber) - 1 AS i, dense_rank() OVER (ORDER BY CodeTotal) AS k FROM "
               "b), "
               "p AS (SELECT o.*, i / ?::integer AS kp, i % ?::integer + 2 AS slot FROM o), "
               "t AS (SELECT k, kp, min(CodeTotal) AS code, min(NameTotal) AS name, "
               "coalesce(sum(Debtor) FILTER (WHERE NOT total), 0) AS pd, "
               "coalesce(sum(Creditor) FILTER (WHERE NOT total), 0) AS pc, bool_or(total) AS closed, "
               "sum(Debtor) FILTER (WHERE total) AS sd, sum(Creditor) FILTER (WHERE total) AS sc FROM p "
               "GROUP BY k, kp), "
               "r AS (SELECT t.*, row_number() OVER (ORDER BY k, kp) AS pg, "
               "sum(pd) OVER (PARTITION BY k ORDER BY kp) AS td, sum(pc) OVER (PARTITION BY k ORDER BY kp) "
               "AS tc "
               "FROM t), "
               "n AS (SELECT max(pg) AS lastpage, sum(pd) AS gd, sum(pc) AS gc FROM r), "
               "lines AS ("
               "SELECT pg, 0 AS slot, '' AS RowNo, '' AS DocumentDate, '' AS DocumentNo, "
               "'کد حساب : ' || code || '  ' || name AS Des, '' AS PageNo, '' AS Debtor, '' AS Creditor FROM "
               "r "
               "UNION ALL SELECT pg, 1, '', '', '', 'منقول از صفحه', '', %1, %2 FROM r "
               "UNION ALL SELECT r.pg, p.slot, (p.slot - 1)::text, CASE WHEN p.total THEN '' ELSE "
               "p.DocumentDate END, "
               "coalesce(p.DocumentNo, ''), CASE WHEN p.total THEN 'جــــــــــــــمــــــــــــــع' "
               "WHEN p.SystemDocument = 2 THEN 'ســـنـــد اخـــتـــتـــامـــیــه' "
               "ELSE 'نــقـــل از دفــــتر روزنـــامه' END, coalesce(p.PageNo, ''), %3, %4 "
               "FROM p JOIN r ON r.k = p.k AND r.kp = p.kp "
               "UNION ALL SELECT pg, ?::integer + 2, '', '', '', 'مـــــــــــــــانــــــــــــــده', '', "
               "CASE WHEN sc <= sd THEN %5 ELSE '' END, CASE WHEN sc > sd THEN %6 ELSE '' END FROM r WHERE "
               "closed "
               "UNION ALL SELECT pg, ?::integer + 2, '', '', '', 'نقل به صفحه', '', %7, %8 FROM r "
               "WHERE NOT closed AND (td <> 0 OR tc <> 0) "
               "UNION ALL SELECT lastpage, ?::integer + 3, '', '', '', 'جــــمـــــــــع کـــــــــــــل', "
               "'', "
               "%9, %10 FROM n WHERE lastpage IS NOT NULL) "
               "SELECT s.pg AS Page, s.slot AS Slot, coalesce(l.RowNo, '') AS RowNo, "
               "coalesce(l.DocumentDate, '') AS DocumentDate, coalesce(l.DocumentNo, '') AS DocumentNo, "
               "coalesce(l.Des, '') AS Des, coalesce(l.PageNo, '') AS PageNo, coalesce(l.Debtor, '') AS "
               "Debtor, "
               "coalesce(l.Creditor, '') AS Creditor "
               "FROM (SELECT r.pg, g AS slot FROM r CROSS JOIN n, generate_series(0, ?::integer + 3) AS g "
               "WHERE r.pg < n.lastpage) s LEFT JOIN lines l ON l.pg = s.pg AND l.slot = s.slot "
               "UNION ALL SELECT l.pg, l.slot, l.RowNo, l.DocumentDate, l.DocumentNo, l.Des, l.PageNo, "
               "l.Debtor, "
               "l.Creditor FROM lines l, n WHERE l.pg = n.lastpage "
               "ORDER BY 1, 2")
        .arg(amount(QStringLiteral("td - pd")), amount(QStringLiteral("tc - pc")),
             amount(QStringLiteral("p.Debtor")), amount(QStringLiteral("p.Creditor")),
             amount(QStringLiteral("sd - sc")), amount(QStringLiteral("sc - sd")),
             amount(QStringLiteral("td")), amount(QStringLiteral("tc")), amount(QStringLiteral("gd")),
             amount(QStringLiteral("gc")), function);
}

// The slots one page holds.
int slotsPerPage(TBookLegal book, int rowsPerPage)
{
    return rowsPerPage + (book == TBookLegal::Journal ? 2 : 4);
}

ReportObject memo(const QString &name, const QRectF &rect, const QString &text, bool field, bool bold = false)
{
    ReportObject o;
    o.kind = ReportObjectKind::Memo;
    o.name = name;
    o.rect = rect;
    if (field) {
        o.dataSetName = ReportDataSetFirst;
        o.dataField = text;
    } else {
        o.text = text;
    }
    o.fontName = QStringLiteral("Vazirmatn");
    o.fontPixels = 11;
    o.bold = bold;
    o.hAlign = Qt::AlignHCenter;
    o.vAlign = Qt::AlignVCenter;
    o.rightToLeft = true;
    o.wordWrap = false;
    o.frameSides = FrameLeft | FrameRight | FrameTop | FrameBottom;
    return o;
}
} // namespace

void pOpenBookLegalLines(DataSet &lines, TBookLegal book, int rowsPerPage, const QString &function)
{
    QVariantList values = {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart,
                           Session.AccLenTotal, rowsPerPage,      rowsPerPage,
                           rowsPerPage,         rowsPerPage};
    if (book == TBookLegal::GeneralLedger) values << rowsPerPage << rowsPerPage << rowsPerPage;
    lines.close();
    lines.setSql(book == TBookLegal::Journal ? journalSql(function) : ledgerSql(function), values);
    lines.open();
}

void pBookLegalLayout(ReportEngine &report, const DataSet &lines, TBookLegal book, int rowsPerPage)
{
    ReportPage page;
    page.name = QStringLiteral("Page1");
    const double width = (page.paperWidth - page.leftMargin - page.rightMargin) * ReportPixelsPerMm;
    const double bodyHeight = (page.paperHeight - page.topMargin - page.bottomMargin) * ReportPixelsPerMm;
    const bool journal = book == TBookLegal::Journal;

    // Columns from the right: row, date, number, description, page reference, debit, credit.
    const QList<QPair<QString, double>> columns = {
        {QStringLiteral("RowNo"), 34},      {QStringLiteral("DocumentDate"), 80},
        {QStringLiteral("DocumentNo"), 60}, {QStringLiteral("Des"), 0},
        {QStringLiteral("PageNo"), 90},     {QStringLiteral("Debtor"), 120},
        {QStringLiteral("Creditor"), 120}};
    const QStringList captions = {QStringLiteral("رديف"),
                                  QStringLiteral("تاريخ"),
                                  QStringLiteral("شماره سند"),
                                  journal ? QStringLiteral("شرح کل") : QStringLiteral("شرح"),
                                  journal ? QStringLiteral("شماره صفحه دفتر کل")
                                          : QStringLiteral("شماره صفحه     دفتر رونامه"),
                                  QStringLiteral("بدهکار"),
                                  QStringLiteral("بستانکار")};
    double fixed = 0;
    for (const auto &column : columns)
        fixed += column.second;

    ReportBand header;
    header.kind = ReportBandKind::PageHeader;
    header.name = QStringLiteral("PageHeader1");
    // The captions take two lines: the page reference's does not fit on one.
    constexpr double CaptionHeight = 36;
    header.height = 24 * 3 + CaptionHeight;
    header.objects.push_back(
        memo(QStringLiteral("Memo_Company"), QRectF(0, 0, width, 24), Session.CompanyTitle, false, true));
    header.objects.push_back(
        memo(QStringLiteral("Memo_Title"), QRectF(0, 24, width, 24),
             journal ? QStringLiteral("گزارش دفتر روزنامه") : QStringLiteral("گزارش دفتر کل"), false, true));
    header.objects.push_back(
        memo(QStringLiteral("Memo_Page"), QRectF(0, 48, 160, 24), QStringLiteral("صفحه : [Page#]"), false));
    ReportBand detail;
    detail.kind = ReportBandKind::MasterData;
    detail.name = QStringLiteral("MasterData1");
    detail.dataSetName = ReportDataSetFirst;
    // Exactly one page's slots fit below the header, so the lines decide every page break.
    detail.height = (bodyHeight - header.height) / slotsPerPage(book, rowsPerPage) - 0.01;
    double right = width;
    for (int i = 0; i < columns.size(); ++i) {
        const double w = columns.at(i).second > 0 ? columns.at(i).second : width - fixed;
        right -= w;
        header.objects.push_back(memo(QStringLiteral("Memo_Caption") + columns.at(i).first,
                                      QRectF(right, 72, w, CaptionHeight), captions.at(i), false, true));
        ReportObject cell = memo(QStringLiteral("Memo_") + columns.at(i).first,
                                 QRectF(right, 0, w, detail.height), columns.at(i).first, true);
        if (columns.at(i).first == QLatin1String("Des")) cell.hAlign = Qt::AlignRight;
        detail.objects.push_back(cell);
    }
    page.bands = {header, detail};
    report.layout().pages = {page};
    report.setDataSet(ReportDataSetFirst, &lines);
}

bool fRowsPerPageError(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("تعداد سطرها"));
        return true;
    }
    const int rows = text.toInt();
    if (rows < MinRows || rows > MaxRows) {
        pMsgError(QStringLiteral("تعداد سطرها بايد بزرگتر از ") + QString::number(MinRows) +
                  QStringLiteral(" و کوچکتر از ") + QString::number(MaxRows) + QStringLiteral(" باشد."));
        return true;
    }
    return false;
}

TForm_Acc_ReportBookLegal::TForm_Acc_ReportBookLegal(QWidget *parent)
    : TForm_Acc_ReportBookLegal(parent, QStringLiteral("dbo.Fun_Acc_BookLegal"))
{
}

TForm_Acc_ReportBookLegal::TForm_Acc_ReportBookLegal(QWidget *parent, const QString &bookFunction)
    : TFormBase(parent), vBookFunction(bookFunction)
{
    setObjectName(QStringLiteral("Form_Acc_ReportBookLegal"));
    setWindowTitle(QStringLiteral("گزارش دفتر روزنامه قانوني"));
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);
    ComboBox_Report = new QComboBox(this);
    ComboBox_Report->setObjectName(QStringLiteral("ComboBox_Report"));
    ComboBox_Report->addItems({QStringLiteral("روزنامه"), QStringLiteral("کل")});
    MyEdit_Row = new TMyEdit(this);
    MyEdit_Row->setObjectName(QStringLiteral("MyEdit_Row"));
    MyEdit_Row->SetEditMode(edDigit);
    MyEdit_Row->setMaxLength(2);
    MyEdit_Row->setText(QStringLiteral("26"));
    ADO_Book = new DataSet(this);
    MyDBGrid_Export = fListGrid(ADO_Book,
                                {{QStringLiteral("AutoNumber"), QStringLiteral("ردیف")},
                                 {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند")},
                                 {QStringLiteral("CodeTotal"), QStringLiteral("کدکل ")},
                                 {QStringLiteral("NameTotal"), QStringLiteral("عنوان کل")},
                                 {QStringLiteral("Debtor"), QStringLiteral("بدهکار")},
                                 {QStringLiteral("Creditor"), QStringLiteral("بستانکار")}},
                                this);
    MyDBGrid_Export->setObjectName(QStringLiteral("MyDBGrid_Export"));
    MyDBGrid_Export->hide();

    AclPrint = fAddAction(
        "AclPrint", QStringLiteral("چاپ"), [this] { AclPrintExecute(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("تنظيم چاپ"), [this] { AclPrintExecute(); });
    AclPrintSetup->setVisible(false);
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("خروجي به اکسل"), [this] { AclExportToExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclPrint, AclExportTo, AclExit});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("گزارش دفتر قانوني"), ComboBox_Report);
    fields->addRow(QStringLiteral("تعداد سطرها"), MyEdit_Row);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_Export);
    connect(ComboBox_Report, &QComboBox::currentIndexChanged, this, [this] {
        setWindowTitle(QStringLiteral("گزارش دفتر ") + ComboBox_Report->currentText() +
                       QStringLiteral(" قانوني"));
    });
    resize(420, 160);
}

TBookLegal TForm_Acc_ReportBookLegal::fBook() const
{
    return ComboBox_Report->currentIndex() == 1 ? TBookLegal::GeneralLedger : TBookLegal::Journal;
}

// The book's rows as the window's query reads them (the Excel export's rows).
bool TForm_Acc_ReportBookLegal::fOpenBook()
{
    const bool journal = fBook() == TBookLegal::Journal;
    ADO_Book->close();
    ADO_Book->setSql(
        QStringLiteral("SELECT * FROM %2(?, ?, ?, ?, ?, ?, 0) WHERE IndexKind = ? ORDER BY %1")
            .arg(journal ? QStringLiteral("coalesce(DOCKind, 1), AutoNumber")
                         : QStringLiteral("CodeTotal, CASE WHEN DocumentNo IS NULL THEN '9999/99/99' ELSE "
                                          "DocumentDate END, DocumentNo::integer, AutoNumber"),
                 vBookFunction),
        {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart, Session.AccLenTotal,
         MyEdit_Row->text().toInt(), int(fBook()), int(fBook())});
    try {
        ADO_Book->open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    return true;
}

bool TForm_Acc_ReportBookLegal::fExportPdf(const QString &path, QString *error)
{
    DataSet lines;
    pOpenBookLegalLines(lines, fBook(), MyEdit_Row->text().toInt(), vBookFunction);
    ReportEngine report;
    pBookLegalLayout(report, lines, fBook(), MyEdit_Row->text().toInt());
    report.prepare();
    return report.exportPdf(path, error);
}

void TForm_Acc_ReportBookLegal::AclPrintExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print) ||
        fRowsPerPageError(MyEdit_Row->text()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DataSet lines;
    try {
        pOpenBookLegalLines(lines, fBook(), MyEdit_Row->text().toInt(), vBookFunction);
    } catch (const SqlError &error) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(error);
        return;
    }
    ReportEngine report;
    pBookLegalLayout(report, lines, fBook(), MyEdit_Row->text().toInt());
    QApplication::restoreOverrideCursor();
    report.preview(this);
}

void TForm_Acc_ReportBookLegal::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel) ||
        fRowsPerPageError(MyEdit_Row->text()))
        return;
    if (!fOpenBook()) return;
    auto *form = new TForm_Main_ExportTo(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->AddFieldToLisBox(ADO_Book, MyDBGrid_Export, QString(), QStringLiteral("لیست "));
    form->show();
}

void pRegisterLedgerForms()
{
    Registry::pRegisterFormClass<TForm_Acc_ReportBookLegal>("TForm_Acc_ReportBookLegal");
    Registry::pRegisterFormClass<TForm_Acc_AnalyticalReport>("TForm_Acc_AnalyticalReport");
    pRegisterAccountCircuit();
    pRegisterAccountPerusal();
    pRegisterReportAccounts();
    pRegisterReportUnderCollation();
    pRegisterCashReport();
    pRegisterCashCircuit();
    pRegisterDocumentCashManagement();
    pRegisterDecomposition();
    pRegisterControlEssenceAccount();
    pRegisterCreateDiskProvision169();
    pRegisterWorkCardChronogram();
}
