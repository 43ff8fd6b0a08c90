#include "pricing/Unit_Sal_ReportSalePrice.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Clr_ObjectBarCodeData.h"
#include "pricing/Unit_Sal_PriceTools.h"
#include "pricing/Unit_Sal_SalePriceData.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolBar>

namespace {
const QString ListTemplate = QStringLiteral("Rep_Sal_ListSalePrice");
const QString LastTemplate = QStringLiteral("Rep_Sal_LastSalePrice");
const QString GroupTemplate = QStringLiteral("Rep_Sal_GroupSalePrice");

struct BusyCursor
{
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

void pRegisterSalePriceReportPrints()
{
    pRegisterPrintForm(3021, ListTemplate, QStringLiteral("گزارش گردش سوابق قیمت کالا"));
    pRegisterPrintForm(3022, LastTemplate, QStringLiteral("گزارش آخرین قیمت کالا"));
    pRegisterPrintForm(3023, GroupTemplate, QStringLiteral("گزارش آخرین قیمت کالا به تفکیک"));
    // The declaration window's own print.
    pRegisterPrintForm(3027, QStringLiteral("Rep_Sal_SalePrice"), QStringLiteral("چاپ اعلاميه قيمت"));
}

TForm_Sal_ReportSalePrice::TForm_Sal_ReportSalePrice(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_ReportSalePrice"));
    setWindowTitle(QStringLiteral("گزارش اعلاميه قيمت"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    for (QAction *move : {AclFirst, AclBack, AclNext, AclLast})
        move->setVisible(false);

    QString end = fReportEndDate();
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, end);
    auto *range = new QGroupBox(QStringLiteral("محدوده اسناد"), this);
    auto *rangeLayout = new QVBoxLayout(range);
    rangeLayout->addLayout(Period->fLayout(range));

    auto *kind = new QGroupBox(QStringLiteral("نمايش قيمت کالا"), this);
    RadioButton_Last = new QRadioButton(QStringLiteral("آخرين قيمت"), kind);
    RadioButton_History = new QRadioButton(QStringLiteral("سوابق قيمت"), kind);
    RadioButton_Last->setChecked(true);
    auto *kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(RadioButton_Last);
    kindLayout->addWidget(RadioButton_History);

    auto *breakdown = new QGroupBox(QStringLiteral("نمايش گزارش به تفکيک"), this);
    CheckBox_SaleCenter = new QCheckBox(QStringLiteral("مراکز فروش"), breakdown);
    CheckBox_SaleMethod = new QCheckBox(QStringLiteral("نحوه فروش"), breakdown);
    CheckBox_Process = new QCheckBox(QStringLiteral("فرايند فروش"), breakdown);
    auto *breakdownLayout = new QVBoxLayout(breakdown);
    for (QCheckBox *box : {CheckBox_SaleCenter, CheckBox_SaleMethod, CheckBox_Process}) {
        breakdownLayout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            if (on) pBreakdownTicked(box);
        });
    }

