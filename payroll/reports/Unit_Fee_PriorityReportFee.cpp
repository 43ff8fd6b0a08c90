#include "reports/Unit_Fee_PriorityReportFee.h"

#include "reports/Unit_Fee_ReportListData.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "report/ReportEngine.h"
#include "reports/Unit_Fee_Main.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int MaxItems = 99;
const char *const ListTitles[] = {"اطلاعاتی", "کسورات", "مزایا"};
// The message of the list that already holds an item, looked up benefits first.
const char *const HeldMessages[] = {"عامل انتخابی در عوامل اطلاعاتی اضافه شده است.",
                                    "عامل انتخابی در عوامل کسورات اضافه شده است.",
                                    "عامل انتخابی در عوامل مزایا اضافه شده است."};
const QString TooMany = QStringLiteral("تعداد عوامل شما بیشتر از 99 مورد می باشد.");
// The fill's groups in their order.
const char *const GroupTitles[] = {"مزايا", "کسورات", "اطلاعاتي"};

// The person grid's columns, in its order (fFeeShortReportPersons names where each is read).
struct PersonColumn
{
    const char *field;
    const char *caption;
};
constexpr PersonColumn PersonColumns[] = {
    {"PersonelCode", "کد پرسنلي"},     {"CodeFormal", "کد تفضيلي"},
    {"NamePersonel", "نام"},           {"FamilyPersonel", "نام خانوادگي"},
    {"NameCostCenter", "مرکز هزينه"},  {"Sex", "جنسيت"},
    {"Certificate", "شماره شناسنامه"}, {"CertificateSerial", "شماره سريال شناسنامه"},
    {"NationalCode", "کد ملي"},        {"BirthDate", "تاريخ تولد"},
    {"FatherName", "نام پدر"},         {"Single", "وضعيت تاهل"},
    {"WorkStart", "شروع فعاليت"},      {"WorkEnd", "خاتمه فعاليت"},
    {"AccountNumber", "شماره حساب"},   {"UnitName", "واحد سازماني"},
    {"PostName", "پست سازماني"}};

int fRoundUp(int count, int v)
{
    return (count + v - 1) / v * v;
}
} // namespace

int TForm_Fee_PriorityReportFee::fCounterBox(int info, int under, int add, int v)
{
    return fRoundUp(info, v) + fRoundUp(under, v) + fRoundUp(add, v);
}

// The second test rounds by 3, as the layouts were always chosen; the last refuses above 99.
int TForm_Fee_PriorityReportFee::fReportRow(int info, int under, int add)
{
    if (fCounterBox(info, under, add, 3) <= 33) return 4;
    if (fCounterBox(info, under, add, 3) <= 44) return 5;
    if (fCounterBox(info, under, add, 6) <= 66) return 7;
    if (fCounterBox(info, under, add, 8) > MaxItems) return 0;
    return 10;
}

