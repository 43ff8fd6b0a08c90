#include "process/Unit_Por_ActivityStandard.h"

#include "Unit_Por_Functions.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "process/Unit_Por_ActivityStandardData.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QStringList ProductTypes = {QStringLiteral("محصول اصلی"), QStringLiteral("کالای فرعی"),
                                  QStringLiteral("ضایعات عادی")};
// A station's key, activities and products ride on its row's first item, as the save sends them.
const int ActivitiesRole = Qt::UserRole + 1;
const int ProductsRole = Qt::UserRole + 2;
const int StationKeyRole = Qt::UserRole + 3;

QJsonArray fActivities(const QTableWidget *stations, int row)
{
    return row < 0 ? QJsonArray() : stations->item(row, 0)->data(ActivitiesRole).toJsonArray();
}
QJsonArray fProducts(const QTableWidget *stations, int row)
{
    return row < 0 ? QJsonArray() : stations->item(row, 0)->data(ProductsRole).toJsonArray();
}
// A list's "code - name" entry as its code and its name.
std::pair<QString, QString> fCodeAndName(const QString &entry)
{
    const qsizetype dash = entry.indexOf(QStringLiteral(" - "));
    return dash < 0 ? std::pair{QString(), entry} : std::pair{entry.left(dash), entry.mid(dash + 3)};
}
} // namespace

