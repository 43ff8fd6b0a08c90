#include "services/Unit_Buy_ServiceKindMoein.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "posting/Unit_Clr_AccountMaps.h"
#include "services/Unit_Buy_BuyDocumentsData.h"
#include "services/Unit_Buy_ServiceKindMoeinData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The captions of roles 1 to 13; the window offers those of Roles.
const QStringList RoleCaptions{QStringLiteral("معین خرید خدمات"),
                               QStringLiteral("معين خريد برآوردي"),
                               QStringLiteral("معين پيش پرداخت خريد"),
                               QStringLiteral("معين واسط بهای سفارش"),
                               QStringLiteral("معين کالاي در جريان ساخت"),
                               QStringLiteral("معين قيمت تمام شده کالاي فروش رفته"),
                               QStringLiteral("معين بستانکار خريد داخلي(اشخاص)"),
                               QStringLiteral("معين بستانکار خريد داخلي(شرکتها)"),
                               QStringLiteral("معين بستانکار خريد خارجي"),
                               QStringLiteral("معين اضافات انبار گرداني"),
                               QStringLiteral("معين کسورات انبار گرداني"),
                               QStringLiteral("معين انحراف نرخ خريد(استاندارد)"),
                               QStringLiteral("معين انحراف نرخ مصرف(استاندارد)")};

} // namespace

const QList<int> TForm_Buy_ServiceKindMoein::Roles{1, 2, 3, 4, 7, 8, 9};

