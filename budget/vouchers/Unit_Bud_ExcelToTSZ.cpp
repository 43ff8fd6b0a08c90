#include "vouchers/Unit_Bud_ExcelToTSZ.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "vouchers/Unit_Acc_ExcelToTSZ.h"
#include "vouchers/Unit_Bud_Document.h"
#include "vouchers/Unit_Bud_DocumentData.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The guide of the workbook's columns A to O.
const char *const Guide[] = {
    "1- کد شعبه / عدد سه رقمي / اگر براي سندهاي شما شعبه تعريف شده است اجباري مي باشد",
    "2- شماره سند / عدد صحيح / اجباري",
    "3- تاريخ صدور سند / تاريخ شمسي با فرمت yyyy/mm/dd ",
    "4- شماره رديف در سند / عدد صحيح / در هر سند غير تکراري",
    "5- کد معين / رشته عددي / حتما بايد در کد هاي معين تعريف شده موجود باشد",
    "6- کد تفصيلي / رشته عددي / حتما بايد در کد هاي تفصلي مربوط به معين متناظر موجود باشد / اختياري (در صورت "
    "وجود)",
    "7-کد نوع تفضیلی/عددی/ به شرح:",
    "8- کد مرکز هزينه / رشته عددي / حتما بايد در کد هاي مرکز هزينه مربوط به معين متناظر موجود باشد / اختياري "
    "(در صورت وجود)",
    "9- کد پروژه / رشته عددي / حتما بايد در کد هاي پروژه مربوط به معين متناظر موجود باشد / اختياري (در صورت "
    "وجود)",
    "10- مبلغ بدهکار / عدد صحيح بدون کاما / اجباري (حداقل 0)",
    "11- مبلغ بستانکار / عدد صحيح بدون کاما / اجباري (حداقل 0)",
    "12 - کد ارز/رشته عددی/اختیاری",
    "13- مبلغ بدهکار ارزی/عدد صحیح بدون کاما/در صورت ورود کد ارز اجباری",
    "14- مبلغ بستانکار ارزی/عدد صحیح بدون کاما/در صورت ورود کد ارز اجباری",
    "15 - شرح مربوط به آيتم سند / رشته متني / اختياري ",
};

struct Legend
{
    const char *caption;
    QColor colour;
};

const Legend Legends[] = {
    {"صحيح", Qt::white},
    {"معين خالي", Qt::yellow},
    {"معين اشتباه", Qt::blue},
    {"تفضيلي اشتباه", QColor(0, 128, 0)},
    {"مرکز مسئوليت", Qt::red},
    {"پروژه اشتباه", QColor(128, 0, 128)},
    {"خطا در تفضيلي", QColor(0, 255, 0)},
    {"خطا در مرکز مسئوليت", QColor(166, 202, 240)},
    {"خطا در پروژه", QColor(128, 128, 0)},
    {"خطا در ارز", QColor(0, 255, 255)},
};

// The grid's captions of the columns A to O.
const char *const Captions[] = {
    "1- کد شعبه",           "2- شماره سند",           "3- تاريخ صدور سند", "4- شماره رديف در سند",
    "5- کد معين",           "6- کد تفصيلي",           "7-کد نوع تفضیلی",   "8- کد مرکز هزينه",
    "9- کد پروژه",          "10- مبلغ بدهکار",        "11- مبلغ بستانکار", "12 - کد ارز",
    "13- مبلغ بدهکار ارزی", "14- مبلغ بستانکار ارزی", "15 - شرح",
};
} // namespace

QColor fImportRowColour(int status, bool validDate, const QColor &face)
{
    if (status >= 0 && status < int(std::size(Legends))) return Legends[status].colour;
    return validDate ? face : QColor(Qt::white);
}

