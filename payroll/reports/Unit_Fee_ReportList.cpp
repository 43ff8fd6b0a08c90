#include "reports/Unit_Fee_ReportList.h"

#include "reports/Unit_Fee_ReportListData.h"

#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "controls/Unit_PeriodWarning.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_Reports.h"
#include "text/Money.h"
#include "text/Unit_Keyboard.h"
#include "text/Unit_Numbers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

namespace {
constexpr int ListFirstReport = 7570;
constexpr int ListSortRole = Qt::UserRole + 1;

const QStringList ListAreaCaptions{QStringLiteral("اطلاعات پرونده ای"),
                                   QStringLiteral("اطلاعات احکام"),
                                   QStringLiteral("اطلاعات وام"),
                                   QStringLiteral("صندوق پس انداز"),
                                   QStringLiteral("بیمه تکمیلی"),
                                   QStringLiteral("اطلاعات ماهانه"),
                                   QStringLiteral("فیش حقوقی"),
                                   QStringLiteral("تایم شیت"),
                                   QStringLiteral("سنوات"),
                                   QStringLiteral("عیدی"),
                                   QStringLiteral("مرخصی")};

FeeListRead fListGroups(FormalGroupType type)
{
    return [type] { return fFeeFormalGroups(type); };
}

// A lookup list of the company's rows, the first entry empty for all (code 0).
QComboBox *fListCodes(QWidget *parent, const char *name, const FeeListRead &read)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItem(QString(), 0);
    try {
        for (const FeeListEntry &entry : read())
            box->addItem(entry.name, entry.key);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    box->setMaxVisibleItems(15);
    box->setMinimumWidth(120);
    return box;
}
} // namespace

QGroupBox *fPersonsShown(QWidget *parent, QButtonGroup *&group)
{
    auto *persons = new QGroupBox(QStringLiteral("نمایش افراد"), parent);
    auto *row = new QHBoxLayout(persons);
    row->setContentsMargins(4, 0, 4, 0);
    group = new QButtonGroup(parent);
    for (const auto &[id, caption] :
         {std::pair{0, QStringLiteral("فعال")}, std::pair{1, QStringLiteral("غیرفعال")},
          std::pair{2, QStringLiteral("همه")}}) {
        auto *radio = new QRadioButton(caption, persons);
        radio->setObjectName(QStringLiteral("RadioButton_Persons%1").arg(id));
        group->addButton(radio, id);
        row->addWidget(radio);
    }
    return persons;
}

