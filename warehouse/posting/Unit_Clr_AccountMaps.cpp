#include "posting/Unit_Clr_AccountMaps.h"

#include "Unit_Clr_Functions.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_TransferServer.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "posting/Unit_Clr_AccountMapsData.h"
#include "posting/Unit_Clr_MapExchange.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Reopens a data set keeping the current row by its key.
void pReopen(DataSet *dataSet, const QString &key)
{
    const QVariant current = dataSet->isOpen() && !dataSet->isEmpty() ? dataSet->value(key) : QVariant();
    dataSet->close();
    dataSet->open();
    if (current.isValid()) dataSet->locate({key}, {current});
}
} // namespace

// The send and receive buttons of a map, shown as the company's transfer settings make this server the
// head office or a branch.
void pAddMapTransfer(QHBoxLayout *bar, MapKind kind, QWidget *window, const std::function<void()> &received)
{
    const TransferSettings settings = fTransferSettings();
    auto *send = fNamedButton("BitBtn_ExportData", QStringLiteral("ارسال اطلاعات"), window);
    auto *receive = fNamedButton("BitBtn_ImportData", QStringLiteral("دريافت اطلاعات"), window);
    send->setVisible(settings.found && settings.isMaster);
    receive->setVisible(settings.found && !settings.isMaster);
    bar->addWidget(send);
    bar->addWidget(receive);
    QObject::connect(send, &QPushButton::clicked, window, [kind, window] { pSendMap(kind, window); });
    QObject::connect(receive, &QPushButton::clicked, window, [kind, window, received] {
        if (pReceiveMap(kind, window)) received();
    });
}

void pAddMapPrint(QHBoxLayout *bar, QWidget *window, const QList<QPair<int, QString>> &modes,
                  const std::function<MapPrint()> &print)
{
    static const char *const Names[] = {"", "AclPrinting", "AclPrintPreview", "AclPrintSetup"};
    for (const auto &[mode, caption] : modes) {
        auto *button = fNamedButton(Names[mode], caption, window);
        bar->addWidget(button);
        const auto run = [mode, window, print] {
            const MapPrint p = print();
            if (mode == 3 && p.checkRight && p.rightForDesign &&
                fAccessDenied(QStringLiteral("خروجی پرینت"), 31))
                return;
            pReportRows(window, mode, p.templateName, QStringLiteral("چاپ ") + window->windowTitle(), p.sql,
                        p.values, p.checkRight);
        };
        QObject::connect(button, &QPushButton::clicked, window, run);
        if (mode == 2) {
            auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), window);
            QObject::connect(shortcut, &QShortcut::activated, window, run);
        }
    }
    // The map windows open full size: the way out is on their bar, not only Esc or the frame.
    auto *close = fNamedButton("AclClose", QStringLiteral("خروج"), window);
    bar->addWidget(close);
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
}

void pRegisterPostingPrints()
{
    pRegisterPrintForm(1700, QStringLiteral("Rep_Clr_CellarKindMoein"),
                       QStringLiteral("ارتباط معين ها براساس نوع موجودي"));
    pRegisterPrintForm(1701, QStringLiteral("Rep_Clr_DefineFixMoein"),
                       QStringLiteral("ارتباط معين هاي ثابت انبار"));
    pRegisterPrintForm(1702, QStringLiteral("Rep_Clr_WasterMoein"), QStringLiteral("معين مصرف"));
}

std::optional<ChosenMoein> fPickMoein(QWidget *parent, const QString &title)
{
    TForm_MultiList list(parent);
    list.pPopupForm(QStringLiteral("Acc_DefineMoein"));
    list.FormInit(QStringLiteral("Tbl_Acc_DefineMoein"), title, QStringLiteral("CodeMoein"),
                  QStringLiteral("کد"), QStringLiteral("NameMoein"), QStringLiteral("عنوان"),
                  fClrActiveRowsCondition(), false);
    if (list.exec() != QDialog::Accepted) return ChosenMoein{};
    if (list.fChosenRecNos().isEmpty()) return ChosenMoein{};
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return ChosenMoein{list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt(),
                       list.ADO_MultiList->value(QStringLiteral("CodeMoein")).toString(),
                       list.ADO_MultiList->value(QStringLiteral("NameMoein")).toString()};
}

