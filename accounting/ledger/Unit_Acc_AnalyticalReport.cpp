#include "ledger/Unit_Acc_AnalyticalReport.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ColorChart.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarCalendar.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStringEncoder>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <shapefil.h>

namespace {
constexpr int NoneLevel = 10;
// A dBase character field holds at most this many bytes.
constexpr int DbfCharLimit = 254;

const QString TaskFailed = QStringLiteral("در روند ساخت گزارش نکلیفی خطا بوجود آمده است .") +
                           QStringLiteral("\n\n    دوباره سعی کنید .");

// The work file's fields: name, width (bytes).
struct DbfField
{
    const char *name;
    int width;
};
constexpr DbfField TaskFields[] = {{"NA", 20},   {"CODES", 12},         {"NAT", 20},
                                   {"NAM", 150}, {"ADD", DbfCharLimit}, {"POS", 10}};

// The UTF-8 bytes of text cut to at most limit bytes, never inside a character.
QByteArray cutBytes(const QString &text, int limit)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= limit) return bytes;
    int end = limit;
    while (end > 0 && (uchar(bytes.at(end)) & 0xC0) == 0x80)
        --end;
    return bytes.left(end);
}
} // namespace

QStringList fAnalyticalLevelCaptions()
{
    return {
        QStringLiteral("گروه"),        QStringLiteral("کل"),           QStringLiteral("معين"),
        QStringLiteral("تفضيلي"),      QStringLiteral("مرکز مسئوليت"), QStringLiteral("فعالیت"),
        QStringLiteral("شعبه"),        QStringLiteral("گروه تفصیلی"),  QStringLiteral("گروه مرکز مسئولیت"),
        QStringLiteral("گروه فعالیت"), QStringLiteral("هيچکدام")};
}

QList<QComboBox *> fLevelPriorityBoxes(QWidget *parent, QGridLayout *grid, const QStringList &captions,
                                       int count, int rows)
{
    static const QStringList Ordinals = {
        QStringLiteral("اول"),  QStringLiteral("دوم"), QStringLiteral("سوم"),  QStringLiteral("چهارم"),
        QStringLiteral("پنجم"), QStringLiteral("ششم"), QStringLiteral("هفتم"), QStringLiteral("هشتم"),
        QStringLiteral("نهم"),  QStringLiteral("دهم")};
    const int none = int(captions.size()) - 1;
    QList<QComboBox *> boxes;
    for (int k = 0; k < count; ++k) {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("ComboBox_Order%1").arg(k + 1));
        combo->addItems(k == 0 ? captions.mid(0, none) : captions);
        combo->setCurrentIndex(k);
        boxes << combo;
        grid->addWidget(new QLabel(QStringLiteral("اولويت ") + Ordinals.at(k) + QStringLiteral(" :"), parent),
                        k % rows, (k / rows) * 2);
        grid->addWidget(combo, k % rows, (k / rows) * 2 + 1);
    }
    for (int k = 0; k < count; ++k)
        QObject::connect(boxes.at(k), &QComboBox::currentIndexChanged, parent, [boxes, k, none](int index) {
            if (index != none) return;
            for (int later = k + 1; later < boxes.size(); ++later)
                boxes.at(later)->setCurrentIndex(none);
        });
    return boxes;
}

QString fAnalyticalLevelError(const QList<int> &indexes, QList<int> *chosen)
{
    chosen->clear();
    if (indexes.isEmpty() || indexes.first() < 0 || indexes.first() >= NoneLevel)
        return QStringLiteral("اولویت اول را مشخص کنید.");
    bool none = false;
    for (int index : indexes) {
        if (index < 0 || index >= NoneLevel) {
            none = true;
            continue;
        }
        if (none) return QStringLiteral("در بین اولویت های انتخابی گزینه هیچکدام وجود دارد.");
        if (chosen->contains(index)) return QStringLiteral("اولویت تکراری وجود دارد.");
        chosen->append(index);
    }
    return {};
}