TForm_Por_ActivityStandard::TForm_Por_ActivityStandard(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Por_ActivityStandard"));
    setWindowTitle(QStringLiteral("طراحی فرایند تولید"));
    setLayoutDirection(Qt::RightToLeft);
    Combo_Process = new QComboBox(this);
    Group_Basis = new QButtonGroup(this);
    Edit_Code = new QLineEdit(this);
    Edit_Code->setMaxLength(20);
    Edit_Code->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    MyEdit_NameActivity = new QLineEdit(this);
    MyEdit_NameActivity->setMaxLength(200);
    Edit_Treaty = new QLineEdit(this);
    Edit_Treaty->setReadOnly(true);
    Label_Product = new QLabel(QStringLiteral("نام کالا :"), this);
    Combo_Product = new QComboBox(this);
    Spin_Method = new QSpinBox(this);
    Spin_Method->setRange(0, 999);
    Check_Active = new QCheckBox(QStringLiteral("فعال"), this);
    Check_Active->setChecked(true);
    Combo_Station = new QComboBox(this);
    pFillCostCenters(Combo_Station);
    Spin_Priority = new QSpinBox(this);
    Spin_Priority->setRange(1, 999);
    Grid_Stations = new QTableWidget(0, 2, this);
    Grid_Stations->setHorizontalHeaderLabels({QStringLiteral("نام ایستگاه"), QStringLiteral("اولویت")});
    Grid_Stations->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Grid_Stations->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Stations->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Combo_ProductType = new QComboBox(this);
    Combo_ProductType->addItems(ProductTypes);
    Combo_StationProduct = new QComboBox(this);
    for (const IdName &goods : fPorGoods())
        Combo_StationProduct->addItem(goods.name, goods.key);
    Spin_StationMethod = new QSpinBox(this);
    Spin_StationMethod->setRange(0, 999);
    Grid_Products = new QTableWidget(0, 4, this);
    Grid_Products->setHorizontalHeaderLabels({QStringLiteral("نوع محصول"), QStringLiteral("کد محصول"),
                                              QStringLiteral("نام محصول"), QStringLiteral("روش ساخت")});
    Grid_Products->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    Grid_Products->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Products->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Main product, by-products and waste: three rows at least in sight.
    Grid_Products->setMinimumHeight(130);
    Grid_Stations->setMinimumHeight(130);
    Combo_Project = new QComboBox(this);
    for (const IdName &project : fPorActiveProjects())
        Combo_Project->addItem(project.name, project.key);
    Spin_Value = new QDoubleSpinBox(this);
    Spin_Value->setRange(1, 1e9);
    Spin_Value->setDecimals(4);
    Edit_TimeProject = new QLineEdit(this);
    // Hours and minutes, as the work reports read them; the mask puts the colon in, so digits typed in a
    // row are kept (a validator beside a mask would see its blanks and refuse every key).
    Edit_TimeProject->setInputMask(QStringLiteral("99:99"));
    Spin_RateProject = new QDoubleSpinBox(this);
    Spin_RateProject->setRange(0, 1e15);
    Spin_RateProject->setDecimals(4);
    Edit_ActivityDes = new QLineEdit(this);
    Edit_ActivityDes->setMaxLength(200);
    Grid_Activities = new QTableWidget(0, 7, this);
    Grid_Activities->setHorizontalHeaderLabels({QStringLiteral("ردیف"), QStringLiteral("کد فعالیت"),
                                                QStringLiteral("عنوان فعالیت"), QStringLiteral("تعداد"),
                                                QStringLiteral("زمان یک واحد"),
                                                QStringLiteral("هزینه یک واحد"), QStringLiteral("شرح")});
    Grid_Activities->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Activities->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // The divider leaves the activities three rows at least.
    Grid_Activities->setMinimumHeight(130);
    Edit_ProjectBarcode = new QLineEdit(this);
    Edit_ProjectBarcode->setPlaceholderText(QStringLiteral("بارکد پروژه..."));
    connect(Edit_ProjectBarcode, &QLineEdit::returnPressed, this, [this] { pInsertScannedActivity(); });
    Label_ActivityTotals = new QLabel(this);
    connect(Grid_Stations, &QTableWidget::currentCellChanged, this, [this] { pShowActivities(); });
    auto button = [this](const QString &text, const std::function<void()> &action) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    connect(Combo_Process, &QComboBox::currentIndexChanged, this, [this] { pLoadProcess(); });
    auto caption = [this](const char *text) { return new QLabel(QString::fromUtf8(text), this); };
    // The process's own fields on two lines, so that the grids below keep the height for their rows.
    auto *processRow = new QHBoxLayout;
    processRow->addWidget(caption("فرایند:"));
    processRow->addWidget(Combo_Process, 2);
    processRow->addWidget(caption("مبنای تولید:"));
    for (const auto &[basis, text] :
         {std::pair{1, "تولید سهم شرکت"}, std::pair{2, " تولید قراردادی و کارمزدی"}}) {
        auto *radio = new QRadioButton(QString::fromUtf8(text), this);
        Group_Basis->addButton(radio, basis);
        processRow->addWidget(radio);
    }
    Group_Basis->button(1)->setChecked(true);
    connect(Group_Basis, &QButtonGroup::idClicked, this, [this](int basis) { pSetBasis(basis); });
    // A station's main product is most often the process's own item and method: it is offered first.
    connect(Combo_Product, &QComboBox::currentIndexChanged, this, [this] { pSuggestStationProduct(); });
    connect(Spin_Method, &QSpinBox::valueChanged, this, [this] { pSuggestStationProduct(); });
    connect(Combo_ProductType, &QComboBox::currentIndexChanged, this, [this] { pSuggestStationProduct(); });
    processRow->addWidget(caption("کد :"));
    processRow->addWidget(Edit_Code);
    processRow->addWidget(caption(" عنوان:"));
    processRow->addWidget(MyEdit_NameActivity, 2);
    auto *productRow = new QHBoxLayout;
    productRow->addWidget(caption("محصول:"));
    productRow->addWidget(Label_Product);
    productRow->addWidget(Combo_Product, 2);
    productRow->addWidget(caption("روش ساخت:"));
    productRow->addWidget(Spin_Method);
    productRow->addWidget(Check_Active);
    productRow->addWidget(caption("قرارداد:"));
    productRow->addWidget(Edit_Treaty, 1);
    productRow->addWidget(button(QStringLiteral("..."), [this] { fPickTreaty(); }));
    productRow->addWidget(button(QStringLiteral("حذف قرارداد"), [this] { pSetTreaty(0); }));
    // A grid's pickers on a line above it, its buttons in a column beside it.
    auto box = [](const QList<QHBoxLayout *> &lines, QTableWidget *grid, const QList<QPushButton *> &tools) {
        auto *layout = new QVBoxLayout;
        for (QHBoxLayout *line : lines)
            layout->addLayout(line);
        auto *body = new QHBoxLayout;
        body->addWidget(grid, 1);
        auto *column = new QVBoxLayout;
        for (QPushButton *tool : tools)
            column->addWidget(tool);
        column->addStretch();
        body->addLayout(column);
        layout->addLayout(body, 1);
        return layout;
    };
    auto *stationRow = new QHBoxLayout;
    stationRow->addWidget(caption("ایستگاه:"));
    stationRow->addWidget(Combo_Station, 1);
    stationRow->addWidget(caption("اولویت:"));
    stationRow->addWidget(Spin_Priority);
    // The station products' caption is their grid's title as well.
    auto *stationProductRow = new QHBoxLayout;
    stationProductRow->addWidget(caption("محصول مرتبط:"));
    stationProductRow->addWidget(Combo_ProductType);
    stationProductRow->addWidget(Combo_StationProduct, 1);
    stationProductRow->addWidget(caption("روش ساخت :"));
    stationProductRow->addWidget(Spin_StationMethod);
    auto *activityTitle = new QHBoxLayout;
    activityTitle->addWidget(caption("فعالیت ها"));
    activityTitle->addWidget(Edit_ProjectBarcode);
    activityTitle->addStretch();
    activityTitle->addWidget(Label_ActivityTotals);
    auto *activityRow = new QHBoxLayout;
    activityRow->addWidget(caption("فعالیت:"));
    activityRow->addWidget(Combo_Project, 2);
    activityRow->addWidget(caption("تعداد:"));
    activityRow->addWidget(Spin_Value);
    activityRow->addWidget(caption("زمان یک واحد:"));
    activityRow->addWidget(Edit_TimeProject);
    activityRow->addWidget(caption("هزینه یک واحد:"));
    activityRow->addWidget(Spin_RateProject);
    activityRow->addWidget(caption("شرح فعالیت:"));
    activityRow->addWidget(Edit_ActivityDes, 1);
    // The stations and their products above, the chosen station's activities below; the user moves the
    // divider, and each grid keeps a few rows in sight.
    auto *split = new QSplitter(Qt::Vertical, this);
    auto *stationsHalf = new QWidget(split);
    auto *stations = new QHBoxLayout(stationsHalf);
    stations->setContentsMargins(0, 0, 0, 0);
    stations->addLayout(box({stationRow}, Grid_Stations,
                            {button(QStringLiteral("درج ایستگاه"), [this] { pInsertStation(); }),
                             button(QStringLiteral("حذف ایستگاه"), [this] { fDeleteStation(); })}),
                        1);
    stations->addLayout(box({stationProductRow}, Grid_Products,
                            {button(QStringLiteral("درج محصول"), [this] { pInsertProduct(); }),
                             button(QStringLiteral("حذف محصول"), [this] { pDeleteProduct(); })}),
                        1);
    auto *activitiesHalf = new QWidget(split);
    auto *activities = box({activityTitle, activityRow}, Grid_Activities,
                           {button(QStringLiteral("درج فعالیت"), [this] { pInsertActivity(); }),
                            button(QStringLiteral("حذف فعالیت"), [this] { pDeleteActivity(); })});
    activities->setContentsMargins(0, 0, 0, 0);
    activitiesHalf->setLayout(activities);
    split->addWidget(stationsHalf);
    split->addWidget(activitiesHalf);
    split->setChildrenCollapsible(false);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(button(QStringLiteral("تاييد"), [this] { fSave(); }));
    buttons->addWidget(button(QStringLiteral("حذف"), [this] { fDelete(); }));
    Button_Copy = button(QStringLiteral("کپی"), [this] { pCopyOrPaste(); });
    buttons->addWidget(Button_Copy);
    buttons->addWidget(button(QStringLiteral("چاپ"), [this] { pPrint(1); }));
    buttons->addWidget(button(QStringLiteral("پیش نمایش"), [this] { pPrint(2); }));
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(processRow);
    layout->addLayout(productRow);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    pFillProducts();
    pLoadProcesses();
    resize(1280, 720);
}

