#include "posting/Unit_Clr_WasterMoein.h"

#include "Unit_Clr_Functions.h"
#include "Unit_Clr_Settings.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_TransferServer.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "posting/Unit_Clr_AccountMaps.h"
#include "posting/Unit_Clr_WasterMoeinData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
void pReopen(DataSet *dataSet, const SqlStatement &rules)
{
    const QVariant current =
        dataSet->isOpen() && !dataSet->isEmpty() ? dataSet->value(QStringLiteral("RecNo")) : QVariant();
    dataSet->close();
    dataSet->setSql(rules.sql, rules.values);
    dataSet->open();
    if (current.isValid()) dataSet->locate({QStringLiteral("RecNo")}, {current});
}

QJsonValue fJson(const QVariant &value)
{
    return value.isNull() ? QJsonValue() : QJsonValue(value.toInt());
}

// A change of an existing rule's account, with the account the user saw.
QJsonObject fChange(const DataSet *list, int row, const QJsonValue &moein)
{
    return {{QStringLiteral("RecNo"), list->valueAt(row, QStringLiteral("RecNo")).toInt()},
            {QStringLiteral("Old"), fJson(list->valueAt(row, QStringLiteral("RNMoein")))},
            {QStringLiteral("RNMoein"), moein}};
}
} // namespace