TForm_Fee_ReportList::TForm_Fee_ReportList(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_ReportList"));
    setWindowTitle(QStringLiteral("گزارش تحليلي"));
    pBrowseOnly();
    pNoQuestionOnLeaving();
    Period = fReportPeriod(this);
    Label_Warning = new TPeriodWarning(this);

    auto *filters = new QGroupBox(this);
    filters->setObjectName(QStringLiteral("Panel_Filter"));
    auto *grid = new QGridLayout(filters);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    grid->addLayout(Period->fLayout(filters), 0, 0, 3, 1);
    MyEdit_PersonelCode = new QLineEdit(filters);
    MyEdit_PersonelCode->setObjectName(QStringLiteral("MyEdit_PersonelCode"));
    ComboBox_Employee = fListCodes(filters, "ComboBox_Employee", fFeeEmployeeTypeEntries);
    // Its list drops down 300 pixels wide; the box itself keeps to the panel.
    ComboBox_Employee->view()->setMinimumWidth(300);
    ComboBox_Insurance = fListCodes(filters, "ComboBox_Insurance", fFeeInsuranceEntries);
    const QList<std::pair<QString, QWidget *>> cells{
        {QStringLiteral("کد پرسنلي:"), MyEdit_PersonelCode},
        {QStringLiteral("گروه تفصیلی"),
         fPickEdit(MyEdit_GroupFormal, "MyEdit_GroupFormal", fListGroups(FormalGroupType::DetailAccount))},
        {QStringLiteral("مرکز مسئوليت:"), fPickEdit(MyEdit_CostCenter, "MyEdit_CostCenter", fFeeCostCenters)},
        {QStringLiteral("گروه مرکز مسئوليت:"),
         fPickEdit(MyEdit_GroupCost, "MyEdit_GroupCost", fListGroups(FormalGroupType::CostCenter))},
        {QStringLiteral("فعالیت:"), fPickEdit(MyEdit_Project, "MyEdit_Project", fFeeProjects)},
        {QStringLiteral("گروه فعالیت:"),
         fPickEdit(MyEdit_GroupProject, "MyEdit_GroupProject", fListGroups(FormalGroupType::Project))},
        {QStringLiteral("نوع استخدام:"), ComboBox_Employee},
        {QStringLiteral("نوع بيمه:"), ComboBox_Insurance}};
    for (int i = 0; i < cells.size(); ++i) {
        grid->addWidget(new QLabel(cells[i].first, filters), i % 3, 1 + (i / 3) * 2);
        grid->addWidget(cells[i].second, i % 3, 2 + (i / 3) * 2);
    }
    QGroupBox *persons = fPersonsShown(filters, RadioGroup_Persons);
    RadioGroup_Persons->button(0)->setChecked(true);
    grid->addWidget(persons, 2, 5, 1, 2);
    auto *buttons = new QHBoxLayout;
    Button_Apply = new QPushButton(QStringLiteral("اعمال فیلتر"), filters);
    Button_Apply->setObjectName(QStringLiteral("Button_Apply"));
    Button_Excel = new QPushButton(QStringLiteral("گزارش اکسل"), filters);
    Button_Excel->setObjectName(QStringLiteral("Button_Excel"));
    Button_Exit = new QPushButton(QStringLiteral("خروج"), filters);
    Button_Exit->setObjectName(QStringLiteral("Button_Exit"));
    for (QPushButton *button : {Button_Apply, Button_Excel, Button_Exit})
        buttons->addWidget(button);
    grid->addLayout(buttons, 0, 7, 2, 1);
    grid->addWidget(Label_Warning, 2, 7);
    grid->setColumnStretch(8, 1);
    connect(Button_Apply, &QPushButton::clicked, this, [this] { AclApplyFilterExecute(); });
    connect(Button_Excel, &QPushButton::clicked, this, [this] { AclExcelExecute(); });
    connect(Button_Exit, &QPushButton::clicked, this, &TFormBase::reject);

    // The result: a search box, the grid and its footer row.
    MyEdit_Search = new QLineEdit(this);
    MyEdit_Search->setObjectName(QStringLiteral("MyEdit_Search"));
    MyEdit_Search->setPlaceholderText(QStringLiteral("جستجو . . ."));
    Model = new QStandardItemModel(this);
    Proxy = new QSortFilterProxyModel(this);
    Proxy->setSourceModel(Model);
    Proxy->setFilterKeyColumn(-1);
    Proxy->setSortRole(ListSortRole);
    Grid_Report = new QTableView(this);
    Grid_Report->setObjectName(QStringLiteral("Grid_Report"));
    Grid_Report->setModel(Proxy);
    Grid_Report->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Report->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Report->setAlternatingRowColors(true);
    // The server's order until a title is clicked.
    Grid_Report->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    Grid_Report->setSortingEnabled(true);
    // No row numbers: the footer's cells stand under the columns.
    Grid_Report->verticalHeader()->hide();
    Grid_Report->horizontalHeader()->setMinimumHeight(30);
    Grid_Report->horizontalHeader()->setDefaultSectionSize(100);
    Grid_Footer = new QTableWidget(1, 0, this);
    Grid_Footer->setObjectName(QStringLiteral("Grid_Footer"));
    Grid_Footer->horizontalHeader()->hide();
    Grid_Footer->verticalHeader()->hide();
    Grid_Footer->setFixedHeight(Grid_Footer->verticalHeader()->defaultSectionSize() + 4);
    Grid_Footer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid_Footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid_Footer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Footer->setFocusPolicy(Qt::NoFocus);
    connect(Grid_Report->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) { Grid_Footer->setColumnWidth(column, size); });
    connect(Grid_Report->horizontalScrollBar(), &QScrollBar::valueChanged, Grid_Footer->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(MyEdit_Search, &QLineEdit::textEdited, this, &TForm_Fee_ReportList::pSearch);
    connect(Proxy, &QAbstractItemModel::layoutChanged, this, &TForm_Fee_ReportList::pFooters);
    connect(Proxy, &QAbstractItemModel::rowsInserted, this, &TForm_Fee_ReportList::pFooters);
    connect(Proxy, &QAbstractItemModel::rowsRemoved, this, &TForm_Fee_ReportList::pFooters);
    connect(Proxy, &QAbstractItemModel::modelReset, this, &TForm_Fee_ReportList::pFooters);
    Label_Count = new QLabel(this);
    Label_Count->setObjectName(QStringLiteral("Label_Count"));

    // The catalogue: a tab an area, its fields to tick; "انتخاب همه" ticks the active tab's.
    CheckBox_All = new QCheckBox(QStringLiteral("انتخاب همه"), this);
    CheckBox_All->setObjectName(QStringLiteral("CheckBox_All"));
    PageControl_Areas = new QTabWidget(this);
    PageControl_Areas->setObjectName(QStringLiteral("PageControl_Areas"));
    PageControl_Areas->setTabPosition(QTabWidget::West);
    QList<QSet<QString>> names(ListAreaCaptions.size());
    for (int area = 0; area < ListAreaCaptions.size(); ++area) {
        auto *list = new QListWidget(PageControl_Areas);
        list->setObjectName(QStringLiteral("ListBox_Area%1").arg(area));
        PageControl_Areas->addTab(list, ListAreaCaptions[area]);
    }
    try {
        for (const FeeListField &field : fFeeListFields(ListFirstReport)) {
            auto *item = new QListWidgetItem(field.caption, fAreaList(field.area));
            item->setData(Qt::UserRole, field.field);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            names[field.area].insert(field.field.toLower());
        }
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    connect(CheckBox_All, &QCheckBox::clicked, this, [this](bool on) {
        if (QListWidget *list = fAreaList(PageControl_Areas->currentIndex()))
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    // The activity and its groups restrict only the areas that have them (the server refuses them elsewhere).
    connect(PageControl_Areas, &QTabWidget::currentChanged, this, [this, names](int area) {
        const QSet<QString> held = names.value(area);
        for (const auto &[edit, field] : {std::pair{MyEdit_Project, QStringLiteral("nameproject")},
                                          std::pair{MyEdit_GroupCost, QStringLiteral("gcfname")},
                                          std::pair{MyEdit_GroupProject, QStringLiteral("gpfname")}})
            edit->parentWidget()->setEnabled(held.contains(field));
    });
    PageControl_Areas->setCurrentIndex(8);

    // The pick list, over the window when a pick edit's button asks for it.
    Panel_Pick = new QFrame(this);
    Panel_Pick->setObjectName(QStringLiteral("Panel_Pick"));
    Panel_Pick->setFrameShape(QFrame::Box);
    Panel_Pick->setAutoFillBackground(true);
    auto *pick = new QVBoxLayout(Panel_Pick);
    MyEdit_PickSearch = new QLineEdit(Panel_Pick);
    MyEdit_PickSearch->setObjectName(QStringLiteral("MyEdit_PickSearch"));
    Grid_Pick = new QTableWidget(0, 2, Panel_Pick);
    Grid_Pick->setObjectName(QStringLiteral("Grid_Pick"));
    Grid_Pick->setHorizontalHeaderLabels({QStringLiteral("کد"), QStringLiteral("عنوان")});
    Grid_Pick->horizontalHeader()->setStretchLastSection(true);
    Grid_Pick->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Pick->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid_Pick->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Pick->installEventFilter(this);
    auto *pickButtons = new QHBoxLayout;
    auto *confirm = new QPushButton(QStringLiteral("تایید"), Panel_Pick);
    confirm->setObjectName(QStringLiteral("Button_PickOk"));
    auto *clear = new QPushButton(QStringLiteral("لغو فیلتر"), Panel_Pick);
    clear->setObjectName(QStringLiteral("Button_PickClear"));
    pickButtons->addWidget(confirm);
    pickButtons->addWidget(clear);
    pick->addWidget(MyEdit_PickSearch);
    pick->addWidget(Grid_Pick);
    pick->addLayout(pickButtons);
    Panel_Pick->resize(360, 320);
    Panel_Pick->hide();
    connect(confirm, &QPushButton::clicked, this, &TForm_Fee_ReportList::pPickConfirm);
    connect(clear, &QPushButton::clicked, this, &TForm_Fee_ReportList::pPickClear);
    connect(Grid_Pick, &QTableWidget::cellDoubleClicked, this, &TForm_Fee_ReportList::pPickConfirm);
    connect(MyEdit_PickSearch, &QLineEdit::textEdited, this, [this](const QString &typed) {
        const QString text = fNormalizePersian(typed);
        if (text != typed) {
            MyEdit_PickSearch->setText(text);
            MyEdit_PickSearch->setCursorPosition(int(text.size()));
        }
        for (int row = 0; row < Grid_Pick->rowCount(); ++row)
            Grid_Pick->setRowHidden(row,
                                    !(Grid_Pick->item(row, 0)->text().contains(text, Qt::CaseInsensitive) ||
                                      Grid_Pick->item(row, 1)->text().contains(text, Qt::CaseInsensitive)));
    });

    // The stale-filter warning: the period, the employment type or the insurance changed since the run.
    // Leaving a date box follows it without a change: only another period than the one run is stale.
    connect(Period, &TFiscalPeriod::changed, this, [this] {
        if (Period->fStart() != vRunStart || Period->fEnd() != vRunEnd) Label_Warning->pStart();
    });
    for (QComboBox *box : {ComboBox_Employee, ComboBox_Insurance}) {
        connect(box, &QComboBox::activated, Label_Warning, &TPeriodWarning::pStart);
        box->installEventFilter(this);
    }
    for (QWidget *edit :
         {static_cast<QWidget *>(Period->MyEdit_StartDate), static_cast<QWidget *>(Period->MyEdit_EndDate),
          static_cast<QWidget *>(Period->ComboBox_StartFiscal),
          static_cast<QWidget *>(Period->ComboBox_EndFiscal),
          static_cast<QWidget *>(Period->ComboBox_StartMonth),
          static_cast<QWidget *>(Period->ComboBox_EndMonth)})
        edit->installEventFilter(this);

    auto *side = new QVBoxLayout;
    side->addWidget(CheckBox_All);
    side->addWidget(PageControl_Areas, 1);
    auto *result = new QVBoxLayout;
    result->setSpacing(0);
    result->addWidget(MyEdit_Search);
    result->addWidget(Grid_Report, 1);
    result->addWidget(Grid_Footer);
    auto *middle = new QHBoxLayout;
    middle->addLayout(result, 1);
    middle->addLayout(side);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(filters);
    page->addLayout(middle, 1);
    page->addWidget(Label_Count);
    PageControl_Areas->setMaximumWidth(300);
    Label_Count->setText(QStringLiteral("تعداد: 0"));
    // Maximised where a window manager does it; otherwise the screen less a title bar.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size() - QSize(0, 32));
}

QWidget *TForm_Fee_ReportList::fPickEdit(QLineEdit *&edit, const char *name, const FeeListRead &read)
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    edit = new QLineEdit(box);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setProperty("RecNo", 0);
    edit->setMinimumWidth(100);
    QList<QStringList> rows;
    try {
        for (const FeeListEntry &entry : read())
            rows.append({entry.key.toString(), entry.code, entry.name});
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    edit->setProperty("Rows", QVariant::fromValue(rows));
    auto *button = new QToolButton(box);
    button->setText(QStringLiteral("…"));
    row->addWidget(edit, 1);
    row->addWidget(button);
    QLineEdit *target = edit;
    connect(button, &QToolButton::clicked, this, [this, target] { pShowPick(target); });
    return box;
}

QListWidget *TForm_Fee_ReportList::fAreaList(int area) const
{
    return qobject_cast<QListWidget *>(PageControl_Areas->widget(area));
}

QStringList TForm_Fee_ReportList::fCheckedFields() const
{
    QStringList fields;
    if (QListWidget *list = fAreaList(PageControl_Areas->currentIndex()))
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                fields << list->item(i)->data(Qt::UserRole).toString();
    return fields;
}

void TForm_Fee_ReportList::pShowPick(QLineEdit *edit)
{
    vPicking = edit;
    const auto rows = edit->property("Rows").value<QList<QStringList>>();
    Grid_Pick->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto *code = new QTableWidgetItem(rows[i][1]);
        code->setData(Qt::UserRole, rows[i][0].toInt());
        Grid_Pick->setItem(i, 0, code);
        Grid_Pick->setItem(i, 1, new QTableWidgetItem(rows[i][2]));
        Grid_Pick->setRowHidden(i, false);
    }
    MyEdit_PickSearch->clear();
    if (!rows.isEmpty()) Grid_Pick->selectRow(0);
    Panel_Pick->move((width() - Panel_Pick->width()) / 2, (height() - Panel_Pick->height()) / 2);
    Panel_Pick->show();
    Panel_Pick->raise();
    MyEdit_PickSearch->setFocus();
}

void TForm_Fee_ReportList::pPickConfirm()
{
    const int row = Grid_Pick->currentRow();
    if (vPicking && row >= 0 && !Grid_Pick->isRowHidden(row)) {
        vPicking->setText(Grid_Pick->item(row, 1)->text());
        vPicking->setProperty("RecNo", Grid_Pick->item(row, 0)->data(Qt::UserRole));
    }
    Panel_Pick->hide();
}

void TForm_Fee_ReportList::pPickClear()
{
    if (vPicking) {
        vPicking->clear();
        vPicking->setProperty("RecNo", 0);
    }
    Panel_Pick->hide();
}

bool TForm_Fee_ReportList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == Grid_Pick && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            pPickConfirm();
            return true;
        }
        if (watched != Grid_Pick) {
            // Delete in the employment type or insurance list takes every one.
            if (key->key() == Qt::Key_Delete &&
                (watched == ComboBox_Employee || watched == ComboBox_Insurance))
                static_cast<QComboBox *>(watched)->setCurrentIndex(0);
            Label_Warning->pStart();
        }
    }
    return TFormBase::eventFilter(watched, event);
}