void TForm_Por_ActivityStandard::pLoadProcesses(int current)
{
    pFillParents(Combo_Process, QStringLiteral("فرایند جدید"), fPorProcesses(), current);
    pLoadProcess();
}

void TForm_Por_ActivityStandard::pFillProducts()
{
    const int basis = std::max(1, Group_Basis->checkedId());
    Label_Product->setText(basis == 2 ? QStringLiteral("نام خدمت :") : QStringLiteral("نام کالا :"));
    Combo_Product->clear();
    for (const IdName &item : fPorProcessItems(KindOfService(basis)))
        Combo_Product->addItem(item.name, item.key);
}

void TForm_Por_ActivityStandard::pSuggestStationProduct()
{
    // A contract basis puts out a service, which the goods of the station products do not hold.
    if (StationProductType(Combo_ProductType->currentIndex() + 1) != StationProductType::Main ||
        KindOfService(Group_Basis->checkedId()) == KindOfService::ContractProduction)
        return;
    const int item = Combo_StationProduct->findData(Combo_Product->currentData());
    if (item < 0) return;
    Combo_StationProduct->setCurrentIndex(item);
    Spin_StationMethod->setValue(Spin_Method->value());
}

void TForm_Por_ActivityStandard::pSetBasis(int basis)
{
    Group_Basis->button(basis == 2 ? 2 : 1)->setChecked(true);
    pFillProducts();
    if (basis == 2) Spin_Method->setValue(0);
}

