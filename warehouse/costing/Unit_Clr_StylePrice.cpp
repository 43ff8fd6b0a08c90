#include "costing/Unit_Clr_StylePrice.h"

#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QStringList Styles{QStringLiteral("ميانگين موزون متحرك"), QStringLiteral("FIFO"),
                         QStringLiteral("شناسايي ويژه")};

QStringList fLines(const QString &array)
{
    // The server's text[] as Qt reads it: "{a,b}" with quoted elements.
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT unnest(?::text[])"), {array});
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString();
    return lines;
}
} // namespace

TForm_Clr_StylePrice::TForm_Clr_StylePrice(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_StylePrice"));
    setWindowTitle(QStringLiteral("روشهاي قيمت گذاري کالا"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("انواع موجودي :"), this));
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->setObjectName(QStringLiteral("ComboBox_Kind"));
    ComboBox_Kind->addItem(QStringLiteral("همه انواع موجودی"), QString());
    QSqlQuery kinds = fOpenQuery(
        QStringLiteral(
            "SELECT CodeKind, NameKind FROM Tbl_Clr_DefineCellarKind WHERE Company = ? ORDER BY CodeKind"),
        {Session.CompanyCode});
    while (kinds.next())
        ComboBox_Kind->addItem(kinds.value(1).toString(), kinds.value(0).toString());
    top->addWidget(ComboBox_Kind);
    top->addStretch();
    Button_Edit = new QPushButton(QStringLiteral("ويرايش"), this);
    Button_Edit->setObjectName(QStringLiteral("Button_Edit"));
    Button_Ok = new QPushButton(QStringLiteral("ثبت"), this);
    Button_Ok->setObjectName(QStringLiteral("Button_Ok"));
    Button_Undo = new QPushButton(QStringLiteral("انصراف"), this);
    Button_Undo->setObjectName(QStringLiteral("Button_Undo"));
    top->addWidget(Button_Edit);
    top->addWidget(Button_Ok);
    top->addWidget(Button_Undo);
    layout->addLayout(top);
    MyDBGrid_ListObject = new QTableWidget(0, 5, this);
    MyDBGrid_ListObject->setObjectName(QStringLiteral("MyDBGrid_ListObject"));
    MyDBGrid_ListObject->setHorizontalHeaderLabels(
        {QStringLiteral("کد کالا"), QStringLiteral("نام کالا"), QStringLiteral("نوع موجودي"),
         QStringLiteral("روشهاي قيمت گذاري"), QStringLiteral("استاندارد")});
    MyDBGrid_ListObject->horizontalHeader()->setStretchLastSection(true);
    MyDBGrid_ListObject->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyDBGrid_ListObject->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MyDBGrid_ListObject->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(MyDBGrid_ListObject);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("روشهاي قيمت گذاري :"), this));
    ComboBox_StylePrice = new QComboBox(this);
    ComboBox_StylePrice->setObjectName(QStringLiteral("ComboBox_StylePrice"));
    ComboBox_StylePrice->addItems(Styles);
    bottom->addWidget(ComboBox_StylePrice);
    CheckBox_Standard = new QCheckBox(QStringLiteral("استاندارد پذير"), this);
    CheckBox_Standard->setObjectName(QStringLiteral("CheckBox_Standard"));
    bottom->addWidget(CheckBox_Standard);
    bottom->addStretch();
    layout->addLayout(bottom);
    resize(820, 520);

    connect(ComboBox_Kind, &QComboBox::currentIndexChanged, this, &TForm_Clr_StylePrice::pLoadList);
    connect(MyDBGrid_ListObject, &QTableWidget::currentCellChanged, this, [this] {
        if (!Button_Ok->isEnabled()) pShowCurrent();
    });
    connect(Button_Edit, &QPushButton::clicked, this, &TForm_Clr_StylePrice::AclEditExecute);
    connect(Button_Ok, &QPushButton::clicked, this, &TForm_Clr_StylePrice::AclOkExecute);
    connect(Button_Undo, &QPushButton::clicked, this, &TForm_Clr_StylePrice::AclUndoExecute);
    pLoadList();
}

