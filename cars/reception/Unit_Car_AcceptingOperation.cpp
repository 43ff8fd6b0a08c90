#include "reception/Unit_Car_AcceptingOperation.h"

#include "Unit_Car_Pick.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Each reception with the version its save sends back (fEditVersion).
const QString ListColumns = QStringLiteral(
    "SELECT a.*, o.NameObject, c.CustomerName, c.CustomerCode,"
    " Main.Fun_RecordVersion('car.reception', a.Company, ARRAY[a.RecNo::text]) AS RecordVersion"
    " FROM Car.Tbl_HeadAcceptingOperations a"
    " LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = a.Company AND o.RecNo = a.RefCar"
    " LEFT JOIN Sal.View_DefineCustomer c ON c.Company = a.Company AND c.RecNo = a.MemberShipNo"
    " WHERE a.Company = ?");
const QString ListSql = ListColumns + QStringLiteral(" ORDER BY a.AddmissionNo");
// The list's row of one reception, its reasons and the accessories that came with it as texts.
const QString PrintSql =
    QStringLiteral(
        "SELECT p.*, (SELECT string_agg(d.ReferDes, '، ' ORDER BY r.Row)"
        " FROM Car.Tbl_DetailReferReasonAO r JOIN Car.Tbl_ReferReason d ON d.RecNo = r.RefreferDes"
        " WHERE r.RefAcceptOpr = p.RecNo) AS ReferReasons,"
        " (SELECT string_agg(s.NameAccessories, '، ' ORDER BY s.RecNo) FROM Car.Tbl_DetailAccessoriesAO x"
        " JOIN Car.Tbl_Accessories s ON s.RecNo = x.RefAccessories WHERE x.RefAcceptOpr = p.RecNo AND "
        "x.Active = 1)"
        " AS AccessoriesList FROM (") +
    ListColumns + QStringLiteral(" AND a.RecNo = ?) p");

TMyEdit *fBox(QWidget *parent, const char *name, TEditMode mode = edNone, int length = 0)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetEditMode(mode);
    if (length > 0) edit->setMaxLength(length);
    if (mode == edShamsiDate) edit->setInputMask(QStringLiteral("9999/99/99"));
    return edit;
}

QCheckBox *fCheck(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A group of captioned fields, `perLine` pairs a line.
QGroupBox *fGroup(QWidget *parent, const QString &title, const QList<QPair<QString, QWidget *>> &fields,
                  int perLine = 2)
{
    auto *group = new QGroupBox(title, parent);
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields[i].first, group), i / perLine, 2 * (i % perLine));
        grid->addWidget(fields[i].second, i / perLine, 2 * (i % perLine) + 1);
    }
    return group;
}

QWidget *fWithButton(QWidget *parent, TMyEdit *edit, QToolButton *button)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit);
    row->addWidget(button);
    return box;
}
} // namespace