void TForm_Por_ActivityStandard::pSetTreaty(int treaty)
{
    vRefTreaty = treaty;
    Edit_Treaty->clear();
    if (treaty == 0) return;
    const std::optional<PorTreaty> read = fPorTreaty(treaty);
    if (!read) return;
    Edit_Treaty->setText(read->number + QStringLiteral(" - ") + read->title);
    if (Edit_Code->text().trimmed().isEmpty()) {
        // A process code is digits; a contract number that is not stays out of it.
        if (read->number.contains(QRegularExpression(QStringLiteral("^[0-9]{1,20}$"))))
            Edit_Code->setText(read->number);
        if (MyEdit_NameActivity->text().trimmed().isEmpty()) MyEdit_NameActivity->setText(read->title);
    }
}

bool TForm_Por_ActivityStandard::fPickTreaty()
{
    const SqlStatement treaties = fPorTreatyList();
    const QList<QVariantMap> chosen =
        RqstPickers::fPickQueryRows(this, treaties.sql, treaties.values, QStringLiteral("ليست قرادادها"),
                                    {{QStringLiteral("NameFormal"), QStringLiteral("نام مشتری")},
                                     {QStringLiteral("TreatyName"), QStringLiteral("عنوان قرارداد")},
                                     {QStringLiteral("TreatyNo"), QStringLiteral("شماره قرارداد")}},
                                    650);
    if (chosen.isEmpty()) return false;
    pSetTreaty(chosen.first().value(QStringLiteral("recno")).toInt());
    return true;
}

void TForm_Por_ActivityStandard::pLoadProcess()
{
    const int process = Combo_Process->currentData().toInt();
    Grid_Stations->setRowCount(0);
    Edit_Code->clear();
    MyEdit_NameActivity->clear();
    vRefTreaty = 0;
    Edit_Treaty->clear();
    Check_Active->setChecked(true);
    if (process == 0) {
        pShowActivities();
        vSnapshot = fState();
        return;
    }
    vVersion = {};
    if (const std::optional<PorProcess> head = fPorProcess(process)) {
        vVersion = head->version;
        pSetBasis(int(head->basis));
        Edit_Code->setText(head->code);
        MyEdit_NameActivity->setText(head->name);
        pSetTreaty(head->treaty);
        Combo_Product->setCurrentIndex(std::max(0, Combo_Product->findData(head->product)));
        Spin_Method->setValue(head->method);
        Check_Active->setChecked(head->active);
    }
    pAppendStations(process);
    Grid_Stations->setCurrentCell(Grid_Stations->rowCount() > 0 ? 0 : -1, 0);
    pShowActivities();
    vSnapshot = fState();
}