TForm_Bud_ExcelToTSZ::TForm_Bud_ExcelToTSZ(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_ExcelToTSZ"));
    setWindowTitle(QStringLiteral("دریافت اسناد بودجه از فایل اکسل به سیستم"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    auto *toolBar = new QToolBar(this);
    toolBar->addAction(AclExit);
    auto *choices = new QWidget(this);
    auto *row = new QHBoxLayout(choices);
    DBLookup_Period = new QComboBox(choices);
    DBLookup_Period->setObjectName(QStringLiteral("DBLookup_Period"));
    DBLookup_Period->addItem(QString(), 0);
    pAddStandardPeriods(DBLookup_Period);
    auto *choose = new QPushButton(QStringLiteral("انتخاب"), choices);
    choose->setObjectName(QStringLiteral("Button_File"));
    connect(choose, &QPushButton::clicked, this, [this] {
        if (DBLookup_Period->currentData().toInt() == 0) {
            pMsgError(QStringLiteral("ابتدا باید دوره بودجه موردنظر را انتخاب کنید"));
            return;
        }
        const QString path =
            QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.xlsx"));
        if (!path.isEmpty()) pReadFile(path);
    });
    Button_Issue = new QPushButton(QStringLiteral("صدور اسناد"), choices);
    Button_Issue->setObjectName(QStringLiteral("Button_Issue"));
    Button_Issue->setEnabled(false);
    connect(Button_Issue, &QPushButton::clicked, this, [this] { pIssue(); });
    row->addWidget(new QLabel(QStringLiteral("دوره اســتاندارد:"), choices));
    row->addWidget(DBLookup_Period);
    row->addWidget(new QLabel(QStringLiteral("مســــــير فايل:"), choices));
    row->addWidget(choose);
    row->addWidget(Button_Issue);
    row->addStretch();
    Label_State = new QLabel(this);
    Label_State->setObjectName(QStringLiteral("Label_State"));

    auto *guide = new QWidget(this);
    auto *guideLayout = new QGridLayout(guide);
    guideLayout->setContentsMargins(0, 0, 0, 0);
    guideLayout->setVerticalSpacing(0);
    for (int c = 0; c < 15; ++c) {
        auto *line = new QLabel(QString::fromUtf8(Guide[c]), guide);
        if (c != 6) {
            guideLayout->addWidget(line, c % 8, c / 8);
            continue;
        }
        auto *kinds = new QToolButton(guide);
        kinds->setText(QStringLiteral("کليک کنید!"));
        kinds->setAutoRaise(true);
        kinds->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
        connect(kinds, &QToolButton::clicked, this,
                [this] { MyDBGrid_Kinds->setVisible(!MyDBGrid_Kinds->isVisible()); });
        auto *row7 = new QHBoxLayout;
        row7->addWidget(line);
        row7->addWidget(kinds);
        row7->addWidget(new QLabel(QStringLiteral("در صورت ورود کد تفضیلی الزامیست!!"), guide));
        row7->addStretch();
        guideLayout->addLayout(row7, c % 8, c / 8);
    }
    MyDBGrid_Kinds = fFormalKindsGrid(&ADO_Kinds, this);

    auto *legend = new QHBoxLayout;
    for (const Legend &l : Legends) {
        auto *swatch = new QLabel(QString::fromUtf8(l.caption), this);
        swatch->setFrameShape(QFrame::Box);
        // White text on the dark swatches (blue, green, purple, olive), black on the others.
        swatch->setStyleSheet(QStringLiteral("background-color: %1; color: %2; padding: 1px 4px")
                                  .arg(l.colour.name(), l.colour.lightness() < 100
                                                            ? QStringLiteral("white")
                                                            : QStringLiteral("black")));
        legend->addWidget(swatch);
    }
    legend->addStretch();

    QStringList captions;
    for (const char *c : Captions)
        captions << QString::fromUtf8(c);
    vModel = new QStandardItemModel(0, int(captions.size()), this);
    vModel->setHorizontalHeaderLabels(captions);
    TableView_Rows = new QTableView(this);
    TableView_Rows->setObjectName(QStringLiteral("TableView_Rows"));
    TableView_Rows->setModel(vModel);
    TableView_Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableView_Rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableView_Rows->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(choices);
    layout->addWidget(guide);
    layout->addWidget(MyDBGrid_Kinds);
    layout->addLayout(legend);
    layout->addWidget(Label_State);
    layout->addWidget(TableView_Rows, 1);
    resize(1200, 700);
}

bool TForm_Bud_ExcelToTSZ::pReadFile(const QString &path)
{
    XlsxWorkbook book;
    QString error;
    if (!fReadXlsx(path, book, error) || book.sheets.isEmpty()) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        return false;
    }
    const XlsxSheet &sheet = book.sheets.first();
    vRows.clear();
    for (int r = 1; r < sheet.rowCount(); ++r) {
        if (fCellText(sheet, r, 1).isEmpty() && fCellText(sheet, r, 2).isEmpty()) break;
        QVariantMap line{{QStringLiteral("Line"), r + 1}};
        for (int c = 0; c < 15; ++c)
            line.insert(QString(QChar(u'A' + c)), fCellText(sheet, r, c));
        // A detail kind that is no number means the columns are not the layout's.
        const QString kind = line.value(QStringLiteral("G")).toString().trimmed();
        bool number = true;
        if (!kind.isEmpty()) kind.toInt(&number);
        if (!number) {
            pMsgError(QStringLiteral("مشکل ساختاری در فایل اکسل وجود دارد"));
            return false;
        }
        vRows << line;
    }
    if (vRows.isEmpty()) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد"));
        return false;
    }
    try {
        pOpenBudImportCheck(ADO_Rows, DBLookup_Period->currentData().toInt(), vRows);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    bool correct = true;
    QHash<int, QVariantMap> typed;
    for (const QVariant &r : std::as_const(vRows))
        typed.insert(r.toMap().value(QStringLiteral("Line")).toInt(), r.toMap());
    vModel->removeRows(0, vModel->rowCount());
    const QColor face = palette().color(QPalette::Window);
    for (int i = 0; i < ADO_Rows.recordCount(); ++i) {
        const int status = ADO_Rows.valueAt(i, QStringLiteral("Status")).toInt();
        const bool validDate = ADO_Rows.valueAt(i, QStringLiteral("DateStatus")).toInt() == 1;
        correct = correct && status == 0 && validDate;
        const QVariantMap line = typed.value(ADO_Rows.valueAt(i, QStringLiteral("Line")).toInt());
        QList<QStandardItem *> cells;
        for (int c = 0; c < 15; ++c) {
            auto *cell = new QStandardItem(line.value(QString(QChar(u'A' + c))).toString().trimmed());
            cell->setBackground(fImportRowColour(status, validDate, face));
            cell->setToolTip(ADO_Rows.valueAt(i, QStringLiteral("StatusText")).toString());
            cells << cell;
        }
        vModel->appendRow(cells);
    }
    Label_State->setText(correct ? QStringLiteral("وضعیت نمایش: اطلاعات صحیح")
                                 : QStringLiteral("وضعیت نمایش: اطلاعات نادرست"));
    Button_Issue->setEnabled(correct);
    return true;
}

bool TForm_Bud_ExcelToTSZ::pIssue()
{
    if (vRows.isEmpty()) return false;
    QStringList adverts;
    try {
        adverts = fBudImportDocuments(DBLookup_Period->currentData().toInt(), vRows);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    // Issued once: a second press would issue the same rows again.
    Button_Issue->setEnabled(false);
    pMsgInfo(QStringLiteral("تعداد \"") + QString::number(adverts.size()) +
             QStringLiteral("\" سند ب موفقیت ثبت گردید") + u'\n' + QStringLiteral("    شماره عطف ها:(") +
             adverts.join(u',') + QStringLiteral(",)"));
    return true;
}