TForm_Car_AcceptingOperation::TForm_Car_AcceptingOperation(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Car_AcceptingOperation"));
    setWindowTitle(QStringLiteral("پذیرش خودرو"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 7510);
    pSetRight(Verb::Edit, 7511);
    pSetRight(Verb::Delete, 7512);
    connect(AclPrinting, &QAction::triggered, this, [this] { pPrint(1); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
    // Off while a reception is typed, as the print is.
    for (QAction *print : {AclPrintPreview, AclPrintSetup})
        connect(AclOk, &QAction::enabledChanged, print,
                [print](bool editing) { print->setEnabled(!editing); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast,
                         AclPrinting, AclPrintPreview, AclPrintSetup, AclExit});

    PageControl = new QTabWidget(this);
    auto *entry = new QWidget(PageControl);
    auto *listPage = new QWidget(PageControl);
    PageControl->addTab(entry, QStringLiteral("پذیرش خودرو"));
    PageControl->addTab(listPage, QStringLiteral("لیست اسناد"));

    MyEdit_AddmissionNo = fBox(entry, "MyEdit_AddmissionNo", edDigit, 9);
    MyEdit_PyramidIdNo = fBox(entry, "MyEdit_PyramidIdNo", edDigit, 20);
    MyEdit_ChasisNo = fBox(entry, "MyEdit_ChasisNo", edNone, 50);
    MyEdit_ChasisNo2 = fBox(entry, "MyEdit_ChasisNo2", edNone, 50);
    MyEdit_LicenseSerialBefRep = fBox(entry, "MyEdit_LicenseSerialBefRep", edDigit, 18);
    MyEdit_CustomerName = fBox(entry, "MyEdit_CustomerName");
    MyEdit_CustomerName->setReadOnly(true);
    ToolButton_Customer = fPickerButton("ToolButton_Customer", entry);
    MyEdit_AddmissionDate = fBox(entry, "MyEdit_AddmissionDate", edShamsiDate);
    MyEdit_AddmissionTime = fBox(entry, "MyEdit_AddmissionTime", edNone, 8);
    MyEdit_DeliveryDate = fBox(entry, "MyEdit_DeliveryDate", edShamsiDate);
    MyEdit_FirstName = fBox(entry, "MyEdit_FirstName", edNone, 100);
    MyEdit_LastName = fBox(entry, "MyEdit_LastName", edNone, 100);
    MyEdit_NationalCode = fBox(entry, "MyEdit_NationalCode", edDigit, 10);
    MyEdit_Address = fBox(entry, "MyEdit_Address", edNone, 500);
    MyEdit_Home_Tell = fBox(entry, "MyEdit_Home_Tell", edDigit, 20);
    MyEdit_Mobile_Tell = fBox(entry, "MyEdit_Mobile_Tell", edDigit, 20);
    MyEdit_NoPlaqueCar = fBox(entry, "MyEdit_NoPlaqueCar", edNone, 50);
    MyEdit_CarName = fBox(entry, "MyEdit_CarName");
    MyEdit_CarName->setReadOnly(true);
    ToolButton_Car = fPickerButton("ToolButton_Car", entry);
    MyEdit_NoMotor = fBox(entry, "MyEdit_NoMotor", edNone, 50);
    MyEdit_NoMotor2 = fBox(entry, "MyEdit_NoMotor2", edNone, 50);
    MyEdit_CarColor = fBox(entry, "MyEdit_CarColor", edNone, 50);
    MyEdit_kiloMeterCar = fBox(entry, "MyEdit_kiloMeterCar", edDigit, 9);
    MyEdit_StartDateGaranti = fBox(entry, "MyEdit_StartDateGaranti", edShamsiDate);
    MyEdit_SerialGaranti = fBox(entry, "MyEdit_SerialGaranti", edNone, 50);
    ComboBox_GearBox = new QComboBox(entry);
    ComboBox_GearBox->setObjectName(QStringLiteral("ComboBox_GearBox"));
    ComboBox_GearBox->addItems({QStringLiteral("دستی"), QStringLiteral("اتوماتیک")});
    MyEdit_FualQuantityPercent = fBox(entry, "MyEdit_FualQuantityPercent", edDigit, 3);
    MyEdit_TimeClearance = fBox(entry, "MyEdit_TimeClearance", edDigit, 9);
    MyEdit_ApproximateCost = fBox(entry, "MyEdit_ApproximateCost", edDigit, 15);
    MyEdit_StatementClient = fBox(entry, "MyEdit_StatementClient", edNone, 1000);
    MyEdit_TheoryReceptionist = fBox(entry, "MyEdit_TheoryReceptionist", edNone, 1000);
    MyEdit_LastProxxmate = fBox(entry, "MyEdit_LastProxxmate", edDigit, 4);
    CheckBox_CountReset = fCheck(entry, "CheckBox_CountReset",
                                 QStringLiteral("آخرین مراجعه مشتری طی 3 ماه گذشته به علت مشکل فعلی بوده"));
    CheckBox_CapcityAddmission = fCheck(entry, "CheckBox_CapcityAddmission", QStringLiteral("ظرفیت پذیرش"));
    CheckBox_PersonnelRepair = fCheck(entry, "CheckBox_PersonnelRepair", QStringLiteral("نیروی تعمیرکار"));
    CheckBox_SpareParts = fCheck(entry, "CheckBox_SpareParts", QStringLiteral("قطعات یدکی"));
    CheckBox_Materiel = fCheck(entry, "CheckBox_Materiel", QStringLiteral("تجهیزات و ابزار"));

    const QList<QPair<const char *, TMyEdit *>> texts{{"AddmissionNo", MyEdit_AddmissionNo},
                                                      {"PyramidIdNo", MyEdit_PyramidIdNo},
                                                      {"ChasisNo", MyEdit_ChasisNo},
                                                      {"LicenseSerialBefRep", MyEdit_LicenseSerialBefRep},
                                                      {"AddmissionDate", MyEdit_AddmissionDate},
                                                      {"AddmissionTime", MyEdit_AddmissionTime},
                                                      {"DeliveryDate", MyEdit_DeliveryDate},
                                                      {"FirstName", MyEdit_FirstName},
                                                      {"LastName", MyEdit_LastName},
                                                      {"NationalCode", MyEdit_NationalCode},
                                                      {"Address", MyEdit_Address},
                                                      {"Home_Tell", MyEdit_Home_Tell},
                                                      {"Mobile_Tell", MyEdit_Mobile_Tell},
                                                      {"NoPlaqueCar", MyEdit_NoPlaqueCar},
                                                      {"NoMotor", MyEdit_NoMotor},
                                                      {"CarColor", MyEdit_CarColor},
                                                      {"kiloMeterCar", MyEdit_kiloMeterCar},
                                                      {"StartDateGaranti", MyEdit_StartDateGaranti},
                                                      {"SerialGaranti", MyEdit_SerialGaranti},
                                                      {"FualQuantityPercent", MyEdit_FualQuantityPercent},
                                                      {"TimeClearance", MyEdit_TimeClearance},
                                                      {"ApproximateCost", MyEdit_ApproximateCost},
                                                      {"StatementClient", MyEdit_StatementClient},
                                                      {"TheoryReceptionist", MyEdit_TheoryReceptionist},
                                                      {"LastProxxmate", MyEdit_LastProxxmate},
                                                      {"CustomerName", MyEdit_CustomerName},
                                                      {"NameObject", MyEdit_CarName}};
    for (const auto &[column, edit] : texts)
        vFields.bindText(edit, QLatin1String(column));
    vFields.bindList(ComboBox_GearBox, QStringLiteral("GearBox"));
    vFields.bindSwitch(CheckBox_CountReset, QStringLiteral("CountReset"));
    vFields.bindSwitch(CheckBox_CapcityAddmission, QStringLiteral("CapcityAddmission"));
    vFields.bindSwitch(CheckBox_PersonnelRepair, QStringLiteral("PersonnelRepair"));
    vFields.bindSwitch(CheckBox_SpareParts, QStringLiteral("SpareParts"));
    vFields.bindSwitch(CheckBox_Materiel, QStringLiteral("Materiel"));

    QGroupBox *reception =
        fGroup(entry, QStringLiteral("مشخصات پذیرش"),
               {{QStringLiteral("شماره پذیرش:"), MyEdit_AddmissionNo},
                {QStringLiteral("شماره هرم شناسایی:"), MyEdit_PyramidIdNo},
                {QStringLiteral("شماره شاسی:"), MyEdit_ChasisNo},
                {QStringLiteral("تکرار شماره شاسی:"), MyEdit_ChasisNo2},
                {QStringLiteral("مشتری:"), fWithButton(entry, MyEdit_CustomerName, ToolButton_Customer)},
                {QStringLiteral("شماره مجوز قبل از تعمیر:"), MyEdit_LicenseSerialBefRep},
                {QStringLiteral("تاریخ پذیرش:"), MyEdit_AddmissionDate},
                {QStringLiteral("ساعت پذیرش:"), MyEdit_AddmissionTime},
                {QStringLiteral("تاریخ تحویل:"), MyEdit_DeliveryDate}});
    QGroupBox *owner = fGroup(entry, QStringLiteral("مشخصات مالک خودرو"),
                              {{QStringLiteral("نام:"), MyEdit_FirstName},
                               {QStringLiteral("نام خانوادگی:"), MyEdit_LastName},
                               {QStringLiteral("کد ملی:"), MyEdit_NationalCode},
                               {QStringLiteral("تلفن منزل:"), MyEdit_Home_Tell},
                               {QStringLiteral("تلفن همراه:"), MyEdit_Mobile_Tell},
                               {QStringLiteral("آدرس:"), MyEdit_Address}});
    QGroupBox *car =
        fGroup(entry, QStringLiteral("مشخصات خودرو"),
               {{QStringLiteral("شماره پلاک:"), MyEdit_NoPlaqueCar},
                {QStringLiteral("نام خودرو:"), fWithButton(entry, MyEdit_CarName, ToolButton_Car)},
                {QStringLiteral("شماره موتور:"), MyEdit_NoMotor},
                {QStringLiteral("تکرار شماره موتور:"), MyEdit_NoMotor2},
                {QStringLiteral("رنگ:"), MyEdit_CarColor},
                {QStringLiteral("کیلومتر:"), MyEdit_kiloMeterCar},
                {QStringLiteral("شروع گارانتی:"), MyEdit_StartDateGaranti},
                {QStringLiteral("سریال گارانتی:"), MyEdit_SerialGaranti},
                {QStringLiteral("گیربکس:"), ComboBox_GearBox},
                {QStringLiteral("درصد سوخت:"), MyEdit_FualQuantityPercent},
                {QStringLiteral("زمان تقریبی ترخیص:"), MyEdit_TimeClearance},
                {QStringLiteral("هزینه تقریبی ترخیص:"), MyEdit_ApproximateCost}});
    QGroupBox *other = fGroup(entry, QStringLiteral("سایر اطلاعات:"),
                              {{QStringLiteral("اظهارات مشتری:"), MyEdit_StatementClient},
                               {QStringLiteral("نظریه کارشناس:"), MyEdit_TheoryReceptionist},
                               {QStringLiteral("تعداد مراجعه تعمیر برگشتی:"), MyEdit_LastProxxmate},
                               {QString(), CheckBox_CountReset},
                               {QStringLiteral("نیازسنجی تعمیرات:"), CheckBox_CapcityAddmission},
                               {QString(), CheckBox_PersonnelRepair},
                               {QString(), CheckBox_SpareParts},
                               {QString(), CheckBox_Materiel}},
                              1);

    Grid_Accessories = new QTableWidget(0, 2, entry);
    Grid_Accessories->setObjectName(QStringLiteral("Grid_Accessories"));
    Grid_Accessories->setHorizontalHeaderLabels(
        {QStringLiteral("نام لوازم جانبی"), QStringLiteral("انتخاب")});
    Grid_Accessories->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Grid_Accessories->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *accessories = new QGroupBox(QStringLiteral("وضعیت لوازم جانبی:"), entry);
    (new QVBoxLayout(accessories))->addWidget(Grid_Accessories);

    Grid_Reasons = new QTableWidget(0, 2, entry);
    Grid_Reasons->setObjectName(QStringLiteral("Grid_Reasons"));
    Grid_Reasons->setHorizontalHeaderLabels({QStringLiteral("ردیف"), QStringLiteral("علت مراجعه")});
    Grid_Reasons->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Grid_Reasons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Reasons->setSelectionBehavior(QAbstractItemView::SelectRows);
    AclAddReason = fAddAction("AclAddReason", QStringLiteral("افزودن"), [this] { pPickReason(); });
    AclSmartReason =
        fAddAction("AclSmartReason", QStringLiteral("انتخاب هوشمند"), [this] { pSmartChoice(); });
    AclDelReason = fAddAction("AclDelReason", QStringLiteral("حذف"), [this] {
        const int row = Grid_Reasons->currentRow();
        if (row < 0) return;
        Grid_Reasons->removeRow(row);
        for (int r = 0; r < Grid_Reasons->rowCount(); ++r)
            Grid_Reasons->item(r, 0)->setText(QString::number(r + 1));
    });
    auto *reasonsBar = new QToolBar(entry);
    reasonsBar->addActions({AclSmartReason, AclDelReason, AclAddReason});
    auto *reasons = new QGroupBox(QStringLiteral("شرح علت مراجعه"), entry);
    auto *reasonsLayout = new QVBoxLayout(reasons);
    reasonsLayout->addWidget(reasonsBar);
    reasonsLayout->addWidget(Grid_Reasons);

    auto *grid = new QGridLayout(entry);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(reception, 0, 0);
    grid->addWidget(owner, 0, 1);
    grid->addWidget(accessories, 0, 2);
    grid->addWidget(car, 1, 0);
    grid->addWidget(other, 1, 1);
    grid->addWidget(reasons, 1, 2);

    ADO_List.setSql(ListSql, {Session.CompanyCode});
    ADO_List.open();
    MyDBGrid_List = fListGrid(&ADO_List,
                              {{QStringLiteral("AddmissionNo"), QStringLiteral("شماره پذیرش")},
                               {QStringLiteral("FirstName"), QStringLiteral("نام")},
                               {QStringLiteral("LastName"), QStringLiteral("نام خانوادگی")},
                               {QStringLiteral("NameObject"), QStringLiteral("نام خودرو")},
                               {QStringLiteral("NationalCode"), QStringLiteral("کد ملی")},
                               {QStringLiteral("NoPlaqueCar"), QStringLiteral("شماره پلاک")},
                               {QStringLiteral("AddmissionDate"), QStringLiteral("تاریخ پذیرش")},
                               {QStringLiteral("ChasisNo"), QStringLiteral("شماره شاسی")},
                               {QStringLiteral("NoMotor"), QStringLiteral("شماره موتور")}},
                              listPage);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    (new QVBoxLayout(listPage))->addWidget(MyDBGrid_List);
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentIndex(0); });

    connect(ToolButton_Customer, &QToolButton::clicked, this, [this] { pPickCustomer(); });
    connect(ToolButton_Car, &QToolButton::clicked, this, [this] { pPickCar(); });
    connect(MyEdit_ChasisNo, &QLineEdit::editingFinished, this, [this] {
        if (AclOk->isEnabled() && vNew) pChassisLookUp();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl);
    QList<QWidget *> editors = vFields.fControls();
    editors << MyEdit_ChasisNo2 << MyEdit_NoMotor2 << ToolButton_Customer << ToolButton_Car
            << Grid_Accessories << reasonsBar;
    addEditControls(editors);
    addBrowseControls({MyDBGrid_List});
    setDataSet(&ADO_List);
    resize(1300, 640);
}

TForm_Car_AcceptingOperation::~TForm_Car_AcceptingOperation()
{
    setDataSet(nullptr);
}

void TForm_Car_AcceptingOperation::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    MyEdit_ChasisNo2->setText(MyEdit_ChasisNo->text());
    MyEdit_NoMotor2->setText(MyEdit_NoMotor->text());
    vRefCustomer = ADO_List.isEmpty() ? 0 : ADO_List.value(QStringLiteral("MemberShipNo")).toInt();
    vRefCar = ADO_List.isEmpty() ? 0 : ADO_List.value(QStringLiteral("RefCar")).toInt();
    pLoadDetails(ADO_List.isEmpty() ? 0 : ADO_List.value(QStringLiteral("RecNo")).toInt());
}

void TForm_Car_AcceptingOperation::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (!vNew) return;
    MyEdit_ChasisNo2->clear();
    MyEdit_NoMotor2->clear();
    vRefCustomer = vRefCar = 0;
    pLoadDetails(0);
    PageControl->setCurrentIndex(0);
    MyEdit_AddmissionDate->setText(fServerDate(10, QStringLiteral("FA")));
    MyEdit_AddmissionTime->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    // The company's next number, proposed; the save takes the next free one when it is cleared.
    MyEdit_AddmissionNo->setText(fSqlValue(
        QStringLiteral("SELECT coalesce(max(AddmissionNo), 0) + 1 FROM Car.Tbl_HeadAcceptingOperations WHERE "
                       "Company = ?"),
        {Session.CompanyCode}));
    fSetFocus(MyEdit_AddmissionNo);
}