QJsonObject TForm_Por_ActivityStandard::fState() const
{
    QJsonArray stations;
    for (int row = 0; row < Grid_Stations->rowCount(); ++row) {
        const QVariant key = Grid_Stations->item(row, 0)->data(StationKeyRole);
        stations.append(QJsonObject{
            {QStringLiteral("RowID"), key.isValid() ? QJsonValue(key.toInt()) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("RNCostCenter"), Grid_Stations->item(row, 0)->data(Qt::UserRole).toInt()},
            {QStringLiteral("PriorityStation"), Grid_Stations->item(row, 1)->text().toInt()},
            {QStringLiteral("Products"), fProducts(Grid_Stations, row)},
            {QStringLiteral("Activities"), fActivities(Grid_Stations, row)}});
    }
    return {{QStringLiteral("Code"), Edit_Code->text().trimmed()},
            {QStringLiteral("Name"), MyEdit_NameActivity->text()},
            {QStringLiteral("Basis"), std::max(1, Group_Basis->checkedId())},
            {QStringLiteral("Product"), QJsonValue::fromVariant(Combo_Product->currentData())},
            {QStringLiteral("Method"), Spin_Method->value()},
            {QStringLiteral("Treaty"), vRefTreaty},
            {QStringLiteral("Active"), Check_Active->isChecked()},
            {QStringLiteral("Stations"), stations}};
}

void TForm_Por_ActivityStandard::reject()
{
    if (fState() != vSnapshot) {
        const int answer = fMsgSave();
        if (answer == mrCancel || (answer == mrYes && !fSave())) return;
    }
    QDialog::reject();
}

void TForm_Por_ActivityStandard::pAppendStations(int process, bool withKeys)
{
    for (const PorProcessStation &station : fPorProcessStations(process, withKeys)) {
        const int row = fAppendStation(Grid_Stations, station.name, station.centre, station.priority);
        Grid_Stations->item(row, 0)->setData(StationKeyRole, station.key);
        Grid_Stations->item(row, 0)->setData(ActivitiesRole, station.activities);
        Grid_Stations->item(row, 0)->setData(ProductsRole, station.products);
    }
}

void TForm_Por_ActivityStandard::pCopyOrPaste()
{
    if (vCopyFrom == 0) {
        const int process = Combo_Process->currentData().toInt();
        if (process == 0 || fActivities(Grid_Stations, Grid_Stations->currentRow()).isEmpty()) {
            pMsgSelect(QStringLiteral("فرایند"));
            return;
        }
        vCopyFrom = process;
        Button_Copy->setText(QStringLiteral("چسباندن"));
        return;
    }
    Grid_Stations->setRowCount(0);
    pAppendStations(vCopyFrom, false);
    vCopyFrom = 0;
    Button_Copy->setText(QStringLiteral("کپی"));
    Grid_Stations->setCurrentCell(Grid_Stations->rowCount() > 0 ? 0 : -1, 0);
    pShowActivities();
}

void TForm_Por_ActivityStandard::pInsertStation()
{
    if (Combo_Station->currentIndex() < 0) {
        pMsgSelectFrom(Combo_Station, QStringLiteral("ایستگاه"), PorStationsMenu);
        return;
    }
    const int row = fAppendStation(Grid_Stations, Combo_Station->currentText(), Combo_Station->currentData(),
                                   Spin_Priority->value());
    Grid_Stations->setCurrentCell(row, 0);
    pShowActivities();
}

bool TForm_Por_ActivityStandard::fDeleteStation()
{
    const int station = Grid_Stations->currentRow();
    if (station < 0) return false;
    if (!fProducts(Grid_Stations, station).isEmpty()) {
        pMsgError(QStringLiteral("برای ایستگاه محصول مشخص شده"));
        return false;
    }
    if (!fActivities(Grid_Stations, station).isEmpty()) {
        pMsgError(QStringLiteral("برای ایستگاه فعالیت مشخص شده"));
        return false;
    }
    Grid_Stations->removeRow(station);
    pShowActivities();
    return true;
}