bool fWriteReportTask(const QList<TReportTaskRow> &rows, const QString &dbfPath, const QString &textPath,
                      QString *error)
{
    QFile::remove(dbfPath);
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(dbfPath).constData(), "UTF-8");
    if (!dbf) {
        *error = QStringLiteral("فایل کاری ساخته نشد: ") + dbfPath;
        return false;
    }
    bool ok = true;
    for (const DbfField &field : TaskFields)
        ok = ok && DBFAddNativeFieldType(dbf, field.name, 'C', field.width, 0) >= 0;
    ok = ok && DBFAddNativeFieldType(dbf, "SUM", 'F', 20, 4) >= 0;
    QStringList lines;
    for (int i = 0; ok && i < rows.size(); ++i) {
        const TReportTaskRow &row = rows.at(i);
        const QString nat = row.nationalCode.isEmpty() ? QStringLiteral("-----------") : row.nationalCode;
        const QStringList values = {row.nationality, row.codes, nat, row.name, row.address, row.postalCode};
        for (int f = 0; ok && f < values.size(); ++f)
            ok = DBFWriteStringAttribute(dbf, i, f, cutBytes(values.at(f), TaskFields[f].width).constData());
        // The amount goes in as its exact digits, right aligned as the field stores numbers.
        const QByteArray sum = row.sum.toLatin1().rightJustified(20, ' ');
        ok = ok && DBFWriteAttributeDirectly(dbf, i, int(std::size(TaskFields)),
                                             const_cast<char *>(sum.constData()));
        lines << (values + QStringList{row.sum}).join(u'|');
    }
    DBFClose(dbf);
    if (!ok) {
        *error = QStringLiteral("فایل کاری نوشته نشد: ") + dbfPath;
        return false;
    }
    QFile text(textPath);
    if (!text.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = text.errorString();
        return false;
    }
    QStringEncoder utf16(QStringConverter::Utf16LE);
    QByteArray bytes("\xFF\xFE", 2);
    for (const QString &line : lines)
        bytes += QByteArray(utf16.encode(line + QStringLiteral("\r\n")));
    if (text.write(bytes) != bytes.size() || !text.flush()) {
        *error = text.errorString();
        return false;
    }
    return true;
}

TForm_Acc_AnalyticalReport::TForm_Acc_AnalyticalReport(QWidget *parent)
    : TForm_Acc_AnalyticalReport(parent, false)
{
}

QString TForm_Acc_AnalyticalReport::fReportTaskFunction() const
{
    return vGroup ? QStringLiteral("dbo.Fun_Arm_ReportTask") : QStringLiteral("dbo.Fun_Acc_ReportTask");
}