void TForm_Car_AcceptingOperation::pLoadDetails(int recNo)
{
    Grid_Accessories->setRowCount(0);
    Grid_Reasons->setRowCount(0);
    // A new reception checks every accessory of the catalogue; a stored one what it was started with.
    QSqlQuery q =
        recNo == 0 ? fOpenQuery(QStringLiteral("SELECT RecNo, NameAccessories, 0 AS Active FROM "
                                               "Car.Tbl_Accessories ORDER BY RecNo"))
                   : fOpenQuery(QStringLiteral("SELECT a.RecNo, a.NameAccessories, d.Active FROM "
                                               "Car.Tbl_DetailAccessoriesAO d JOIN Car.Tbl_Accessories a ON "
                                               "a.RecNo = d.RefAccessories WHERE d.Company = ? AND "
                                               "d.RefAcceptOpr = ? ORDER BY a.RecNo"),
                                {Session.CompanyCode, recNo});
    while (q.next()) {
        const int r = Grid_Accessories->rowCount();
        Grid_Accessories->insertRow(r);
        auto *name = new QTableWidgetItem(q.value(1).toString());
        name->setData(Qt::UserRole, q.value(0));
        Grid_Accessories->setItem(r, 0, name);
        auto *check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        check->setCheckState(q.value(2).toInt() == 1 ? Qt::Checked : Qt::Unchecked);
        Grid_Accessories->setItem(r, 1, check);
    }
    if (recNo == 0) return;
    QSqlQuery reasons = fOpenQuery(
        QStringLiteral(
            "SELECT r.RecNo, r.ReferDes FROM Car.Tbl_DetailReferReasonAO d JOIN Car.Tbl_ReferReason r "
            "ON r.RecNo = d.RefreferDes WHERE d.Company = ? AND d.RefAcceptOpr = ? ORDER BY d.Row"),
        {Session.CompanyCode, recNo});
    while (reasons.next())
        pAddReason(reasons.value(0).toInt(), reasons.value(1).toString());
}