MapElementList fAddMapElementList(QWidget *window, QBoxLayout *into, bool project, int stretch,
                                  const std::function<void()> &add, const std::function<void()> &remove)
{
    auto *box =
        new QGroupBox(project ? QStringLiteral("ليست فعالیت") : QStringLiteral("ليست مراکز مسئوليت"), window);
    // The buttons beside the list, so that the list keeps the height.
    auto *boxLayout = new QHBoxLayout(box);
    MapElementList list;
    list.data = new DataSet(window);
    list.grid = fListGrid(list.data,
                          {{QStringLiteral("Code"), QStringLiteral("کد")},
                           {QStringLiteral("Name"), QStringLiteral("عنوان")},
                           {QStringLiteral("CodeMoein"), QStringLiteral("معين")}},
                          box);
    boxLayout->addWidget(list.grid);
    auto *bar = new QVBoxLayout;
    auto *addButton =
        fNamedButton(project ? "AclProjectAdd" : "AclCostCenterAdd", QStringLiteral("اضافه"), box);
    auto *removeButton =
        fNamedButton(project ? "AclProjectDel" : "AclCostCenterDel", QStringLiteral("حذف"), box);
    bar->addWidget(addButton);
    bar->addWidget(removeButton);
    bar->addStretch();
    boxLayout->addLayout(bar);
    into->addWidget(box, stretch);
    QObject::connect(addButton, &QPushButton::clicked, window, add);
    QObject::connect(removeButton, &QPushButton::clicked, window, remove);
    return list;
}

int fPickMapElement(QWidget *parent, bool project)
{
    TForm_MultiList list(parent);
    if (project)
        list.FormInit(QStringLiteral("Tbl_Acc_DefineProject"), QStringLiteral("لیست فعالیت ها"),
                      QStringLiteral("CodeProject"), QStringLiteral("کد"), QStringLiteral("NameProject"),
                      QStringLiteral("عنوان"), fClrActiveRowsCondition(), false);
    else
        list.FormInit(QStringLiteral("Tbl_Acc_DefineCostCenter"), QStringLiteral("لیست مراکز مسئولیت"),
                      QStringLiteral("CodeCostCenter"), QStringLiteral("کد"),
                      QStringLiteral("NameCostCenter"), QStringLiteral("عنوان"), fClrActiveRowsCondition(),
                      false);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return 0;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
}