TForm_Acc_AnalyticalReport::TForm_Acc_AnalyticalReport(QWidget *parent, bool group)
    : TFormBase(parent), vGroup(group)
{
    setObjectName(QStringLiteral("Form_Acc_AnalyticalReport"));
    setWindowTitle(QStringLiteral("گزارش تحليلي"));
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);

    const QStringList captions = fAnalyticalLevelCaptions();
    auto *levels = new QGroupBox(QStringLiteral("اولويت سطوح "), this);
    auto *levelsGrid = new QGridLayout(levels);
    ComboBox_Order = fLevelPriorityBoxes(levels, levelsGrid, captions, 10, 5);
    // Each level's colour, carried with the rows to the template (the company's print colours, kind 2).
    auto *colours = new QHBoxLayout;
    Label_Color = new QToolButton(levels);
    Label_Color->setText(QStringLiteral("رنگ"));
    Label_Color->setToolTip(QStringLiteral("تنظيمات پيش فرض"));
    Label_Color->setAutoRaise(true);
    connect(Label_Color, &QToolButton::clicked, this, [this] {
        if (fClearPrintColours(LevelColourKind, 6) && fClearPrintColours(LevelColourKind + 2, 4))
            pPaintColours();
    });
    colours->addWidget(Label_Color);
    for (int n = 1; n <= LevelCount; ++n) {
        auto *panel = new QToolButton(levels);
        panel->setObjectName(QStringLiteral("Panel_%1").arg(n));
        panel->setText(QString::number(n));
        panel->setToolTip(QStringLiteral("انتخاب رنگ"));
        panel->setMinimumWidth(28);
        connect(panel, &QToolButton::clicked, this, [this, n] { pColourClicked(n); });
        Panel_Color << panel;
        colours->addWidget(panel);
    }
    colours->addStretch();
    levelsGrid->addLayout(colours, 5, 0, 1, levelsGrid->columnCount());
    pPaintColours();

    auto radioGroup = [this](const QString &title, const QStringList &items, QRadioButton **buttons,
                             int checked) {
        auto *box = new QGroupBox(title, this);
        auto *row = new QHBoxLayout(box);
        for (int i = 0; i < items.size(); ++i) {
            buttons[i] = new QRadioButton(items.at(i), box);
            row->addWidget(buttons[i]);
        }
        buttons[checked]->setChecked(true);
        return box;
    };
    QGroupBox *remind = radioGroup(
        QStringLiteral("نوع مانده بدهکار و بستانکار"),
        {QStringLiteral("با مانده"), QStringLiteral("بدون مانده"), QStringLiteral("تمامي آرتيکل ها")},
        RadioButton_Remind, 2);
    QGroupBox *kind = radioGroup(QStringLiteral("تهيه گزارش به صورت "),
                                 {QStringLiteral("دوستوني"), QStringLiteral("چهار ستوني"),
                                  QStringLiteral("شش ستوني(به تفکيک افتتاحيه)")},
                                 RadioButton_Kind, 2);
    for (QRadioButton *button : RadioButton_Kind)
        connect(button, &QRadioButton::toggled, this, [this] { pKindChanged(); });

    CheckBox_Start = new QCheckBox(QStringLiteral("مانده ابتداي دوره"), this);
    CheckBox_Start->setObjectName(QStringLiteral("CheckBox_Start"));
    CheckBox_Start->setChecked(true);
    CheckBox_StartEnd = new QCheckBox(QStringLiteral("گردش افتتاحيه و اختتاميه"), this);
    CheckBox_StartEnd->setObjectName(QStringLiteral("CheckBox_StartEnd"));
    CheckBox_CloseAccount = new QCheckBox(QStringLiteral("بستن حسابها"), this);
    CheckBox_CloseAccount->setObjectName(QStringLiteral("CheckBox_CloseAccount"));
    CheckBox_CloseAccount->setChecked(true);

    auto *range = new QGroupBox(QStringLiteral("محدوده اسناد "), this);
    auto *rangeGrid = new QGridLayout(range);
    RadioButton_Date = new QRadioButton(QStringLiteral("تاريخ:"), range);
    RadioButton_Number = new QRadioButton(QStringLiteral("شماره:"), range);
    RadioButton_Date->setChecked(true);
    auto edit = [range](const char *name, TEditMode mode) {
        auto *e = new TMyEdit(range);
        e->setObjectName(QLatin1String(name));
        e->SetEditMode(mode);
        return e;
    };
    // The period's fiscal years and months, the dates kept in step with them.
    Period = new TFiscalPeriod(range, Session.FiscalYearStart, fReportEndDate());
    MyEdit_StartDate = Period->MyEdit_StartDate;
    MyEdit_EndDate = Period->MyEdit_EndDate;
    MyEdit_StartDate->setObjectName(QStringLiteral("MyEdit_StartDate"));
    MyEdit_EndDate->setObjectName(QStringLiteral("MyEdit_EndDate"));
    connect(Period, &TFiscalPeriod::changed, this, [this] { pPeriodChanged(); });
    MyEdit_StartNo = edit("MyEdit_StartNo", edDigit);
    MyEdit_EndNo = edit("MyEdit_EndNo", edDigit);
    MyEdit_StartNo->setMaxLength(5);
    MyEdit_EndNo->setMaxLength(5);
    MyEdit_StartNo->setText(fAccAnalyticalVoucherNumber(group, false));
    MyEdit_EndNo->setText(fAccAnalyticalVoucherNumber(group, true));
    rangeGrid->addWidget(RadioButton_Date, 0, 0);
    rangeGrid->addLayout(Period->fLayout(range), 0, 1, 1, 2);
    rangeGrid->addWidget(RadioButton_Number, 1, 0);
    rangeGrid->addWidget(MyEdit_StartNo, 1, 1);
    rangeGrid->addWidget(MyEdit_EndNo, 1, 2);

    Edit_Path = new QLineEdit(this);
    Edit_Path->setObjectName(QStringLiteral("Edit_Path"));
    AclPath = fAddAction("AclPath", QStringLiteral("..."), [this] {
        const QString path = QFileDialog::getSaveFileName(this, QString(), QStringLiteral("DISK.TXT"),
                                                          QStringLiteral("DISK*.TXT"));
        if (!path.isEmpty()) Edit_Path->setText(path);
    });
    AclReportTask =
        fAddAction("AclReportTask", QStringLiteral("گزارش تکليفي"), [this] { AclReportTaskExecute(); });
    AclError = fAddAction("AclError", QStringLiteral("ليست خطاها"), [this] { AclErrorExecute(); });
    AclError->setToolTip(QStringLiteral("ليست رديف هاي داراي خطا در گزارش تکليفي"));
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });

    ADO_Report = new DataSet(this);
    MyDBGrid_Export = nullptr;

    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { pPrint(ListPrint::Preview); },
        Qt::CTRL | Qt::Key_P);
    AclPrintSetup =
        fAddAction("AclPrintSetup", QStringLiteral("طراحي "), [this] { pPrint(ListPrint::Design); });

    auto *toolBar = new QToolBar(this);
    AclShowRows = fAddAction("AclShowRows", QStringLiteral("مشاهده"), [this] { fConfReport(); });
    AclShowRows->setToolTip(QStringLiteral("نمايش رديف هاي تراز در صفحه"));
    AclFilter = fAddAction("AclFilter", QStringLiteral("فيلتر"), [this] { AclFilterExecute(); });
    toolBar->addActions(
        {AclExit, AclShowRows, AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo, AclFilter});
    auto *options = new QHBoxLayout;
    auto *checks = new QVBoxLayout;
    checks->addWidget(CheckBox_Start);
    checks->addWidget(CheckBox_StartEnd);
    checks->addWidget(CheckBox_CloseAccount);
    options->addWidget(remind);
    options->addWidget(kind);
    options->addLayout(checks);
    auto *task = new QHBoxLayout;
    task->addWidget(new QLabel(QStringLiteral("مسير فايل:"), this));
    task->addWidget(Edit_Path, 1);
    auto *taskToolBar = new QToolBar(this);
    taskToolBar->addActions({AclPath, AclReportTask, AclError});
    task->addWidget(taskToolBar);
    // The choices beside the period, so the window keeps to the smallest screen's height.
    auto *middle = new QHBoxLayout;
    middle->addLayout(options);
    middle->addWidget(range, 1);
    // The choices scroll above the rows: on the smallest screen they would leave the rows no room.
    auto *choices = new QWidget;
    auto *choicesLayout = new QVBoxLayout(choices);
    choicesLayout->setContentsMargins(0, 0, 0, 0);
    choicesLayout->addWidget(levels);
    choicesLayout->addLayout(middle);
    choicesLayout->addLayout(task);
    auto *choicesScroll = new QScrollArea;
    choicesScroll->setWidget(choices);
    choicesScroll->setWidgetResizable(true);
    choicesScroll->setFrameShape(QFrame::NoFrame);
    auto *rows = new QWidget;
    vRowsPlace = new QVBoxLayout(rows);
    vRowsPlace->setContentsMargins(0, 0, 0, 0);
    Splitter_Rows = new QSplitter(Qt::Vertical, this);
    Splitter_Rows->setObjectName(QStringLiteral("Splitter_Rows"));
    Splitter_Rows->setChildrenCollapsible(false);
    Splitter_Rows->addWidget(choicesScroll);
    Splitter_Rows->addWidget(rows);
    Splitter_Rows->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Splitter_Rows, 1);
    pKindChanged();
    // Wide enough for the choices without scrolling sideways, as high as the smallest screen allows.
    choicesScroll->setObjectName(QStringLiteral("ScrollArea_Choices"));
    const QMargins margins = layout->contentsMargins();
    resize(choices->sizeHint().width() + margins.left() + margins.right() +
               style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * choicesScroll->frameWidth(),
           700);
}