QList<QPair<int, QString>> TForm_Car_AcceptingOperation::fReasons() const
{
    QList<QPair<int, QString>> reasons;
    for (int r = 0; r < Grid_Reasons->rowCount(); ++r)
        reasons.append(
            {Grid_Reasons->item(r, 1)->data(Qt::UserRole).toInt(), Grid_Reasons->item(r, 1)->text()});
    return reasons;
}

void TForm_Car_AcceptingOperation::pAddReason(int recNo, const QString &text)
{
    const int r = Grid_Reasons->rowCount();
    Grid_Reasons->insertRow(r);
    Grid_Reasons->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
    auto *item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, recNo);
    Grid_Reasons->setItem(r, 1, item);
}

void TForm_Car_AcceptingOperation::pPickReason()
{
    const QVariantMap chosen =
        fCarPick(this, QStringLiteral("فهرست شرح علت مراجعه"),
                 QStringLiteral("SELECT RecNo, ReferDes FROM Car.Tbl_ReferReason ORDER BY RecNo"), {},
                 {{QStringLiteral("RecNo"), QStringLiteral("کد")},
                  {QStringLiteral("ReferDes"), QStringLiteral("شرح علت مراجعه")}});
    if (!chosen.isEmpty())
        pAddReason(chosen.value(QStringLiteral("recno")).toInt(),
                   chosen.value(QStringLiteral("referdes")).toString());
}