    auto *status = new QGroupBox(QStringLiteral("وضعيت اعلاميه قيمت "), this);
    CheckBox_Temporary = new QCheckBox(QStringLiteral("موقت"), status);
    CheckBox_Confirmed = new QCheckBox(QStringLiteral("تاييد"), status);
    CheckBox_Void = new QCheckBox(QStringLiteral("ابطال"), status);
    CheckBox_Confirmed->setChecked(true);
    auto *statusLayout = new QVBoxLayout(status);
    for (QCheckBox *box : {CheckBox_Temporary, CheckBox_Confirmed, CheckBox_Void})
        statusLayout->addWidget(box);

    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [this] { AclPrintExecute(1); });
    AclPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { AclPrintExecute(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclDesign = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { AclPrintExecute(3); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به"), [this] { AclExportToExecute(); });
    AclPictures = fAddAction("AclSavePictures", QStringLiteral("ذخيره عکس کالاها"),
                             [this] { GroupBox_Pictures->setVisible(!GroupBox_Pictures->isVisible()); });
    AclCopy = fAddAction("AclCopy", QStringLiteral("کپي"), [this] { AclCopyExecute(); });
    AclFilter = fAddAction("AclFilter", QStringLiteral("فيلتر جامع"), [this] { AclFilterExecute(); });
    QAction *help = fAddAction(
        "AclHelp", QStringLiteral("راهنما"), [] {}, Qt::Key_F1);
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions(
        {AclPrinting, AclPreview, AclDesign, AclExportTo, AclPictures, AclCopy, AclFilter, help, AclExit});

    GroupBox_Pictures = new QGroupBox(this);
    Edit_Folder = new QLineEdit(QDir(fTempFilesFolder()).filePath(QStringLiteral("Pic")), GroupBox_Pictures);
    Edit_Folder->setObjectName(QStringLiteral("Edit_Folder"));
    auto *transfer = new QPushButton(QStringLiteral("انجام انتقال"), GroupBox_Pictures);
    connect(transfer, &QPushButton::clicked, this, [this] { AclSavePicturesExecute(); });
    ProgressBar = new QProgressBar(GroupBox_Pictures);
    ProgressBar->setVisible(false);
    auto *pictures = new QHBoxLayout(GroupBox_Pictures);
    pictures->addWidget(new QLabel(QStringLiteral("مسير فايل:"), GroupBox_Pictures));
    pictures->addWidget(Edit_Folder, 1);
    pictures->addWidget(transfer);
    pictures->addWidget(ProgressBar);
    GroupBox_Pictures->setVisible(false);

    // The export's columns, over a list the window never shows.
    ADO_Export = new DataSet(this);
    MyDBGrid_Export = new TMyDBGrid(this);
    MyDBGrid_Export->hide();
    static const struct
    {
        const char *field;
        const char *caption;
        bool amount;
    } columns[] = {{"ObjectGroupName", "گروه کالا فروش", false},
                   {"CodeObject", "کد کالا", false},
                   {"NameObject", "عنوان کالا", false},
                   {"BarCode", "بارکد کالا", false},
                   {"NameScruple", "واحد سنجش", false},
                   {"CustomerGroupName", "گروه مشتریان", false},
                   {"SaleCenterName", "مرکز فروش", false},
                   {"SaleMethodName", "نحوه فروش", false},
                   {"ProcessName", "فرایند", false},
                   {"Rate", "فی", true},
                   {"DocumentNo", "شماره اعلامیه", false},
                   {"StartDate", "تاریخ اعلامیه", false}};
    for (const auto &c : columns) {
        TColumn *column = MyDBGrid_Export->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.caption));
        if (c.amount) column->SetUseSaparator(true);
    }
    MyDBGrid_Export->SetDataSource(ADO_Export);

    auto *options = new QHBoxLayout;
    options->addWidget(kind);
    options->addWidget(breakdown);
    options->addWidget(status);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(range);
    layout->addLayout(options);
    layout->addWidget(GroupBox_Pictures);
    layout->addStretch(1);
    connect(RadioButton_Last, &QRadioButton::toggled, this, [this] { pKindChanged(); });
    pKindChanged();
    resize(760, 420);
}

TForm_Sal_ReportSalePrice::~TForm_Sal_ReportSalePrice() = default;

void TForm_Sal_ReportSalePrice::pKindChanged()
{
    // A breakdown and the copy belong to the last prices only.
    const bool last = RadioButton_Last->isChecked();
    for (QCheckBox *box : {CheckBox_SaleCenter, CheckBox_SaleMethod, CheckBox_Process}) {
        if (!last) box->setChecked(false);
        box->setEnabled(last);
    }
    AclCopy->setEnabled(last);
}

void TForm_Sal_ReportSalePrice::pBreakdownTicked(QCheckBox *ticked)
{
    for (QCheckBox *box : {CheckBox_SaleCenter, CheckBox_SaleMethod, CheckBox_Process})
        if (box != ticked) box->setChecked(false);
}

int TForm_Sal_ReportSalePrice::fBreakdown() const
{
    if (!RadioButton_Last->isChecked()) return 0;
    return CheckBox_SaleCenter->isChecked()   ? 1
           : CheckBox_SaleMethod->isChecked() ? 2
           : CheckBox_Process->isChecked()    ? 3
                                              : 0;
}

QString TForm_Sal_ReportSalePrice::fTemplate() const
{
    if (fBreakdown() != 0) return GroupTemplate;
    return RadioButton_Last->isChecked() ? LastTemplate : ListTemplate;
}

QString TForm_Sal_ReportSalePrice::fSql(QVariantList &values, bool pictures) const
{
    QList<int> statuses;
    if (CheckBox_Temporary->isChecked()) statuses << 1;
    if (CheckBox_Confirmed->isChecked()) statuses << 2;
    if (CheckBox_Void->isChecked()) statuses << 3;
    return SalePriceTools::fReportSql(Period->fStart(), Period->fEnd(), RadioButton_Last->isChecked(),
                                      fBreakdown(), statuses, pictures, vFilterSql, vFilterValues, values,
                                      vStore);
}

void TForm_Sal_ReportSalePrice::AclPrintExecute(int mode)
{
    QVariantList values;
    const QString sql = fSql(values);
    pReportRows(this, mode, fTemplate(), windowTitle(), sql, values);
}

void TForm_Sal_ReportSalePrice::AclExportToExecute()
{
    QVariantList values;
    const QString sql = fSql(values);
    try {
        BusyCursor busy;
        ADO_Export->setSql(sql, values);
        ADO_Export->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    const QString title =
        ADO_Export->isEmpty() ? QString() : ADO_Export->value(QStringLiteral("Title")).toString();
    pExportList(this, ADO_Export, MyDBGrid_Export,
                title + QStringLiteral(" از تاریخ ") + Period->fStart() + QStringLiteral(" تا تاریخ ") +
                    Period->fEnd(),
                QStringLiteral("گزارش اعلامیه قیمت"));
}

int TForm_Sal_ReportSalePrice::AclSavePicturesExecute()
{
    GroupBox_Pictures->setVisible(false);
    QVariantList values;
    const QString sql = fSql(values, true);
    DataSet rows;
    try {
        BusyCursor busy;
        rows.setSql(sql, values);
        rows.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return 0;
    }
    if (rows.isEmpty()) {
        pMsgInfo(QStringLiteral("اطلاعاتی یافت نشد "));
        return 0;
    }
    const QDir folder(Edit_Folder->text().trimmed());
    if (!folder.mkpath(QStringLiteral("."))) {
        pMsgError(QStringLiteral("لطفا مسیر فایل را چک کنید  فایل در این مسیر کپی نمی شود"));
        return 0;
    }
    ProgressBar->setRange(0, rows.rowCount());
    ProgressBar->setValue(0);
    ProgressBar->setVisible(true);
    int written = 0;
    for (int row = 0; row < rows.rowCount(); ++row) {
        ProgressBar->setValue(row + 1);
        // A row's name is made only of its barcode's letters and digits, so no file lands outside the folder.
        const QString name = SalePriceTools::fPictureFileName(
            rows.valueAt(row, QStringLiteral("BarCode")).toString(),
            Money::fromText(rows.valueAt(row, QStringLiteral("Rate")).toString()).value_or(Money()));
        const QByteArray picture = rows.valueAt(row, QStringLiteral("pic")).toByteArray();
        if (name.isEmpty() || picture.isEmpty()) continue;
        const QImage image = QImage::fromData(picture);
        if (image.isNull()) continue;
        if (!image.save(folder.filePath(name), "JPG")) {
            ProgressBar->setVisible(false);
            pMsgError(QStringLiteral("لطفا مسیر فایل را چک کنید  فایل در این مسیر کپی نمی شود"));
            return written;
        }
        ++written;
    }
    ProgressBar->setVisible(false);
    pMsgInfo(QStringLiteral("اطلاعات با موفقیت کپی شد"));
    return written;
}

void TForm_Sal_ReportSalePrice::AclCopyExecute()
{
    if (!RadioButton_Last->isChecked()) return;
    QVariantList values;
    const QString sql = fSql(values);
    vCopiedRows.clear();
    // The lines under the report's own column names, whatever case the server gives them.
    static const QStringList fields{QStringLiteral("RefRecNo"),
                                    QStringLiteral("DRecNo"),
                                    QStringLiteral("KindOfService"),
                                    QStringLiteral("RefObject"),
                                    QStringLiteral("CodeObject"),
                                    QStringLiteral("NameObject"),
                                    QStringLiteral("RefScruple"),
                                    QStringLiteral("NameScruple"),
                                    QStringLiteral("RNBarCode"),
                                    QStringLiteral("BarCode"),
                                    QStringLiteral("RefGroupCustomer"),
                                    QStringLiteral("CustomerGroupName"),
                                    QStringLiteral("RefCustomer"),
                                    QStringLiteral("CustomerName"),
                                    QStringLiteral("LowQty"),
                                    QStringLiteral("HighQty"),
                                    QStringLiteral("Rate"),
                                    QStringLiteral("IndexTypePrice"),
                                    QStringLiteral("DocumentNo"),
                                    QStringLiteral("StartDate"),
                                    QStringLiteral("RefSaleCenter"),
                                    QStringLiteral("RefSaleMethod"),
                                    QStringLiteral("RefProcess")};
    DataSet rows;
    try {
        BusyCursor busy;
        rows.setSql(sql, values);
        rows.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    for (int row = 0; row < rows.rowCount(); ++row) {
        QVariantMap line;
        for (const QString &field : fields)
            line.insert(field, rows.valueAt(row, field));
        vCopiedRows << line;
    }
    vCopied = true;
    accept();
}

TForm_Main_Filter *TForm_Sal_ReportSalePrice::fFilter()
{
    if (vFilter) return vFilter;
    auto *filter = new TForm_Main_Filter(this);
    const QString titles = QStringLiteral("کد,کد,عنوان");
    const QString widths = QStringLiteral("0,80,200");
    filter->pAddItemInt(QStringLiteral("T.DocumentNo"), QStringLiteral("شماره اعلامیه"));
    filter->pAddItemDate(QStringLiteral("T.StartDate"), QStringLiteral("تاریخ اعلامیه"));
    filter->pAddItemDBGrid(QStringLiteral("T.RefSaleCenter"), QStringLiteral("مرکز فروش"),
                           QStringLiteral("Sal.View_DefineSaleCenter"), {},
                           QStringLiteral("RecNo,SaleCenterCode,SaleCenterName"), titles, widths);
    filter->pAddItemDBGrid(QStringLiteral("T.RefSaleMethod"), QStringLiteral("نحوه فروش"),
                           QStringLiteral("Sal.Tbl_DefineSaleMethod"), {},
                           QStringLiteral("RecNo,MethodCode,MethodName"), titles, widths);
    filter->pAddItemDBGrid(QStringLiteral("T.RefProcess"), QStringLiteral("فرایند فروش"),
                           QStringLiteral("Sal.Tbl_DefineProcess"), {},
                           QStringLiteral("RecNo,ProcessCode,ProcessName"), titles, widths);
    filter->pAddItemDBGrid(QStringLiteral("T.RefGroupObject"), QStringLiteral("گروه کالا"),
                           QStringLiteral("Sal.Tbl_GroupObject"),
                           SalePriceData::fGroupsWithMembers(QStringLiteral("Sal.Tbl_GroupObjectDetail")),
                           QStringLiteral("RecNo,GroupCode,GroupName"), titles, widths);
    filter->pAddItemDBGrid(QStringLiteral("T.RefObject"), QStringLiteral("کالا"),
                           QStringLiteral("Tbl_Clr_DefineObject"), {},
                           QStringLiteral("RecNo,CodeObject,NameObject"), titles, widths);
    filter->pAddItemDBGrid(
        QStringLiteral("T.RNBarCode"), QStringLiteral("بارکد"),
        fClrBarcodePickerSource(QStringLiteral("B")),
        {}, QStringLiteral("RecNo,BarCode,NameObject"), QStringLiteral("ردیف,بارکد کالا,نام کالا"), widths);
    filter->pAddItemDBGrid(QStringLiteral("T.RefGroupCustomer"), QStringLiteral("گروه مشتریان"),
                           QStringLiteral("Sal.Tbl_GroupCustomer"),
                           SalePriceData::fGroupsWithMembers(QStringLiteral("Sal.Tbl_GroupCustomerDetail")),
                           QStringLiteral("RecNo,GroupCode,GroupName"), titles, widths);
    filter->pAddItemReal(QStringLiteral("T.Rate"), QStringLiteral("فی"));
    filter->pAddItemReal(QStringLiteral("T.LowQty"), QStringLiteral("از مقدار"));
    filter->pAddItemReal(QStringLiteral("T.HighQty"), QStringLiteral("تا مقدار"));
    filter->pAddItemCheck(QStringLiteral("T.IndexTypePrice"), QStringLiteral("نوع قیمت"),
                          QStringLiteral("قطعی,غیرقطعی"), QStringLiteral("1,2"));
    vFilter = filter;
    return vFilter;
}

void TForm_Sal_ReportSalePrice::AclFilterExecute()
{
    try {
        TForm_Main_Filter *filter = fFilter();
        if (filter->exec() != QDialog::Accepted) return;
        const FilterClause clause = filter->fSQLTerm();
        vFilterSql = clause.isEmpty() ? QString() : clause.sql.trimmed();
        vFilterValues = clause.isEmpty() ? QVariantList() : clause.values;
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