// The six-column kind always carries the start balance.
void TForm_Acc_AnalyticalReport::pKindChanged()
{
    if (fReportType() == 6) CheckBox_Start->setChecked(true);
    CheckBox_Start->setEnabled(fReportType() != 6);
}

int TForm_Acc_AnalyticalReport::fReportType() const
{
    return RadioButton_Kind[0]->isChecked() ? 2 : RadioButton_Kind[1]->isChecked() ? 4 : 6;
}

namespace {
// A colour row holds six: levels 1 to 6 are kind 2's, levels 7 to 10 kind 4's first four.
std::pair<int, int> fLevelColourSlot(int level)
{
    return level <= 6 ? std::pair{2, level} : std::pair{4, level - 6};
}
} // namespace

void TForm_Acc_AnalyticalReport::pPaintColours()
{
    for (int n = 1; n <= int(Panel_Color.size()); ++n) {
        const auto [kind, slot] = fLevelColourSlot(n);
        const QColor colour = fPrintColour(kind, slot);
        Panel_Color[n - 1]->setStyleSheet(
            colour.isValid() ? QStringLiteral("background-color: %1").arg(colour.name()) : QString());
    }
}

void TForm_Acc_AnalyticalReport::pColourClicked(int n)
{
    const auto [kind, slot] = fLevelColourSlot(n);
    const QColor colour = fChooseColor(fPrintColour(kind, slot), this);
    if (colour.isValid() && fStorePrintColour(kind, slot, colour)) pPaintColours();
}