void TForm_Fee_ReportList::pSearch(const QString &typed)
{
    const QString text = fNormalizePersian(typed);
    if (text != typed) {
        MyEdit_Search->setText(text);
        MyEdit_Search->setCursorPosition(int(text.size()));
    }
    Proxy->setFilterFixedString(text);
}

bool TForm_Fee_ReportList::AclApplyFilterExecute()
{
    Label_Warning->pStop();
    Model->clear();
    vNumbers.clear();
    vRan = false;
    const int area = PageControl_Areas->currentIndex();
    const QString start = Period->fStart(), end = Period->fEnd();
    const auto key = [](QLineEdit *edit) { return edit->property("RecNo").toInt(); };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const FeeListResult result = fFeeListReport({.area = area,
                                                     .fields = fCheckedFields(),
                                                     .persons = RadioGroup_Persons->checkedId(),
                                                     .start = start,
                                                     .end = end,
                                                     .personel = MyEdit_PersonelCode->text().trimmed(),
                                                     .costCenter = key(MyEdit_CostCenter),
                                                     .project = key(MyEdit_Project),
                                                     .groupFormal = key(MyEdit_GroupFormal),
                                                     .groupCost = key(MyEdit_GroupCost),
                                                     .groupProject = key(MyEdit_GroupProject),
                                                     .employee = ComboBox_Employee->currentData().toInt(),
                                                     .insurance = ComboBox_Insurance->currentData().toInt()});
        const QStringList &headings = result.headings;
        vNumbers = result.numbers;
        Model->setColumnCount(int(headings.size()));
        Model->setHorizontalHeaderLabels(headings);
        for (int c = 0; c < headings.size(); ++c)
            Model->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
        for (const QStringList &cells : result.rows) {
            QList<QStandardItem *> line;
            for (int c = 0; c < headings.size(); ++c) {
                const QString cell = cells.value(c);
                // A year is a number without separators or sum; so is the first column.
                const bool grouped = vNumbers[c] && c > 0 && headings[c].trimmed() != QStringLiteral("سال");
                auto *item = new QStandardItem(
                    grouped ? fFormatThousands(Money::fromText(cell).value_or(Money())) : cell);
                item->setData(vNumbers[c] ? QVariant(cell.toDouble()) : QVariant(cell), ListSortRole);
                item->setData(cell, Qt::UserRole);
                item->setTextAlignment(Qt::AlignCenter);
                line << item;
            }
            Model->appendRow(line);
        }
        for (int c = 0; c < headings.size(); ++c)
            Grid_Report->setColumnWidth(c, 100);
    } catch (const SqlError &) {
        // The server's reason is in its log; the user gets the report's own message and an empty grid.
        Model->clear();
        vNumbers.clear();
        pFooters();
        QApplication::restoreOverrideCursor();
        pMsgError(QStringLiteral("خطایی در عملیات گزارش گیری رخ داده است!"));
        return false;
    }
    vRan = true;
    vRunStart = start;
    vRunEnd = end;
    pFooters();
    QApplication::restoreOverrideCursor();
    pMsgInfo(QStringLiteral("گزارش مورد نظر ایجاد شد"));
    return true;
}

