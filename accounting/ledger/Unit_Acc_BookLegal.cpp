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
#include "ledger/Unit_Acc_BookLegalData.h"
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
    ADO_Book->close();
    const SqlStatement rows = fAccBookLegalRows(fBook(), MyEdit_Row->text().toInt(), vBookFunction);
    ADO_Book->setSql(rows.sql, rows.values);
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
