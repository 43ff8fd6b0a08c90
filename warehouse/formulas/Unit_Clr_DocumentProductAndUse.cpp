#include "formulas/Unit_Clr_DocumentProductAndUse.h"
#include "formulas/Unit_Clr_DocumentProductAndUseData.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "formulas/Unit_Clr_FormulaData.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>

namespace {
QTableWidget *fGrid(QWidget *parent, const QStringList &titles, int stretch)
{
    auto *grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setHorizontalHeaderLabels(titles);
    grid->horizontalHeader()->setSectionResizeMode(stretch, QHeaderView::Stretch);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

int fAppendRow(QTableWidget *grid)
{
    const QSignalBlocker blocker(grid);
    const int row = grid->rowCount();
    grid->insertRow(row);
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->setItem(row, column, new QTableWidgetItem);
    return row;
}

// The warehouse's own contractor invoice: its service rows, the contractor named by their detail account.
class TClr_ContractorInvoice : public IContractorInvoice
{
public:
    explicit TClr_ContractorInvoice(int invoice) : vInvoice(invoice) {}
    int fKind() override { return ProductAndUseData::fInvoiceKind(vInvoice); }
    // The one whose CodeCellarage is the code of the invoice rows' detail account, among those the user may
    // issue into.
    int fContractorCellar() override { return ProductAndUseData::fContractorCellar(vInvoice); }
    QList<ContractorInvoiceRow> fRows() override
    {
        QList<ContractorInvoiceRow> rows;
        QSqlQuery q = ProductAndUseData::fInvoiceRows(vInvoice);
        while (q.next())
            rows << ContractorInvoiceRow{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                                         q.value(3).toInt(), q.value(4).toString()};
        return rows;
    }
    QString fIssue(const QList<QVariantMap> &products, const QList<QVariantMap> &consumptions) override
    {
        return FormulaData::fIssueContractor(vInvoice, products, consumptions);
    }

private:
    int vInvoice;
};
} // namespace

TForm_Clr_DocumentProductAndUse::TForm_Clr_DocumentProductAndUse(int invoice, QWidget *parent)
    : TForm_Clr_DocumentProductAndUse(std::make_unique<TClr_ContractorInvoice>(invoice), parent)
{
    vInvoice = invoice;
}

TForm_Clr_DocumentProductAndUse::~TForm_Clr_DocumentProductAndUse() = default;

TForm_Clr_DocumentProductAndUse::TForm_Clr_DocumentProductAndUse(std::unique_ptr<IContractorInvoice> source,
                                                                 QWidget *parent)
    : QDialog(parent), vSource(std::move(source))
{
    setObjectName(QStringLiteral("Form_Clr_DocumentProductAndUse"));
    setWindowTitle(QStringLiteral("محصولات و مصارف"));
    setLayoutDirection(Qt::RightToLeft);
    MyDBGrid_ListCellar = fGrid(this,
                                {QStringLiteral("کد کالا"), QStringLiteral("عنوان کالا"),
                                 QStringLiteral("واحد سنجش اصلی"), QStringLiteral("مقدار مانده اصلی"),
                                 QStringLiteral("واحد سنجش فرعی"), QStringLiteral("مقدار مانده فرعی")},
                                1);
    MyDBGrid_ListCellar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid_Exportation =
        fGrid(this,
              {QStringLiteral("شماره رسید"), QStringLiteral("ردیف خدمات"), QStringLiteral("کد کالا"),
               QStringLiteral("عنوان کالا"), QStringLiteral("واحد اصلی"), QStringLiteral("مقدار اصلی "),
               QStringLiteral("واحد فرعی"), QStringLiteral("مقدار فرعی"), QStringLiteral("ویژگی"),
               QStringLiteral("انبار"), QStringLiteral("شرح")},
              pcName);
    MyDBGrid_WasterContractor = fGrid(
        this,
        {QStringLiteral("کد کالا"), QStringLiteral("عنوان کالا"), QStringLiteral("واحد سنجش"),
         QStringLiteral("ویژگی"), QStringLiteral("مقدار "), QStringLiteral("انبار"), QStringLiteral("شرح")},
        wcName);
    ComboBox_CellarPro = new QComboBox(this);
    Edit_Coefficient = new QLineEdit(this);
    Edit_Coefficient->setMaximumWidth(80);
    Button_Document = new QPushButton(QStringLiteral("صدور سند"), this);
    Button_Document->setToolTip(QStringLiteral("صدور اسنار رسید و حواله مصرف انبار"));
    auto *apply = new QPushButton(QStringLiteral("اعمال"), this);
    auto *calculate = new QPushButton(QStringLiteral("محاسبه"), this);
    auto *newProduct = new QPushButton(QStringLiteral("جدید"), this);
    auto *deleteProduct = new QPushButton(QStringLiteral("حذف"), this);
    auto *newWaste = new QPushButton(QStringLiteral("جدید"), this);
    auto *deleteWaste = new QPushButton(QStringLiteral("حذف"), this);
    auto *exit = new QPushButton(QStringLiteral("خروج"), this);
    // The title bar: the print menu in its three modes and the export.
    auto *titleBar = new QHBoxLayout;
    const QList<std::pair<int, QString>> modes{
        {1, QStringLiteral("چاپ")}, {2, QStringLiteral("پيش نمايش")}, {3, QStringLiteral("طراحي")}};
    for (const auto &[mode, caption] : modes) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("ToolButton_Print%1").arg(mode));
        button->setText(caption);
        button->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(button);
        for (int entry = 0; entry < PrintEntries.size(); ++entry)
            connect(menu->addAction(PrintEntries.at(entry).first), &QAction::triggered, this,
                    [this, mode, entry] { pPrint(mode, entry); });
        button->setMenu(menu);
        titleBar->addWidget(button);
    }
    auto *exportButton = new QPushButton(QStringLiteral("خروجی اکسل"), this);
    exportButton->setObjectName(QStringLiteral("AclExport"));
    exportButton->setToolTip(QStringLiteral("ارسال به اکسل"));
    titleBar->addWidget(exportButton);
    titleBar->addStretch();
    connect(exportButton, &QPushButton::clicked, this, &TForm_Clr_DocumentProductAndUse::AclExportExecute);

    auto *stock = new QGroupBox(QStringLiteral("موجودی نزد پیمانکار"), this);
    (new QVBoxLayout(stock))->addWidget(MyDBGrid_ListCellar);
    auto *products = new QGroupBox(QStringLiteral("تولیدات"), this);
    auto *productsLayout = new QVBoxLayout(products);
    auto *productsBar = new QHBoxLayout;
    productsBar->addWidget(new QLabel(QStringLiteral("انبار محصولات:"), products));
    productsBar->addWidget(ComboBox_CellarPro, 1);
    productsBar->addWidget(apply);
    productsBar->addWidget(newProduct);
    productsBar->addWidget(deleteProduct);
    productsLayout->addLayout(productsBar);
    productsLayout->addWidget(MyDBGrid_Exportation);
    auto *wastes = new QGroupBox(QStringLiteral("مصارف"), this);
    auto *wastesLayout = new QVBoxLayout(wastes);
    auto *wastesBar = new QHBoxLayout;
    wastesBar->addWidget(new QLabel(QStringLiteral("ضریب سوخت:"), wastes));
    wastesBar->addWidget(Edit_Coefficient);
    wastesBar->addWidget(calculate);
    wastesBar->addStretch();
    wastesBar->addWidget(newWaste);
    wastesBar->addWidget(deleteWaste);
    wastesLayout->addLayout(wastesBar);
    wastesLayout->addWidget(MyDBGrid_WasterContractor);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Button_Document);
    bottom->addWidget(exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(titleBar);
    layout->addWidget(stock, 2);
    layout->addWidget(products, 3);
    layout->addWidget(wastes, 3);
    layout->addLayout(bottom);
    resize(980, 700);

    connect(apply, &QPushButton::clicked, this, [this] { pApplyCellar(); });
    connect(calculate, &QPushButton::clicked, this, [this] { AclCalculateExecute(); });
    connect(Button_Document, &QPushButton::clicked, this, [this] {
        if (AclDocumentExecute()) accept();
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(newProduct, &QPushButton::clicked, this,
            [this] { MyDBGrid_Exportation->setCurrentCell(fAddProduct(0, QString(), QString()), pcCode); });
    connect(deleteProduct, &QPushButton::clicked, this, [this] {
        const int row = MyDBGrid_Exportation->currentRow();
        if (row < 0 || fMsgDelete() != mrYes) return;
        vConsumptions.remove(MyDBGrid_Exportation->item(row, pcDocumentNo)->data(Qt::UserRole).toString());
        vShownProduct.clear();
        MyDBGrid_Exportation->removeRow(row);
        pShowConsumptions(MyDBGrid_Exportation->currentRow());
    });
    connect(newWaste, &QPushButton::clicked, this, [this] {
        if (vShownProduct.isEmpty()) return;
        MyDBGrid_WasterContractor->setCurrentCell(fAddConsumption(QString(), QString()), wcCode);
    });
    connect(deleteWaste, &QPushButton::clicked, this, [this] {
        if (MyDBGrid_WasterContractor->currentRow() >= 0)
            MyDBGrid_WasterContractor->removeRow(MyDBGrid_WasterContractor->currentRow());
    });
    connect(MyDBGrid_Exportation, &QTableWidget::currentCellChanged, this,
            [this](int row) { pShowConsumptions(row); });
    connect(MyDBGrid_Exportation, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (column == pcCode && !fSetItem(MyDBGrid_Exportation, row, pcCode,
                                          MyDBGrid_Exportation->item(row, pcCode)->text().trimmed()))
            pMsgError(QStringLiteral("کد کالا را وارد کنید"));
        if (column == pcCode || column == pcValue) pShowSecondValue(row);
    });
    connect(MyDBGrid_WasterContractor, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (column == wcCode && !fSetItem(MyDBGrid_WasterContractor, row, wcCode,
                                          MyDBGrid_WasterContractor->item(row, wcCode)->text().trimmed()))
            pMsgError(QStringLiteral("کد کالا را وارد کنید"));
    });
    // F7 or a double click on an item column opens its list.
    for (QTableWidget *grid : {MyDBGrid_Exportation, MyDBGrid_WasterContractor}) {
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid] { pPickItem(grid); });
        auto *list = new QAction(grid);
        list->setShortcut(Qt::Key_F7);
        list->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(list, &QAction::triggered, this, [this, grid] { pPickItem(grid); });
        grid->addAction(list);
    }
    pLoad();
    for (QWidget *control : QList<QWidget *>{apply, calculate, newProduct, deleteProduct, newWaste,
                                             deleteWaste, Button_Document, ComboBox_CellarPro})
        control->setEnabled(!vIssued);
    if (vIssued) {
        MyDBGrid_Exportation->setEditTriggers(QAbstractItemView::NoEditTriggers);
        MyDBGrid_WasterContractor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

void TForm_Clr_DocumentProductAndUse::pLoad()
{
    vRNCellar = vSource->fContractorCellar();
    vRows = vSource->fRows();
    if (vRNCellar == 0) pMsgInfo(QStringLiteral("انبار پیمانکار مشخص نشده است یا به آن دسترسی نیست!!"));
    // The active warehouses the user may issue into that hold a kind the product receipts take (any, where
    // their settings list none), but those closed for the year.
    for (const KeyName &cellar : ProductAndUseData::fProductCellars())
        ComboBox_CellarPro->addItem(cellar.name, cellar.key);
    vNameCellar = ProductAndUseData::fCellarName(vRNCellar);
    // What the company keeps at the contractor, in both units, from the documents of every year.
    QSqlQuery stock = ProductAndUseData::fContractorStock(vRNCellar);
    while (stock.next()) {
        const int row = fAppendRow(MyDBGrid_ListCellar);
        for (int column = 0; column < 6; ++column)
            MyDBGrid_ListCellar->item(row, column)->setText(stock.value(column).toString());
    }
    // Documents already issued for the invoice: the receipts' rows and the issue's rows based on them.
    QStringList keys;
    QHash<int, int> rowOf; // invoice row key -> its row number
    for (const ContractorInvoiceRow &line : std::as_const(vRows)) {
        keys << QString::number(line.DRecNo);
        rowOf.insert(line.DRecNo, line.Row);
    }
    QSqlQuery issued =
        ProductAndUseData::fIssuedProducts(vSource->fKind(), QStringLiteral("{%1}").arg(keys.join(u',')));
    while (issued.next()) {
        vIssued = true;
        const int row = fAddProduct(rowOf.value(issued.value(2).toInt()), issued.value(3).toString(),
                                    issued.value(4).toString());
        MyDBGrid_Exportation->item(row, pcDocumentNo)->setText(issued.value(1).toString());
        if (auto *cellar = qobject_cast<QComboBox *>(MyDBGrid_Exportation->cellWidget(row, pcCellar)))
            cellar->setCurrentIndex(cellar->findData(issued.value(5)));
        MyDBGrid_Exportation->item(row, pcDes)->setText(issued.value(6).toString());
        MyDBGrid_Exportation->item(row, pcSerial)->setText(issued.value(7).toString());
        const QString key = MyDBGrid_Exportation->item(row, pcDocumentNo)->data(Qt::UserRole).toString();
        QSqlQuery wastes = ProductAndUseData::fIssuedConsumptions(issued.value(0));
        while (wastes.next())
            vConsumptions[key] << QVariantMap{{QStringLiteral("Code"), wastes.value(0)},
                                              {QStringLiteral("RNScruple"), wastes.value(2)},
                                              {QStringLiteral("Value"), wastes.value(3)},
                                              {QStringLiteral("Des"), wastes.value(4)},
                                              {QStringLiteral("SerialObject"), wastes.value(6)}};
    }
    if (!vIssued) pProposeFromTrees();
    if (MyDBGrid_Exportation->rowCount() > 0) MyDBGrid_Exportation->setCurrentCell(0, pcCode);
    pShowConsumptions(MyDBGrid_Exportation->currentRow());
}

void TForm_Clr_DocumentProductAndUse::pProposeFromTrees()
{
    IProductionOrders *production = Registry::fService<IProductionOrders>();
    if (!production) return;
    for (const ContractorInvoiceRow &line : std::as_const(vRows)) {
        if (line.RNService == 0) continue;
        const QList<ProductTreeNode> nodes =
            production->fBreakdown(2, line.RNService, line.MethodsCode, line.Value);
        QHash<int, QString> products; // node index -> product key
        for (int i = 0; i < nodes.size(); ++i) {
            const ProductTreeNode &node = nodes.at(i);
            if (node.Parent < 0) {
                const int row = fAddProduct(line.Row, node.CodeObject, node.Quantity);
                // The tree's quantity is in the tree's unit, which may be the item's second one.
                if (auto *unit = qobject_cast<QComboBox *>(MyDBGrid_Exportation->cellWidget(row, pcScruple));
                    unit && node.RNScruple > 0 && unit->findData(node.RNScruple) >= 0)
                    unit->setCurrentIndex(unit->findData(node.RNScruple));
                products.insert(i,
                                MyDBGrid_Exportation->item(row, pcDocumentNo)->data(Qt::UserRole).toString());
            } else if (products.contains(node.Parent) && vRNCellar > 0) {
                vConsumptions[products.value(node.Parent)]
                    << QVariantMap{{QStringLiteral("Code"), node.CodeObject},
                                   {QStringLiteral("RNScruple"), node.RNScruple},
                                   {QStringLiteral("Value"), node.Quantity}};
            }
        }
    }
}

bool TForm_Clr_DocumentProductAndUse::fSetItem(QTableWidget *grid, int row, int codeColumn,
                                               const QString &code)
{
    QSqlQuery q = ProductAndUseData::fItemByCode(code);
    const QSignalBlocker blocker(grid);
    const int unitColumn = codeColumn + 2;
    auto *unit = qobject_cast<QComboBox *>(grid->cellWidget(row, unitColumn));
    if (!unit) {
        unit = new QComboBox(grid);
        grid->setCellWidget(row, unitColumn, unit);
    }
    unit->clear();
    const bool found = q.next();
    grid->item(row, codeColumn)->setText(found ? code : QString());
    grid->item(row, codeColumn)->setData(Qt::UserRole, found ? q.value(0) : QVariant());
    grid->item(row, codeColumn + 1)->setText(found ? q.value(1).toString() : QString());
    if (!found) return false;
    unit->addItem(q.value(3).toString(), q.value(2));
    if (!q.value(4).isNull()) unit->addItem(q.value(5).toString(), q.value(4));
    if (grid == MyDBGrid_Exportation) grid->item(row, pcSecScruple)->setText(q.value(5).toString());
    return true;
}

void TForm_Clr_DocumentProductAndUse::pPickItem(QTableWidget *grid)
{
    const bool products = grid == MyDBGrid_Exportation;
    const int codeColumn = products ? int(pcCode) : int(wcCode);
    const int row = grid->currentRow();
    if (!vIssued && row >= 0 && products && grid->currentColumn() == pcRow) return pPickInvoiceRow(row);
    if (vIssued || row < 0 ||
        (grid->currentColumn() != codeColumn && grid->currentColumn() != codeColumn + 1))
        return;
    // Items whose code begins with one of the kinds listed (all kinds when the settings list none), each
    // with the making methods of its active product trees while the production module is there.
    const bool methods = Registry::fService<IProductionOrders>() != nullptr;
    QList<std::pair<QString, QString>> columns{{QStringLiteral("CodeObject"), QStringLiteral("کد")},
                                               {QStringLiteral("NameObject"), QStringLiteral("عنوان")},
                                               {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")}};
    if (methods)
        columns.append({{QStringLiteral("MethodsCode"), QStringLiteral("روش ساخت")},
                        {QStringLiteral("MethodsTitle"), QStringLiteral("عنوان روش ساخت")}});
    const SqlStatement source = ProductAndUseData::fItemPickSource(methods, products);
    const QList<QVariantMap> chosen =
        RqstPickers::fPickQueryRows(this, source.sql, source.values,
                                    products ? QStringLiteral("لیست محصولات") : QStringLiteral("لیست مصارف"),
                                    columns, methods ? 750 : 600);
    if (chosen.isEmpty()) return;
    fSetItem(grid, row, codeColumn, chosen.first().value(QStringLiteral("codeobject")).toString());
    if (products) pShowSecondValue(row);
}

void TForm_Clr_DocumentProductAndUse::pPickInvoiceRow(int row)
{
    auto *rows = qobject_cast<QComboBox *>(MyDBGrid_Exportation->cellWidget(row, pcRow));
    if (!rows) return;
    QList<int> lines, keys, services;
    QStringList values;
    // The invoice's rows its source gives (a service purchase's, or the warehouse invoice's service rows).
    for (const ContractorInvoiceRow &line : std::as_const(vRows)) {
        lines << line.Row;
        keys << line.DRecNo;
        services << line.RNService;
        values << line.Value;
    }
    const SqlStatement source = ProductAndUseData::fInvoiceRowPickSource(lines, keys, services, values);
    const QList<QVariantMap> chosen =
        RqstPickers::fPickQueryRows(this, source.sql, source.values, QStringLiteral("لیست اقلام فاکتور"),
                                    {{QStringLiteral("ServiceCode"), QStringLiteral("کد")},
                                     {QStringLiteral("ServiceName"), QStringLiteral("عنوان")},
                                     {QStringLiteral("Value"), QStringLiteral("مقدار")}},
                                    450);
    if (!chosen.isEmpty())
        rows->setCurrentIndex(rows->findData(chosen.first().value(QStringLiteral("drecno"))));
}

void TForm_Clr_DocumentProductAndUse::pShowSecondValue(int row)
{
    if (row < 0 || row >= MyDBGrid_Exportation->rowCount()) return;
    auto *unit = qobject_cast<QComboBox *>(MyDBGrid_Exportation->cellWidget(row, pcScruple));
    const QString value = MyDBGrid_Exportation->item(row, pcValue)->text().remove(u',').trimmed();
    // The quantity in the item's second unit: itself when typed in it, else by the item's ratio.
    const QString second = !Decimal::fromText(value)
                               ? QString()
                               : ProductAndUseData::fSecondValue(
                                     unit ? unit->currentData().toInt() : 0, value,
                                     MyDBGrid_Exportation->item(row, pcCode)->data(Qt::UserRole).toInt());
    const QSignalBlocker blocker(MyDBGrid_Exportation);
    MyDBGrid_Exportation->item(row, pcSecValue)->setText(second);
}

int TForm_Clr_DocumentProductAndUse::fAddProduct(int invoiceRow, const QString &code, const QString &value)
{
    const int row = fAppendRow(MyDBGrid_Exportation);
    const QSignalBlocker blocker(MyDBGrid_Exportation);
    MyDBGrid_Exportation->item(row, pcDocumentNo)->setData(Qt::UserRole, QString::number(vNextKey++));
    MyDBGrid_Exportation->item(row, pcDocumentNo)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    MyDBGrid_Exportation->item(row, pcName)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    auto *invoiceRows = new QComboBox(MyDBGrid_Exportation);
    for (const ContractorInvoiceRow &line : std::as_const(vRows))
        invoiceRows->addItem(QString::number(line.Row), line.DRecNo);
    invoiceRows->setCurrentIndex(qMax(0, invoiceRows->findText(QString::number(invoiceRow))));
    MyDBGrid_Exportation->setCellWidget(row, pcRow, invoiceRows);
    auto *cellar = new QComboBox(MyDBGrid_Exportation);
    cellar->addItem(QString(), 0);
    for (int i = 0; i < ComboBox_CellarPro->count(); ++i)
        cellar->addItem(ComboBox_CellarPro->itemText(i), ComboBox_CellarPro->itemData(i));
    MyDBGrid_Exportation->setCellWidget(row, pcCellar, cellar);
    auto *unit = new QComboBox(MyDBGrid_Exportation);
    MyDBGrid_Exportation->setCellWidget(row, pcScruple, unit);
    connect(unit, &QComboBox::currentIndexChanged, this, [this, unit] {
        for (int r = 0; r < MyDBGrid_Exportation->rowCount(); ++r)
            if (MyDBGrid_Exportation->cellWidget(r, pcScruple) == unit) pShowSecondValue(r);
    });
    for (int column : {pcSecScruple, pcSecValue, pcSerial})
        MyDBGrid_Exportation->item(row, column)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (!code.isEmpty()) fSetItem(MyDBGrid_Exportation, row, pcCode, code);
    MyDBGrid_Exportation->item(row, pcValue)->setText(value);
    pShowSecondValue(row);
    return row;
}

int TForm_Clr_DocumentProductAndUse::fAddConsumption(const QString &code, const QString &value)
{
    const int row = fAppendRow(MyDBGrid_WasterContractor);
    const QSignalBlocker blocker(MyDBGrid_WasterContractor);
    MyDBGrid_WasterContractor->item(row, wcName)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    MyDBGrid_WasterContractor->setCellWidget(row, wcScruple, new QComboBox(MyDBGrid_WasterContractor));
    if (!code.isEmpty()) fSetItem(MyDBGrid_WasterContractor, row, wcCode, code);
    MyDBGrid_WasterContractor->item(row, wcValue)->setText(value);
    MyDBGrid_WasterContractor->item(row, wcCellar)->setText(vNameCellar);
    MyDBGrid_WasterContractor->item(row, wcCellar)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    MyDBGrid_WasterContractor->item(row, wcSerial)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return row;
}

QList<QVariantMap> TForm_Clr_DocumentProductAndUse::fRows(QTableWidget *grid, int codeColumn, int unitColumn,
                                                          int valueColumn, int desColumn) const
{
    QList<QVariantMap> rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        auto *unit = qobject_cast<QComboBox *>(grid->cellWidget(row, unitColumn));
        rows << QVariantMap{
            {QStringLiteral("Code"), grid->item(row, codeColumn)->text()},
            {QStringLiteral("RNObject"), grid->item(row, codeColumn)->data(Qt::UserRole)},
            {QStringLiteral("RNScruple"), unit ? unit->currentData() : QVariant()},
            {QStringLiteral("Value"), grid->item(row, valueColumn)->text().remove(u',').trimmed()},
            {QStringLiteral("Des"), grid->item(row, desColumn)->text()},
            {QStringLiteral("SerialObject"),
             grid->item(row, grid == MyDBGrid_Exportation ? int(pcSerial) : int(wcSerial))->text()}};
    }
    return rows;
}

void TForm_Clr_DocumentProductAndUse::pKeepConsumptions()
{
    if (!vShownProduct.isEmpty())
        vConsumptions[vShownProduct] = fRows(MyDBGrid_WasterContractor, wcCode, wcScruple, wcValue, wcDes);
}

void TForm_Clr_DocumentProductAndUse::pShowConsumptions(int product)
{
    pKeepConsumptions();
    MyDBGrid_WasterContractor->setRowCount(0);
    vShownProduct = product >= 0 && product < MyDBGrid_Exportation->rowCount()
                        ? MyDBGrid_Exportation->item(product, pcDocumentNo)->data(Qt::UserRole).toString()
                        : QString();
    for (const QVariantMap &waste : vConsumptions.value(vShownProduct)) {
        const int row = fAddConsumption(waste.value(QStringLiteral("Code")).toString(),
                                        waste.value(QStringLiteral("Value")).toString());
        if (auto *unit = qobject_cast<QComboBox *>(MyDBGrid_WasterContractor->cellWidget(row, wcScruple)))
            unit->setCurrentIndex(qMax(0, unit->findData(waste.value(QStringLiteral("RNScruple")))));
        MyDBGrid_WasterContractor->item(row, wcDes)->setText(waste.value(QStringLiteral("Des")).toString());
        MyDBGrid_WasterContractor->item(row, wcSerial)
            ->setText(waste.value(QStringLiteral("SerialObject")).toString());
    }
}

void TForm_Clr_DocumentProductAndUse::pApplyCellar()
{
    const QVariant cellar = ComboBox_CellarPro->currentData();
    if (!cellar.isValid()) return;
    for (int row = 0; row < MyDBGrid_Exportation->rowCount(); ++row)
        if (auto *box = qobject_cast<QComboBox *>(MyDBGrid_Exportation->cellWidget(row, pcCellar));
            box && box->currentData().toInt() == 0)
            box->setCurrentIndex(box->findData(cellar));
}

bool TForm_Clr_DocumentProductAndUse::AclCalculateExecute()
{
    const auto coefficient = Decimal::fromText(Edit_Coefficient->text().trimmed());
    if (!coefficient || coefficient->isZero() || coefficient->isNegative()) return false;
    // The formula divides by 100 less the coefficient: a loss of all the material or more cannot be.
    if (!(*coefficient < Decimal::fromText(u"100").value())) {
        pMsgError(QStringLiteral("ضریب سوخت باید کمتر از 100 باشد."));
        return false;
    }
    if (fMsgYesNo(QStringLiteral("تمام مقادیر مصرف با توجه به ضریب وارد شده تغییر میکند ") + u'\n' +
                  QStringLiteral(" آیا ادامه میدهید؟")) != mrYes)
        return false;
    pKeepConsumptions();
    // Each weight consumption of a product whose main unit is a weight: the product's main quantity grossed
    // up by the loss, exact to 4 places.
    for (int row = 0; row < MyDBGrid_Exportation->rowCount(); ++row) {
        const QString key = MyDBGrid_Exportation->item(row, pcDocumentNo)->data(Qt::UserRole).toString();
        auto *unit = qobject_cast<QComboBox *>(MyDBGrid_Exportation->cellWidget(row, pcScruple));
        const QString gross = ProductAndUseData::fGrossWeight(
            unit ? unit->currentData().toInt() : 0,
            MyDBGrid_Exportation->item(row, pcValue)->text().remove(u',').trimmed(), coefficient->toString(),
            MyDBGrid_Exportation->item(row, pcCode)->data(Qt::UserRole));
        if (gross.isEmpty()) continue;
        for (QVariantMap &waste : vConsumptions[key])
            if (ProductAndUseData::fIsWeightUnit(waste.value(QStringLiteral("RNScruple"))))
                waste.insert(QStringLiteral("Value"), gross);
    }
    vShownProduct.clear();
    pShowConsumptions(MyDBGrid_Exportation->currentRow());
    return true;
}

bool TForm_Clr_DocumentProductAndUse::AclDocumentExecute()
{
    if (vIssued) return false;
    pKeepConsumptions();
    QList<QVariantMap> products;
    QList<QVariantMap> consumptions;
    for (int row = 0; row < MyDBGrid_Exportation->rowCount(); ++row) {
        const QString key = MyDBGrid_Exportation->item(row, pcDocumentNo)->data(Qt::UserRole).toString();
        auto *invoiceRow = qobject_cast<QComboBox *>(MyDBGrid_Exportation->cellWidget(row, pcRow));
        auto *unit = qobject_cast<QComboBox *>(MyDBGrid_Exportation->cellWidget(row, pcScruple));
        auto *cellar = qobject_cast<QComboBox *>(MyDBGrid_Exportation->cellWidget(row, pcCellar));
        products << QVariantMap{
            {QStringLiteral("Key"), key},
            {QStringLiteral("RefDRecNo"), invoiceRow->currentData()},
            {QStringLiteral("RNCellar"), cellar->currentData()},
            {QStringLiteral("RNObject"), MyDBGrid_Exportation->item(row, pcCode)->data(Qt::UserRole)},
            {QStringLiteral("RNScruple"), unit ? unit->currentData() : QVariant()},
            {QStringLiteral("Value"), MyDBGrid_Exportation->item(row, pcValue)->text().remove(u',')},
            {QStringLiteral("Des"), MyDBGrid_Exportation->item(row, pcDes)->text()}};
        for (QVariantMap waste : vConsumptions.value(key)) {
            waste.insert(QStringLiteral("Product"), key);
            if (!waste.value(QStringLiteral("RNObject")).isValid())
                waste.insert(QStringLiteral("RNObject"),
                             ProductAndUseData::fItemKey(waste.value(QStringLiteral("Code"))));
            consumptions << waste;
        }
    }
    QString messages;
    pScreenCursor(Qt::WaitCursor);
    try {
        TransactionScope scope;
        messages = vSource->fIssue(products, consumptions);
        scope.commit();
    } catch (const SqlError &error) {
        pScreenCursor(Qt::ArrowCursor);
        if (const auto *refused = dynamic_cast<const CellarDocumentRefused *>(&error))
            pMsgInfo(refused->text);
        else
            pMsgSqlError(error.text);
        return false;
    } catch (const ActionAborted &) {
        pScreenCursor(Qt::ArrowCursor);
        return false;
    }
    pScreenCursor(Qt::ArrowCursor);
    if (messages.trimmed() != QLatin1String("0") && !messages.trimmed().isEmpty())
        pMsgInfo(messages.trimmed());
    return true;
}

const QList<std::pair<QString, QString>> TForm_Clr_DocumentProductAndUse::PrintEntries{
    {QStringLiteral("شمارش انبارگرداني"), QStringLiteral("Rep_Clr_CountObject")},
    {QStringLiteral("مغايرت موجودي و شمارش نهايي"), QStringLiteral("Rep_Clr_CountFull")},
    {QStringLiteral("مغايرت موجودي و شمارش اول"), QStringLiteral("Rep_Clr_CountStockOne")},
    {QStringLiteral("مغايرت موجودي و شمارش دوم"), QStringLiteral("Rep_Clr_CountStockTwo")},
    {QStringLiteral("مغايرت موجودي و شمارش سوم"), QStringLiteral("Rep_Clr_CountStockThree")},
    {QStringLiteral("مغايرت شمارش اول و دوم"), QStringLiteral("Rep_Clr_CountOneTwo")},
    {QStringLiteral("مغايرت شمارش اول و سوم"), QStringLiteral("Rep_Clr_CountOneThree")},
    {QStringLiteral("مغايرت شمارش دوم و سوم"), QStringLiteral("Rep_Clr_CountTwoThree")}};

QString TForm_Clr_DocumentProductAndUse::fProductsJson() const
{
    QJsonArray rows;
    for (int row = 0; row < MyDBGrid_Exportation->rowCount(); ++row) {
        const auto text = [this, row](int column) { return MyDBGrid_Exportation->item(row, column)->text(); };
        auto *unit = qobject_cast<QComboBox *>(MyDBGrid_Exportation->cellWidget(row, pcScruple));
        auto *cellar = qobject_cast<QComboBox *>(MyDBGrid_Exportation->cellWidget(row, pcCellar));
        auto *invoiceRow = qobject_cast<QComboBox *>(MyDBGrid_Exportation->cellWidget(row, pcRow));
        rows.append(QJsonObject{
            {QStringLiteral("tag"), row + 1},
            {QStringLiteral("documentno"), text(pcDocumentNo)},
            {QStringLiteral("row"), invoiceRow ? invoiceRow->currentText() : QString()},
            {QStringLiteral("rnobject"), MyDBGrid_Exportation->item(row, pcCode)->data(Qt::UserRole).toInt()},
            {QStringLiteral("codeobject"), text(pcCode)},
            {QStringLiteral("nameobject"), text(pcName)},
            {QStringLiteral("namescruple"), unit ? unit->currentText() : QString()},
            {QStringLiteral("privalue"), text(pcValue).remove(u',').trimmed()},
            {QStringLiteral("secnamescruple"), text(pcSecScruple)},
            {QStringLiteral("forvalue"), text(pcSecValue)},
            {QStringLiteral("serialobject"), text(pcSerial)},
            {QStringLiteral("rncellar"), cellar ? cellar->currentData().toInt() : 0},
            {QStringLiteral("namecellar"), cellar ? cellar->currentText() : QString()},
            {QStringLiteral("des"), text(pcDes)}});
    }
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

void TForm_Clr_DocumentProductAndUse::pPrint(int mode, int entry)
{
    if (entry < 0 || entry >= PrintEntries.size()) return;
    const SqlStatement rows = ProductAndUseData::fProductPrintRows(fProductsJson());
    pReportRows(this, mode, PrintEntries.at(entry).second, windowTitle(), rows.sql, rows.values);
}

void TForm_Clr_DocumentProductAndUse::AclExportExecute()
{
    if (!fExcelExportAllowed(this, windowTitle())) return;
    // The product grid's columns, over the same rows the prints read.
    DataSet shown;
    TMyDBGrid *grid = fListGrid(&shown,
                                {{QStringLiteral("شماره رسید"), QStringLiteral("شماره رسید")},
                                 {QStringLiteral("ردیف خدمات"), QStringLiteral("ردیف خدمات")},
                                 {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                 {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
                                 {QStringLiteral("NameScruple"), QStringLiteral("واحد اصلی")},
                                 {QStringLiteral("PriValue"), QStringLiteral("مقدار اصلی ")},
                                 {QStringLiteral("SecNameScruple"), QStringLiteral("واحد فرعی")},
                                 {QStringLiteral("ForValue"), QStringLiteral("مقدار فرعی")},
                                 {QStringLiteral("SerialObject"), QStringLiteral("ویژگی")},
                                 {QStringLiteral("NameCellar"), QStringLiteral("انبار")},
                                 {QStringLiteral("Des"), QStringLiteral("شرح")}},
                                this);
    grid->hide();
    TForm_Main_ExportTo window(this);
    window.AddFieldToLisBox(ProductAndUseData::fProductsSource(), grid, vNameCellar,
                            QStringLiteral("انبارگردانی"), {fProductsJson(), Session.CompanyCode});
    fShowFormModal(window);
    delete grid;
}

void pRegisterDocumentProductAndUse()
{
    Registry::pRegisterHook(
        QStringLiteral("TForm_Clr_DocumentProductAndUse.pShowForInvoice"), [](const QVariantList &arguments) {
            auto *owner = qobject_cast<QWidget *>(arguments.value(0).value<QObject *>());
            const int invoice = arguments.value(1).toInt();
            if (invoice <= 0) return QVariant();
            TForm_Clr_DocumentProductAndUse form(invoice, owner ? owner : QApplication::activeWindow());
            form.exec();
            return QVariant();
        });
}