TForm_Fee_PriorityReportFee::TForm_Fee_PriorityReportFee(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_PriorityReportFee"));
    setWindowTitle(QStringLiteral(" انتخاب عوامل جهت نمايش در ريز گزارش حقوق و دستمزد"));
    setLayoutDirection(Qt::RightToLeft);
    const auto action = [this](const char *name, const QString &caption, const QKeySequence &key,
                               const std::function<void()> &run) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions(
        {action("AclOK", QStringLiteral("ذخيره اولويت نمايش"), QKeySequence(Qt::Key_F2),
                [this] { AclOKExecute(); }),
         action("AclPrinting", QStringLiteral("چاپ"), {}, [this] { P_ConfigPrint(1); }),
         action("AclPrintPreview", QStringLiteral("پيش نمايش"), QKeySequence(QStringLiteral("Ctrl+P")),
                [this] { P_ConfigPrint(2); }),
         action("AclPrintSetup", QStringLiteral("طراحي"), QKeySequence(QStringLiteral("Ctrl+D")),
                [this] { P_ConfigPrint(3); }),
         action("AclExportTo", QStringLiteral("ارسال به اکسل"), {}, [this] { AclExportToExecute(); }),
         action("AclClear", QStringLiteral("پاک کردن فهرستها"), {}, [this] { AclClearExecute(); }),
         action("AclExit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape), [this] { reject(); })});

    DBLookup_Employee = new QComboBox(this);
    DBLookup_Employee->setObjectName(QStringLiteral("DBLookup_Employee"));
    DBLookupCombo_Insurance = new QComboBox(this);
    DBLookupCombo_Insurance->setObjectName(QStringLiteral("DBLookupCombo_Insurance"));
    ComboBox_MonthName = new QComboBox(this);
    ComboBox_MonthName->setObjectName(QStringLiteral("ComboBox_MonthName"));
    ComboBox_MonthNo = new QComboBox(this);
    ComboBox_MonthNo->setObjectName(QStringLiteral("ComboBox_MonthNo"));
    ComboBox_MonthNo->hide();
    DBLookupComboBox_StartMonth = new QComboBox(this);
    DBLookupComboBox_StartMonth->setObjectName(QStringLiteral("DBLookupComboBox_StartMonth"));
    for (int m = 1; m <= 12; ++m)
        DBLookupComboBox_StartMonth->addItem(
            fMonthName(QStringLiteral("1400/%1/01").arg(m, 2, 10, QLatin1Char('0')), QStringLiteral("FA")),
            m);
    DBLookupComboBox_StartMonth->setCurrentIndex(
        qBound(0, Session.FiscalYearStart.mid(5, 2).toInt() - 1, 11));
    try {
        for (const FeeListEntry &type : fFeeEmployeeTypeEntries())
            DBLookup_Employee->addItem(type.name, type.key);
        for (const FeeListEntry &insurance : fFeeInsuranceEntries())
            DBLookupCombo_Insurance->addItem(insurance.name, insurance.key);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pFiscalMonths(ComboBox_MonthName, ComboBox_MonthNo);
    const auto monthChosen = [this] {
        ComboBox_MonthNo->setCurrentIndex(ComboBox_MonthName->currentIndex());
        pSetPayrollMonth(ComboBox_MonthNo->currentText(), ComboBox_MonthName->currentText());
    };
    monthChosen();

    const auto check = [this](const char *name, const QString &caption) {
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    CheckBox_Sum = check("CheckBox_Sum", QStringLiteral("گزارش به شکل تجمعي"));
    CheckBox_Month = check("CheckBox_Month", QStringLiteral("به تفکيک ماه"));
    CheckBox_Latin = check("CheckBox_Latin", QStringLiteral("گزارش لاتين"));
    CheckBox_ShowAllPersons = check("CheckBox_ShowAllPersons", QStringLiteral("افراد غير فعال"));
    CheckBox_AllPersonel = check("CheckBox_AllPersonel", QStringLiteral("تمام استخدامي ها"));
    CheckBox_NoPersonel = check("CheckBox_NoPersonel", QStringLiteral("خلاصه ليست"));
    CheckBox_Month->setEnabled(false);
    CheckBox_ShowAllPersons->setEnabled(false);

    MyDBGrid_BehoofList = new QTableWidget(0, 3, this);
    MyDBGrid_BehoofList->setObjectName(QStringLiteral("MyDBGrid_BehoofList"));
    MyDBGrid_BehoofList->setHorizontalHeaderLabels(
        {QStringLiteral("نام عامل"), QStringLiteral("گروه عامل"), QStringLiteral("نوع عامل")});
    MyDBGrid_BehoofList->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyDBGrid_BehoofList->setSelectionMode(QAbstractItemView::SingleSelection);
    MyDBGrid_BehoofList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid_BehoofList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    MyDBGrid_BehoofList->verticalHeader()->hide();

    TabWidget_Lists = new QTabWidget(this);
    TabWidget_Lists->setObjectName(QStringLiteral("TabWidget_Lists"));
    for (int list = 0; list < 3; ++list) {
        auto *page = new QWidget(TabWidget_Lists);
        ListBox[list] = new QListWidget(page);
        ListBox[list]->setObjectName(QStringLiteral("ListBox_%1")
                                         .arg(QLatin1String(list == Info    ? "Info"
                                                            : list == Under ? "Under"
                                                                            : "Add")));
        Label_Count[list] = new QLabel(page);
        connect(ListBox[list], &QListWidget::currentRowChanged, this, [this] { pLock(); });
        connect(ListBox[list], &QListWidget::itemDoubleClicked, this, [this, list] { pDelItem(list); });
        auto *buttons = new QVBoxLayout;
        for (const auto &[caption, run] :
             {std::pair<QString, std::function<void()>>{QStringLiteral("افزودن"),
                                                        [this, list] { fAddItem(list); }},
              {QStringLiteral("حذف"), [this, list] { pDelItem(list); }},
              {QStringLiteral("بالا"), [this, list] { pChangeOrder(list, -1); }},
              {QStringLiteral("پايين"), [this, list] { pChangeOrder(list, 1); }}}) {
            auto *button = new QPushButton(caption, page);
            connect(button, &QPushButton::clicked, this, run);
            buttons->addWidget(button);
        }
        buttons->addStretch();
        buttons->addWidget(Label_Count[list]);
        auto *pageLayout = new QHBoxLayout(page);
        pageLayout->addWidget(ListBox[list], 1);
        pageLayout->addLayout(buttons);
        TabWidget_Lists->addTab(page, QString::fromUtf8(ListTitles[list]));
    }
    connect(TabWidget_Lists, &QTabWidget::currentChanged, this, [this](int list) { AclPlusExecute(list); });
    connect(MyDBGrid_BehoofList, &QTableWidget::cellDoubleClicked, this,
            [this] { fAddItem(TabWidget_Lists->currentIndex()); });

    MyDBGrid_PersonelList = new QTableWidget(0, int(std::size(PersonColumns)), this);
    MyDBGrid_PersonelList->setObjectName(QStringLiteral("MyDBGrid_PersonelList"));
    QStringList captions;
    for (const PersonColumn &c : PersonColumns)
        captions << QString::fromUtf8(c.caption);
    MyDBGrid_PersonelList->setHorizontalHeaderLabels(captions);
    MyDBGrid_PersonelList->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyDBGrid_PersonelList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MyDBGrid_PersonelList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid_PersonelList->verticalHeader()->hide();
    auto *selectAll =
        action("AclSelectAll", QStringLiteral("انتخاب همه"), QKeySequence(QStringLiteral("Ctrl+A")),
               [this] { MyDBGrid_PersonelList->selectAll(); });
    addAction(selectAll);

    auto *period = new QGridLayout;
    period->addWidget(new QLabel(QStringLiteral("نوع استخدام :"), this), 0, 0);
    period->addWidget(DBLookup_Employee, 0, 1);
    period->addWidget(new QLabel(QStringLiteral("نوع بيمه :"), this), 0, 2);
    period->addWidget(DBLookupCombo_Insurance, 0, 3);
    period->addWidget(new QLabel(QStringLiteral("ماه :"), this), 0, 4);
    period->addWidget(ComboBox_MonthName, 0, 5);
    period->addWidget(new QLabel(QStringLiteral("از ماه :"), this), 0, 6);
    period->addWidget(DBLookupComboBox_StartMonth, 0, 7);
    auto *options = new QHBoxLayout;
    for (QCheckBox *box : {CheckBox_Sum, CheckBox_Month, CheckBox_ShowAllPersons, CheckBox_AllPersonel,
                           CheckBox_NoPersonel, CheckBox_Latin})
        options->addWidget(box);
    options->addStretch();
    auto *lists = new QHBoxLayout;
    lists->addWidget(MyDBGrid_BehoofList, 1);
    lists->addWidget(TabWidget_Lists, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(period);
    layout->addLayout(options);
    layout->addLayout(lists, 3);
    layout->addWidget(MyDBGrid_PersonelList, 2);
    Label_Status = new QLabel(this);
    Label_Status->setObjectName(QStringLiteral("Label_Status"));
    layout->addWidget(Label_Status);
    resize(1200, 680);

    const auto reload = [this] {
        if (vShowing) AclSearchEmployeeExecute();
    };
    connect(DBLookup_Employee, &QComboBox::currentIndexChanged, this, reload);
    connect(DBLookupCombo_Insurance, &QComboBox::currentIndexChanged, this, reload);
    connect(CheckBox_AllPersonel, &QCheckBox::toggled, this, reload);
    connect(CheckBox_ShowAllPersons, &QCheckBox::toggled, this, reload);
    connect(ComboBox_MonthName, &QComboBox::currentIndexChanged, this, [monthChosen, reload] {
        monthChosen();
        reload();
    });
    connect(DBLookupComboBox_StartMonth, &QComboBox::currentIndexChanged, this, reload);
    connect(CheckBox_Sum, &QCheckBox::toggled, this, [this, reload](bool on) {
        CheckBox_Month->setEnabled(on);
        CheckBox_ShowAllPersons->setEnabled(on);
        if (!on) {
            CheckBox_Month->setChecked(false);
            CheckBox_ShowAllPersons->setChecked(false);
        }
        reload();
    });
    connect(CheckBox_Latin, &QCheckBox::toggled, this, [this] {
        pShowItems();
        pLoadPersons();
    });

    vShowing = true;
    AclSearchEmployeeExecute();
    AclPlusExecute(Info);
}

int TForm_Fee_PriorityReportFee::fEmployee() const
{
    return DBLookup_Employee->currentIndex() < 0 ? -1 : DBLookup_Employee->currentData().toInt();
}

int TForm_Fee_PriorityReportFee::fInsurance() const
{
    return DBLookupCombo_Insurance->currentIndex() < 0 ? -1 : DBLookupCombo_Insurance->currentData().toInt();
}

int TForm_Fee_PriorityReportFee::fYear() const
{
    return ComboBox_MonthNo->currentText().left(4).toInt();
}

int TForm_Fee_PriorityReportFee::fMonth() const
{
    return ComboBox_MonthNo->currentText().mid(5, 2).toInt();
}

const TForm_Fee_PriorityReportFee::Item *TForm_Fee_PriorityReportFee::fItem(const QString &code) const
{
    for (const Item &item : vItems)
        if (item.code == code) return &item;
    return nullptr;
}

// The items of the type (or of every type) the caller may see, then the type's saved lists and its persons.
void TForm_Fee_PriorityReportFee::AclSearchEmployeeExecute()
{
    vItems.clear();
    // The window opens without a complaint; the line below the lists says what is missing.
    Label_Status->setText(
        DBLookup_Employee->count() == 0
            ? QStringLiteral("هیچ نوع استخدامی در سیستم تعریف نشده است !")
            : QStringLiteral("استخدامی نوع %1 فعال می باشد .").arg(DBLookup_Employee->currentText()));
    if (DBLookup_Employee->count() > 0) {
        const bool all = CheckBox_AllPersonel->isChecked();
        try {
            vItems = fFeeShortReportItems(all ? QVariant() : QVariant(fEmployee()),
                                          all ? QVariant() : QVariant(fInsurance()));
        } catch (const SqlError &e) {
            pMsgServerRefusal(e);
        }
        std::stable_sort(vItems.begin(), vItems.end(),
                         [](const Item &a, const Item &b) { return a.group < b.group; });
    }
    pShowItems();
    if (vItems.isEmpty())
        AclClearExecute();
    else
        AclFetchExecute();
    pLoadPersons();
    pLock();
}

void TForm_Fee_PriorityReportFee::pShowItems()
{
    const int side = TabWidget_Lists->currentIndex() == Info    ? 2
                     : TabWidget_Lists->currentIndex() == Under ? 1
                                                                : 0;
    vShown.clear();
    for (int i = 0; i < vItems.size(); ++i)
        if (vItems.at(i).side == side) vShown << i;
    MyDBGrid_BehoofList->setRowCount(int(vShown.size()));
    for (int row = 0; row < vShown.size(); ++row) {
        const Item &item = vItems.at(vShown.at(row));
        const QString texts[] = {CheckBox_Latin->isChecked() ? item.english : item.title, item.group,
                                 item.kind};
        for (int c = 0; c < 3; ++c)
            MyDBGrid_BehoofList->setItem(row, c, new QTableWidgetItem(texts[c]));
    }
    if (!vShown.isEmpty()) MyDBGrid_BehoofList->setCurrentCell(0, 0);
}

void TForm_Fee_PriorityReportFee::AclPlusExecute(int list)
{
    if (TabWidget_Lists->currentIndex() != list) TabWidget_Lists->setCurrentIndex(list);
    pShowItems();
    pLock();
}

void TForm_Fee_PriorityReportFee::AclFetchExecute()
{
    for (QListWidget *box : ListBox)
        box->clear();
    try {
        for (const FeeChosenItem &chosen : fFeeShortReportChoice(fEmployee(), vVersion)) {
            const Item *item = fItem(chosen.item);
            auto *entry = new QListWidgetItem(item ? item->title : chosen.item);
            entry->setData(Qt::UserRole, chosen.item);
            ListBox[int(chosen.list)]->addItem(entry);
        }
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    for (QListWidget *box : ListBox)
        box->setCurrentRow(box->count() > 0 ? 0 : -1);
    pCountLabels();
}

bool TForm_Fee_PriorityReportFee::AclOKExecute()
{
    if (DBLookup_Employee->count() == 0) return false;
    try {
        pSaveFeeShortReportChoice(fEmployee(), fCodes(Info), fCodes(Under), fCodes(Add), vVersion);
    } catch (const SqlError &e) {
        // Changed elsewhere since they were read: the user may have the lists read again.
        if (fRefusedReadAgain(e)) AclFetchExecute();
        return false;
    }
    pBalloonStatus(1);
    MyDBGrid_BehoofList->setFocus();
    return true;
}

QStringList TForm_Fee_PriorityReportFee::fCodes(int list) const
{
    QStringList codes;
    for (int i = 0; i < ListBox[list]->count(); ++i)
        codes << ListBox[list]->item(i)->data(Qt::UserRole).toString();
    return codes;
}

bool TForm_Fee_PriorityReportFee::fAddItem(int list)
{
    const int row = MyDBGrid_BehoofList->currentRow();
    if (row < 0 || row >= vShown.size()) return false;
    const Item &item = vItems.at(vShown.at(row));
    for (int held : {int(Add), int(Under), int(Info)})
        if (fCodes(held).contains(item.code)) {
            pMsgError(QString::fromUtf8(HeldMessages[held]));
            return false;
        }
    auto *entry = new QListWidgetItem(CheckBox_Latin->isChecked() ? item.english : item.title);
    entry->setData(Qt::UserRole, item.code);
    ListBox[list]->addItem(entry);
    ListBox[list]->setCurrentRow(ListBox[list]->count() - 1);
    if (row + 1 < MyDBGrid_BehoofList->rowCount()) MyDBGrid_BehoofList->setCurrentCell(row + 1, 0);
    pCountLabels();
    pLock();
    return true;
}

void TForm_Fee_PriorityReportFee::pDelItem(int list)
{
    delete ListBox[list]->takeItem(ListBox[list]->currentRow());
    ListBox[list]->setCurrentRow(ListBox[list]->count() - 1);
    pCountLabels();
    pLock();
}

void TForm_Fee_PriorityReportFee::pChangeOrder(int list, int step)
{
    QListWidget *box = ListBox[list];
    const int row = box->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= box->count()) return;
    box->insertItem(target, box->takeItem(row));
    box->setCurrentRow(target);
}

void TForm_Fee_PriorityReportFee::AclClearExecute()
{
    for (QListWidget *box : ListBox)
        box->clear();
    pCountLabels();
    pLock();
}

void TForm_Fee_PriorityReportFee::pCountLabels()
{
    for (int list = 0; list < 3; ++list) {
        Label_Count[list]->setText(QStringLiteral("تعداد : %1").arg(ListBox[list]->count()));
        TabWidget_Lists->setTabText(
            list,
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(ListTitles[list])).arg(ListBox[list]->count()));
    }
}

void TForm_Fee_PriorityReportFee::pLock()
{
    const bool ready = DBLookup_Employee->count() > 0 && !vItems.isEmpty();
    bool anyList = false;
    for (QListWidget *box : ListBox)
        anyList = anyList || box->count() > 0;
    for (const char *name : {"AclPrintPreview", "AclPrintSetup", "AclOK"})
        if (auto *a = findChild<QAction *>(QLatin1String(name))) a->setEnabled(ready && anyList);
}

// The persons paid in the month (or, with the inactive persons, in any month of the cumulative period).
void TForm_Fee_PriorityReportFee::pLoadPersons()
{
    const bool all = CheckBox_AllPersonel->isChecked();
    const int from = CheckBox_ShowAllPersons->isChecked() && CheckBox_ShowAllPersons->isEnabled()
                         ? qMin(DBLookupComboBox_StartMonth->currentData().toInt(), fMonth())
                         : fMonth();
    MyDBGrid_PersonelList->setRowCount(0);
    if (fYear() == 0 || fMonth() == 0) return;
    try {
        // The Latin report lists the names in Latin.
        const bool latin = CheckBox_Latin->isChecked();
        QStringList fields;
        for (const PersonColumn &c : PersonColumns) {
            const QString field = QLatin1String(c.field);
            fields << (latin && (field == u"NamePersonel" || field == u"FamilyPersonel")
                           ? field + QStringLiteral("EN")
                           : field);
        }
        for (const QStringList &person :
             fFeeShortReportPersons(fields, all ? QVariant() : QVariant(fEmployee()),
                                    all ? QVariant() : QVariant(fInsurance()), fYear(), from, fMonth())) {
            const int row = MyDBGrid_PersonelList->rowCount();
            MyDBGrid_PersonelList->insertRow(row);
            for (int c = 0; c < fields.size(); ++c)
                MyDBGrid_PersonelList->setItem(row, c, new QTableWidgetItem(person.value(c)));
        }
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    MyDBGrid_PersonelList->selectAll();
}

// Two or more persons chosen: those (all of them only the persons listed, not every person of a
// cumulative period); one or none: the current one.
QStringList TForm_Fee_PriorityReportFee::fSelectedPersons() const
{
    const QModelIndexList rows = MyDBGrid_PersonelList->selectionModel()->selectedRows();
    QStringList codes;
    if (rows.size() >= 2) {
        for (const QModelIndex &index : rows)
            codes << MyDBGrid_PersonelList->item(index.row(), 0)->text();
    } else if (MyDBGrid_PersonelList->currentRow() >= 0) {
        codes << MyDBGrid_PersonelList->item(MyDBGrid_PersonelList->currentRow(), 0)->text();
    } else {
        codes << QString(); // nobody
    }
    return codes;
}

bool TForm_Fee_PriorityReportFee::fErrorValue()
{
    vReportRow = fReportRow(ListBox[Info]->count(), ListBox[Under]->count(), ListBox[Add]->count());
    if (vReportRow == 0) {
        pMsgError(TooMany);
        return false;
    }
    return true;
}

FeeShortReportRequest TForm_Fee_PriorityReportFee::fReportRequest() const
{
    const bool all = CheckBox_AllPersonel->isChecked();
    const bool cumulative = CheckBox_Sum->isChecked();
    return {.employee = all ? QVariant() : QVariant(fEmployee()),
            .insurance = all ? QVariant() : QVariant(fInsurance()),
            .year = fYear(),
            .from =
                cumulative ? qMin(DBLookupComboBox_StartMonth->currentData().toInt(), fMonth()) : fMonth(),
            .month = fMonth(),
            .byMonth = cumulative && CheckBox_Month->isChecked(),
            .withoutPersons = CheckBox_NoPersonel->isChecked(),
            .persons = fSelectedPersons(),
            .information = fCodes(Info),
            .benefits = fCodes(Add),
            .deductions = fCodes(Under)};
}

QVariantMap TForm_Fee_PriorityReportFee::fPrintContext() const
{
    const QString kinds = QStringLiteral("ریز گزارش حقوق و دستمزد / استخدامی %1_%2")
                              .arg(DBLookupCombo_Insurance->currentText(), DBLookup_Employee->currentText());
    QVariantMap context;
    context[QStringLiteral("Title")] =
        CheckBox_Sum->isChecked()
            ? QString(kinds + QStringLiteral(" / سال ") + Session.FiscalYearName)
            : QString(kinds +
                      QStringLiteral(" / %1 ماه سال %2").arg(ComboBox_MonthName->currentText()).arg(fYear()));
    context[QStringLiteral("ByMonth")] = CheckBox_Sum->isChecked() && CheckBox_Month->isChecked();
    context[QStringLiteral("ReportRow")] = vReportRow;
    context[QStringLiteral("Latin")] = CheckBox_Latin->isChecked();
    // The groups in the fill's order (benefits, deductions, information), each item with its column's
    // position in the rows (information, benefits, deductions).
    const int firstOf[3] = {1, 1 + int(ListBox[Info]->count() + ListBox[Add]->count()),
                            1 + int(ListBox[Info]->count())};
    QVariantList groups;
    for (int list : {int(Add), int(Under), int(Info)}) {
        QVariantList items;
        const QStringList codes = fCodes(list);
        for (int i = 0; i < codes.size(); ++i) {
            const Item *item = fItem(codes.at(i));
            if (!item) continue; // no longer offered: its column is empty and its slot untouched
            items << QVariantMap{
                {QStringLiteral("Pos"), firstOf[list] + i},
                {QStringLiteral("Title"), CheckBox_Latin->isChecked() ? item->english : item->title},
                {QStringLiteral("Kind"), item->inType}};
        }
        groups << QVariant(items);
    }
    context[QStringLiteral("Groups")] = groups;
    return context;
}

bool TForm_Fee_PriorityReportFee::fOpenRows(DataSet &rows) const
{
    try {
        pOpenFeeShortReport(rows, fReportRequest());
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    return true;
}

void TForm_Fee_PriorityReportFee::P_ConfigPrint(int mode)
{
    if (!fErrorValue()) return;
    const QStringList templates = {
        QStringLiteral("Rep_Fee_ShortReportFee3"), QStringLiteral("Rep_Fee_ShortReportFee4"),
        QStringLiteral("Rep_Fee_ShortReportFee6"), QStringLiteral("Rep_Fee_ShortReportFee8")};
    const QString name = templates.at(vReportRow == 4 ? 0 : vReportRow == 5 ? 1 : vReportRow == 7 ? 2 : 3);
    DataSet rows(this);
    if (!fOpenRows(rows)) return;
    const FeePrintRequest request(fPrintContext());
    pReportQuery(mode, name, QStringLiteral("ریز گزارش حقوق و دستمزد"), rows);
}

void TForm_Fee_PriorityReportFee::AclExportToExecute()
{
    DataSet rows(this);
    if (!fOpenRows(rows)) return;
    TMyDBGrid grid(this);
    grid.hide();
    const bool latin = CheckBox_Latin->isChecked();
    for (const auto &[field, caption] : {std::pair{"PersonelCode", "کد پرسنلی"},
                                         {"CodeFormal", "کد تفضیلی"},
                                         {latin ? "NamePersonelEN" : "NamePersonel", "نام پرسنل"},
                                         {latin ? "FamilyPersonelEN" : "FamilyPersonel", "نام خانوادگی"},
                                         {"NationalCode", "کد ملی"},
                                         {"NameCostCenter", "مرکز هزینه "},
                                         {"AccountNumber", "شماره حساب"}})
        TForm_Main_ExportTo::pAddColumn(&grid, QLatin1String(field), QString::fromUtf8(caption), false,
                                        QString(), 0);
    const bool byMonth = CheckBox_Sum->isChecked() && CheckBox_Month->isChecked();
    if (byMonth)
        TForm_Main_ExportTo::pAddColumn(&grid, QStringLiteral("NameMonth"), QStringLiteral("ماه"), false,
                                        QString(), 0);
    const QVariantList groups = fPrintContext().value(QStringLiteral("Groups")).toList();
    const char *totals[] = {"MyAdd", "MyUnder", nullptr};
    const char *totalCaptions[] = {"جمع مزایا", "جمع کسورات", nullptr};
    for (int g = 0; g < 3; ++g) {
        for (const QVariant &v : groups.at(g).toList()) {
            const QVariantMap item = v.toMap();
            const int kind = item.value(QStringLiteral("Kind")).toInt();
            const QString field = QStringLiteral("%1%2")
                                      .arg(kind >= 3 && kind <= 5 ? QStringLiteral("T") : QStringLiteral("I"))
                                      .arg(item.value(QStringLiteral("Pos")).toInt());
            TForm_Main_ExportTo::pAddColumn(&grid, field, item.value(QStringLiteral("Title")).toString(),
                                            true, QString(), 0);
        }
        if (totals[g])
            TForm_Main_ExportTo::pAddColumn(&grid, QLatin1String(totals[g]),
                                            QString::fromUtf8(totalCaptions[g]), true, QString(), 0);
    }
    TForm_Main_ExportTo::pAddColumn(&grid, QStringLiteral("Pay"), QStringLiteral("جمع خالص پرداختی"), true,
                                    QString(), 0);
    grid.SetDataSource(&rows);
    const QString title = byMonth
                              ? QStringLiteral("ریز گزارشات حقوق و دستمزد (  همه ماهها / %1 )").arg(fYear())
                              : QStringLiteral("ریز گزارشات حقوق و دستمزد ( %1 ماه / %2 )")
                                    .arg(ComboBox_MonthName->currentText())
                                    .arg(fYear());
    TForm_Main_ExportTo exporter(this);
    exporter.AddFieldToLisBox(&rows, &grid, title, QStringLiteral("ریز گزارشات حقوق و دستمزد"));
    fShowFormModal(exporter);
}

// The fill. R slots a row: the benefits from slot 1, the deductions and then the information from the
// first slot of the next row each; an information group that would pass slot 99 is left out (the user
// told). Each group gets its separator lines, its title centred over its slots, and per slot the item's
// title, its value cell bound to the item's column and, for amounts and days, the footer's sum.
void pShortReportFeeFill(ReportEngine &report, const QVariantMap &context)
{
    fReportMemoText(report, QStringLiteral("Memo_Titr"), context.value(QStringLiteral("Title")).toString());
    const bool byMonth = context.value(QStringLiteral("ByMonth")).toBool();
    if (!byMonth) {
        fReportMemoField(report, QStringLiteral("Memo_NameMonth"), QStringLiteral("PersonelCode"));
        fReportMemoVisible(report, QStringLiteral("Memo_NameMonth"), false);
        fReportMemoVisible(report, QStringLiteral("Memo_Month"), false);
    }
    const bool latin = context.value(QStringLiteral("Latin")).toBool();
    pFeeMemoExpression(
        report, QStringLiteral("Memo_FirstName"),
        QStringLiteral("[frxDBDataset.\"%1\"] [frxDBDataset.\"%2\"]")
            .arg(latin ? QStringLiteral("NamePersonelEN") : QStringLiteral("NamePersonel"),
                 latin ? QStringLiteral("FamilyPersonelEN") : QStringLiteral("FamilyPersonel")));
    const int reportRow = context.value(QStringLiteral("ReportRow")).toInt();
    const int r = qMax(1, reportRow == 10 ? 9 : reportRow - 1);
    const QVariantList groups = context.value(QStringLiteral("Groups")).toList();
    int start = 1;
    int lastSlot = 0;
    for (int g = 0; g < groups.size(); ++g) {
        const QVariantList items = groups.at(g).toList();
        if (items.isEmpty()) continue;
        const int first = start;
        const int last = first + int(items.size()) - 1;
        if (last > 99) {
            pMsgError(QStringLiteral("تعداد عوامل اطلاعاتی بیش از حد مجاز است"));
            break;
        }
        lastSlot = last;
        start = (last + r - 1) / r * r + 1;
        for (const char *prefix : {"Line_H", "Line_D", "Line_F"})
            if (ReportObject *line = report.layout().object(QLatin1String(prefix) + QString::number(first))) {
                line->frameWidth = 2;
                line->visible = true;
            }
        ReportObject *head = report.layout().object(QStringLiteral("Memo_H%1").arg(first));
        ReportObject *tail =
            report.layout().object(QStringLiteral("Memo_H%1").arg(qMin(last, first + r - 1)));
        // The row label of the group's first row, where the template has one.
        fReportMemoText(report, QStringLiteral("Memo_G%1").arg((first - 1) / r + 1),
                        QString::fromUtf8(GroupTitles[g]));
        if (ReportObject *title = report.layout().object(QStringLiteral("Memo_%1").arg(g + 1));
            title && head && tail) {
            const double middle = (head->rect.right() + tail->rect.left()) / 2;
            title->rect.moveLeft(middle - title->rect.width() / 2);
            title->visible = true;
        }
        for (int i = 0; i < items.size(); ++i) {
            const QVariantMap item = items.at(i).toMap();
            const int slot = first + i;
            const int kind = item.value(QStringLiteral("Kind")).toInt();
            const int pos = item.value(QStringLiteral("Pos")).toInt();
            fReportMemoText(report, QStringLiteral("Memo_H%1").arg(slot),
                            item.value(QStringLiteral("Title")).toString());
            if (ReportObject *value = report.layout().object(QStringLiteral("Memo_D%1").arg(slot))) {
                const bool time = kind >= 3 && kind <= 5;
                value->dataSetName = ReportDataSetFirst;
                value->dataField =
                    QStringLiteral("%1%2").arg(time ? QStringLiteral("T") : QStringLiteral("I")).arg(pos);
                value->text = QStringLiteral("[frxDBDataset.\"%1\"]").arg(value->dataField);
                if (!time) {
                    value->formatKind = QStringLiteral("fkNumeric");
                    value->formatText = kind == 1 ? QStringLiteral("#,##0.##") : QStringLiteral("#,##0");
                }
                pReportMemoReading(*value, kind);
            }
            if (kind == -1 || kind == 0 || kind == 2 || kind == 6)
                pFeeMemoExpression(report, QStringLiteral("Memo_F%1").arg(slot),
                                   QStringLiteral("[SUM(<frxDBDataset.\"I%1\">,MasterData1,2)]").arg(pos));
        }
    }
    // The bands keep only the rows of slots in use.
    const int rows = qMax(1, (lastSlot + r - 1) / r);
    for (ReportPage &page : report.layout().pages)
        for (ReportBand &band : page.bands) {
            const QString key = band.name == QLatin1String("MasterData1") ? QStringLiteral("Memo_D1")
                                : band.name == QLatin1String("Header1")   ? QStringLiteral("Memo_H1")
                                : band.name == QLatin1String("Footer1")   ? QStringLiteral("Memo_F1")
                                                                          : QString();
            if (key.isEmpty()) continue;
            double slotTop = -1, slotHeight = 0;
            for (ReportObject &o : band.objects)
                if (o.name == key) slotTop = o.rect.top(), slotHeight = o.rect.height();
            if (slotTop < 0) continue;
            const double bottom = slotTop + rows * slotHeight;
            for (ReportObject &o : band.objects) {
                if (o.rect.top() >= bottom) o.visible = false;
                if (o.kind == ReportObjectKind::Line || o.rect.bottom() > bottom)
                    o.rect.setHeight(qMax(0.0, qMin(o.rect.height(), bottom - o.rect.top())));
            }
            band.height = bottom;
        }
}