TForm_Buy_ServiceKindMoein::TForm_Buy_ServiceKindMoein(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Buy_ServiceKindMoein"));
    setWindowTitle(QStringLiteral("ارتباط معين ها براساس گروه خدمات"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QHBoxLayout(this);

    // The service groups, with the search.
    ADO_Groups = new DataSet(this);
    const SqlStatement groups = fBuyServiceGroups();
    ADO_Groups->setSql(groups.sql, groups.values);
    TreeView = fListGrid(ADO_Groups,
                         {{QStringLiteral("GroupCode"), QStringLiteral("کد")},
                          {QStringLiteral("GroupName"), QStringLiteral("عنوان")}},
                         this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    auto *left = new QVBoxLayout;
    Label_NoGroups = new QLabel(QStringLiteral("گروه بندی خدمات انجام نشده است"), this);
    Label_NoGroups->setObjectName(QStringLiteral("Label_NoGroups"));
    left->addWidget(Label_NoGroups);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("جستجو :"), this));
    MyEdit_Search = new TMyEdit(this);
    MyEdit_Search->setObjectName(QStringLiteral("MyEdit_Search"));
    MyEdit_Search->setMaxLength(30);
    search->addWidget(MyEdit_Search, 1);
    left->addLayout(search);
    left->addWidget(TreeView, 1);
    connect(MyEdit_Search, &QLineEdit::returnPressed, this, &TForm_Buy_ServiceKindMoein::AclFindExecute);
    layout->addLayout(left, 1);

    // The group's services: those marked take role 1 of their own.
    auto *middle = new QVBoxLayout;
    Label_Group = new QLabel(this);
    Label_Group->setObjectName(QStringLiteral("Label_Group"));
    middle->addWidget(Label_Group);
    ADO_Services = new DataSet(this);
    MyDBGrid_Services = fListGrid(ADO_Services,
                                  {{QStringLiteral("ServiceCode"), QStringLiteral("کد")},
                                   {QStringLiteral("ServiceName"), QStringLiteral("عنوان")},
                                   {QStringLiteral("Selected2"), QStringLiteral("وضعیت")},
                                   {QStringLiteral("CodeMoein"), QStringLiteral("معين")}},
                                  this);
    MyDBGrid_Services->setObjectName(QStringLiteral("MyDBGrid_Services"));
    MyDBGrid_Services->SetOptions(MyDBGrid_Services->Options() | dgRowSelect | dgMultiSelect);
    middle->addWidget(MyDBGrid_Services, 1);
    layout->addLayout(middle, 1);

    auto *right = new QVBoxLayout;
    auto *typeBar = new QHBoxLayout;
    typeBar->addWidget(new QLabel(QStringLiteral("نوع مرکز مسئولیت :"), this));
    ComboBox_TypeCostCenter = new QComboBox(this);
    ComboBox_TypeCostCenter->setObjectName(QStringLiteral("ComboBox_TypeCostCenter"));
    ComboBox_TypeCostCenter->addItems(
        {QStringLiteral("توليدي"), QStringLiteral("خدماتي"), QStringLiteral("اداري"), QString()});
    ComboBox_TypeCostCenter->setCurrentIndex(3);
    typeBar->addWidget(ComboBox_TypeCostCenter);
    CheckBox_IsCostAss = new QCheckBox(QStringLiteral("هزینه دارایی ثابت"), this);
    CheckBox_IsCostAss->setObjectName(QStringLiteral("CheckBox_IsCostAss"));
    typeBar->addWidget(CheckBox_IsCostAss);
    typeBar->addStretch();
    right->addLayout(typeBar);
    RadioButton_ApplyEmpty = new QRadioButton(QStringLiteral("اختصاص به زیرگروه هایی که معین ندارند"), this);
    RadioButton_ApplyEmpty->setObjectName(QStringLiteral("RadioButton_ApplyEmpty"));
    RadioButton_ApplyAll = new QRadioButton(QStringLiteral("اختصاص به تمام زیرگروه ها"), this);
    RadioButton_ApplyAll->setObjectName(QStringLiteral("RadioButton_ApplyAll"));
    right->addWidget(RadioButton_ApplyEmpty);
    right->addWidget(RadioButton_ApplyAll);
    // Either option reaches past the group shown: the user is told how far before saving.
    connect(RadioButton_ApplyAll, &QRadioButton::clicked, this, [] {
        pMsgInfo(QStringLiteral("با انتخاب این گزینه ، اگر گروه انتخابی شامل زیر گروه هایی باشد ، کد معین برای "
                                "تمامی زیر گروه ها ذخیره می شود"));
    });
    connect(RadioButton_ApplyEmpty, &QRadioButton::clicked, this, [] {
        pMsgInfo(QStringLiteral("باانتخاب این گزینه ، اگر گروه انتخابی شامل زیر گروه هایی باشد ، کد معین برای "
                                "تمامی زیر گروه هایی که معین ندارند ذخیره میشود!"));
    });

    ADO_Roles = new DataSet(this);
    MyDBGrid_Roles = fListGrid(ADO_Roles,
                               {{QStringLiteral("NameRole"), QStringLiteral("نقش")},
                                {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                                {QStringLiteral("NameMoein"), QStringLiteral("عنوان معين")}},
                               this);
    MyDBGrid_Roles->setObjectName(QStringLiteral("MyDBGrid_Roles"));
    MyDBGrid_Roles->SetUseSort(false);
    MyDBGrid_Roles->Columns().Items(0)->SetWidth(260);
    right->addWidget(MyDBGrid_Roles, 2);
    auto *bar = new QHBoxLayout;
    auto *select = fNamedButton("AclSelectMoein", QStringLiteral("انتخاب معين"), this);
    auto *remove = fNamedButton("AclDelete", QStringLiteral("حذف معين"), this);
    bar->addWidget(select);
    bar->addWidget(remove);
    bar->addStretch();
    // The map travels between the head office and its branches as the warehouse's maps do.
    pAddMapTransfer(bar, MapKind::Services, this, [this] { pLoadGroup(); });
    // The map prints with the warehouse map's template, and needs no right for it; the bar ends with «خروج».
    pAddMapPrint(bar, this, {{2, QStringLiteral("چاپ")}, {3, QStringLiteral("طراحي")}}, [] {
        return MapPrint{QStringLiteral("Rep_Clr_CellarKindMoein"), fBuyServiceMapPrintSql(),
                        {Session.CompanyCode}, false};
    });
    right->addLayout(bar);
    // The purchase account of a cost centre or an activity, for the group or its marked services.
    for (const bool project : {false, true}) {
        const MapElementList list = fAddMapElementList(
            this, right, project, 1, [this, project] { AclElementAddExecute(project); },
            [this, project] { AclElementDelExecute(project); });
        list.grid->setObjectName(project ? QStringLiteral("MyDBGrid_Project")
                                         : QStringLiteral("MyDBGrid_CostCenter"));
        (project ? ADO_Project : ADO_CostCenter) = list.data;
        (project ? MyDBGrid_Project : MyDBGrid_CostCenter) = list.grid;
    }
    layout->addLayout(right, 2);
    resize(1200, 700);

    connect(select, &QPushButton::clicked, this, &TForm_Buy_ServiceKindMoein::AclSelectMoeinExecute);
    connect(remove, &QPushButton::clicked, this, &TForm_Buy_ServiceKindMoein::AclDeleteExecute);
    connect(ADO_Groups, &DataSet::currentChanged, this, &TForm_Buy_ServiceKindMoein::pLoadGroup);
    // The cost centres and activities shown follow the marked service.
    connect(MyDBGrid_Services, &TMyDBGrid::OnCellClick, this, &TForm_Buy_ServiceKindMoein::pLoadElements);
    connect(ComboBox_TypeCostCenter, &QComboBox::currentIndexChanged, this,
            &TForm_Buy_ServiceKindMoein::pLoadGroup);
    ADO_Groups->open();
    Label_NoGroups->setVisible(ADO_Groups->isEmpty());
    pLoadGroup();
}

int TForm_Buy_ServiceKindMoein::fGroup() const
{
    return ADO_Groups->isOpen() && !ADO_Groups->isEmpty() ? ADO_Groups->value(QStringLiteral("RecNo")).toInt()
                                                          : 0;
}

int TForm_Buy_ServiceKindMoein::fType() const
{
    return ComboBox_TypeCostCenter->currentIndex() < 0 ? 3 : ComboBox_TypeCostCenter->currentIndex();
}

QList<int> TForm_Buy_ServiceKindMoein::fMarkedServices() const
{
    QList<int> services;
    for (int row : MyDBGrid_Services->SelectedRows())
        services << ADO_Services->valueAt(row, QStringLiteral("RecNo")).toInt();
    return services;
}

void TForm_Buy_ServiceKindMoein::AclFindExecute()
{
    const QString text = MyEdit_Search->text();
    if (text.isEmpty()) return;
    for (int row = 0; row < ADO_Groups->recordCount(); ++row)
        if (ADO_Groups->valueAt(row, QStringLiteral("GroupName"))
                .toString()
                .contains(text, Qt::CaseInsensitive)) {
            ADO_Groups->setRecNo(row + 1);
            return;
        }
}

void TForm_Buy_ServiceKindMoein::pLoadGroup()
{
    // Marks belong to the services shown: none survives another group, type or save.
    MyDBGrid_Services->clearSelection();
    vVersion = fGroup() ? BuyDocumentsData::fServiceAccountsVersion(fGroup()) : QVariant();
    Label_Group->setText(QStringLiteral("گروه خدمات : ") +
                         (fGroup() ? ADO_Groups->value(QStringLiteral("GroupName")).toString() : QString()));
    const SqlStatement services = fBuyGroupServices(fGroup(), fType());
    ADO_Services->setSql(services.sql, services.values);
    pReOpenDataSet(*ADO_Services, QStringLiteral("RecNo"));
    QStringList captions;
    for (int role : Roles)
        captions << RoleCaptions.value(role - 1);
    const SqlStatement roles = fBuyGroupRoles(Roles, captions, fGroup(), fType());
    ADO_Roles->setSql(roles.sql, roles.values);
    pReOpenDataSet(*ADO_Roles, QStringLiteral("Role"));
    pLoadElements();
    CheckBox_IsCostAss->setChecked(!ADO_Roles->isEmpty() &&
                                   ADO_Roles->valueAt(0, QStringLiteral("IsCostAss")).toInt() == 1);
}

int TForm_Buy_ServiceKindMoein::fShownService() const
{
    const QList<int> marked = fMarkedServices();
    return marked.isEmpty() ? 0 : marked.first();
}

void TForm_Buy_ServiceKindMoein::pLoadElements()
{
    for (const bool project : {false, true}) {
        DataSet *dataSet = project ? ADO_Project : ADO_CostCenter;
        const SqlStatement elements = fBuyMapElements(project, fGroup(), fShownService(), fType());
        dataSet->setSql(elements.sql, elements.values);
        pReOpenDataSet(*dataSet, QStringLiteral("RecNo"));
    }
}

bool TForm_Buy_ServiceKindMoein::pSaveElement(bool project, int element, int moein)
{
    try {
        pBuySaveServiceElementMoein(project, fGroup(), fType(), fMarkedServices(), element, moein, vVersion);
    } catch (const SqlError &e) {
        if (fRefusedReadAgain(e)) pLoadGroup();
        return false;
    }
    // The group's version moved with the save: all of it read again, the marked services kept, so that
    // their cost centres and activities stay shown.
    const QList<int> marked = fMarkedServices();
    pLoadGroup();
    for (int row = 0; row < ADO_Services->recordCount(); ++row)
        if (marked.contains(ADO_Services->valueAt(row, QStringLiteral("RecNo")).toInt()))
            MyDBGrid_Services->selectionModel()->select(ADO_Services->index(row, 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    pLoadElements();
    pBalloonStatus(1);
    return true;
}

void TForm_Buy_ServiceKindMoein::AclElementAddExecute(bool project)
{
    if (fGroup() == 0 || fAccessDenied(QStringLiteral("ويرايش"), 1279)) return;
    const int element = fPickMapElement(this, project);
    if (element <= 0) return;
    const std::optional<ChosenMoein> moein = fPickMoein(this);
    if (!moein || moein->RecNo <= 0) return;
    pSaveElement(project, element, moein->RecNo);
}

void TForm_Buy_ServiceKindMoein::AclElementDelExecute(bool project)
{
    DataSet *dataSet = project ? ADO_Project : ADO_CostCenter;
    if (fGroup() == 0 || dataSet->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 1279) ||
        fMsgDelete() != mrYes)
        return;
    pSaveElement(project, dataSet->value(QStringLiteral("RecNo")).toInt(), 0);
}

bool TForm_Buy_ServiceKindMoein::pApplyMoein(int moein)
{
    if (fGroup() == 0 || ADO_Roles->isEmpty()) return false;
    const QString apply = RadioButton_ApplyAll->isChecked()     ? QStringLiteral("all")
                          : RadioButton_ApplyEmpty->isChecked() ? QStringLiteral("missing")
                                                                : QString();
    try {
        BuyDocumentsData::fSaveServiceKindMoein(fGroup(), fType(),
                                                ADO_Roles->value(QStringLiteral("Role")).toInt(), moein, vVersion,
                                                fMarkedServices(), apply, CheckBox_IsCostAss->isChecked());
    } catch (const SqlError &e) {
        if (fRefusedReadAgain(e)) pLoadGroup();
        return false;
    }
    pLoadGroup();
    pBalloonStatus(1);
    return true;
}

void TForm_Buy_ServiceKindMoein::AclSelectMoeinExecute()
{
    if (fGroup() == 0 || ADO_Roles->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 2122)) return;
    const std::optional<ChosenMoein> moein = fPickMoein(this);
    // Leaving the list without a choice keeps the role's account.
    if (!moein || moein->RecNo <= 0) return;
    pApplyMoein(moein->RecNo);
}

void TForm_Buy_ServiceKindMoein::AclDeleteExecute()
{
    if (fGroup() == 0 || ADO_Roles->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 2122) ||
        fMsgDelete() != mrYes)
        return;
    pApplyMoein(0);
}

void pRegisterBuyServiceKindMoeinForm()
{
    Registry::pRegisterFormClass<TForm_Buy_ServiceKindMoein>("TForm_Buy_ServiceKindMoein");
}