TForm_Clr_WasterMoein::TForm_Clr_WasterMoein(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_WasterMoein"));
    setWindowTitle(QStringLiteral("معين مصرف"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("نوع اسناد مصرف :"), this));
    ComboBox_TypeWaster = new QComboBox(this);
    ComboBox_TypeWaster->setObjectName(QStringLiteral("ComboBox_TypeWaster"));
    ComboBox_TypeWaster->addItems({QString(), QStringLiteral("اسناد مصرف تولید"),
                                   QStringLiteral("اسناد مصرف عمومی"), QStringLiteral("اسناد مصرف خدمات"),
                                   QStringLiteral("اسناد مصرف دارایی ثابت")});
    top->addWidget(ComboBox_TypeWaster);
    top->addStretch();
    Label_NameMoein = new QLabel(this);
    Label_NameMoein->setObjectName(QStringLiteral("Label_NameMoein"));
    top->addWidget(Label_NameMoein);
    pAddMapPrint(top, this,
                 {{1, QStringLiteral("چاپ")}, {2, QStringLiteral("نمايش")}, {3, QStringLiteral("طراحي")}},
                 [] {
                     const SqlStatement listing = fClrWasterListing();
                     return MapPrint{QStringLiteral("Rep_Clr_WasterMoein"), listing.sql, listing.values};
                 });
    layout->addLayout(top);

    ADO_Kinds = new DataSet(this);
    ADO_CostCenters = new DataSet(this);
    ADO_Projects = new DataSet(this);
    ADO_Objects = new DataSet(this);
    auto *grid = new QGridLayout;
    const auto box = [this, grid](int list, const QString &title, DataSet *dataSet, TMyDBGrid *&view, int row,
                                  int column, const QList<QPair<QString, QString>> &columns) {
        auto *group = new QGroupBox(title, this);
        auto *groupLayout = new QVBoxLayout(group);
        view = fListGrid(dataSet, columns, group);
        view->setObjectName(QStringLiteral("MyDBGrid_List%1").arg(list));
        groupLayout->addWidget(view);
        auto *bar = new QHBoxLayout;
        auto *select = fNamedButton("BitBtn_SelectMoein", QStringLiteral("معين"), group);
        bar->addWidget(select);
        connect(select, &QPushButton::clicked, this, [this, list] { AclSelectMoeinExecute(list); });
        if (list > 0) {
            auto *del = fNamedButton("BitBtn_Delete", QStringLiteral("حذف"), group);
            bar->addWidget(del);
            connect(del, &QPushButton::clicked, this, [this, list] { AclDeleteExecute(list); });
        }
        bar->addStretch();
        groupLayout->addLayout(bar);
        grid->addWidget(group, row, column);
        connect(dataSet, &DataSet::currentChanged, this, [this, dataSet] {
            Label_NameMoein->setText(
                dataSet->isEmpty() ? QString() : dataSet->value(QStringLiteral("NameMoein")).toString());
        });
        return bar;
    };
    const QPair<QString, QString> code{QStringLiteral("Code"), QStringLiteral("کد")};
    const QPair<QString, QString> name{QStringLiteral("Name"), QStringLiteral("عنوان")};
    const QPair<QString, QString> moein{QStringLiteral("CodeMoein"), QStringLiteral("معين")};
    QHBoxLayout *kinds =
        box(0, QStringLiteral("ليست انواع موجودي"), ADO_Kinds, MyDBGrid_Kinds, 0, 0, {code, name, moein});
    auto *copyCost = fNamedButton("BitBtn_CopyCostCenter", QStringLiteral("کپي تا سطح مرکز مسئوليت"), this);
    auto *copyProject = fNamedButton("BitBtn_CopyProject", QStringLiteral("کپي تا سطح فعالیت"), this);
    kinds->insertWidget(1, copyCost);
    kinds->insertWidget(2, copyProject);
    QHBoxLayout *costs =
        box(1, QStringLiteral("ليست مراکز مسئوليت"), ADO_CostCenters, MyDBGrid_CostCenters, 0, 1,
            {code, name, {QStringLiteral("TypeCostCenter"), QStringLiteral("نوع فعاليت")}, moein});
    QHBoxLayout *projects =
        box(2, QStringLiteral("ليست فعالیت ها"), ADO_Projects, MyDBGrid_Projects, 1, 0, {code, name, moein});
    QHBoxLayout *objects =
        box(3, QStringLiteral("معين گذاري کالا"), ADO_Objects, MyDBGrid_Objects, 1, 1,
            {code, name, {QStringLiteral("Place"), QStringLiteral("مرکز / فعالیت")}, moein});
    const auto add = [this](QHBoxLayout *bar, const char *objectName, const QString &caption, int level) {
        auto *button = fNamedButton(objectName, caption, this);
        bar->insertWidget(1, button);
        connect(button, &QPushButton::clicked, this, [this, level] { AclAddExecute(level); });
    };
    add(costs, "AclCostCenterAdd", QStringLiteral("اضافه"), 1);
    add(projects, "AclProjectAdd", QStringLiteral("اضافه"), 2);
    add(objects, "AclGroupAdd", QStringLiteral("گروه کالا"), 3);
    add(objects, "AclObjectAdd", QStringLiteral("کالا"), 4);
    add(objects, "AclObjectCostCenterAdd", QStringLiteral("مرکز مسئوليت"), 5);
    add(objects, "AclObjectProjectAdd", QStringLiteral("فعالیت"), 6);
    auto *exportTo = fNamedButton("AclExportTo", QStringLiteral("ارسال به اکسل"), this);
    objects->addWidget(exportTo);
    connect(exportTo, &QPushButton::clicked, this, [this] {
        pExportList(this, ADO_Objects, MyDBGrid_Objects, QStringLiteral("معین مصرف کالا"),
                    QStringLiteral("معین مصرف کالا"));
    });
    layout->addLayout(grid, 1);
    resize(1200, 680);

    connect(copyCost, &QPushButton::clicked, this, [this] { AclCopyExecute(false); });
    connect(copyProject, &QPushButton::clicked, this, [this] { AclCopyExecute(true); });
    connect(ComboBox_TypeWaster, &QComboBox::currentIndexChanged, this, &TForm_Clr_WasterMoein::pLoadKinds);
    connect(ADO_Kinds, &DataSet::currentChanged, this, &TForm_Clr_WasterMoein::pLoadLevels);
    // The lists' headings name the kind and the cost centre they follow.
    const auto heading = [](TMyDBGrid *list, DataSet *owner, const QString &caption) {
        connect(owner, &DataSet::currentChanged, list, [list, owner, caption] {
            static_cast<QGroupBox *>(list->parentWidget())
                ->setTitle(caption +
                           (owner->isEmpty() ? QString() : owner->value(QStringLiteral("Name")).toString()) +
                           QStringLiteral(")"));
        });
    };
    heading(MyDBGrid_CostCenters, ADO_Kinds, QStringLiteral("لیست مراکز مسئولیت ("));
    heading(MyDBGrid_Projects, ADO_CostCenters, QStringLiteral("ليست فعالیت ("));
    connect(ADO_CostCenters, &DataSet::currentChanged, this, [this] {
        pReopen(ADO_Projects,
                fClrWasterProjectRules(
                    fTypeWaster(), ADO_Kinds->isEmpty() ? 0 : ADO_Kinds->value(QStringLiteral("RNKind")),
                    ADO_CostCenters->isEmpty() ? 0 : ADO_CostCenters->value(QStringLiteral("RNCostCenter"))));
    });
    // A branch keeps the rules its head office sends.
    const TransferSettings settings = fTransferSettings();
    if (!(settings.found && !settings.isMaster)) pClrPrepareWasterMoein();
    pLoadKinds();
}