TForm_Clr_DefineFixMoein::TForm_Clr_DefineFixMoein(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_DefineFixMoein"));
    setWindowTitle(QStringLiteral("ارتباط معين هاي ثابت انبار"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    BitBtn_SelectMoein = fNamedButton("BitBtn_SelectMoein", QStringLiteral("انتخاب معين"), this);
    BitBtn_DefaultValue = fNamedButton("BitBtn_DefaultValue", QStringLiteral("معين هاي ثابت پيش فرض"), this);
    bar->addWidget(BitBtn_SelectMoein);
    bar->addWidget(BitBtn_DefaultValue);
    pAddMapTransfer(bar, MapKind::Fixed, this, [this] { pLoadList(); });
    bar->addStretch();
    pAddMapPrint(bar, this, {{2, QStringLiteral("چاپ")}, {3, QStringLiteral("طراحي")}}, [this] {
        return MapPrint{QStringLiteral("Rep_Clr_DefineFixMoein"), ADO_List->sql(), {Session.CompanyCode}};
    });
    layout->addLayout(bar);
    ADO_List = new DataSet(this);
    const SqlStatement fixes = fClrFixMoeinRows();
    ADO_List->setSql(fixes.sql, fixes.values);
    MyDBGrid_ListCellarKind = fListGrid(ADO_List,
                                        {{QStringLiteral("NameFix"), QStringLiteral("عنوان")},
                                         {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                                         {QStringLiteral("NameMoein"), QStringLiteral("عنوان معين")}},
                                        this);
    MyDBGrid_ListCellarKind->setObjectName(QStringLiteral("MyDBGrid_ListCellarKind"));
    // The roles in their numbers' order.
    MyDBGrid_ListCellarKind->SetUseSort(false);
    MyDBGrid_ListCellarKind->Columns().Items(0)->SetWidth(300);
    MyDBGrid_ListCellarKind->Columns().Items(2)->SetWidth(220);
    layout->addWidget(MyDBGrid_ListCellarKind);
    resize(720, 560);
    connect(BitBtn_SelectMoein, &QPushButton::clicked, this,
            &TForm_Clr_DefineFixMoein::AclSelectMoeinExecute);
    connect(BitBtn_DefaultValue, &QPushButton::clicked, this,
            &TForm_Clr_DefineFixMoein::AclDefaultValueExecute);
    pLoadList();
}

void TForm_Clr_DefineFixMoein::pLoadList()
{
    pReopen(ADO_List, QStringLiteral("RecNo"));
    BitBtn_SelectMoein->setEnabled(!ADO_List->isEmpty());
}

void TForm_Clr_DefineFixMoein::AclSelectMoeinExecute()
{
    if (ADO_List->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 1277)) return;
    const std::optional<ChosenMoein> moein = fPickMoein(this);
    if (!moein) return;
    try {
        pClrSetFixMoein(ADO_List->value(QStringLiteral("RecNo")),
                        moein->RecNo > 0 ? QVariant(moein->RecNo) : QVariant());
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    pLoadList();
    pBalloonStatus(1);
}

void TForm_Clr_DefineFixMoein::AclDefaultValueExecute()
{
    try {
        pClrDefaultFixMoein();
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    pLoadList();
    ADO_List->first();
}

TForm_Clr_CellarKindMoein::TForm_Clr_CellarKindMoein(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_CellarKindMoein"));
    setWindowTitle(QStringLiteral("ارتباط معين ها براساس نوع موجودي"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QHBoxLayout(this);
    ADO_Groups = new DataSet(this);
    const SqlStatement groups = fClrMapGroups();
    ADO_Groups->setSql(groups.sql, groups.values);
    TreeView = fListGrid(ADO_Groups,
                         {{QStringLiteral("CodeGroup"), QStringLiteral("کد")},
                          {QStringLiteral("NameGroup"), QStringLiteral("عنوان")}},
                         this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    auto *left = new QVBoxLayout;
    Label_NoGroups = new QLabel(QStringLiteral("گروه بندی کالاهای انبار انجام نشده است"), this);
    Label_NoGroups->setObjectName(QStringLiteral("Label_NoGroups"));
    left->addWidget(Label_NoGroups);
    auto *search = new QHBoxLayout;
    MyEdit_SearchPhysical = new TMyEdit(this);
    MyEdit_SearchPhysical->setObjectName(QStringLiteral("MyEdit_SearchPhysical"));
    MyEdit_SearchPhysical->setMaxLength(30);
    auto *find = fNamedButton("ToolButton_NextFind", QStringLiteral("جستجو"), this);
    search->addWidget(MyEdit_SearchPhysical, 1);
    search->addWidget(find);
    left->addLayout(search);
    left->addWidget(TreeView, 1);
    connect(find, &QPushButton::clicked, this, &TForm_Clr_CellarKindMoein::AclFindExecute);
    connect(MyEdit_SearchPhysical, &QLineEdit::returnPressed, this,
            &TForm_Clr_CellarKindMoein::AclFindExecute);
    layout->addLayout(left, 1);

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
    RadioButton_ApplyAll = new QRadioButton(QStringLiteral("اختصاص به تمام زیرگروه ها"), this);
    RadioButton_ApplyAll->setObjectName(QStringLiteral("RadioButton_ApplyAll"));
    RadioButton_ApplyEmpty = new QRadioButton(QStringLiteral("اختصاص به زیرگروه هایی که معین ندارند"), this);
    RadioButton_ApplyEmpty->setObjectName(QStringLiteral("RadioButton_ApplyEmpty"));
    typeBar->addWidget(RadioButton_ApplyAll);
    typeBar->addWidget(RadioButton_ApplyEmpty);
    // What each option writes, told as it is clicked.
    connect(RadioButton_ApplyAll, &QRadioButton::clicked, this, [] {
        pMsgInfo(
            QStringLiteral("با انتخاب این گزینه ، اگر گروه انتخابی شامل زیر گروه هایی باشد ، کد معین برای "
                           "تمامی زیر گروه ها ذخیره می شود"));
    });
    connect(RadioButton_ApplyEmpty, &QRadioButton::clicked, this, [] {
        pMsgInfo(
            QStringLiteral("باانتخاب این گزینه ، اگر گروه انتخابی شامل زیر گروه هایی باشد ، کد معین برای "
                           "تمامی زیر گروه هایی که معین ندارند ذخیره میشود!"));
    });
    pAddMapTransfer(typeBar, MapKind::Groups, this, [this] { pLoadGroups(); });
    right->addLayout(typeBar);

    ADO_Roles = new DataSet(this);
    MyDBGrid_Roles = fListGrid(ADO_Roles,
                               {{QStringLiteral("NameRole"), QStringLiteral("نقش")},
                                {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                                {QStringLiteral("NameMoein"), QStringLiteral("عنوان معين")}},
                               this);
    MyDBGrid_Roles->setObjectName(QStringLiteral("MyDBGrid_Roles"));
    MyDBGrid_Roles->SetUseSort(false);
    MyDBGrid_Roles->Columns().Items(0)->SetWidth(300);
    MyDBGrid_Roles->Columns().Items(2)->SetWidth(220);
    MyDBGrid_Roles->setMinimumHeight(200);
    right->addWidget(MyDBGrid_Roles, 3);
    auto *select = fNamedButton("BitBtn_SelectMoein", QStringLiteral("انتخاب معين"), this);
    auto *printBar = new QHBoxLayout;
    printBar->addWidget(select);
    printBar->addStretch();
    // Every map row of a group that exists: its type, cost centre or project, and the fourteen roles' codes.
    const SqlStatement printRows = fClrKindMoeinPrintRows();
    // Printing the map needs no right of its own.
    pAddMapPrint(printBar, this, {{2, QStringLiteral("چاپ")}, {3, QStringLiteral("طراحي")}}, [printRows] {
        return MapPrint{QStringLiteral("Rep_Clr_CellarKindMoein"), printRows.sql, printRows.values, false};
    });
    right->addLayout(printBar);

    for (const bool project : {false, true}) {
        const MapElementList list = fAddMapElementList(
            this, right, project, 2, [this, project] { AclCostCenterAddExecute(project); },
            [this, project] { AclCostCenterDelExecute(project); });
        list.grid->setObjectName(project ? QStringLiteral("MyDBGrid_Level3")
                                         : QStringLiteral("MyDBGrid_Level2"));
        (project ? ADO_Level3 : ADO_Level2) = list.data;
        (project ? MyDBGrid_Level3 : MyDBGrid_Level2) = list.grid;
    }
    layout->addLayout(right, 2);
    resize(1200, 720);

    connect(ADO_Groups, &DataSet::currentChanged, this, &TForm_Clr_CellarKindMoein::pLoadGroup);
    connect(ComboBox_TypeCostCenter, &QComboBox::currentIndexChanged, this,
            &TForm_Clr_CellarKindMoein::pLoadGroup);
    connect(select, &QPushButton::clicked, this, &TForm_Clr_CellarKindMoein::AclSelectMoeinExecute);
    pLoadGroups();
}

int TForm_Clr_CellarKindMoein::fGroup() const
{
    return ADO_Groups->isOpen() && !ADO_Groups->isEmpty() ? ADO_Groups->value(QStringLiteral("RecNo")).toInt()
                                                          : 0;
}

int TForm_Clr_CellarKindMoein::fType() const
{
    return ComboBox_TypeCostCenter->currentIndex() < 0 ? 3 : ComboBox_TypeCostCenter->currentIndex();
}

void TForm_Clr_CellarKindMoein::AclFindExecute()
{
    // The first group, in code order, whose name holds the text; nothing matching leaves the current one.
    const QString text = MyEdit_SearchPhysical->text();
    if (text.isEmpty()) return;
    for (int row = 0; row < ADO_Groups->recordCount(); ++row)
        if (ADO_Groups->valueAt(row, QStringLiteral("NameGroup"))
                .toString()
                .contains(text, Qt::CaseInsensitive)) {
            ADO_Groups->setRecNo(row + 1);
            return;
        }
}

void TForm_Clr_CellarKindMoein::pLoadGroups()
{
    pReopen(ADO_Groups, QStringLiteral("RecNo"));
    Label_NoGroups->setVisible(ADO_Groups->isEmpty());
    pLoadGroup();
}

void TForm_Clr_CellarKindMoein::pLoadGroup()
{
    // The group row's fourteen roles as rows (none when the group has no row of the type), labelled as the
    // posting's refusals name them.
    const SqlStatement roles = fClrKindMoeinRoles(fGroup(), fType());
    ADO_Roles->setSql(roles.sql, roles.values);
    pReopen(ADO_Roles, QStringLiteral("Role"));
    for (const bool project : {false, true}) {
        DataSet *dataSet = project ? ADO_Level3 : ADO_Level2;
        const SqlStatement elements = fClrKindMoeinElements(fGroup(), project);
        dataSet->setSql(elements.sql, elements.values);
        pReopen(dataSet, QStringLiteral("RecNo"));
    }
}

void TForm_Clr_CellarKindMoein::AclSelectMoeinExecute()
{
    if (fGroup() == 0 || ADO_Roles->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 1279)) return;
    const std::optional<ChosenMoein> moein = fPickMoein(this);
    if (!moein) return;
    const int apply = RadioButton_ApplyAll->isChecked() ? 1 : RadioButton_ApplyEmpty->isChecked() ? 2 : 0;
    try {
        pClrSetKindMoein(fGroup(), fType(), ADO_Roles->value(QStringLiteral("Role")),
                         moein->RecNo > 0 ? QVariant(moein->RecNo) : QVariant(), apply,
                         CheckBox_IsCostAss->isChecked());
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    RadioButton_ApplyAll->setAutoExclusive(false);
    RadioButton_ApplyAll->setChecked(false);
    RadioButton_ApplyEmpty->setChecked(false);
    RadioButton_ApplyAll->setAutoExclusive(true);
    pLoadGroup();
    pBalloonStatus(1);
}

void TForm_Clr_CellarKindMoein::AclCostCenterAddExecute(bool project)
{
    if (fGroup() == 0 || fAccessDenied(QStringLiteral("ويرايش"), 1279)) return;
    const int element = fPickMapElement(this, project);
    if (element <= 0) return;
    const std::optional<ChosenMoein> moein = fPickMoein(this);
    if (!moein || moein->RecNo <= 0) return;
    try {
        pClrSetElementMoein(fGroup(), project ? 0 : element, project ? element : 0, moein->RecNo);
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    pLoadGroup();
}

void TForm_Clr_CellarKindMoein::AclCostCenterDelExecute(bool project)
{
    DataSet *dataSet = project ? ADO_Level3 : ADO_Level2;
    if (fGroup() == 0 || dataSet->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 1279) ||
        fMsgDelete() != mrYes)
        return;
    const int element = dataSet->value(QStringLiteral("RecNo")).toInt();
    try {
        pClrClearElementMoein(fGroup(), project ? 0 : element, project ? element : 0);
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    pLoadGroup();
}

void pRegisterAccountMapForms()
{
    Registry::pRegisterFormClass<TForm_Clr_DefineFixMoein>("TForm_Clr_DefineFixMoein");
    Registry::pRegisterFormClass<TForm_Clr_CellarKindMoein>("TForm_Clr_CellarKindMoein");
}
