#include "formulas/Unit_Clr_RemindOFProduct.h"

#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSqlQuery>
#include <QTableWidget>

namespace {
QTableWidget *fGrid(QWidget *parent, const QStringList &titles)
{
    auto *grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setHorizontalHeaderLabels(titles);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

// What warehouse documents moved against an order row of an item, in its main unit, exact.
QString fMoved(int orderRow, int object)
{
    return fSqlValue(
        QStringLiteral("SELECT trim_scale(coalesce(sum(PriValue), 0)) FROM Tbl_Clr_DetailDocument WHERE "
                       "Company = ? AND IndexAdvert = 4001 AND RecNoAdvert = ? AND RNObject = ?"),
        {Session.CompanyCode, orderRow, object});
}

QString fRemaining(const QString &required, const QString &moved)
{
    return fSqlValue(QStringLiteral("SELECT trim_scale(round(?::numeric - ?::numeric, 3))"),
                     {required, moved});
}
} // namespace

TForm_Clr_RemindOFProduct::TForm_Clr_RemindOFProduct(QWidget *parent)
    : QDialog(parent), vProduction(Registry::fService<IProductionOrders>())
{
    setObjectName(QStringLiteral("Form_Clr_RemindOFProduct"));
    setWindowTitle(QStringLiteral("وضعیت دستور ساختها"));
    setLayoutDirection(Qt::RightToLeft);
    ComboBox_Filter = new QComboBox(this);
    ComboBox_Filter->addItems({QStringLiteral("همه اسناد"), QStringLiteral("اسنادی که مانده دارد"),
                               QStringLiteral("اسنادی که مانده ندارد")});
    ComboBox_Filter->setCurrentIndex(1);
    MyDBGrid_Head = fGrid(this, {QStringLiteral("تاریخ"), QStringLiteral("شماره"), QStringLiteral("کد کالا"),
                                 QStringLiteral("نام کالا"), QStringLiteral("واحد سنجش"),
                                 QStringLiteral("مقدار"), QStringLiteral("مانده")});
    MyDBGrid_Detail =
        fGrid(this, {QStringLiteral("کد کالا"), QStringLiteral("نام کالا"), QStringLiteral("واحد سنجش"),
                     QStringLiteral("مقدار مورد نیاز"), QStringLiteral("صادر شده"), QStringLiteral("مانده")});
    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("نمایش"), this));
    filter->addWidget(ComboBox_Filter);
    filter->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(MyDBGrid_Head, 1);
    layout->addWidget(MyDBGrid_Detail, 1);
    resize(900, 600);
    connect(ComboBox_Filter, &QComboBox::currentIndexChanged, this, [this] { pReadOrders(); });
    connect(MyDBGrid_Head, &QTableWidget::currentCellChanged, this, [this](int row) { pReadMaterials(row); });
    pReadOrders();
}

void TForm_Clr_RemindOFProduct::pFormNanage(const QString &cellar, const QString &index,
                                            const QString &documentDate, bool requestNo)
{
    Q_UNUSED(cellar)
    Q_UNUSED(index)
    Q_UNUSED(requestNo)
    vDate = documentDate;
    pReadOrders();
}