QString TForm_Acc_AnalyticalReport::fNumbersYear() const
{
    // Voucher numbers run within the fiscal year the period starts in.
    const QString year = fAccFiscalYearStartOf(Period->fStart());
    return year.isEmpty() ? Session.FiscalYearStart : year;
}

void TForm_Acc_AnalyticalReport::pPeriodChanged()
{
    // A range of voucher numbers lies inside one fiscal year.
    const bool oneYear =
        Period->ComboBox_StartFiscal->currentIndex() == Period->ComboBox_EndFiscal->currentIndex();
    RadioButton_Number->setEnabled(oneYear);
    if (!oneYear) RadioButton_Date->setChecked(true);
}

void TForm_Acc_AnalyticalReport::AclFilterExecute()
{
    fSpecialFilterDialog(this, vSpecialFilter, MyEdit_StartDate->text(), MyEdit_EndDate->text());
}

bool TForm_Acc_AnalyticalReport::fConfReport()
{
    QList<int> indexes;
    for (QComboBox *combo : ComboBox_Order)
        indexes << combo->currentIndex();
    TAnalyticalOptions options;
    const QString error = fAnalyticalLevelError(indexes, &options.levels);
    if (!error.isEmpty()) {
        pMsgError(error);
        return false;
    }
    options.byDate = RadioButton_Date->isChecked();
    options.startDate = MyEdit_StartDate->text();
    options.endDate = MyEdit_EndDate->text();
    options.year = fNumbersYear();
    options.startNo = MyEdit_StartNo->text().toInt();
    options.endNo = MyEdit_EndNo->text().toInt();
    options.remindType = RadioButton_Remind[0]->isChecked() ? 1 : RadioButton_Remind[1]->isChecked() ? 2 : 3;
    options.reportType = fReportType();
    options.startEnd = CheckBox_StartEnd->isChecked();
    options.closeAccount = CheckBox_CloseAccount->isChecked();
    options.startRemind = CheckBox_Start->isChecked();
    options.filter = vSpecialFilter;
    options.group = vGroup;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        pOpenAnalyticalReport(*ADO_Report, options);
    } catch (const SqlError &sqlError) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(sqlError);
        return false;
    }
    QApplication::restoreOverrideCursor();

    // The export grid: code and title of each chosen level, then the amount columns of the kind.
    const QStringList captions = fAnalyticalLevelCaptions();
    QList<QPair<QString, QString>> columns;
    for (int i = 0; i < options.levels.size(); ++i) {
        const int slot = i == options.levels.size() - 1 ? 10 : i + 1;
        const QString caption = captions.at(options.levels.at(i));
        columns << qMakePair(QStringLiteral("Code%1").arg(slot), QStringLiteral("کد ") + caption)
                << qMakePair(QStringLiteral("Name%1").arg(slot), QStringLiteral("عنوان ") + caption);
    }
    if (options.reportType == 6)
        columns << qMakePair(QStringLiteral("StartDebtor"), QStringLiteral("بدهکار ابتدای دوره"))
                << qMakePair(QStringLiteral("StartCreditor"), QStringLiteral("بستانکار ابتدای دوره"));
    if (options.reportType != 2)
        columns << qMakePair(QStringLiteral("Debtor"), QStringLiteral("بدهکار گردش طی دوره"))
                << qMakePair(QStringLiteral("Creditor"), QStringLiteral("بستانکار گردش طی دوره"));
    columns << qMakePair(QStringLiteral("DebrisDebtor"), QStringLiteral("بدهکار مانده پایان دوره"))
            << qMakePair(QStringLiteral("DebrisCreditor"), QStringLiteral("بستانکار مانده پایان دوره"));
    delete MyDBGrid_Export;
    MyDBGrid_Export = fListGrid(ADO_Report, columns, this);
    MyDBGrid_Export->setObjectName(QStringLiteral("MyDBGrid_Export"));
    for (int i = 2 * int(options.levels.size()); i < MyDBGrid_Export->Columns().Count(); ++i)
        MyDBGrid_Export->Columns()[i]->SetUseSaparator(true);
    vRowsPlace->addWidget(MyDBGrid_Export);
    // The first rows shown take two thirds of the height; later runs keep the user's division.
    if (!vRowsShown) {
        vRowsShown = true;
        const int height = Splitter_Rows->height();
        Splitter_Rows->setSizes({height / 3, height - height / 3});
    }
    return true;
}