void TForm_Car_AcceptingOperation::pSmartChoice()
{
    if (MyEdit_ChasisNo->text().trimmed().isEmpty() || MyEdit_kiloMeterCar->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("شماره شاسی یا کیلومتر خودرو"));
        return;
    }
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, ReferDes FROM Car.SP_Proposal(?, ?, ?)"),
                             {MyEdit_ChasisNo->text().trimmed(),
                              MyEdit_kiloMeterCar->text().trimmed().toInt(), MyEdit_AddmissionDate->text()});
    QList<int> shown;
    for (const auto &reason : fReasons())
        shown << reason.first;
    while (q.next())
        if (!shown.contains(q.value(0).toInt())) pAddReason(q.value(0).toInt(), q.value(1).toString());
    pPickReason();
}

void TForm_Car_AcceptingOperation::pPickCustomer()
{
    const QVariantMap chosen = fCarPick(
        this, QStringLiteral("فهرست مشتریان"),
        QStringLiteral(
            "SELECT RecNo, CustomerCode, CustomerName FROM Sal.View_DefineCustomer WHERE Company = ? "
            "AND IsActive = 1 ORDER BY CustomerCode"),
        {Session.CompanyCode},
        {{QStringLiteral("CustomerCode"), QStringLiteral("کد مشتری")},
         {QStringLiteral("CustomerName"), QStringLiteral("نام مشتری")}},
        QStringLiteral("مشتری فعالی تعریف نشده است. مشتریان در سیستم فروش، «مشتريان» تعریف می شوند."));
    if (chosen.isEmpty()) return;
    vRefCustomer = chosen.value(QStringLiteral("recno")).toInt();
    MyEdit_CustomerName->setText(chosen.value(QStringLiteral("customername")).toString());
}