void TForm_Clr_RemindOFProduct::pReadOrders()
{
    MyDBGrid_Head->setRowCount(0);
    MyDBGrid_Detail->setRowCount(0);
    if (!vProduction) return;
    try {
        for (const ProductionOrderRow &order :
             vProduction->fConfirmedOrders(Session.FiscalYearStart, vDate)) {
            // An order with something left: a product still to receive or a material still to issue.
            bool left = fRemaining(order.ConfirmedValue, fMoved(order.DRecNo, order.RNObject)).toDouble() > 0;
            for (const ProductTreeNode &node : vProduction->fBreakdown(
                     order.KindOfService, order.RNObject, order.MethodsCode, order.ConfirmedValue))
                if (!left && node.KindOfService == 1)
                    left = fRemaining(node.Quantity, fMoved(order.DRecNo, node.RNObject)).toDouble() > 0;
            const int filter = ComboBox_Filter->currentIndex();
            if ((filter == 1 && !left) || (filter == 2 && left)) continue;
            const int row = MyDBGrid_Head->rowCount();
            MyDBGrid_Head->insertRow(row);
            const QStringList cells{order.ConfirmedDate,
                                    QString::number(order.RequestNo),
                                    order.CodeObject,
                                    order.NameObject,
                                    order.NameScruple,
                                    order.ConfirmedValue,
                                    fRemaining(order.ConfirmedValue, fMoved(order.DRecNo, order.RNObject))};
            for (int column = 0; column < cells.size(); ++column)
                MyDBGrid_Head->setItem(row, column, new QTableWidgetItem(cells.at(column)));
            MyDBGrid_Head->item(row, 0)->setData(Qt::UserRole, order.DRecNo);
            MyDBGrid_Head->item(row, 1)->setData(Qt::UserRole, order.KindOfService);
            MyDBGrid_Head->item(row, 2)->setData(Qt::UserRole, order.RNObject);
            MyDBGrid_Head->item(row, 3)->setData(Qt::UserRole, order.MethodsCode);
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error.text);
    }
    if (MyDBGrid_Head->rowCount() > 0) MyDBGrid_Head->setCurrentCell(0, 0);
}

void TForm_Clr_RemindOFProduct::pReadMaterials(int row)
{
    MyDBGrid_Detail->setRowCount(0);
    if (!vProduction || row < 0 || row >= MyDBGrid_Head->rowCount()) return;
    const int orderRow = MyDBGrid_Head->item(row, 0)->data(Qt::UserRole).toInt();
    try {
        for (const ProductTreeNode &node :
             vProduction->fBreakdown(MyDBGrid_Head->item(row, 1)->data(Qt::UserRole).toInt(),
                                     MyDBGrid_Head->item(row, 2)->data(Qt::UserRole).toInt(),
                                     MyDBGrid_Head->item(row, 3)->data(Qt::UserRole).toInt(),
                                     MyDBGrid_Head->item(row, 5)->text())) {
            if (node.KindOfService != 1) continue;
            const QString moved = fMoved(orderRow, node.RNObject);
            const int line = MyDBGrid_Detail->rowCount();
            MyDBGrid_Detail->insertRow(line);
            const QStringList cells{node.CodeObject, node.NameObject, node.NameScruple,
                                    node.Quantity,   moved,           fRemaining(node.Quantity, moved)};
            for (int column = 0; column < cells.size(); ++column)
                MyDBGrid_Detail->setItem(line, column, new QTableWidgetItem(cells.at(column)));
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error.text);
    }
}

void pRegisterRemindOFProduct()
{
    const auto offer = [] {
        if (Registry::fService<IProductionOrders>() &&
            !Registry::fHasForm(QStringLiteral("TForm_Clr_RemindOFProduct"))) {
            Registry::pRegisterFormClass<TForm_Clr_RemindOFProduct>("TForm_Clr_RemindOFProduct");
            Registry::pRegisterHook(
                QStringLiteral("TForm_Clr_RemindOFProduct.pFormNanage"), [](const QVariantList &arguments) {
                    auto *form =
                        qobject_cast<TForm_Clr_RemindOFProduct *>(arguments.value(0).value<QObject *>());
                    if (form)
                        form->pFormNanage(arguments.value(1).toString(), arguments.value(2).toString(),
                                          arguments.value(3).toString(), arguments.value(4).toBool());
                    return QVariant();
                });
        }
    };
    offer();
    Registry::pRegisterHook(QStringLiteral("TForm_Clr_RemindOFProduct.pOffer"),
                            [offer](const QVariantList &) {
                                offer();
                                return QVariant();
                            });
}