void TForm_Acc_AnalyticalReport::AclPrintingExecute()
{
    pPrint(ListPrint::Print);
}

void TForm_Acc_AnalyticalReport::pPrint(ListPrint kind)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print) || !fConfReport()) return;
    pControlUsers(this, TOperationType::OpPrintReport, 0, QString(), QString(),
                  QStringLiteral("گزارش چاپ تراز آزمایشی"));
    pPrintList(this, kind, QStringLiteral("Rep_Acc_AnalyticalReport%1").arg(fReportType()), *ADO_Report);
}

void TForm_Acc_AnalyticalReport::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel) || !fConfReport()) return;
    pControlUsers(this, TOperationType::OpExcellRepor, 0, QString(), QString(),
                  QStringLiteral("گزارش اکسل تراز آزمایشی"));
    QStringList levels;
    for (QComboBox *combo : ComboBox_Order) {
        if (combo->currentIndex() == NoneLevel) break;
        levels << combo->currentText();
    }
    const int kind = fReportType();
    const QString sheet = QStringLiteral("گزارش تحلیلی") +
                          (kind == 2   ? QStringLiteral(" دو ستونی")
                           : kind == 4 ? QStringLiteral(" چهار ستونی")
                                       : QStringLiteral(" شش ستونی")) +
                          (CheckBox_Start->isChecked() ? QStringLiteral(" با ابتدای دوره")
                                                       : QStringLiteral(" بدون ابتدای دوره"));
    auto *form = new TForm_Main_ExportTo(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->AddFieldToLisBox(ADO_Report, MyDBGrid_Export, levels.join(QStringLiteral(" / ")), sheet);
    form->show();
}

