#include "tax/Unit_Fee_TaxFile.h"

#include "tax/Unit_Fee_TaxFileData.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "tax/Unit_Fee_TaxCommon.h"
#include "tax/Unit_Fee_TaxFileRecords.h"
#include "tax/Unit_Fee_TaxReviewTables.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
using ReviewColumns = QList<QPair<const char *, const char *>>;
// The grids' columns: the review field each shows (none: an empty column) under its caption.
const ReviewColumns WkColumns{{"FILENO", "شماره پرونده"},
                              {"YEAR", "سال"},
                              {"MONTH", "ماه"},
                              {"ATHISMONTH", "حقوق پرداختي ماه جاري"},
                              {"BTHISMONTH", "مشمول ماليات ماه جاري"},
                              {"CTHISMONTH", "ماليات ماه جاري"},
                              {"DTHISMONTH", "جريمه تسليم ماه جاري"},
                              {"ETHISMONTH", "جريمه عدم پرداخت بموقع ماليات ماه جاري"},
                              {"FTHISMONTH", "بدهي مالياتي ماه جاري"},
                              {"GOLDMONTH", "جمع حقوق تا ماه گذشته"},
                              {"HOLDMONTH", "جمع مشمول تا ماه گذشته"},
                              {"IOLDMONTH", "جمع ماليات تا ماه گذشته"},
                              {"JOLDMONTH", "جريمه عدم تسليم به موقع تا ماه گذشته"},
                              {"KOLDMONTH", "جريمه عدم پرداخت به موقع تا ماه گذشته"},
                              {"LOLDMONTH", "جمع بدهي مالياتي تا ماه گذشته"},
                              {"DATENEWS", "تاريخ ثبت"},
                              {"TPERSONEL", "تعداد کل کارکنان"},
                              {"EPERSONEL", "تعداد کارکنان خارجي"},
                              {"KINDPAY", "نوع پرداخت"},
                              {"SERIAL", "سري چک"},
                              {"DATEMONEY", "تاريخ چک"},
                              {"NAMEBANK", "نام بانک"},
                              {"ARMBANK", "نام شعبه"},
                              {"ACCOUNT", "شماره حساب"},
                              {"PRICE", "مبلغ"}};
const ReviewColumns TopWhColumns{{"FILENO", "شماره پرونده"},
                                 {"NOARM", "کد شعبه"},
                                 {"YEAR", "سال"},
                                 {"MONTH", "ماه"},
                                 {"PAYCOM", "نوع شخص پرداخت کننده حقوق"},
                                 {"PAYPERSONA", "نوع شخص حقوقي پرداخت کننده حقوق"},
                                 {"NAME", "نام پرداخت کننده حقوق"},
                                 {"FAMILY", "نام خانوادگي پرداخت کننده حقوق / شرکت"},
                                 {"NAMEARM", "نام شعبه"},
                                 {"NATIONAL", "شماره اقتصادي"},
                                 {"POSTALCODE", "کد پستي"},
                                 {"TEL", "تلفن"},
                                 {"ADDRESS", "آدرس"},
                                 {"NATIONAL1", "شماره ملي صاحب امضاء اول"},
                                 {"NAME1", "نام صاحب امضاء اول"},
                                 {"FAMILY1", "نام خانوادگي صاحب امضاء اول"},
                                 {"JOB1", "سمت صاحب امضاء اول"},
                                 {"NATIONAL2", "شماره ملي صاحب امضاء دوم"},
                                 {"NAME2", "نام صاحب امضاء دوم"},
                                 {"FAMILY2", "نام خانوادگي صاحب امضاء دوم"},
                                 {"JOB2", "سمت صاحب امضاء دوم"}};