void TForm_Clr_StylePrice::pLoadList()
{
    const int current =
        MyDBGrid_ListObject->currentRow() >= 0 &&
                MyDBGrid_ListObject->item(MyDBGrid_ListObject->currentRow(), 0)
            ? MyDBGrid_ListObject->item(MyDBGrid_ListObject->currentRow(), 0)->data(Qt::UserRole).toInt()
            : 0;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.RecNo, o.CodeObject, o.NameObject, (SELECT k.NameKind FROM Tbl_Clr_DefineCellarKind k "
            "WHERE k.Company = o.Company AND k.CodeKind <> '' AND o.CodeObject LIKE k.CodeKind || '%' "
            "ORDER BY length(k.CodeKind) DESC LIMIT 1), coalesce(o.StylePrice, 0), coalesce(o.Standard, 0) "
            "FROM Tbl_Clr_DefineObject o WHERE o.Company = ? AND o.CodeObject LIKE coalesce(?, '') || '%' "
            "ORDER BY o.CodeObject"),
        {Session.CompanyCode, ComboBox_Kind->currentData().toString()});
    MyDBGrid_ListObject->setRowCount(0);
    int restore = 0;
    while (q.next()) {
        const int r = MyDBGrid_ListObject->rowCount();
        MyDBGrid_ListObject->insertRow(r);
        const int style = q.value(4).toInt();
        auto *code = new QTableWidgetItem(q.value(1).toString());
        code->setData(Qt::UserRole, q.value(0).toInt());
        code->setData(Qt::UserRole + 1, style);
        code->setData(Qt::UserRole + 2, q.value(5).toInt());
        MyDBGrid_ListObject->setItem(r, 0, code);
        MyDBGrid_ListObject->setItem(r, 1, new QTableWidgetItem(q.value(2).toString()));
        MyDBGrid_ListObject->setItem(r, 2, new QTableWidgetItem(q.value(3).toString()));
        MyDBGrid_ListObject->setItem(
            r, 3, new QTableWidgetItem(style >= 1 && style <= 3 ? Styles.at(style - 1) : QString()));
        MyDBGrid_ListObject->setItem(
            r, 4, new QTableWidgetItem(q.value(5).toInt() == 1 ? QStringLiteral("استاندارد") : QString()));
        if (q.value(0).toInt() == current) restore = r;
    }
    if (MyDBGrid_ListObject->rowCount() > 0) MyDBGrid_ListObject->setCurrentCell(restore, 0);
    pLock(true);
}

void TForm_Clr_StylePrice::pShowCurrent()
{
    const int row = MyDBGrid_ListObject->currentRow();
    const QTableWidgetItem *item = row >= 0 ? MyDBGrid_ListObject->item(row, 0) : nullptr;
    const int style = item ? item->data(Qt::UserRole + 1).toInt() : 0;
    ComboBox_StylePrice->setCurrentIndex(style >= 1 && style <= 3 ? style - 1 : -1);
    CheckBox_Standard->setChecked(item && item->data(Qt::UserRole + 2).toInt() == 1);
}

void TForm_Clr_StylePrice::pLock(bool browse)
{
    ComboBox_Kind->setEnabled(browse);
    MyDBGrid_ListObject->setEnabled(browse);
    Button_Edit->setEnabled(browse && MyDBGrid_ListObject->rowCount() > 0);
    ComboBox_StylePrice->setEnabled(!browse);
    CheckBox_Standard->setEnabled(!browse);
    Button_Ok->setEnabled(!browse);
    Button_Undo->setEnabled(!browse);
    if (browse) pShowCurrent();
}

QList<int> TForm_Clr_StylePrice::fSelectedItems() const
{
    QList<int> items;
    for (const QModelIndex &index : MyDBGrid_ListObject->selectionModel()->selectedRows())
        items << MyDBGrid_ListObject->item(index.row(), 0)->data(Qt::UserRole).toInt();
    if (items.isEmpty() && MyDBGrid_ListObject->currentRow() >= 0)
        items << MyDBGrid_ListObject->item(MyDBGrid_ListObject->currentRow(), 0)->data(Qt::UserRole).toInt();
    return items;
}

static QString fKeyArray(const QList<int> &items)
{
    QStringList keys;
    for (int key : items)
        keys << QString::number(key);
    return QStringLiteral("{") + keys.join(u',') + QStringLiteral("}");
}

void TForm_Clr_StylePrice::AclEditExecute()
{
    if (fAccessDenied(QStringLiteral("ويرايش"), 1048)) return;
    const QStringList lines =
        fLines(fSqlValue(QStringLiteral("SELECT Clr.Fun_StylePriceBlocks(?::integer[])::text"),
                         {fKeyArray(fSelectedItems())}));
    if (!lines.isEmpty()) {
        pShowUnchangedItems(lines);
        return;
    }
    pLock(false);
    ComboBox_StylePrice->setFocus();
}

void TForm_Clr_StylePrice::AclOkExecute()
{
    if (ComboBox_StylePrice->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("روش قیمت گذاری"));
        return;
    }
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Clr.SP_SetStylePrice(?::integer[], ?, ?)::text"),
                                 {fKeyArray(fSelectedItems()), ComboBox_StylePrice->currentIndex() + 1,
                                  CheckBox_Standard->isChecked() ? 1 : 0});
        const QStringList lines = q.next() ? fLines(q.value(0).toString()) : QStringList();
        if (!lines.isEmpty()) {
            pShowUnchangedItems(lines);
            return;
        }
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    pLoadList();
    pBalloonStatus(1);
}

void TForm_Clr_StylePrice::AclUndoExecute()
{
    pLock(true);
}

void TForm_Clr_StylePrice::pShowUnchangedItems(const QStringList &lines)
{
    if (lines.size() == 1)
        Form_MyMsgDialog()->MyDialog(lines.first(), {}, {}, QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgWarning,
                                     TypeBtn::BtnOk, false);
    else
        Form_MyMsgDialog()->MyDialog(QStringLiteral("کالاهای تغییر نیافته"), {},
                                     lines.join(QStringLiteral("\r\n")), QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgWarning,
                                     TypeBtn::BtnOk | TypeBtn::BtnMore, false);
}