void TForm_Car_AcceptingOperation::pPickCar()
{
    const QVariantMap chosen = fCarPick(
        this, QStringLiteral("فهرست کالاهاي موجود"),
        QStringLiteral(
            "SELECT o.RecNo, o.CodeObject, o.NameObject FROM Tbl_Clr_DefineObject o WHERE o.Company = ? "
            "AND EXISTS (SELECT 1 FROM Tbl_Clr_GroupObject g WHERE g.Company = o.Company AND g.RNObject "
            "= o.RecNo) ORDER BY o.CodeObject"),
        {Session.CompanyCode},
        {{QStringLiteral("CodeObject"), QStringLiteral("کد خودرو")},
         {QStringLiteral("NameObject"), QStringLiteral("نام خودرو")}});
    if (chosen.isEmpty()) return;
    vRefCar = chosen.value(QStringLiteral("recno")).toInt();
    MyEdit_CarName->setText(chosen.value(QStringLiteral("nameobject")).toString());
}

void TForm_Car_AcceptingOperation::pChassisLookUp()
{
    const QString chassis = MyEdit_ChasisNo->text().trimmed();
    if (chassis.isEmpty()) return;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT a.FirstName, a.LastName, a.Home_Tell, a.Mobile_Tell, a.NationalCode, a.Address, "
            "a.NoPlaqueCar, a.NoMotor, a.CarColor, a.SerialGaranti, a.RefCar, o.NameObject, a.GearBox "
            "FROM Car.Tbl_HeadAcceptingOperations a LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = "
            "a.Company AND o.RecNo = a.RefCar WHERE a.Company = ? AND a.ChasisNo = ? ORDER BY "
            "a.AddmissionNo DESC LIMIT 1"),
        {Session.CompanyCode, chassis});
    if (!q.next()) return;
    const QList<TMyEdit *> boxes{
        MyEdit_FirstName, MyEdit_LastName,    MyEdit_Home_Tell, MyEdit_Mobile_Tell, MyEdit_NationalCode,
        MyEdit_Address,   MyEdit_NoPlaqueCar, MyEdit_NoMotor,   MyEdit_CarColor,    MyEdit_SerialGaranti};
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(q.value(i).toString());
    vRefCar = q.value(10).toInt();
    MyEdit_CarName->setText(q.value(11).toString());
    ComboBox_GearBox->setCurrentIndex(q.value(12).isNull() ? -1 : q.value(12).toInt());
    MyEdit_ChasisNo2->setText(chassis);
    MyEdit_NoMotor2->setText(MyEdit_NoMotor->text());
}