int TForm_Clr_WasterMoein::fTypeWaster() const
{
    return std::max(0, ComboBox_TypeWaster->currentIndex());
}

DataSet *TForm_Clr_WasterMoein::fList(int list) const
{
    return list == 0 ? ADO_Kinds : list == 1 ? ADO_CostCenters : list == 2 ? ADO_Projects : ADO_Objects;
}

void TForm_Clr_WasterMoein::pLoadKinds()
{
    pReopen(ADO_Kinds, fClrWasterKindRules(fTypeWaster()));
    pLoadLevels();
}

void TForm_Clr_WasterMoein::pLoadLevels()
{
    const QVariant kind = ADO_Kinds->isEmpty() ? QVariant(0) : ADO_Kinds->value(QStringLiteral("RNKind"));
    pReopen(ADO_CostCenters, fClrWasterCostCenterRules(fTypeWaster(), kind));
    pReopen(ADO_Objects, fClrWasterObjectRules(fTypeWaster(), kind));
    pLoadProjects();
}

void TForm_Clr_WasterMoein::pLoadProjects()
{
    pReopen(ADO_Projects,
            fClrWasterProjectRules(
                fTypeWaster(),
                ADO_Kinds->isEmpty() ? QVariant(0) : ADO_Kinds->value(QStringLiteral("RNKind")),
                ADO_CostCenters->isEmpty() ? QVariant(0)
                                           : ADO_CostCenters->value(QStringLiteral("RNCostCenter"))));
}

bool TForm_Clr_WasterMoein::fSave(const QJsonArray &changes)
{
    if (changes.isEmpty()) return true;
    try {
        pClrSaveWasterMoein(changes);
    } catch (const SqlError &e) {
        pMsgError(e.text);
        pLoadKinds();
        return false;
    }
    pLoadKinds();
    pBalloonStatus(1);
    return true;
}

void TForm_Clr_WasterMoein::AclSelectMoeinExecute(int list)
{
    DataSet *dataSet = fList(list);
    if (dataSet->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 1285)) return;
    const std::optional<ChosenMoein> moein = fPickMoein(this);
    if (!moein) return;
    fSave(
        {fChange(dataSet, dataSet->recNo() - 1, moein->RecNo > 0 ? QJsonValue(moein->RecNo) : QJsonValue())});
}