const ReviewColumns WhColumns{{"NATIONAL", "شماره ملي"},
                              {"TypePey", "نوع پرداخت"},
                              {"Typev", "نوع ارز"},
                              {"TypeT", "نرخ تسعير ارز"},
                              {"DateSatrt", "تاريخ شروع به کار"},
                              {"ExemName", "وضعيت کارمند"},
                              {"StatusArm", "وضعيت محل خدمت"},
                              {"CountM", "ماههاي کارکرد"},
                              {"TAX17", "حقوق و مزاياي مستمر پرداختي / تخصيصي در ماه جاري"},
                              {"TAX19", "ساير پرداختهاي معوقه سنوات قبل در ماه جاري"},
                              {"TAX24", "مبلغ قابل احتساب بابت مسكن(بند الف ماده 83)"},
                              {"TAX25", "مبلغ قابل احتساب بابت اتومبيل(بند ب ماده 83)"},
                              {"TAX31", "كسر مي شود ساير معافيتها"},
                              {"TAX18", "مبلغ اضافه کار و مزاياي غير مستمر پرداختي / تخصيصي ماه جاري"},
                              {"TAX21", "كسر مي شود معافيت موضوع ماه 91 (به استثناي بندهاي 10 و 13)"},
                              {"TAX28", "مبلغ پرداختي / تخصيصي پاداش يا عيدي سالانه در ماه جاري"},
                              {"TAX33", "جمع كل مانده حقوق و مزاياي نقدي ، غير نقدي و عيدي و پاداش"},
                              {"TAX30", "ماليات قابل پرداخت ماه جاري"}};
const ReviewColumns WpColumns{{"NameI", "مليت"},
                              {nullptr, "نوع اطلاعات"},
                              {"NATIONAL", "شماره ملي"},
                              {"NAME", "نام"},
                              {"FAMILY", "نام خانوادگي"},
                              {"COUNTERY", "کشور"},
                              {"Gaduate", "مدرک تحصيلي"},
                              {"ORGANIZ", "سمت"},
                              {"NameArm", "نام بيمه"},
                              {"NUMBER", "شماره بيمه"},
                              {"POSTALCODE", "کد پستي"},
                              {"DateSatrt", "تاريخ استخدام"},
                              {"TypeEmp", "نوع استخدامي"},
                              {"Location", "محل خدمت"},
                              {"StatusArm", "وضعيت محل خدمت"},
                              {"EmpName", "نوع قرارداد "},
                              {"ExemName", "وضعيت کارمند"}};

