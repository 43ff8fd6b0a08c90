#include "dailyreports/Unit_Por_DailyReport.h"

#include "Unit_Clr_Functions.h"
#include "Unit_Por_Functions.h"
#include "controls/MyDBGrid.h"
#include "dailyreports/Unit_Por_DailyReportData.h"
#include "dailyreports/Unit_Por_ReportBases.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_BarcodeBox.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_CheckGrid.h"
#include "specials/Unit_Clr_DefineSerialObject.h"
#include "specials/Unit_Clr_DetailDocumentSpecial.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// A day's report holds at most a day's minutes of activities and stops (the server's rule too).
constexpr int MinutesOfADay = 24 * 60;

void pFill(QComboBox *box, const KeyNames &choices, bool empty = false)
{
    box->clear();
    if (empty) box->addItem(QString(), 0);
    for (const KeyName &choice : choices)
        box->addItem(choice.name, choice.key);
}

QTableWidget *fGrid(QWidget *parent, const QStringList &captions)
{
    auto *grid = new QTableWidget(0, captions.size(), parent);
    grid->setHorizontalHeaderLabels(captions);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The other columns as wide as their captions, so that a half-width grid needs no scroll.
    grid->horizontalHeader()->setMinimumSectionSize(40);
    grid->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

// Minutes of an "hh:mm" time; -1 when it is none.
int fMinutes(const QString &text)
{
    static const QRegularExpression time(QStringLiteral("^(\\d{1,2}):([0-5]\\d)$"));
    const QRegularExpressionMatch m = time.match(text.trimmed());
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

QString fJson(const QJsonArray &rows)
{
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

void pSetRow(QTableWidget *grid, int row, const QStringList &texts, int editableFrom, int editableTo = 99)
{
    for (int column = 0; column < texts.size(); ++column) {
        auto *item = new QTableWidgetItem(texts.value(column));
        if (column < editableFrom || column > editableTo) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid->setItem(row, column, item);
    }
}

QString fCell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text().trimmed() : QString();
}
} // namespace

TForm_Por_DailyReport::TForm_Por_DailyReport(QWidget *parent, int indexDocument)
    : QDialog(parent), vIndexDocument(indexDocument)
{
    setObjectName(fProject() ? QStringLiteral("Form_Por_DailyReportProject")
                             : QStringLiteral("Form_Por_DailyReport"));
    setWindowTitle(fProject() ? QStringLiteral("گزارش کارکرد تولید پروژه ای")
                              : QStringLiteral("گزارش کارکرد روزانه"));
    setLayoutDirection(Qt::RightToLeft);
    PageControl = new QTabWidget(this);
    auto *entry = new QWidget(this);
    Edit_ReportNo = new QLineEdit(entry);
    Edit_ReportDate = new QLineEdit(entry);
    Edit_ReportDate->setInputMask(QStringLiteral("0000/00/00"));
    Label_Status = new QLabel(entry);
    Combo_Activity = new QComboBox(entry);
    pFill(Combo_Activity, fPorActiveProcessChoices(), true);
    Combo_Station = new QComboBox(entry);
    Combo_Shift = new QComboBox(entry);
    pFill(Combo_Shift, fPorShiftChoices(), true);
    // The latest standard period at opening; a new report keeps the one shown.
    Combo_Period = new QComboBox(entry);
    pFill(Combo_Period, fPorPeriodChoices(), true);
    Combo_Period->setCurrentIndex(Combo_Period->count() - 1);
    const KeyNames cellars = fPorEntryCellarChoices();
    Combo_CellarUse = new QComboBox(entry);
    pFill(Combo_CellarUse, cellars, true);
    Combo_CellarService = new QComboBox(entry);
    pFill(Combo_CellarService, cellars, true);
    Combo_CellarPro = new QComboBox(entry);
    pFill(Combo_CellarPro, cellars, true);
    // The setting's base kinds, its first standing for none whatever code it gives.
    Combo_Base = new QComboBox(entry);
    pFill(Combo_Base, fPorReportBaseChoices());
    if (Combo_Base->findData(ReportBaseNone) < 0)
        Combo_Base->insertItem(0, QStringLiteral("بدون مبنا"), ReportBaseNone);
    vSerialForm = new TForm_Clr_DefineSerialObject(this);
    Edit_Description = new QLineEdit(entry);
    Edit_Description->setMaxLength(300);
    Label_Times = new QLabel(entry);
    connect(Combo_Activity, &QComboBox::currentIndexChanged, this, [this] { pFillStations(); });
    connect(Combo_Shift, &QComboBox::currentIndexChanged, this, [this] { pSumTime(); });

    auto button = [this](const QString &text, const std::function<void()> &action) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    auto *head = new QGridLayout;
    auto label = [entry](const QString &text) { return new QLabel(text, entry); };
    head->addWidget(label(QStringLiteral("شـمـاره ســـنـد :")), 0, 0);
    head->addWidget(Edit_ReportNo, 0, 1);
    head->addWidget(label(QStringLiteral("تـاريـــخ سـنــــد :")), 0, 2);
    head->addWidget(Edit_ReportDate, 0, 3);
    head->addWidget(label(QStringLiteral(" وضعیت :")), 0, 4);
    head->addWidget(Label_Status, 0, 5);
    head->addWidget(label(QStringLiteral("مبنای تولید :")), 1, 0);
    head->addWidget(Combo_Activity, 1, 1);
    head->addWidget(label(QStringLiteral("ايستگاه:")), 1, 2);
    head->addWidget(Combo_Station, 1, 3);
    if (fProject()) {
        // No shift, no times and no consumption warehouses.
        for (QWidget *unused :
             {static_cast<QWidget *>(Combo_Shift), static_cast<QWidget *>(Combo_CellarUse),
              static_cast<QWidget *>(Combo_CellarService), static_cast<QWidget *>(Label_Times)})
            unused->hide();
    } else {
        head->addWidget(label(QStringLiteral("نام شيفت:")), 1, 4);
        head->addWidget(Combo_Shift, 1, 5);
        head->addWidget(label(QStringLiteral("انبار شرکت/امانی:")), 2, 0);
        head->addWidget(Combo_CellarUse, 2, 1);
        head->addWidget(label(QStringLiteral("انبار مصرف خدمات:")), 2, 2);
        head->addWidget(Combo_CellarService, 2, 3);
    }
    // A project report's production warehouse takes the shift's place, which leaves its rows more room.
    head->addWidget(label(QStringLiteral("انبار تولید:")), fProject() ? 1 : 2, 4);
    head->addWidget(Combo_CellarPro, fProject() ? 1 : 2, 5);
    // The fields share the width; a daily report's header holds four of them a line, so that its rows keep
    // the height.
    for (int column : {1, 3, 5})
        head->setColumnStretch(column, 1);
    if (!fProject()) head->setColumnStretch(7, 1);
    // A project report is based on no production order.
    if (fProject())
        Combo_Base->hide();
    else {
        head->addWidget(label(QStringLiteral(" نوع سند مبنا ")), 0, 6);
        head->addWidget(Combo_Base, 0, 7);
    }
    head->addWidget(label(QStringLiteral("دوره استاندارد:")), fProject() ? 0 : 2, 6);
    head->addWidget(Combo_Period, fProject() ? 0 : 2, 7);
    if (fProject()) {
        head->addWidget(label(QStringLiteral("شرح گزارش")), 2, 0);
        head->addWidget(Edit_Description, 2, 1, 1, 5);
    } else {
        head->addWidget(label(QStringLiteral("شرح گزارش")), 1, 6);
        head->addWidget(Edit_Description, 1, 7);
    }

    Grid_Products = fGrid(entry, {QStringLiteral("نام محصول"), QStringLiteral("روش ساخت"),
                                  QStringLiteral("مقدار تولیدی"), QStringLiteral("مقدار تاييد شده"),
                                  QStringLiteral("ویژگی"), QStringLiteral("شماره عطف")});
    Grid_Waster = fGrid(entry, {QStringLiteral("نام کالا"), QStringLiteral("مقدار"),
                                QStringLiteral("مصرف خدمات"), QStringLiteral("ویژگی")});
    Edit_WasterBarcode = new TClr_BarcodeBox(entry);
    Edit_ActivityBarcode = new TClr_BarcodeBox(entry);
    Edit_PersonelBarcode = new TClr_BarcodeBox(entry);
    Edit_ActivityBarcode->setPlaceholderText(QStringLiteral("کد فعالیت"));
    Edit_PersonelBarcode->setPlaceholderText(QStringLiteral("کد پرسنل"));
    connect(Edit_WasterBarcode, &TClr_BarcodeBox::scanned, this, [this](const QString &code) {
        fWasterBarcode(code);
        Edit_WasterBarcode->clear();
    });
    connect(Edit_ActivityBarcode, &TClr_BarcodeBox::scanned, this, [this](const QString &code) {
        fActivityBarcode(code);
        Edit_ActivityBarcode->clear();
    });
    connect(Edit_PersonelBarcode, &TClr_BarcodeBox::scanned, this, [this](const QString &code) {
        fPersonelBarcode(code);
        Edit_PersonelBarcode->clear();
    });
    Grid_Activities =
        fGrid(entry, {QStringLiteral("فعالیت"), QStringLiteral("زمان"), QStringLiteral("تعداد")});
    Grid_Personel = fGrid(entry, {QStringLiteral("پرسنل"), QStringLiteral("سرپرست")});
    Grid_Stops = fGrid(entry, {QStringLiteral("توقفات"), QStringLiteral("زمان")});
    // A project report's products have no making method.
    Grid_Products->setColumnHidden(1, fProject());
    Combo_Product = new QComboBox(entry);
    // A project report's insert opens the list of the station's products.
    Combo_Product->setVisible(!fProject());
    Combo_Material = new QComboBox(entry);
    pFill(Combo_Material, fPorGoodsChoices());
    const KeyNames projects = fPorProjectChoices();
    Combo_Project = new QComboBox(entry);
    pFill(Combo_Project, projects);
    Combo_Stop = new QComboBox(entry);
    pFill(Combo_Stop, projects);
    Combo_Personel = new QComboBox(entry);
    pFill(Combo_Personel, fPorPersonelChoices());
    // A grid under its title, with its chooser and insert and delete buttons unless it is shown only (no
    // add).
    auto box = [&](const QString &title, QTableWidget *grid, QComboBox *combo,
                   const std::function<void()> &add, const QList<QWidget *> &extras = {}) {
        auto *layout = new QVBoxLayout;
        // The title, the picker and a barcode on one line, the row buttons in a column beside the grid: the
        // grid keeps the height for its rows.
        auto *heading = new QHBoxLayout;
        heading->addWidget(new QLabel(title, entry));
        auto *tools = new QVBoxLayout;
        auto *body = new QHBoxLayout;
        body->addWidget(grid, 1);
        body->addLayout(tools);
        layout->addLayout(heading);
        layout->addLayout(body);
        // Without a picker (a project report's products come from a list) the title stands alone.
        if (add && !combo->isHidden())
            heading->addWidget(combo, 1);
        else
            heading->addStretch();
        if (!add) combo->hide();
        for (QWidget *extra : extras)
            if (qobject_cast<QPushButton *>(extra))
                tools->addWidget(extra);
            else
                heading->addWidget(extra);
        tools->addStretch();
        if (!add) return layout;
        tools->insertWidget(0, button(QStringLiteral("درج"), add));
        tools->insertWidget(1, button(QStringLiteral("حذف"), [this, grid] {
                                if (!fEditable() || grid->currentRow() < 0) return;
                                pTakeEdits();
                                const int row = grid->currentRow();
                                const int product = Grid_Products->currentRow();
                                if (grid == Grid_Products)
                                    vProducts.removeAt(row);
                                else if (grid == Grid_Stops)
                                    vStops.removeAt(row);
                                else if (product >= 0 && product < vProducts.size()) {
                                    QJsonObject p = vProducts.at(product).toObject();
                                    const QString key = grid == Grid_Waster ? QStringLiteral("Waster")
                                                                            : QStringLiteral("Activities");
                                    if (grid == Grid_Personel) {
                                        QJsonArray activities =
                                            p.value(QStringLiteral("Activities")).toArray();
                                        const int activity = Grid_Activities->currentRow();
                                        if (activity < 0) return;
                                        QJsonObject a = activities.at(activity).toObject();
                                        QJsonArray people = a.value(QStringLiteral("Personel")).toArray();
                                        people.removeAt(row);
                                        a[QStringLiteral("Personel")] = people;
                                        activities[activity] = a;
                                        p[QStringLiteral("Activities")] = activities;
                                    } else {
                                        QJsonArray list = p.value(key).toArray();
                                        list.removeAt(row);
                                        p[key] = list;
                                    }
                                    vProducts[product] = p;
                                }
                                pShowRows();
                            }));
        return layout;
    };
    QList<QWidget *> productTools{button(QStringLiteral("ویژگی"), [this] { pRowSpecials(true); }),
                                  button(QStringLiteral("سریال"), [this] { pRowSerials(true); })};
    // A project report is based on no production order.
    if (!fProject())
        productTools.prepend(button(QStringLiteral("دستور ساخت"), [this] { pChooseBaseRows(); }));
    QVBoxLayout *products = box(
        QStringLiteral("محصولات"), Grid_Products, Combo_Product, [this] { pAddProduct(); }, productTools);
    QVBoxLayout *waster = nullptr;
    if (fProject()) {
        // Nothing is consumed, and the activity rows come with the products.
        Grid_Waster->hide();
        Combo_Material->hide();
        Edit_WasterBarcode->hide();
        Edit_ActivityBarcode->hide();
    } else
        waster = box(QStringLiteral("مصارف"), Grid_Waster, Combo_Material, [this] { pAddWaster(); },
                     {button(QStringLiteral("مصرف اتومات"), [this] { pAutoWaster(); }),
                      button(QStringLiteral("ویژگی"), [this] { pRowSpecials(false); }),
                      button(QStringLiteral("سریال"), [this] { pRowSerials(false); }), Edit_WasterBarcode});
    QVBoxLayout *activities =
        box(QStringLiteral("فعالیت"), Grid_Activities, Combo_Project,
            fProject() ? std::function<void()>() : [this] { pAddActivity(); }, {Edit_ActivityBarcode});
    QVBoxLayout *personel = box(QStringLiteral("پرسنل"), Grid_Personel, Combo_Personel,
                                [this] { pAddPersonel(); }, {Edit_PersonelBarcode});
    const auto rowsHigh = [](QTableWidget *grid, int rows) {
        return grid->horizontalHeader()->sizeHint().height() +
               rows * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth();
    };
    QWidget *activitiesPage;
    if (fProject()) {
        // A project report's products are what it is about: their grid takes the room, and shows several
        // rows; the activities below hold one row for each, and their people a few.
        auto *rows = new QGridLayout;
        rows->addLayout(products, 0, 0, 1, 2);
        rows->addLayout(activities, 1, 0);
        rows->addLayout(personel, 1, 1);
        Grid_Products->setMinimumHeight(rowsHigh(Grid_Products, 5));
        for (QTableWidget *grid : {Grid_Activities, Grid_Personel})
            grid->setMaximumHeight(rowsHigh(grid, 3));
        activitiesPage = new QWidget(entry);
        activitiesPage->setLayout(rows);
    } else {
        // The products and what they consumed above, the chosen product's activities and their people below;
        // the user moves the divider, and each grid keeps a few rows in sight.
        auto *split = new QSplitter(Qt::Vertical, entry);
        for (const auto &[first, second] : {std::pair{products, waster}, std::pair{activities, personel}}) {
            auto *half = new QWidget(split);
            auto *line = new QHBoxLayout(half);
            line->setContentsMargins(0, 0, 0, 0);
            line->addLayout(first, 1);
            line->addLayout(second, 1);
            split->addWidget(half);
        }
        for (QTableWidget *grid : {Grid_Products, Grid_Waster, Grid_Activities, Grid_Personel})
            grid->setMinimumHeight(rowsHigh(grid, 2));
        split->setChildrenCollapsible(false);
        split->setStretchFactor(0, 1);
        split->setStretchFactor(1, 1);
        activitiesPage = split;
    }
    auto *stopsPage = new QWidget(entry);
    auto *stopsLayout = new QVBoxLayout(stopsPage);
    stopsLayout->addLayout(box(QStringLiteral("توقفات"), Grid_Stops, Combo_Stop, [this] { pAddStop(); }));
    auto *rowPages = new QTabWidget(entry);
    rowPages->addTab(activitiesPage, fProject() ? QStringLiteral("تولیدات") : QStringLiteral("فعالیت ها"));
    rowPages->addTab(stopsPage, QStringLiteral("توقفات"));
    // The times beside the tabs of the rows they sum.
    if (!fProject()) rowPages->setCornerWidget(Label_Times, Qt::TopRightCorner);
    // Moving to another row keeps what was typed in the rows shown before.
    for (QTableWidget *grid : {Grid_Products, Grid_Activities})
        connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
            if (vShowing || row == previous) return;
            pTakeEdits();
            pShowSubRows();
        });
    // A typed time counts at once in the activity time shown.
    for (QTableWidget *grid : {Grid_Activities, Grid_Stops})
        connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
            if (vShowing || item->column() != 1) return;
            pTakeEdits();
            pSumTime();
        });

    Edit_ConfirmedCount = new QLineEdit(entry);
    Check_ConfirmAll = new QCheckBox(QStringLiteral("تایید مقادیر تولیدی"), entry);
    auto *actions = new QHBoxLayout;
    actions->addWidget(button(QStringLiteral("جديد"), [this] {
        if (fPeriodChosen() && fLeaveEntry()) pNew();
    }));
    // The save reads as every window's save; the confirmation is named apart, as the other documents name
    // theirs, so that the two do not read as one word.
    QPushButton *save = button(QStringLiteral("تاييد"), [this] { fSave(); });
    save->setObjectName(QStringLiteral("Button_Save"));
    actions->addWidget(save);
    actions->addWidget(button(QStringLiteral("حذف"), [this] { fDelete(); }));
    QPushButton *confirm = button(QStringLiteral("تایید گزارش"), [this] { fConfirm(true); });
    confirm->setObjectName(QStringLiteral("Button_Confirm"));
    actions->addWidget(confirm);
    actions->addWidget(button(QStringLiteral("برگشت تایید"), [this] { fConfirm(false); }));
    actions->addWidget(new QLabel(QStringLiteral("تعداد تاییدی :"), entry));
    actions->addWidget(Edit_ConfirmedCount);
    actions->addWidget(Check_ConfirmAll);
    actions->addWidget(button(QStringLiteral("ثبت تعداد تاییدی"), [this] { fConfirmQuantities(); }));
    actions->addWidget(button(QStringLiteral("رسید و مصرف اتومات"), [this] { fWarehouseDocuments(); }));
    actions->addStretch();
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(actions);
    entryLayout->addLayout(head);
    entryLayout->addWidget(rowPages, 1);
    PageControl->addTab(entry, QStringLiteral("ثبت گزارش کار"));

    pOpenPorReportList(ADO_List, ReportKind(vIndexDocument));
    MyDBGrid_List = fListGrid(&ADO_List,
                              {{QStringLiteral("ReportDate"), QStringLiteral("تاریخ گزارش")},
                               {QStringLiteral("ReportNo"), QStringLiteral("شماره گزارش")},
                               {QStringLiteral("KindOfService"), QStringLiteral("نوع مبنا")},
                               {QStringLiteral("CodeActivity"), QStringLiteral("کد مبنای تولید")},
                               {QStringLiteral("NameActivity"), QStringLiteral("نام مبنای تولید")},
                               {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز مسئولیت")},
                               {QStringLiteral("ShiftName"), QStringLiteral("شیفت کاری")},
                               {QStringLiteral("NameStatus"), QStringLiteral("وضعت")},
                               {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")}},
                              this);
    MyDBGrid_List->SetOptions(MyDBGrid_List->Options() | dgMultiSelect);
    MyDBGrid_Export = fListGrid(&ADO_Export,
                                {{QStringLiteral("ReportDate"), QStringLiteral("تاریخ گزارش")},
                                 {QStringLiteral("ReportNo"), QStringLiteral("شماره گزارش")},
                                 {QStringLiteral("CodeActivity"), QStringLiteral("کد مبنا")},
                                 {QStringLiteral("NameActivity"), QStringLiteral("نام مبنا")},
                                 {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز ")},
                                 {QStringLiteral("NameCostCenter"), QStringLiteral("نام مرکز")},
                                 {QStringLiteral("CodeCellar"), QStringLiteral("کد انبار")},
                                 {QStringLiteral("NameCellar"), QStringLiteral("نام انبار تولید")},
                                 {QStringLiteral("CodeObject"), QStringLiteral("کد محصول")},
                                 {QStringLiteral("NameObject"), QStringLiteral("نام محصول")},
                                 {QStringLiteral("Value"), QStringLiteral("مقدار تولیدی")},
                                 {QStringLiteral("ConfirmedValue"), QStringLiteral("مقدار تایید شده")}},
                                this);
    MyDBGrid_Export->hide();
    auto *listPage = new QWidget(this);
    auto *listBar = new QHBoxLayout;
    listBar->addWidget(button(QStringLiteral("خروجی اکسل"), [this] { pExportList(); }));
    listBar->addStretch();
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->addLayout(listBar);
    listLayout->addWidget(MyDBGrid_List, 1);
    PageControl->addTab(listPage, QStringLiteral("لیست گزارش کارها"));
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, [this] {
        // The report chosen, before a save of the entry shown reads the list again.
        const int id = ADO_List.value(QStringLiteral("RecNo")).toInt();
        if (!fLeaveEntry()) return;
        pManageForm(id);
        PageControl->setCurrentIndex(0);
    });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1) pRefreshList();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    resize(1280, 730);
    pManageForm();
}

void TForm_Por_DailyReport::pOpenExportRows()
{
    QList<int> rows = MyDBGrid_List->SelectedRows();
    if (rows.size() < 2) rows = {ADO_List.recNo() - 1};
    QList<int> reports;
    for (int row : rows)
        if (row >= 0 && row < ADO_List.recordCount())
            reports << ADO_List.valueAt(row, QStringLiteral("RecNo")).toInt();
    pOpenPorReportExport(ADO_Export, reports);
}

void TForm_Por_DailyReport::pExportList()
{
    const QString title = QStringLiteral("اکسل خروجی گزارش کارها");
    pOpenExportRows();
    // The shared export checks right 30 first.
    ::pExportList(this, &ADO_Export, MyDBGrid_Export, title, title);
}

void TForm_Por_DailyReport::pRefreshList()
{
    ADO_List.close();
    ADO_List.open();
}

void TForm_Por_DailyReport::pFillStations()
{
    pFill(Combo_Station, fPorProcessStationChoices(Combo_Activity->currentData().toInt()));
    pFillProducts();
}

bool TForm_Por_DailyReport::fStepDenied(const QString &action, ReportStepRight step, int recNo) const
{
    int right = 0;
    try {
        right = fPorReportRight(ReportKind(vIndexDocument), step);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return true;
    }
    return fAccessDenied(action, right, recNo);
}

// The products a daily report may take: those of every station of its process with their methods. A
// project report's are chosen in a list (pChooseProjectProducts).
void TForm_Por_DailyReport::pFillProducts()
{
    if (fProject()) return;
    pFill(Combo_Product, fPorProcessProductChoices(Combo_Activity->currentData().toInt()));
}

// A project report's products: the goods of the chosen station, each with the project of the station's
// standard activities (the highest when there are several, none when it has none); several may be marked.
void TForm_Por_DailyReport::pChooseProjectProducts()
{
    if (!fEditable()) return;
    const SqlStatement products =
        fPorProjectProductList(Combo_Activity->currentData().toInt(), Combo_Station->currentData().toInt());
    pAddProjectProducts(
        RqstPickers::fPickQueryRows(this, products.sql, products.values, QStringLiteral("لیست محصولات"),
                                    {{QStringLiteral("CodeObject"), QStringLiteral("کد")},
                                     {QStringLiteral("NameObject"), QStringLiteral("عنوان")},
                                     {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
                                     {QStringLiteral("CodeProject"), QStringLiteral("کد پروژه")},
                                     {QStringLiteral("NameProject"), QStringLiteral("عنوان پروژه")}},
                                    750));
}

// The production warehouse is stored only when the documents are issued: one chosen before that stays
// chosen when the same report is shown again after its save, confirmation or confirmed quantities.
void TForm_Por_DailyReport::pShowAgain(int id)
{
    const QVariant chosen = Combo_CellarPro->currentData();
    pManageForm(id);
    if (Combo_CellarPro->currentData().toInt() == 0 && chosen.toInt() != 0)
        Combo_CellarPro->setCurrentIndex(qMax(0, Combo_CellarPro->findData(chosen)));
}

void TForm_Por_DailyReport::pManageForm(int id)
{
    if (id == 0) {
        pNew();
        return;
    }
    std::optional<PorReport> report;
    try {
        report = fPorReport(id, ReportKind(vIndexDocument));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (!report) return;
    vRecNo = id;
    vVersion = report->version;
    vStatus = report->status;
    Edit_ReportNo->setText(report->number);
    Edit_ReportDate->setText(report->date);
    Label_Status->setText(vStatus == int(ReportStatus::Temporary) ? QStringLiteral("موقت")
                                                                  : QStringLiteral("تایید شده"));
    auto choose = [](QComboBox *box, const QVariant &key) {
        box->setCurrentIndex(qMax(0, box->findData(key.toInt())));
    };
    choose(Combo_Activity, report->process);
    pFillStations();
    choose(Combo_Station, report->station);
    choose(Combo_Shift, report->shift);
    choose(Combo_Period, report->period);
    choose(Combo_CellarUse, report->cellarUse);
    choose(Combo_CellarService, report->cellarService);
    choose(Combo_CellarPro, report->cellarPro);
    Edit_Description->setText(report->description);
    choose(Combo_Base, report->base);
    vProducts = report->products;
    vStops = report->stops;
    pShowRows();
    pSumTime();
    pTakeSnapshot();
}

void TForm_Por_DailyReport::pNew()
{
    vRecNo = 0;
    vVersion = QVariant();
    vStatus = 0;
    vProducts = QJsonArray();
    vStops = QJsonArray();
    Edit_ReportNo->clear();
    Edit_ReportDate->setText(Session.TodaySolar);
    Label_Status->clear();
    Edit_Description->clear();
    for (QComboBox *box :
         {Combo_Activity, Combo_Shift, Combo_CellarUse, Combo_CellarService, Combo_CellarPro})
        box->setCurrentIndex(0);
    int base = 0;
    try {
        base = fPorDefaultReportBase();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    Combo_Base->setCurrentIndex(qMax(0, Combo_Base->findData(base)));
    pFillStations();
    pShowRows();
    pSumTime();
    pTakeSnapshot();
}

bool TForm_Por_DailyReport::fPeriodChosen()
{
    if (Combo_Period->currentData().toInt() != 0) return true;
    // The list holds its empty entry alone until a period of the year is made, in the planner's own menu.
    pMsgError(Combo_Period->count() > 1
                  ? QStringLiteral("ابتدا دوره را اتنتخاب کنید")
                  : QStringLiteral("برای این سال مالی دوره استانداردی تعریف نشده است؛ دوره ها در «اطلاعات "
                                   "پايه» > «دوره هاي استاندارد» تعریف می شوند."));
    return false;
}

bool TForm_Por_DailyReport::fEditable()
{
    if (vStatus == int(ReportStatus::Confirmed)) {
        pMsgError(QStringLiteral("گزارش کار تایید شده است و قابل تغییر نیست."));
        return false;
    }
    return true;
}

bool TForm_Por_DailyReport::fHasRow(const QTableWidget *grid) const
{
    return grid->currentRow() >= 0 && grid->currentRow() < grid->rowCount();
}

void TForm_Por_DailyReport::pShowRows()
{
    const QScopedValueRollback<bool> showing(vShowing, true);
    const int current = Grid_Products->currentRow();
    QSignalBlocker block(Grid_Products);
    Grid_Products->setRowCount(vProducts.size());
    for (int row = 0; row < vProducts.size(); ++row) {
        const QJsonObject p = vProducts.at(row).toObject();
        pSetRow(Grid_Products, row,
                {p.value(QStringLiteral("Name")).toString(),
                 QString::number(p.value(QStringLiteral("MethodsCode")).toInt()),
                 p.value(QStringLiteral("Value")).toString(),
                 p.value(QStringLiteral("ConfirmedValue")).toString(),
                 p.value(QStringLiteral("SerialObject")).toString(),
                 p.value(QStringLiteral("RecNoAdvert")).toInt() > 0
                     ? QString::number(p.value(QStringLiteral("AdvertNo")).toVariant().toLongLong())
                     : QString()},
                2, 3);
    }
    Grid_Products->setCurrentCell(vProducts.isEmpty() ? -1 : qBound(0, current, int(vProducts.size()) - 1),
                                  0);
    Grid_Stops->setRowCount(vStops.size());
    for (int row = 0; row < vStops.size(); ++row) {
        const QJsonObject s = vStops.at(row).toObject();
        pSetRow(
            Grid_Stops, row,
            {s.value(QStringLiteral("Name")).toString(), s.value(QStringLiteral("TimeProject")).toString()},
            1);
    }
    pShowSubRows();
}

void TForm_Por_DailyReport::pShowSubRows()
{
    const QScopedValueRollback<bool> showing(vShowing, true);
    const int product = Grid_Products->currentRow();
    const QJsonObject p =
        product >= 0 && product < vProducts.size() ? vProducts.at(product).toObject() : QJsonObject();
    const QJsonArray waster = p.value(QStringLiteral("Waster")).toArray();
    Grid_Waster->setRowCount(waster.size());
    for (int row = 0; row < waster.size(); ++row) {
        const QJsonObject w = waster.at(row).toObject();
        pSetRow(Grid_Waster, row,
                {w.value(QStringLiteral("Name")).toString(), w.value(QStringLiteral("Value")).toString(),
                 w.value(QStringLiteral("Selected")).toInt() == 1 ? QStringLiteral("1") : QStringLiteral("0"),
                 w.value(QStringLiteral("SerialObject")).toString()},
                1, 2);
    }
    const QJsonArray activities = p.value(QStringLiteral("Activities")).toArray();
    const int activity = Grid_Activities->currentRow();
    {
        QSignalBlocker block(Grid_Activities);
        Grid_Activities->setRowCount(activities.size());
        for (int row = 0; row < activities.size(); ++row) {
            const QJsonObject a = activities.at(row).toObject();
            pSetRow(Grid_Activities, row,
                    {a.value(QStringLiteral("Name")).toString(),
                     a.value(QStringLiteral("TimeProject")).toString(),
                     a.value(QStringLiteral("Value")).toString()},
                    1);
        }
        Grid_Activities->setCurrentCell(
            activities.isEmpty() ? -1 : qBound(0, activity, int(activities.size()) - 1), 0);
    }
    const int chosen = Grid_Activities->currentRow();
    vShownProduct = product >= 0 && product < vProducts.size() ? product : -1;
    vShownActivity = vShownProduct >= 0 && chosen >= 0 && chosen < activities.size() ? chosen : -1;
    const QJsonArray people =
        chosen >= 0 ? activities.at(chosen).toObject().value(QStringLiteral("Personel")).toArray()
                    : QJsonArray();
    Grid_Personel->setRowCount(people.size());
    for (int row = 0; row < people.size(); ++row) {
        const QJsonObject e = people.at(row).toObject();
        pSetRow(
            Grid_Personel, row,
            {e.value(QStringLiteral("Name")).toString(),
             e.value(QStringLiteral("Supervisor")).toInt() == 1 ? QStringLiteral("1") : QStringLiteral("0")},
            1);
    }
}

// What was typed in the grids' cells back into the rows.
void TForm_Por_DailyReport::pTakeEdits()
{
    for (int row = 0; row < Grid_Products->rowCount() && row < vProducts.size(); ++row) {
        QJsonObject p = vProducts.at(row).toObject();
        p[QStringLiteral("Value")] = fCell(Grid_Products, row, 2);
        p[QStringLiteral("ConfirmedValue")] = fCell(Grid_Products, row, 3);
        vProducts[row] = p;
    }
    for (int row = 0; row < Grid_Stops->rowCount() && row < vStops.size(); ++row) {
        QJsonObject s = vStops.at(row).toObject();
        s[QStringLiteral("TimeProject")] = fCell(Grid_Stops, row, 1);
        vStops[row] = s;
    }
    const int product = vShownProduct;
    if (product < 0 || product >= vProducts.size()) return;
    QJsonObject p = vProducts.at(product).toObject();
    QJsonArray waster = p.value(QStringLiteral("Waster")).toArray();
    for (int row = 0; row < Grid_Waster->rowCount() && row < waster.size(); ++row) {
        QJsonObject w = waster.at(row).toObject();
        w[QStringLiteral("Value")] = fCell(Grid_Waster, row, 1);
        w[QStringLiteral("Selected")] = fCell(Grid_Waster, row, 2) == QStringLiteral("1") ? 1 : 0;
        waster[row] = w;
    }
    p[QStringLiteral("Waster")] = waster;
    QJsonArray activities = p.value(QStringLiteral("Activities")).toArray();
    for (int row = 0; row < Grid_Activities->rowCount() && row < activities.size(); ++row) {
        QJsonObject a = activities.at(row).toObject();
        a[QStringLiteral("TimeProject")] = fCell(Grid_Activities, row, 1);
        a[QStringLiteral("Value")] = fCell(Grid_Activities, row, 2);
        if (row == vShownActivity) {
            QJsonArray people = a.value(QStringLiteral("Personel")).toArray();
            for (int person = 0; person < Grid_Personel->rowCount() && person < people.size(); ++person) {
                QJsonObject e = people.at(person).toObject();
                e[QStringLiteral("Supervisor")] =
                    fCell(Grid_Personel, person, 1) == QStringLiteral("1") ? 1 : 0;
                people[person] = e;
            }
            a[QStringLiteral("Personel")] = people;
        }
        activities[row] = a;
    }
    p[QStringLiteral("Activities")] = activities;
    vProducts[product] = p;
}

void TForm_Por_DailyReport::pAddProduct()
{
    if (fProject()) {
        pChooseProjectProducts();
        return;
    }
    if (!fEditable() || Combo_Product->currentIndex() < 0) return;
    pTakeEdits();
    // item:method:unit
    const QStringList key = Combo_Product->currentData().toString().split(u':');
    vProducts.append(fProductRow(key.value(0).toInt(), key.value(1).toInt(), key.value(2).toInt(),
                                 Combo_Product->currentText(), QJsonArray()));
    pShowRows();
    pFocusNewProduct();
}

void TForm_Por_DailyReport::pFocusNewProduct()
{
    // What is typed next is the new row's quantity: left on the button that added it, Enter would press
    // that button again and add the row twice.
    Grid_Products->setCurrentCell(int(vProducts.size()) - 1, 2);
    Grid_Products->setFocus();
}

QJsonObject TForm_Por_DailyReport::fProductRow(int item, int method, int unit, const QString &name,
                                               const QJsonArray &activities)
{
    return QJsonObject{{QStringLiteral("DRecNo"), 0},
                       {QStringLiteral("RNObject"), item},
                       {QStringLiteral("MethodsCode"), method},
                       {QStringLiteral("RNScruple"), unit},
                       {QStringLiteral("Value"), QStringLiteral("0")},
                       {QStringLiteral("ConfirmedValue"), QStringLiteral("0")},
                       {QStringLiteral("Name"), name},
                       {QStringLiteral("Waster"), QJsonArray()},
                       {QStringLiteral("Activities"), activities}};
}

// Each chosen product a product row of no method, its project (when the station has one) its one
// activity row.
void TForm_Por_DailyReport::pAddProjectProducts(const QList<QVariantMap> &rows)
{
    if (rows.isEmpty()) return;
    pTakeEdits();
    for (const QVariantMap &r : rows) {
        QJsonArray activities;
        if (r.value(QStringLiteral("rnproject")).toInt() != 0)
            activities.append(QJsonObject{
                {QStringLiteral("RNProject"), r.value(QStringLiteral("rnproject")).toInt()},
                {QStringLiteral("RNGroupProjectFormal"), r.value(QStringLiteral("rngroupformal")).toInt()},
                {QStringLiteral("TimeProject"), QStringLiteral("00:00")},
                {QStringLiteral("Value"), QStringLiteral("0")},
                {QStringLiteral("Name"),
                 QString(r.value(QStringLiteral("codeproject")).toString() + QStringLiteral(" - ") +
                         r.value(QStringLiteral("nameproject")).toString())},
                {QStringLiteral("Personel"), QJsonArray()}});
        vProducts.append(fProductRow(
            r.value(QStringLiteral("rnobject")).toInt(), 0, r.value(QStringLiteral("rnscruple")).toInt(),
            r.value(QStringLiteral("codeobject")).toString() + QStringLiteral(" - ") +
                r.value(QStringLiteral("nameobject")).toString(),
            activities));
    }
    pShowRows();
    Grid_Products->setCurrentCell(int(vProducts.size()) - 1, 2);
}

// The consumption warehouse asked for; with none in the list to choose, why there is none and where it is
// given.
bool TForm_Por_DailyReport::fCellarUseChosen()
{
    if (Combo_CellarUse->currentData().toInt() != 0) return true;
    const QString none = Combo_CellarUse->count() > 1 ? QString() : fCellarsEmptyReason();
    pMsgError(none.isEmpty() ? QStringLiteral("انبار انتخاب نشده است!") : none);
    return false;
}

void TForm_Por_DailyReport::pAddWaster()
{
    if (!fEditable() || !fHasRow(Grid_Products) || Combo_Material->currentIndex() < 0) return;
    if (!fCellarUseChosen()) return;
    int unit = 0;
    if (!fPorTry([&] { unit = fPorItemUnit(Combo_Material->currentData().toInt()); })) return;
    pTakeEdits();
    const int product = Grid_Products->currentRow();
    QJsonObject p = vProducts.at(product).toObject();
    QJsonArray waster = p.value(QStringLiteral("Waster")).toArray();
    waster.append(QJsonObject{{QStringLiteral("RNObject"), Combo_Material->currentData().toInt()},
                              {QStringLiteral("RNScruple"), unit},
                              {QStringLiteral("Value"), QStringLiteral("1")},
                              {QStringLiteral("Selected"), 0},
                              {QStringLiteral("Name"), Combo_Material->currentText()}});
    p[QStringLiteral("Waster")] = waster;
    vProducts[product] = p;
    pShowRows();
}

// The direct components of the product's tree for its method, each (consumption plus its overhead) times
// the produced quantity, except those the row already consumes.
void TForm_Por_DailyReport::pAutoWaster()
{
    if (!fEditable() || !fHasRow(Grid_Products)) return;
    if (!fCellarUseChosen()) return;
    pTakeEdits();
    const int product = Grid_Products->currentRow();
    QJsonObject p = vProducts.at(product).toObject();
    QJsonArray waster = p.value(QStringLiteral("Waster")).toArray();
    QJsonArray components;
    if (!fPorTry([&] {
            components = fPorTreeConsumption(p.value(QStringLiteral("RNObject")).toInt(),
                                             p.value(QStringLiteral("MethodsCode")).toInt(),
                                             p.value(QStringLiteral("Value")).toString());
        }))
        return;
    for (const QJsonValue &component : std::as_const(components)) {
        const int item = component.toObject().value(QStringLiteral("RNObject")).toInt();
        bool there = false;
        for (const QJsonValue &w : std::as_const(waster))
            there = there || w.toObject().value(QStringLiteral("RNObject")).toInt() == item;
        if (there) continue;
        waster.append(component);
    }
    p[QStringLiteral("Waster")] = waster;
    vProducts[product] = p;
    pShowRows();
}

void TForm_Por_DailyReport::pAddActivity()
{
    if (!fEditable() || !fHasRow(Grid_Products) || Combo_Project->currentIndex() < 0) return;
    pTakeEdits();
    const int product = Grid_Products->currentRow();
    QJsonObject p = vProducts.at(product).toObject();
    QJsonArray activities = p.value(QStringLiteral("Activities")).toArray();
    activities.append(QJsonObject{{QStringLiteral("RNProject"), Combo_Project->currentData().toInt()},
                                  {QStringLiteral("TimeProject"), QStringLiteral("00:00")},
                                  {QStringLiteral("Value"), QStringLiteral("0")},
                                  {QStringLiteral("Name"), Combo_Project->currentText()},
                                  {QStringLiteral("Personel"), QJsonArray()}});
    p[QStringLiteral("Activities")] = activities;
    vProducts[product] = p;
    pShowRows();
    Grid_Activities->setCurrentCell(int(activities.size()) - 1, 1);
}

void TForm_Por_DailyReport::pAddPersonel()
{
    if (!fEditable() || !fHasRow(Grid_Products) || !fHasRow(Grid_Activities) ||
        Combo_Personel->currentIndex() < 0)
        return;
    pTakeEdits();
    const int product = Grid_Products->currentRow();
    const int activity = Grid_Activities->currentRow();
    QJsonObject p = vProducts.at(product).toObject();
    QJsonArray activities = p.value(QStringLiteral("Activities")).toArray();
    QJsonObject a = activities.at(activity).toObject();
    QJsonArray people = a.value(QStringLiteral("Personel")).toArray();
    people.append(QJsonObject{{QStringLiteral("RNPersonel"), Combo_Personel->currentData().toInt()},
                              {QStringLiteral("Supervisor"), 0},
                              {QStringLiteral("Name"), Combo_Personel->currentText()}});
    a[QStringLiteral("Personel")] = people;
    activities[activity] = a;
    p[QStringLiteral("Activities")] = activities;
    vProducts[product] = p;
    pShowRows();
}

void TForm_Por_DailyReport::pAddStop()
{
    if (!fEditable() || Combo_Stop->currentIndex() < 0) return;
    pTakeEdits();
    vStops.append(QJsonObject{{QStringLiteral("RNProject"), Combo_Stop->currentData().toInt()},
                              {QStringLiteral("TimeProject"), QStringLiteral("00:00")},
                              {QStringLiteral("Name"), Combo_Stop->currentText()}});
    pShowRows();
}

int TForm_Por_DailyReport::fShiftMinutes() const
{
    try {
        return fPorShiftMinutes(Combo_Shift->currentData().toInt());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return 0;
    }
}

int TForm_Por_DailyReport::fActivityMinutes() const
{
    int sum = 0;
    auto add = [&sum](const QJsonValue &row) {
        const int minutes = fMinutes(row.toObject().value(QStringLiteral("TimeProject")).toString());
        if (minutes < 0 || sum < 0)
            sum = -1;
        else
            sum += minutes;
    };
    for (const QJsonValue &p : vProducts)
        for (const QJsonValue &a : p.toObject().value(QStringLiteral("Activities")).toArray())
            add(a);
    for (const QJsonValue &s : vStops)
        add(s);
    return sum;
}

void TForm_Por_DailyReport::pSumTime()
{
    const int activity = fActivityMinutes();
    if (activity < 0) {
        pMsgError(QStringLiteral("لطفا زمان وارده شده برای فعالیت و  توقفات را برسی نمایید"));
        return;
    }
    if (fProject()) return;
    Label_Times->setText(QStringLiteral(" مجموع زمان شیفت : %1 دقیقه    مجموع زمان فعالیت ها: %2 دقیقه")
                             .arg(fShiftMinutes())
                             .arg(activity));
}

QJsonObject TForm_Por_DailyReport::fHeader() const
{
    QJsonObject header{
        {QStringLiteral("IndexDocument"), vIndexDocument},
        {QStringLiteral("ReportNo"), Edit_ReportNo->text().trimmed()},
        {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
        {QStringLiteral("ReportDate"), Edit_ReportDate->text()},
        {QStringLiteral("RNProductionActivity"), Combo_Activity->currentData().toInt()},
        {QStringLiteral("RNCostCenter"), Combo_Station->currentData().toInt()},
        {QStringLiteral("RNShiftWork"), Combo_Shift->currentData().toInt()},
        {QStringLiteral("RNCellarUse"), Combo_CellarUse->currentData().toInt()},
        {QStringLiteral("RNCellarService"), Combo_CellarService->currentData().toInt()},
        {QStringLiteral("RNPeriod"), Combo_Period->currentData().toInt()},
        {QStringLiteral("IndexAdvert"), fProject() ? ReportBaseNone : Combo_Base->currentData().toInt()},
        {QStringLiteral("Description"), Edit_Description->text()}};
    if (fProject())
        for (const QString &unused : {QStringLiteral("RNShiftWork"), QStringLiteral("RNCellarUse"),
                                      QStringLiteral("RNCellarService")})
            header.remove(unused);
    return header;
}

QString TForm_Por_DailyReport::fState()
{
    pTakeEdits();
    return QString::fromUtf8(QJsonDocument(fHeader()).toJson(QJsonDocument::Compact)) + u'\n' +
           fJson(vProducts) + u'\n' + fJson(vStops);
}

void TForm_Por_DailyReport::pTakeSnapshot()
{
    vSnapshot = fState();
}

bool TForm_Por_DailyReport::fChanged()
{
    return vStatus != int(ReportStatus::Confirmed) && fState() != vSnapshot;
}

bool TForm_Por_DailyReport::fLeaveEntry()
{
    if (!fChanged()) return true;
    const int answer = fMsgSave();
    return answer == mrNo || (answer == mrYes && fSave());
}

void TForm_Por_DailyReport::reject()
{
    if (fLeaveEntry()) QDialog::reject();
}

bool TForm_Por_DailyReport::fSave()
{
    if (!fEditable()) return false;
    if (vRecNo == 0 ? fStepDenied(QStringLiteral("ايجاد"), ReportStepRight::New)
                    : fStepDenied(QStringLiteral("ويرايش"), ReportStepRight::Edit, vRecNo))
        return false;
    if (vRecNo == 0 && !fPeriodChosen()) return false;
    pTakeEdits();
    pSumTime();
    // The server refuses such a report in words that do not say why.
    if (const int minutes = fActivityMinutes(); !fProject() && minutes > MinutesOfADay) {
        pMsgError(QStringLiteral("مجموع زمان فعالیت ها و توقفات (%1 دقیقه) از یک روز (%2 دقیقه) بیشتر است؛ "
                                 "گزارش کار هر روز جداگانه ثبت می شود.")
                      .arg(minutes)
                      .arg(MinutesOfADay));
        return false;
    }
    const QJsonObject header = fHeader();
    int saved = 0;
    try {
        saved = fPorSaveReport(vRecNo, header, vProducts, vStops, vVersion);
    } catch (const SqlError &e) {
        // Changed elsewhere since it was read: the user may have the stored report shown again.
        if (fRefusedReadAgain(e)) pManageForm(vRecNo);
        return false;
    }
    pShowAgain(saved);
    pRefreshList();
    pBalloonStatus(1);
    return true;
}

bool TForm_Por_DailyReport::fDelete()
{
    if (vRecNo == 0 || fStepDenied(QStringLiteral("حذف"), ReportStepRight::Delete, vRecNo)) return false;
    if (fMsgDelete() != mrYes) return false;
    if (!fPorTry([this] { pPorDeleteReport(vRecNo); })) return false;
    pNew();
    pRefreshList();
    pMsgInfo(QStringLiteral("اطلاعات حذف شد."));
    return true;
}

bool TForm_Por_DailyReport::fConfirm(bool confirm)
{
    if (vRecNo == 0 || fStepDenied(confirm ? QStringLiteral("تایید") : QStringLiteral("برگشت تایید"),
                                   confirm ? ReportStepRight::Confirm : ReportStepRight::Undo))
        return false;
    if (confirm) {
        // Activities that fill less, or more, than the shift are confirmed only knowingly.
        const int activities = fProject() ? 0 : fActivityMinutes();
        const int shift = fProject() ? 0 : fShiftMinutes();
        if (activities != shift &&
            fMsgYesNo(QStringLiteral("مجموع فعالیت های انجام شده از زمان شیفت %1 است آیا ادامه میدهید")
                          .arg(activities < shift ? QStringLiteral("کمتر") : QStringLiteral("بیشتر"))) != mrYes)
            return false;
        bool unconfirmed = false;
        for (const QJsonValue &p : std::as_const(vProducts))
            unconfirmed = unconfirmed ||
                          p.toObject().value(QStringLiteral("ConfirmedValue")).toString().toDouble() <= 0;
        if (unconfirmed && fMsgYesNo(QStringLiteral("تمام رکورد های تایید مقداری نشده اند")) != mrYes)
            return false;
    }
    if (!fPorTry([&] { pPorConfirmReport(vRecNo, confirm); })) return false;
    pShowAgain(vRecNo);
    return true;
}

bool TForm_Por_DailyReport::fConfirmQuantities()
{
    if (vRecNo == 0 || fStepDenied(QStringLiteral("تعداد تاییدی"), ReportStepRight::Quantities)) return false;
    const bool all = Check_ConfirmAll->isChecked();
    if (!all && !fHasRow(Grid_Products)) return false;
    const QJsonObject p = all ? QJsonObject() : vProducts.at(Grid_Products->currentRow()).toObject();
    if (!fPorTry([&] {
            pPorConfirmQuantities(vRecNo,
                                  all ? QVariant() : QVariant(p.value(QStringLiteral("DRecNo")).toInt()),
                                  all ? QVariant() : QVariant(Edit_ConfirmedCount->text().trimmed()));
        }))
        return false;
    pShowAgain(vRecNo);
    return true;
}

bool TForm_Por_DailyReport::fWarehouseDocuments()
{
    if (vRecNo == 0 || vStatus != int(ReportStatus::Confirmed) ||
        fStepDenied(QStringLiteral("ايجاد"), ReportStepRight::Documents))
        return false;
    const int cellar = Combo_CellarPro->currentData().toInt();
    int stored = 0;
    if (!fPorTry([&] { stored = fPorStoredProductionCellar(vRecNo); })) return false;
    if (cellar != 0 && cellar != stored && !fPorTry([&] { pPorSetProductionCellar(vRecNo, cellar); }))
        return false;
    if (cellar == 0 && stored == 0) {
        pMsgInfo(QStringLiteral("انبار تولید مشخص نشده امکان صدور نیست ."));
        return false;
    }
    // A project report whose receipt is there already issues nothing and says nothing.
    bool received = false;
    if (fProject() && !fPorTry([&] { received = fPorReportReceived(vRecNo); })) return false;
    if (received) return false;
    QString messages;
    if (!fPorTry([&] { messages = fPorIssueDocuments(vRecNo, ReportKind(vIndexDocument)); })) return false;
    pMsgInfo(messages);
    pManageForm(vRecNo);
    pRefreshList();
    return true;
}

// Rows from the base document: each chosen open row of a confirmed production order a product row, with
// the order row's item, unit, method and confirmed quantity (the save checks the row again).
void TForm_Por_DailyReport::pChooseBaseRows()
{
    if (!fEditable()) return;
    // The button is there whatever the base; on another base it says which one it takes, or that the
    // setting of the kind offers none.
    if (Combo_Base->currentData().toInt() != ReportBaseOrders) {
        if (Combo_Base->findData(ReportBaseOrders) < 0)
            pMsgError(
                QStringLiteral("این نوع سند مبنا برای گزارش کار روزانه تعریف نشده است؛ مبناهای گزارش کار در "
                               "«انبار و حسابداري انبار» → «تنظيمات» → «تنظيمات اسناد» تعیین می شوند: اگر "
                               "این پنجره در دسترس شما نیست، از مدیر سیستم بخواهید."));
        else
            pMsgSelect(QStringLiteral("نوع سند مبنا"));
        return;
    }
    const auto columns = fBaseRowColumns(QStringLiteral("ConfirmedDate"), QStringLiteral("تاریخ تایید"),
                                         QStringLiteral("RequestNo"));
    const SqlStatement orderRows =
        fPorReportOrderRows(Edit_ReportDate->text(), Combo_Activity->currentData().toInt());
    pBaseRows(RqstPickers::fPickQueryRows(this, orderRows.sql, orderRows.values,
                                          QStringLiteral("لیست ") + Combo_Base->currentText(), columns, 900));
}

void TForm_Por_DailyReport::pBaseRows(const QList<QVariantMap> &rows)
{
    if (rows.isEmpty()) return;
    pTakeEdits();
    for (const QVariantMap &r : rows)
        vProducts.append(
            QJsonObject{{QStringLiteral("DRecNo"), 0},
                        {QStringLiteral("RecNoAdvert"), r.value(QStringLiteral("drecno")).toInt()},
                        {QStringLiteral("AdvertNo"), r.value(QStringLiteral("requestno")).toString()},
                        {QStringLiteral("RNProductionActivity"), Combo_Activity->currentData().toInt()},
                        {QStringLiteral("RNObject"), r.value(QStringLiteral("rnobject")).toInt()},
                        {QStringLiteral("MethodsCode"), r.value(QStringLiteral("methodscode")).toInt()},
                        {QStringLiteral("RNScruple"), r.value(QStringLiteral("rnscruple")).toInt()},
                        // What is left of the order row, as the list showed it.
                        {QStringLiteral("Value"), r.value(QStringLiteral("debris")).toString()},
                        {QStringLiteral("ConfirmedValue"), QStringLiteral("0")},
                        {QStringLiteral("Name"),
                         QString(r.value(QStringLiteral("codeobject")).toString() + QStringLiteral(" - ") +
                                 r.value(QStringLiteral("nameobject")).toString())},
                        {QStringLiteral("Waster"), QJsonArray()},
                        {QStringLiteral("Activities"), QJsonArray()}});
    pShowRows();
    pFocusNewProduct();
}

bool TForm_Por_DailyReport::fWasterBarcode(const QString &code)
{
    if (!fEditable() || !fHasRow(Grid_Products) || code.isEmpty()) return false;
    if (!fCellarUseChosen()) return false;
    std::optional<QJsonObject> scanned;
    if (!fPorTry([&] { scanned = fPorBarcodeConsumption(code); }) || !scanned) return false;
    pTakeEdits();
    const int product = Grid_Products->currentRow();
    QJsonObject p = vProducts.at(product).toObject();
    QJsonArray waster = p.value(QStringLiteral("Waster")).toArray();
    waster.append(*scanned);
    p[QStringLiteral("Waster")] = waster;
    vProducts[product] = p;
    pShowRows();
    return true;
}

bool TForm_Por_DailyReport::fActivityBarcode(const QString &code)
{
    if (!fEditable() || !fHasRow(Grid_Products) || code.isEmpty()) return false;
    // The station's standard activities of that code.
    QList<QVariant> projects;
    if (!fPorTry([&] {
            projects = fPorStationActivitiesOfCode(Combo_Activity->currentData().toInt(),
                                                   Combo_Station->currentData().toInt(), code);
        }))
        return false;
    bool added = false;
    for (const QVariant &project : std::as_const(projects)) {
        Combo_Project->setCurrentIndex(qMax(0, Combo_Project->findData(project)));
        if (Combo_Project->currentData() != project) continue;
        pAddActivity();
        added = true;
    }
    return added;
}

bool TForm_Por_DailyReport::fPersonelBarcode(const QString &code)
{
    if (!fEditable() || !fHasRow(Grid_Activities) || code.isEmpty()) return false;
    QList<QVariant> people;
    if (!fPorTry([&] { people = fPorPersonelOfCode(code); })) return false;
    bool added = false;
    for (const QVariant &person : std::as_const(people)) {
        const int index = Combo_Personel->findData(person);
        if (index < 0) continue;
        Combo_Personel->setCurrentIndex(index);
        pAddPersonel();
        added = true;
    }
    return added;
}

int TForm_Por_DailyReport::fRowLink(bool product)
{
    const int p = Grid_Products->currentRow();
    if (p < 0 || p >= vProducts.size()) return 0;
    QJsonObject row = vProducts.at(p).toObject();
    QJsonArray waster = row.value(QStringLiteral("Waster")).toArray();
    const int w = Grid_Waster->currentRow();
    if (!product && (w < 0 || w >= waster.size())) return 0;
    QJsonObject target = product ? row : waster.at(w).toObject();
    int link = target.value(QStringLiteral("Link")).toInt();
    if (link != 0) return link;
    // One number of the scratch sets' sequence: no other window, nor another session of the user, has it.
    if (!fPorTry([&] { link = fPorNewRowLink(); })) return 0;
    target[QStringLiteral("Link")] = link;
    if (product) {
        row = target;
    } else {
        waster[w] = target;
        row[QStringLiteral("Waster")] = waster;
    }
    vProducts[p] = row;
    return link;
}

int TForm_Por_DailyReport::fLinkedRow(bool product, QJsonObject &row)
{
    if (!fHasRow(Grid_Products) || (!product && !fHasRow(Grid_Waster))) return 0;
    pTakeEdits();
    const int link = fRowLink(product);
    if (link == 0) return 0;
    const QJsonObject p = vProducts.at(Grid_Products->currentRow()).toObject();
    row = product ? p : p.value(QStringLiteral("Waster")).toArray().at(Grid_Waster->currentRow()).toObject();
    return link;
}

void TForm_Por_DailyReport::pRowSpecials(bool product)
{
    QJsonObject row;
    const int link = fLinkedRow(product, row);
    if (link == 0) return;
    const int item = row.value(QStringLiteral("RNObject")).toInt();
    if (!fObjectSpecType2(QString::number(item))) return;
    const int stored = row.value(product ? QStringLiteral("DRecNo") : QStringLiteral("RowID")).toInt();
    QString code;
    if (!fPorTry([&] { code = fPorItemCode(item); })) return;
    const bool editing = vStatus != int(ReportStatus::Confirmed);
    TForm_Clr_DetailDocumentSpecial form(this);
    form.BitBtn_OkAndPost->setEnabled(editing);
    const QString serial = row.value(QStringLiteral("SerialObject")).toString();
    form.pManagerForm(product ? 5 : 6, QString::number(item),
                      product ? QStringLiteral("4003") : QStringLiteral("4002"), QStringLiteral("0"),
                      QStringLiteral("0"), QStringLiteral("0"),
                      product ? QStringLiteral("0") : QString::number(Combo_CellarUse->currentData().toInt()),
                      row.value(QStringLiteral("Name")).toString() + QStringLiteral("  مقدار : ") +
                          row.value(QStringLiteral("Value")).toString(),
                      code, stored > 0, QStringLiteral("0"), stored > 0 ? 2 : 0, stored, 0, link, 0, serial,
                      QString::number(item), QString(), QString::number(item), 0, 0);
    fShowFormModal(form);
    if (!editing || !form.FNotSaveInTableSpecial) return;
    QJsonObject changed = vProducts.at(Grid_Products->currentRow()).toObject();
    if (product) {
        changed[QStringLiteral("SerialObject")] = form.vSerialObject;
    } else {
        QJsonArray waster = changed.value(QStringLiteral("Waster")).toArray();
        QJsonObject w = waster.at(Grid_Waster->currentRow()).toObject();
        w[QStringLiteral("SerialObject")] = form.vSerialObject;
        waster[Grid_Waster->currentRow()] = w;
        changed[QStringLiteral("Waster")] = waster;
    }
    vProducts[Grid_Products->currentRow()] = changed;
    pShowRows();
}

// Product serials are typed as a receipt's (from the structure in force on the report's date); a
// consumption row ticks serials in stock in the consumption warehouse. A stored row shows its serials.
void TForm_Por_DailyReport::pRowSerials(bool product)
{
    QJsonObject row;
    const int link = fLinkedRow(product, row);
    if (link == 0) return;
    const int item = row.value(QStringLiteral("RNObject")).toInt();
    const int tag = product ? 4 : 3;
    const int cellar = product ? 0 : Combo_CellarUse->currentData().toInt();
    const int stored = row.value(product ? QStringLiteral("DRecNo") : QStringLiteral("RowID")).toInt();
    bool serials = false;
    if (!fPorTry([&] { serials = fPorItemHasSerials(item); }) || !serials) return;
    // The row's stored serials, and for a consumption row those in stock, become the user's scratch once.
    QString code;
    if (!fPorTry([&] {
            pPorFillRowSerials(tag, link, stored, item, !product && vStatus != int(ReportStatus::Confirmed),
                               cellar);
            code = fPorItemCode(item);
        }))
        return;
    const QString value = row.value(QStringLiteral("Value")).toString();
    vSerialForm->pManagerForm(
        tag, link, item, product ? 1001 : 1121, vStatus != int(ReportStatus::Confirmed) ? 1 : 2,
        value.contains(u'.') ? 0 : value.toInt(), QStringLiteral("0"),
        QString::number(Combo_Station->currentData().toInt()), QStringLiteral("0"), QString::number(cellar),
        Edit_ReportDate->text(), row.value(QStringLiteral("Name")).toString(), code);
    fShowFormModal(*vSerialForm);
}