void TForm_Acc_AnalyticalReport::AclReportTaskExecute()
{
    if (Edit_Path->text().trimmed().isEmpty()) {
        pMsgError(QStringLiteral("مسیر فایل نباید خالی باشد!!!"));
        return;
    }
    const QString textPath =
        QFileInfo(Edit_Path->text().trimmed()).absoluteDir().filePath(QStringLiteral("DISK.TXT"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    bool ok = false;
    try {
        ok = fWriteReportTask(
            fReportTaskRows(MyEdit_StartDate->text(), MyEdit_EndDate->text(), fReportTaskFunction()),
            QDir(fTempFilesFolder()).filePath(QStringLiteral("Wh2.dbf")), textPath, &error);
    } catch (const SqlError &sqlError) {
        error = sqlError.text;
    }
    QApplication::restoreOverrideCursor();
    if (!ok) {
        qWarning("statement of sales: %s", qPrintable(error));
        pMsgError(TaskFailed);
        return;
    }
    pMsgInfo(QStringLiteral("عملیات با موفقیت انجام شد."));
}

void TForm_Acc_AnalyticalReport::AclErrorExecute()
{
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("Nationality"), QStringLiteral("نوع پیمانکار"), QStringLiteral("70"),
                   QStringLiteral("Int"), QStringLiteral("edNone"), QString());
    list.ColumnAdd(QStringLiteral("CodeCompany"), QStringLiteral("کد شرکت/شخص"), QStringLiteral("70"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QString());
    list.ColumnAdd(QStringLiteral("NameFormal"), QStringLiteral("نام خانوادگی / نام شرکت"),
                   QStringLiteral("120"), QStringLiteral("Char"), QStringLiteral("edNone"), QString());
    list.ColumnAdd(QStringLiteral("SumCreditor"), QStringLiteral("مبلغ فروش"), QStringLiteral("110"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QString());
    list.ColumnAdd(QStringLiteral("NationalCode"), QStringLiteral("شناسه ملی"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QString());
    list.ColumnAdd(QStringLiteral("Codes"), QStringLiteral("شماره اقتصادی/شماره ملی/شماره فراگیر"),
                   QStringLiteral("100"), QStringLiteral("Char"), QStringLiteral("edNone"), QString());
    list.ColumnAdd(QStringLiteral("PostalCode"), QStringLiteral("کد پستی"), QStringLiteral("80"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QString());
    list.ColumnAdd(QStringLiteral("Fault"), QStringLiteral("خطا"), QStringLiteral("120"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QString());
    list.ColumnAdd(QStringLiteral("Address"), QStringLiteral("آدرس"), QStringLiteral("500"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QString());
    const SqlStatement faults =
        fAccReportTaskFaults(MyEdit_StartDate->text(), MyEdit_EndDate->text(), fReportTaskFunction());
    list.FormInit(faults.sql, QStringLiteral("لیست"), QString(), faults.values, false, 0, 0, true, true);
    list.AclOk->setVisible(false);
    list.setWindowState(Qt::WindowMaximized);
    list.exec();
}
