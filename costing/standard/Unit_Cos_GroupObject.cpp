#include "standard/Unit_Cos_GroupObject.h"

#include "controls/MyDBGrid.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "standard/Unit_Cos_GroupObjectData.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

TForm_Cos_GroupObject::TForm_Cos_GroupObject(int period, QWidget *parent) : QDialog(parent), vRNPeriod(period)
{
    setObjectName(QStringLiteral("Form_Cos_GroupObject"));
    setWindowTitle(QStringLiteral("گروه بندي کالاها"));
    setLayoutDirection(Qt::RightToLeft);
    Tree_Groups = new QTreeWidget(this);
    Tree_Groups->setObjectName(QStringLiteral("Tree_Groups"));
    Tree_Groups->setHeaderHidden(true);
    // The groups in code order: a parent comes before its children.
    try {
        QHash<int, QTreeWidgetItem *> items;
        for (const GoodsGroup &group : fCosGoodsGroups()) {
            QTreeWidgetItem *owner = items.value(group.Owner);
            auto *item = owner ? new QTreeWidgetItem(owner) : new QTreeWidgetItem(Tree_Groups);
            item->setText(0, group.Name);
            item->setData(0, Qt::UserRole, group.Code);
            items.insert(group.RecNo, item);
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    Edit_Code = new QLineEdit(this);
    Edit_Name = new QLineEdit(this);
    Edit_Parent = new QLineEdit(this);
    for (QLineEdit *edit : {Edit_Code, Edit_Name, Edit_Parent})
        edit->setReadOnly(true);
    Edit_Search = new QLineEdit(this);
    Edit_Search->setObjectName(QStringLiteral("Edit_Search"));
    Edit_Search->setMaxLength(30);
    auto *search = new QPushButton(QStringLiteral("جستجو"), this);
    auto *next = new QPushButton(QStringLiteral("بعدي"), this);
    auto *prior = new QPushButton(QStringLiteral("قبلي"), this);
    connect(search, &QPushButton::clicked, this, [this] { pSearch(0); });
    connect(next, &QPushButton::clicked, this, [this] { pSearch(1); });
    connect(prior, &QPushButton::clicked, this, [this] { pSearch(-1); });
    MyDBGrid_Objects = fListGrid(&ADO_GroupObjectDetail,
                                 {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                  {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                                  {QStringLiteral("NameGroup"), QStringLiteral("نام گروه")}},
                                 this);
    MyDBGrid_Objects->setObjectName(QStringLiteral("MyDBGrid_Objects"));
    MyDBGrid_Objects->SetOptions(MyDBGrid_Objects->Options() | dgMultiSelect);
    MyDBGrid_Objects->SetShowFilterBar(true);
    connect(Tree_Groups, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { pShowGroup(item); });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("تاييد"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("خروج"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        try {
            vList = fChosenWithoutRate();
        } catch (const SqlError &error) {
            pMsgSqlError(error);
            return;
        }
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *header = new QFormLayout;
    header->addRow(QStringLiteral("کد گروه :"), Edit_Code);
    header->addRow(QStringLiteral("عنوان گروه :"), Edit_Name);
    header->addRow(QStringLiteral("کد گروه بالا :"), Edit_Parent);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(Edit_Search, 1);
    searchRow->addWidget(search);
    searchRow->addWidget(next);
    searchRow->addWidget(prior);
    auto *left = new QVBoxLayout;
    left->addLayout(searchRow);
    left->addWidget(Tree_Groups, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(header);
    right->addWidget(MyDBGrid_Objects, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 2);
    // The goods shown print on the warehouse's template of a group's goods.
    auto *printBar = new QToolBar(this);
    printBar->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Clr_DefineGroupObject"); }, &ADO_GroupObjectDetail));
    Label_Router = new QLabel(this);
    Label_Router->setObjectName(QStringLiteral("Label_Router"));
    connect(&ADO_GroupObjectDetail, &DataSet::currentChanged, this, [this](int recNo) {
        // None when the group has no goods.
        Label_Router->setText(recNo > 0 ? QStringLiteral(" مسیر گروهبندی: ") +
                                              ADO_GroupObjectDetail.asString(QStringLiteral("NameRouter"))
                                        : QString());
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(printBar);
    layout->addLayout(body, 1);
    layout->addWidget(Label_Router);
    layout->addWidget(buttons);
    resize(900, 560);
    pShowGroup(nullptr);
    if (Tree_Groups->topLevelItemCount() > 0) Tree_Groups->setCurrentItem(Tree_Groups->topLevelItem(0));
}

void TForm_Cos_GroupObject::pShowGroup(QTreeWidgetItem *group)
{
    const QString code = group ? group->data(0, Qt::UserRole).toString() : QString();
    const QString parentCode =
        group && group->parent() ? group->parent()->data(0, Qt::UserRole).toString() : QString();
    Edit_Parent->setText(parentCode);
    Edit_Code->setText(code.startsWith(parentCode) ? code.mid(parentCode.size()) : code);
    Edit_Name->setText(group ? group->text(0) : QString());
    MyDBGrid_Objects->ClearFilter();
    ADO_GroupObjectDetail.close();
    pSetCosGroupGoods(ADO_GroupObjectDetail, code);
    try {
        ADO_GroupObjectDetail.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

QList<int> TForm_Cos_GroupObject::fChosenWithoutRate() const
{
    QList<int> chosen;
    for (const QString &item : MyDBGrid_Objects->fChosenValues(QStringLiteral("RecNo")))
        if (!fCosGoodHasStandardRate(item.toInt(), vRNPeriod)) chosen << item.toInt();
    return chosen;
}

void TForm_Cos_GroupObject::pSearch(int step)
{
    const QString text = Edit_Search->text().trimmed();
    QList<QTreeWidgetItem *> found;
    for (QTreeWidgetItemIterator it(Tree_Groups); *it; ++it)
        if (text.isEmpty() || (*it)->text(0).contains(text, Qt::CaseInsensitive)) found << *it;
    if (found.isEmpty()) return;
    int at = found.indexOf(Tree_Groups->currentItem());
    if (step == 0)
        at = at < 0 ? 0 : at;
    else
        at = at < 0 ? 0 : (at + step + found.size()) % found.size();
    Tree_Groups->setCurrentItem(found.at(at));
}