QString TForm_Fee_ReportList::fFooter(int column) const
{
    if (column == 0) return QString::number(Proxy->rowCount());
    const QString heading = Model->headerData(column, Qt::Horizontal).toString();
    if (!vNumbers.value(column) || heading.trimmed() == QStringLiteral("سال")) return {};
    Money sum;
    for (int row = 0; row < Proxy->rowCount(); ++row)
        sum += Money::fromText(Proxy->index(row, column).data(Qt::UserRole).toString()).value_or(Money());
    return fFormatThousands(sum);
}

void TForm_Fee_ReportList::pFooters()
{
    Grid_Footer->setColumnCount(Model->columnCount());
    for (int c = 0; c < Model->columnCount(); ++c) {
        auto *item = new QTableWidgetItem(fFooter(c));
        item->setTextAlignment(Qt::AlignCenter);
        Grid_Footer->setItem(0, c, item);
        Grid_Footer->setColumnWidth(c, Grid_Report->columnWidth(c));
    }
    Label_Count->setText(QStringLiteral("تعداد: %1").arg(Proxy->rowCount()));
}

bool TForm_Fee_ReportList::AclExcelExecute()
{
    if (!vRan) return false;
    const QString path = fSaveFileDialog(this, QStringLiteral("گزارش اکسل"), FileFilter::fWorkbook(),
                                         QString(), QStringLiteral("xlsx"));
    if (path.isEmpty()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    XlsxSheet sheet;
    sheet.name = QStringLiteral("لیست اسناد انتخابی");
    sheet.rightToLeft = true;
    const int columns = Model->columnCount() - 1; // the first column is left out
    XlsxFormat title;
    title.align = XlsxAlign::Center;
    title.bold = true;
    title.fontColor = qRgb(0, 128, 0);
    sheet.setCell(0, 0, PageControl_Areas->tabText(PageControl_Areas->currentIndex()), title);
    if (columns > 1) sheet.merges.append({0, 0, 0, columns - 1});
    XlsxFormat head;
    head.fill = qRgb(0xDD, 0xDD, 0xDD);
    head.border = 1;
    head.align = XlsxAlign::Center;
    XlsxFormat body;
    body.border = 1;
    for (int c = 0; c < columns; ++c) {
        sheet.setCell(1, c, Model->headerData(c + 1, Qt::Horizontal).toString(), head);
        for (int row = 0; row < Proxy->rowCount(); ++row) {
            const QString cell = Proxy->index(row, c + 1).data(Qt::UserRole).toString();
            const std::optional<Money> number = vNumbers.value(c + 1) ? Money::fromText(cell) : std::nullopt;
            sheet.setCell(row + 2, c, number ? QVariant(cell.toDouble()) : QVariant(cell), body);
        }
    }
    if (columns > 0) sheet.columnWidths.append({0, columns - 1, 35});
    QString error;
    const bool written = fWriteXlsx(path, XlsxWorkbook{{sheet}}, error);
    QApplication::restoreOverrideCursor();
    // A workbook not written is said, not passed over in silence.
    if (!written) pMsgError(error);
    return written;
}