void TForm_Por_ActivityStandard::pInsertProduct()
{
    const int station = Grid_Stations->currentRow();
    if (station < 0) {
        pMsgSelect(QStringLiteral("ایستگاه"));
        return;
    }
    if (Combo_StationProduct->currentIndex() < 0) {
        pMsgSelect(QStringLiteral("محصول"));
        return;
    }
    QJsonArray products = fProducts(Grid_Stations, station);
    products.append(QJsonObject{{QStringLiteral("RowID"), QJsonValue::Null},
                                {QStringLiteral("ProductType"), Combo_ProductType->currentIndex() + 1},
                                {QStringLiteral("RNProduct"), Combo_StationProduct->currentData().toInt()},
                                {QStringLiteral("MethodsCode"), Spin_StationMethod->value()}});
    Grid_Stations->item(station, 0)->setData(ProductsRole, products);
    pShowActivities();
}

void TForm_Por_ActivityStandard::pDeleteProduct()
{
    const int station = Grid_Stations->currentRow();
    const int row = Grid_Products->currentRow();
    if (station < 0 || row < 0) return;
    QJsonArray products = fProducts(Grid_Stations, station);
    products.removeAt(row);
    Grid_Stations->item(station, 0)->setData(ProductsRole, products);
    pShowActivities();
}

void TForm_Por_ActivityStandard::pInsertActivity()
{
    const int station = Grid_Stations->currentRow();
    if (station < 0) {
        pMsgSelect(QStringLiteral("ایستگاه"));
        return;
    }
    if (Combo_Project->currentIndex() < 0) {
        pMsgSelectFrom(Combo_Project, QStringLiteral("فعالیت"), PorActivitiesMenu);
        return;
    }
    static const QRegularExpression hoursMinutes(QStringLiteral("^[0-9]{2}:[0-5][0-9]$"));
    if (!hoursMinutes.match(Edit_TimeProject->text()).hasMatch()) {
        pMsgError(QStringLiteral("مشخصات فعالیت ایستگاه را  کامل کنید."));
        return;
    }
    QJsonArray activities = fActivities(Grid_Stations, station);
    activities.append(QJsonObject{{QStringLiteral("RowID"), QJsonValue::Null},
                                  {QStringLiteral("RNProject"), Combo_Project->currentData().toInt()},
                                  {QStringLiteral("Value"), Spin_Value->value()},
                                  {QStringLiteral("TimeProject"), Edit_TimeProject->text().trimmed()},
                                  {QStringLiteral("RateProject"), Spin_RateProject->value()},
                                  {QStringLiteral("Des"), Edit_ActivityDes->text()}});
    Grid_Stations->item(station, 0)->setData(ActivitiesRole, activities);
    pShowActivities();
}

void TForm_Por_ActivityStandard::pInsertScannedActivity()
{
    const QString code = Edit_ProjectBarcode->text().trimmed();
    Edit_ProjectBarcode->clear();
    const int length = Session.AccLenKind[5];
    if (code.isEmpty() || (length > 0 && code.size() != length)) return;
    for (int i = 0; i < Combo_Project->count(); ++i)
        if (Combo_Project->itemText(i).startsWith(code + QStringLiteral(" - "))) {
            Combo_Project->setCurrentIndex(i);
            pInsertActivity();
            return;
        }
}

void TForm_Por_ActivityStandard::pDeleteActivity()
{
    const int station = Grid_Stations->currentRow();
    const int row = Grid_Activities->currentRow();
    if (station < 0 || row < 0) return;
    QJsonArray activities = fActivities(Grid_Stations, station);
    activities.removeAt(row);
    Grid_Stations->item(station, 0)->setData(ActivitiesRole, activities);
    pShowActivities();
}