QTableWidget *fReviewGrid(QWidget *parent, const char *name, const ReviewColumns &columns)
{
    auto *grid = new QTableWidget(0, int(columns.size()), parent);
    grid->setObjectName(QLatin1String(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    QStringList captions;
    for (const auto &column : columns)
        captions << QString::fromUtf8(column.second);
    grid->setHorizontalHeaderLabels(captions);
    return grid;
}

// A review table as it reads back, under the grid's columns.
void pFillGrid(QTableWidget *grid, const TaxReview::Table &table, const ReviewColumns &columns)
{
    grid->setRowCount(int(table.records.size()));
    for (int r = 0; r < table.records.size(); ++r)
        for (int c = 0; c < columns.size(); ++c) {
            int at = -1;
            for (int f = 0; columns[c].first && f < table.columns.size() && at < 0; ++f)
                if (table.columns[f].compare(QLatin1String(columns[c].first), Qt::CaseInsensitive) == 0)
                    at = f;
            grid->setItem(r, c, new QTableWidgetItem(at >= 0 ? table.records[r].value(at) : QString()));
        }
}
} // namespace

TForm_Fee_TaxFile::TForm_Fee_TaxFile(int year, int month, int codeArm, QWidget *parent)
    : QDialog(parent), vYear(year), vMonth(month), vCodeArm(codeArm)
{
    setObjectName(QStringLiteral("Form_Fee_TaxFile"));
    setWindowTitle(QStringLiteral("ايجاد فايل سازمان امور مالياتي"));
    setLayoutDirection(Qt::RightToLeft);
    auto *create = new QAction(QStringLiteral("ايجاد فايل"), this);
    create->setObjectName(QStringLiteral("AclCreateFloppy"));
    create->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(create, &QAction::triggered, this, [this] { AclCreateFloppyExecute(); });
    auto *path = new QAction(QStringLiteral("مسير فايل کارمندان"), this);
    path->setObjectName(QStringLiteral("AclPersonelDirect"));
    connect(path, &QAction::triggered, this, [this] { AclPersonelDirectExecute(); });
    auto *exit = new QAction(QStringLiteral("خروج"), this);
    exit->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(exit, &QAction::triggered, this, &QDialog::reject);
    ADO_WH = new DataSet(this);
    const QList<QAction *> prints =
        fTaxPrintActions(this, QStringLiteral("Rep_Fee_TaxFile"), ADO_WH, [this](bool design) {
            if (design || !ADO_WH->isEmpty()) return true;
            pMsgError(QStringLiteral("فایل دیسکت مالیات تهیه نشده است"));
            return false;
        });
    AclExportTo = new QAction(QStringLiteral("ارسال به اکسل"), this);
    AclExportTo->setObjectName(QStringLiteral("AclExportTo"));
    connect(AclExportTo, &QAction::triggered, this, [this] {
        if (ADO_WH->isEmpty()) return;
        pExportList(this, ADO_WH, Grid_WH, QStringLiteral("لیست حقوق ماهانه"),
                    QStringLiteral("لیست حقوق ماهانه"));
    });
    // Not shown: the columns and their titles the workbook takes, the lines by the catalogue's titles.
    QList<QPair<QString, QString>> columns{{QStringLiteral("RowNo"), QStringLiteral("رديف")},
                                           {QStringLiteral("NationalCode"), QStringLiteral("شماره ملي")},
                                           {QStringLiteral("NamePersonel"), QStringLiteral("نام")},
                                           {QStringLiteral("FamilyPersonel"), QStringLiteral("نام خانوادگي")},
                                           {QStringLiteral("CountMonth"), QStringLiteral("ماههاي کارکرد")},
                                           {QStringLiteral("StatusA"), QStringLiteral("وضعيت محل خدمت")},
                                           {QStringLiteral("DateSatrt"), QStringLiteral("تاريخ شروع به کار")},
                                           {QStringLiteral("DateEnd"), QStringLiteral("تاريخ پايان کار")}};
    try {
        for (const FeeTaxLineTitle &t : fFeeTaxLineTitles())
            columns << qMakePair(QStringLiteral("Tax%1").arg(t.line), t.title);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pShowList({}, QString());
    Grid_WH = fListGrid(ADO_WH, columns, this);
    Grid_WH->setObjectName(QStringLiteral("Grid_WH"));
    Grid_WH->hide();
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({create, path});
    toolBar->addActions(prints);
    toolBar->addActions({AclExportTo, exit});
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Edit_Path = new QLineEdit(this);
    Edit_Path->setObjectName(QStringLiteral("Edit_Path"));
    Edit_Path->setReadOnly(true);
    const auto list = [this](const char *name) {
        auto *box = new QListWidget(this);
        box->setObjectName(QLatin1String(name));
        box->setLayoutDirection(Qt::RightToLeft);
        return box;
    };
    // The files' lines as written, kept out of sight: the grids show the review tables they come from.
    List_WK = list("List_WK");
    List_WH = list("List_WH");
    List_WP = list("List_WP");
    for (QListWidget *lines : {List_WK, List_WH, List_WP})
        lines->hide();
    Grid_WK = fReviewGrid(this, "Grid_WK", WkColumns);
    Grid_TopWH = fReviewGrid(this, "Grid_TopWH", TopWhColumns);
    Grid_WHTable = fReviewGrid(this, "Grid_WHTable", WhColumns);
    Grid_WP = fReviewGrid(this, "Grid_WP", WpColumns);
    vWorkFolder = QDir::temp().filePath(QStringLiteral("tarvanel-tax-%1").arg(Session.UserCode));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(new QLabel(QStringLiteral("محتويات خلاصه ليست ماهانه(WK000000.TXT)"), this));
    layout->addWidget(Grid_WK, 1);
    layout->addWidget(new QLabel(QStringLiteral("محتويات ليست حقوق ماهانه (WH000000.TXT)"), this));
    layout->addWidget(Grid_TopWH, 1);
    layout->addWidget(new QLabel(QStringLiteral("محتويات ليست حقوق ماهانه () (WH000000.TXT)"), this));
    layout->addWidget(Grid_WHTable, 2);
    layout->addWidget(new QLabel(QStringLiteral("محتويات حقوق بگيران (WP000000.TXT)"), this));
    layout->addWidget(Grid_WP, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("مسير فايل کارمندان:"), this));
    bottom->addWidget(Edit_Path, 1);
    layout->addLayout(bottom);
    resize(1000, 700);
}

// The salary list's rows, from the run's in memory; its print's title by the month and the staff count the
// summary gives.
void TForm_Fee_TaxFile::pShowList(const QList<QJsonObject> &list, const QString &personelCount)
{
    fOpenTaxPrint([&] {
        pOpenFeeTaxSalaryList(*ADO_WH, list,
                              QStringLiteral("لیست حقوق ") + fSolarMonthName(vMonth) +
                                  QStringLiteral(" ماه / سال ") + QString::number(vYear),
                              personelCount);
    });
}

void TForm_Fee_TaxFile::AclPersonelDirectExecute()
{
    const QString file =
        fSaveFileDialog(this, windowTitle(), QStringLiteral("حقوق ماهانه (WH*.TXT)"),
                        QStringLiteral("WH") + fTaxFileTail(vYear, vMonth), QStringLiteral("TXT"));
    if (!file.isEmpty()) Edit_Path->setText(file);
}

bool TForm_Fee_TaxFile::AclCreateFloppyExecute()
{
    if (Edit_Path->text().isEmpty()) AclPersonelDirectExecute();
    if (Edit_Path->text().isEmpty()) return false;
    TaxFiles files;
    TaxSummary summary;
    TaxReview::Employer employer;
    try {
        summary = fTaxSummary(vYear, vMonth, vCodeArm);
        employer = TaxReview::fEmployer(vCodeArm);
        files = fTaxFiles(summary, fTaxEmployeeRows(vYear, vMonth, vCodeArm), fTaxLines(vYear, vMonth),
                          fTaxItemKinds());
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    if (!files.error.isEmpty()) {
        pMsgError(files.error);
        return false;
    }
    // The review tables first, made anew, then the grids from them as they read back.
    QDir().mkpath(vWorkFolder);
    const QList<TaxReview::Table> tables = TaxReview::fTables(summary, employer, files);
    for (const TaxReview::Table &table : tables)
        if (const QString error =
                TaxReview::fWriteTable(TaxReview::fTablePath(vWorkFolder, table.name), table);
            !error.isEmpty()) {
            pMsgError(error);
            return false;
        }
    const QList<std::pair<QTableWidget *, const ReviewColumns *>> grids{{Grid_WK, &WkColumns},
                                                                        {Grid_TopWH, &TopWhColumns},
                                                                        {Grid_WHTable, &WhColumns},
                                                                        {Grid_WP, &WpColumns}};
    for (int i = 0; i < grids.size(); ++i)
        pFillGrid(grids[i].first, TaxReview::fReadTable(TaxReview::fTablePath(vWorkFolder, tables[i].name)),
                  *grids[i].second);
    if (const QString error =
            fWriteTaxFiles(QFileInfo(Edit_Path->text()).absolutePath(), vYear, vMonth, files);
        !error.isEmpty()) {
        pMsgError(error);
        return false;
    }
    List_WK->clear();
    List_WK->addItems(files.wk);
    List_WH->clear();
    List_WH->addItems(files.wh);
    List_WP->clear();
    List_WP->addItems(files.wp);
    pShowList(files.list, summary.totalPersonel);
    if (!files.warnings.isEmpty()) pMsgError(files.warnings.join(u'\n'));
    pBalloonStatus(1);
    return true;
}