void TForm_Clr_WasterMoein::AclAddExecute(int level)
{
    if (ADO_Kinds->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 1285)) return;
    if (level == 2 && ADO_CostCenters->isEmpty()) return;
    // A group's or an item's rule at a cost centre (5) or at the activity of its cost centre (6) is made from
    // the group's or item's rule chosen in its list.
    const bool place = level >= 5;
    if (place && (ADO_Objects->isEmpty() ||
                  (level == 6 && ADO_Objects->value(QStringLiteral("RNCostCenter")).isNull())))
        return;
    const QString kindCode = ADO_Kinds->value(QStringLiteral("Code")).toString();
    const int kindLength = std::max(1, ClrSession.ClrLenKind);
    // The kind's groups without sub-groups: a group's items are in its leaves.
    const SqlStatement leafGroups = fClrWasterLeafGroups(kindLength, kindCode);
    const SqlStatement kindItems = fClrWasterKindItems(kindLength, kindCode);
    TForm_MultiList list(this);
    if (level == 1 || level == 5)
        list.FormInit(QStringLiteral("Tbl_Acc_DefineCostCenter"), QStringLiteral("لیست مراکز مسئولیت"),
                      QStringLiteral("CodeCostCenter"), QStringLiteral("کد"),
                      QStringLiteral("NameCostCenter"), QStringLiteral("عنوان"), fClrActiveRowsCondition(),
                      true);
    else if (level == 2 || level == 6)
        list.FormInit(QStringLiteral("Tbl_Acc_DefineProject"), QStringLiteral("لیست فعالیت ها"),
                      QStringLiteral("CodeProject"), QStringLiteral("کد"), QStringLiteral("NameProject"),
                      QStringLiteral("عنوان"), fClrActiveRowsCondition(), true);
    else if (level == 3)
        list.FormInit(QStringLiteral("Tbl_Clr_DefineGroupObject g"), QStringLiteral("ليست گروه کالا"),
                      QStringLiteral("CodeGroup"), QStringLiteral("کد"), QStringLiteral("NameGroup"),
                      QStringLiteral("عنوان"), leafGroups.sql, leafGroups.values, true);
    else
        list.FormInit(QStringLiteral("Tbl_Clr_DefineObject o"), QStringLiteral("ليست کالا"),
                      QStringLiteral("CodeObject"), QStringLiteral("کد"), QStringLiteral("NameObject"),
                      QStringLiteral("عنوان"), kindItems.sql, kindItems.values, true);
    if (list.exec() != QDialog::Accepted) return;
    QJsonArray changes;
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        const int element = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
        QJsonObject rule{{QStringLiteral("RecNo"), 0},
                         {QStringLiteral("RNKind"), ADO_Kinds->value(QStringLiteral("RNKind")).toInt()},
                         {QStringLiteral("TypeWaster"), fTypeWaster()}};
        if (place) {
            for (const QString &field : {QStringLiteral("RNGroup"), QStringLiteral("RNObject")})
                rule.insert(field, fJson(ADO_Objects->value(field)));
            if (level == 6)
                rule.insert(QStringLiteral("RNCostCenter"),
                            ADO_Objects->value(QStringLiteral("RNCostCenter")).toInt());
            rule.insert(level == 5 ? QStringLiteral("RNCostCenter") : QStringLiteral("RNProject"), element);
            rule.insert(QStringLiteral("IndexLevel"), level == 5 ? 2 : 3);
        } else if (level == 1) {
            rule.insert(QStringLiteral("RNCostCenter"), element);
            rule.insert(QStringLiteral("IndexLevel"), 2);
        } else if (level == 2) {
            rule.insert(QStringLiteral("RNCostCenter"),
                        ADO_CostCenters->value(QStringLiteral("RNCostCenter")).toInt());
            rule.insert(QStringLiteral("RNProject"), element);
            rule.insert(QStringLiteral("IndexLevel"), 3);
        } else {
            rule.insert(level == 3 ? QStringLiteral("RNGroup") : QStringLiteral("RNObject"), element);
            rule.insert(QStringLiteral("IndexLevel"), level == 3 ? 4 : 5);
        }
        changes << rule;
    }
    fSave(changes);
}

void TForm_Clr_WasterMoein::AclDeleteExecute(int list)
{
    DataSet *dataSet = fList(list);
    if (dataSet->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 1285) || fMsgDelete() != mrYes) return;
    QJsonObject change = fChange(dataSet, dataSet->recNo() - 1, QJsonValue());
    change.insert(QStringLiteral("Delete"), true);
    fSave({change});
}

void TForm_Clr_WasterMoein::AclCopyExecute(bool activities)
{
    if (ADO_Kinds->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 1285)) return;
    const QJsonValue moein = fJson(ADO_Kinds->value(QStringLiteral("RNMoein")));
    QJsonArray changes;
    for (int row = 0; row < ADO_CostCenters->recordCount(); ++row)
        changes << fChange(ADO_CostCenters, row, moein);
    if (activities) {
        // Every activity rule of the kind below its cost centres.
        auto rules = std::make_unique<DataSet>();
        const SqlStatement all =
            fClrWasterKindProjectRules(fTypeWaster(), ADO_Kinds->value(QStringLiteral("RNKind")));
        rules->setSql(all.sql, all.values);
        rules->open();
        for (int row = 0; row < rules->recordCount(); ++row)
            changes << fChange(rules.get(), row, moein);
    }
    fSave(changes);
}

void pRegisterWasterMoeinForm()
{
    Registry::pRegisterFormClass<TForm_Clr_WasterMoein>("TForm_Clr_WasterMoein");
}