// A box with nothing typed (a date box's empty mask counts as nothing).
static bool fEmptyBox(const TMyEdit *box)
{
    return box->text().remove(u'/').remove(u':').trimmed().isEmpty();
}

bool TForm_Car_AcceptingOperation::fErrorInsert()
{
    // The server refuses the same; the window also puts the cursor on the first empty one, in the order
    // the boxes are read.
    const QList<QPair<QWidget *, bool>> required{
        {MyEdit_AddmissionDate, fEmptyBox(MyEdit_AddmissionDate)},
        {MyEdit_DeliveryDate, fEmptyBox(MyEdit_DeliveryDate)},
        {MyEdit_ChasisNo, fEmptyBox(MyEdit_ChasisNo)},
        {MyEdit_ChasisNo2, fEmptyBox(MyEdit_ChasisNo2)},
        {MyEdit_FirstName, fEmptyBox(MyEdit_FirstName)},
        {MyEdit_LastName, fEmptyBox(MyEdit_LastName)},
        {MyEdit_NationalCode, fEmptyBox(MyEdit_NationalCode)},
        {MyEdit_Mobile_Tell, fEmptyBox(MyEdit_Mobile_Tell)},
        {MyEdit_NoPlaqueCar, fEmptyBox(MyEdit_NoPlaqueCar)},
        {MyEdit_NoMotor, fEmptyBox(MyEdit_NoMotor)},
        {MyEdit_NoMotor2, fEmptyBox(MyEdit_NoMotor2)},
        {ToolButton_Customer, vRefCustomer <= 0},
        {MyEdit_kiloMeterCar, fEmptyBox(MyEdit_kiloMeterCar)},
        {MyEdit_FualQuantityPercent, fEmptyBox(MyEdit_FualQuantityPercent)},
        {ToolButton_Car, vRefCar <= 0}};
    for (const auto &[box, empty] : required)
        if (empty) {
            pMsgError(QStringLiteral("لطفا فیلدهای خالی را پر نمایید"));
            fSetFocus(box);
            return true;
        }
    // The repetitions are the window's own: the server keeps the number once.
    if (MyEdit_ChasisNo->text().trimmed() != MyEdit_ChasisNo2->text().trimmed()) {
        pMsgError(QStringLiteral("شماره شاسی صحیح نیست"));
        fSetFocus(MyEdit_ChasisNo2);
        return true;
    }
    if (MyEdit_NoMotor->text().trimmed() != MyEdit_NoMotor2->text().trimmed()) {
        pMsgError(QStringLiteral("شماره موتور صحیح نیست"));
        fSetFocus(MyEdit_NoMotor);
        return true;
    }
    return false;
}