void TForm_Por_ActivityStandard::pShowActivities()
{
    Grid_Products->setRowCount(0);
    for (const QJsonValue &value : fProducts(Grid_Stations, Grid_Stations->currentRow())) {
        const QJsonObject p = value.toObject();
        const int row = Grid_Products->rowCount();
        Grid_Products->insertRow(row);
        const int item = Combo_StationProduct->findData(p.value(QStringLiteral("RNProduct")).toInt());
        const auto [code, name] = fCodeAndName(item < 0 ? QString() : Combo_StationProduct->itemText(item));
        const QStringList cells = {ProductTypes.value(p.value(QStringLiteral("ProductType")).toInt() - 1),
                                   code, name,
                                   QString::number(p.value(QStringLiteral("MethodsCode")).toInt())};
        for (int column = 0; column < cells.size(); ++column)
            Grid_Products->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    Grid_Activities->setRowCount(0);
    const QJsonArray activities = fActivities(Grid_Stations, Grid_Stations->currentRow());
    for (const QJsonValue &value : activities) {
        const QJsonObject a = value.toObject();
        const int row = Grid_Activities->rowCount();
        Grid_Activities->insertRow(row);
        const int project = Combo_Project->findData(a.value(QStringLiteral("RNProject")).toInt());
        const auto [code, name] = fCodeAndName(project < 0 ? QString() : Combo_Project->itemText(project));
        const QStringList cells = {QString::number(row + 1),
                                   code,
                                   name,
                                   QString::number(a.value(QStringLiteral("Value")).toDouble()),
                                   a.value(QStringLiteral("TimeProject")).toString(),
                                   QString::number(a.value(QStringLiteral("RateProject")).toDouble()),
                                   a.value(QStringLiteral("Des")).toString()};
        for (int column = 0; column < cells.size(); ++column)
            Grid_Activities->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    double count = 0, rate = 0;
    for (const QJsonValue &value : activities) {
        count += value.toObject().value(QStringLiteral("Value")).toDouble();
        rate += value.toObject().value(QStringLiteral("RateProject")).toDouble();
    }
    const QLocale locale(QLocale::English);
    Label_ActivityTotals->setText(QStringLiteral("تعداد: %1    هزینه یک واحد: %2")
                                      .arg(locale.toString(count, 'g', 15), locale.toString(qRound64(rate))));
}

bool TForm_Por_ActivityStandard::fSave()
{
    const int process = Combo_Process->currentData().toInt();
    if (MyEdit_NameActivity->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان فرایند"));
        return false;
    }
    if (process == 0 ? fAccessDenied(QStringLiteral("ايجاد"), RightNew)
                     : fAccessDenied(QStringLiteral("ويرايش"), RightEdit, process))
        return false;
    const QJsonArray stations = fState().value(QStringLiteral("Stations")).toArray();
    const int basis = std::max(1, Group_Basis->checkedId());
    int saved = 0;
    try {
        saved = fPorSaveProcess({.process = process,
                                 .code = Edit_Code->text().trimmed(),
                                 .name = MyEdit_NameActivity->text(),
                                 .basis = KindOfService(basis),
                                 .product = Combo_Product->currentData(),
                                 .method = Spin_Method->value(),
                                 .treaty = vRefTreaty,
                                 .active = Check_Active->isChecked(),
                                 .version = vVersion},
                                stations);
    } catch (const SqlError &e) {
        if (fRefusedReadAgain(e)) pLoadProcesses(process);
        return false;
    }
    pLoadProcesses(saved);
    pBalloonStatus(1);
    return true;
}

bool TForm_Por_ActivityStandard::fDelete()
{
    const int process = Combo_Process->currentData().toInt();
    if (process == 0 || fAccessDenied(QStringLiteral("حذف"), RightDelete, process) || fMsgDelete() != mrYes)
        return false;
    try {
        pPorDeleteProcess(process);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    pLoadProcesses();
    pBalloonStatus(8);
    return true;
}

void TForm_Por_ActivityStandard::pPrint(int mode)
{
    const int process = Combo_Process->currentData().toInt();
    if (process == 0) {
        pMsgSelect(QStringLiteral("فرایند"));
        return;
    }
    const SqlStatement rows = fPorProcessPrint(process);
    pReportRows(this, mode, QStringLiteral("Rep_Por_ProductionActivity"), MyEdit_NameActivity->text(),
                rows.sql, rows.values);
}