void TForm_Car_AcceptingOperation::pSave()
{
    QJsonObject header;
    const QStringList columns{"AddmissionNo",    "PyramidIdNo",      "ChasisNo",        "LicenseSerialBefRep",
                              "AddmissionDate",  "AddmissionTime",   "DeliveryDate",    "FirstName",
                              "LastName",        "NationalCode",     "Address",         "Home_Tell",
                              "Mobile_Tell",     "NoPlaqueCar",      "NoMotor",         "CarColor",
                              "kiloMeterCar",    "StartDateGaranti", "SerialGaranti",   "FualQuantityPercent",
                              "TimeClearance",   "ApproximateCost",  "StatementClient", "TheoryReceptionist",
                              "LastProxxmate",   "GearBox",          "CountReset",      "CapcityAddmission",
                              "PersonnelRepair", "SpareParts",       "Materiel"};
    for (const QString &column : columns) {
        const QVariant value = vFields.fValue(column);
        const QString text = value.toString().trimmed();
        // An empty box (a date box's empty mask too) is no value; a list without a choice too.
        if (QString(text).remove(u'/').trimmed().isEmpty() ||
            (column == QLatin1String("GearBox") && value.toInt() < 0))
            continue;
        header.insert(column, text);
    }
    header.insert(QStringLiteral("RecNo"), vNew ? 0 : ADO_List.value(QStringLiteral("RecNo")).toInt());
    if (vRefCustomer > 0) header.insert(QStringLiteral("MemberShipNo"), vRefCustomer);
    if (vRefCar > 0) header.insert(QStringLiteral("RefCar"), vRefCar);
    QJsonArray accessories;
    for (int r = 0; r < Grid_Accessories->rowCount(); ++r)
        accessories.append(QJsonObject{
            {QStringLiteral("RefAccessories"), Grid_Accessories->item(r, 0)->data(Qt::UserRole).toInt()},
            {QStringLiteral("Active"), Grid_Accessories->item(r, 1)->checkState() == Qt::Checked ? 1 : 0}});
    QList<int> reasons;
    for (const auto &reason : fReasons())
        reasons << reason.first;
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT Car.SP_SaveReception(?::jsonb, ?::jsonb, ?::integer[], NULL, ?)"),
            {QString::fromUtf8(QJsonDocument(header).toJson(QJsonDocument::Compact)),
             QString::fromUtf8(QJsonDocument(accessories).toJson(QJsonDocument::Compact)),
             fSqlIntArray(reasons), fEditVersion()});
        vSavedRecNo = q.next() ? q.value(0).toInt() : 0;
    } catch (const SqlError &error) {
        if (fServerRefusalText(error).isEmpty()) throw;
        pMsgError(fServerRefusalText(error));
        throw ActionAborted();
    }
}

QVariantList TForm_Car_AcceptingOperation::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Car_AcceptingOperation::pDelete()
{
    try {
        pExecSQL(QStringLiteral("SELECT Car.SP_DeleteReception(?)"),
                 {ADO_List.value(QStringLiteral("RecNo"))});
    } catch (const SqlError &error) {
        if (fServerRefusalText(error).isEmpty()) throw;
        pMsgError(fServerRefusalText(error));
        throw ActionAborted();
    }
}

bool TForm_Car_AcceptingOperation::fPrintRows(DataSet &rows) const
{
    if (fEditing() || ADO_List.isEmpty() || MyEdit_AddmissionNo->text().trimmed().isEmpty()) return false;
    rows.setSql(PrintSql, {Session.CompanyCode, ADO_List.value(QStringLiteral("RecNo"))});
    rows.open();
    return !rows.isEmpty();
}

void TForm_Car_AcceptingOperation::pPrint(int mode)
{
    DataSet rows;
    try {
        if (!fPrintRows(rows)) return;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pReportQuery(mode, QStringLiteral("Rep_Car_AcceptOpreation"), windowTitle(), rows);
}
