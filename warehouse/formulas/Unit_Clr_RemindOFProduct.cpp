#include "formulas/Unit_Clr_RemindOFProduct.h"

#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "formulas/Unit_Clr_FormulaData.h"
#include "requests/Unit_Clr_RqstPickers.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>

namespace {
QTableWidget *fGrid(QWidget *parent, const QStringList &titles, QAbstractItemView::SelectionMode mode)
{
    auto *grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setHorizontalHeaderLabels(titles);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(mode);
    return grid;
}

void pFill(QTableWidget *grid, const QList<QVariantMap> &rows, const QStringList &fields)
{
    grid->setRowCount(0);
    for (const QVariantMap &row : rows) {
        const int line = grid->rowCount();
        grid->insertRow(line);
        for (int column = 0; column < fields.size(); ++column)
            grid->setItem(line, column, new QTableWidgetItem(row.value(fields.at(column)).toString()));
    }
}

// The rows of a product receipt's base: the orders' products with what is left to receive.
const QList<std::pair<QString, QString>> ProductColumns{
    {QStringLiteral("confirmeddate"), QStringLiteral("تاریخ تایید")},
    {QStringLiteral("documentno"), QStringLiteral("شماره")},
    {QStringLiteral("codeobject"), QStringLiteral("کد کالا")},
    {QStringLiteral("nameobject"), QStringLiteral("عنوان کالا")},
    {QStringLiteral("namescruple"), QStringLiteral("واحد سنجش")},
    {QStringLiteral("value"), QStringLiteral("مقدار")},
    {QStringLiteral("debris"), QStringLiteral("مانده")},
    {QStringLiteral("technicalspecs"), QStringLiteral("شماره فنی")}};

const QString CloseAfterConfirmKey = QStringLiteral("Clr_RemindOFProduct_CloseAfterConfirm");

class TClr_ProductionOrderBases : public IClrDocumentBases
{
public:
    bool fServes(int BaseKind, int) override { return BaseKind == 4001; }
    QList<QVariantMap> fChooseRows(QWidget *owner, const ClrBaseRequest &request) override
    {
        return fChooseProductionOrderRows(owner, request.DocumentKind, request.RNCellar, request.DocumentDate,
                                          request.Deliver);
    }
};
} // namespace

TForm_Clr_RemindOFProduct::TForm_Clr_RemindOFProduct(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_RemindOFProduct"));
    setWindowTitle(QStringLiteral("وضعیت دستور ساختها"));
    setLayoutDirection(Qt::RightToLeft);
    ComboBox_Filter = new QComboBox(this);
    ComboBox_Filter->addItems({QStringLiteral("همه اسناد"), QStringLiteral("اسنادی که مانده دارد"),
                               QStringLiteral("اسنادی که مانده ندارد")});
    ComboBox_Filter->setCurrentIndex(1);
    MyDBGrid_Head = fGrid(this,
                          {QStringLiteral("تاریخ"), QStringLiteral("شماره"), QStringLiteral("کد کالا"),
                           QStringLiteral("نام کالا"), QStringLiteral("واحد سنجش"), QStringLiteral("مقدار"),
                           QStringLiteral("مانده"), QStringLiteral("طرف مقابل"),
                           QStringLiteral("نام مرکز هزینه"), QStringLiteral("نام کد پروژه")},
                          QAbstractItemView::SingleSelection);
    MyDBGrid_Detail =
        fGrid(this,
              {QStringLiteral("کد کالا"), QStringLiteral("نام کالا"), QStringLiteral("واحد سنجش"),
               QStringLiteral("مقدار مورد نیاز"), QStringLiteral("صادر شده"), QStringLiteral("مانده")},
              QAbstractItemView::MultiSelection);
    // Its title and a way out in the window itself: where no window manager draws a frame, it has neither.
    Label_Title = new QLabel(windowTitle(), this);
    QFont heading = Label_Title->font();
    heading.setBold(true);
    Label_Title->setFont(heading);
    Button_Exit = new QPushButton(QStringLiteral("خروج"), this);
    Button_Exit->setAutoDefault(false);
    connect(Button_Exit, &QPushButton::clicked, this, &QDialog::reject);
    auto *top = new QHBoxLayout;
    top->addWidget(Label_Title);
    top->addStretch();
    top->addWidget(Button_Exit);
    auto *filter = new QHBoxLayout;
    auto *filterLabel = new QLabel(QStringLiteral("نمایش"), this);
    filterLabel->setObjectName(QStringLiteral("Label_Filter"));
    filter->addWidget(filterLabel);
    filter->addWidget(ComboBox_Filter);
    filter->addStretch();
    // The bases as listed, to a workbook (right 30).
    Button_Export = new QPushButton(QStringLiteral("ارسال لیست به اکسل"), this);
    connect(Button_Export, &QPushButton::clicked, this, [this, filterLabel] {
        pExportModel(this, MyDBGrid_Head->model(), QStringLiteral("ليست ") + filterLabel->text(),
                     QStringLiteral("ليست ") + windowTitle());
    });
    filter->addWidget(Button_Export);
    Group_Insert = new QWidget(this);
    Button_Confirm = new QPushButton(QStringLiteral("تایید"), Group_Insert);
    Button_SelectAll = new QPushButton(QStringLiteral("انتخاب همه"), Group_Insert);
    CheckBox_Close = new QCheckBox(QStringLiteral("بستن فرم پس از تایید"), Group_Insert);
    CheckBox_Close->setChecked(fUserDefaultSwitch(CloseAfterConfirmKey));
    connect(CheckBox_Close, &QCheckBox::toggled, this,
            [](bool on) { UserDefaultsSettings().setValue(CloseAfterConfirmKey, on); });
    auto *insert = new QHBoxLayout(Group_Insert);
    insert->setContentsMargins(0, 0, 0, 0);
    insert->addWidget(Button_Confirm);
    insert->addWidget(Button_SelectAll);
    insert->addWidget(CheckBox_Close);
    insert->addStretch();
    Group_Insert->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(filter);
    layout->addWidget(MyDBGrid_Head, 1);
    layout->addWidget(MyDBGrid_Detail, 1);
    layout->addWidget(Group_Insert);
    resize(900, 600);
    connect(ComboBox_Filter, &QComboBox::currentIndexChanged, this, [this] { pReadOrders(); });
    connect(MyDBGrid_Head, &QTableWidget::currentCellChanged, this, [this](int row) { pReadMaterials(row); });
    connect(Button_SelectAll, &QPushButton::clicked, this, [this] { pSelectAll(); });
    connect(Button_Confirm, &QPushButton::clicked, this, [this] { pConfirm(); });
    // Enter in the materials confirms them too.
    MyDBGrid_Detail->installEventFilter(this);
    pReadOrders();
}

void TForm_Clr_RemindOFProduct::pFormNanage(const QString &cellar, const QString &index,
                                            const QString &documentDate, bool requestNo)
{
    vKind = index.toInt();
    vDate = documentDate;
    vRequest = requestNo;
    vStatusView = cellar == QLatin1String("0") && documentDate.isEmpty();
    Group_Insert->setVisible(!vStatusView);
    ComboBox_Filter->setVisible(!vStatusView);
    findChild<QLabel *>(QStringLiteral("Label_Filter"))->setVisible(!vStatusView);
    MyDBGrid_Head->setColumnHidden(8, vStatusView);
    MyDBGrid_Head->setColumnHidden(9, vStatusView);
    if (!vStatusView) {
        setWindowTitle(QStringLiteral("مانده دستور ساختها"));
        Label_Title->setText(windowTitle());
        const QSignalBlocker blocker(ComboBox_Filter);
        ComboBox_Filter->setCurrentIndex(1);
    } else {
        const QSignalBlocker blocker(ComboBox_Filter);
        ComboBox_Filter->setCurrentIndex(0);
    }
    pReadOrders();
}

void TForm_Clr_RemindOFProduct::pReadOrders()
{
    vOrders.clear();
    MyDBGrid_Head->setRowCount(0);
    MyDBGrid_Detail->setRowCount(0);
    vMaterials.clear();
    try {
        const int filter = ComboBox_Filter->currentIndex();
        for (const QVariantMap &order : vRequest ? FormulaData::fOrderRemainders(vDate, vKind)
                                                 : FormulaData::fDocumentRemainders(vDate, vKind))
            if (filter == 0 || order.value(QStringLiteral("filterindex")).toInt() == filter) vOrders << order;
    } catch (const SqlError &error) {
        pMsgSqlError(error.text);
    }
    pFill(MyDBGrid_Head, vOrders,
          {QStringLiteral("confirmeddate"), QStringLiteral("documentno"), QStringLiteral("codeobject"),
           QStringLiteral("nameobject"), QStringLiteral("namescruple"), QStringLiteral("value"),
           QStringLiteral("debris"), QStringLiteral("nameformal"), QStringLiteral("namecostcenter"),
           QStringLiteral("nameproject")});
    if (MyDBGrid_Head->rowCount() > 0) {
        const QSignalBlocker blocker(MyDBGrid_Head);
        MyDBGrid_Head->setCurrentCell(0, 0);
    }
    pReadMaterials(MyDBGrid_Head->currentRow());
}

void TForm_Clr_RemindOFProduct::pReadMaterials(int row)
{
    vMaterials.clear();
    MyDBGrid_Detail->setRowCount(0);
    if (row < 0 || row >= vOrders.size()) return;
    const QVariantMap &order = vOrders.at(row);
    try {
        vMaterials = FormulaData::fRemainderMaterials(vRequest, vKind, order.value(QStringLiteral("drecno")));
    } catch (const SqlError &error) {
        pMsgSqlError(error.text);
    }
    for (QVariantMap &material : vMaterials) {
        material.insert(QStringLiteral("drecno"), order.value(QStringLiteral("drecno")));
        material.insert(QStringLiteral("documentno"), order.value(QStringLiteral("documentno")));
        material.insert(QStringLiteral("methodscode"), order.value(QStringLiteral("methodscode")));
    }
    pFill(MyDBGrid_Detail, vMaterials,
          {QStringLiteral("codeobject"), QStringLiteral("nameobject"), QStringLiteral("namescruple"),
           QStringLiteral("required"), QStringLiteral("issued"), QStringLiteral("debris")});
    if (!vStatusView && ComboBox_Filter->currentIndex() == 1) pSelectAll();
}

bool TForm_Clr_RemindOFProduct::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MyDBGrid_Detail && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pConfirm();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm_Clr_RemindOFProduct::pSelectAll()
{
    MyDBGrid_Detail->selectAll();
}

void TForm_Clr_RemindOFProduct::pConfirm()
{
    if (vStatusView || ComboBox_Filter->currentIndex() != 1) return;
    vChosen.clear();
    QList<int> lines;
    for (const QModelIndex &index : MyDBGrid_Detail->selectionModel()->selectedRows())
        lines << index.row();
    std::sort(lines.begin(), lines.end());
    // Only what is still to be issued; the save holds it again.
    for (int line : lines)
        if (line < vMaterials.size() && vMaterials.at(line).value(QStringLiteral("debris")).toDouble() > 0)
            vChosen << vMaterials.at(line);
    // Said, not passed over: an empty list would leave the user pressing a button that does nothing.
    if (vChosen.isEmpty()) {
        pMsgInfo(MyDBGrid_Head->rowCount() == 0
                     ? (vRequest ? QStringLiteral("دستور ساخت تایید شده ای با مانده برای صدور نیست؛ دستور "
                                                  "ساخت در «دستور ساخت» سیستم تولید تایید می شود.")
                                 : QStringLiteral("سندی با مانده برای صدور نیست."))
                     : QStringLiteral("کالایی با مانده برای صدور انتخاب نشده است."));
        return;
    }
    if (CheckBox_Close->isChecked() || !vDeliver) {
        accept();
        return;
    }
    vDeliver(vChosen);
    vChosen.clear();
}

QList<QVariantMap> fKeptInCellar(const QList<QVariantMap> &rows, int cellar)
{
    // The rows' items that have a place in the warehouse, read once for all of them.
    QList<int> items;
    for (const QVariantMap &row : rows)
        items << row.value(QStringLiteral("rnobject")).toInt();
    const QSet<int> placed = FormulaData::fPlacedItems(cellar, items);
    QList<QVariantMap> kept;
    for (const QVariantMap &row : rows) {
        if (placed.contains(row.value(QStringLiteral("rnobject")).toInt())) {
            kept << row;
            continue;
        }
        const QString text = QStringLiteral("برای کالای \" ") +
                             row.value(QStringLiteral("nameobject")).toString() +
                             QStringLiteral(" \" محل فیزیکی تعریف نشده است! آیا ادامه می دهید؟");
        if (rows.size() == 1) {
            pMsgError(text);
            return {};
        }
        if (fMsgYesNo(text) != mrYes) break;
    }
    return kept;
}

QList<QVariantMap> fChooseProductionOrderRows(QWidget *owner, int documentKind, int cellar,
                                              const QString &documentDate, const ClrRowsDelivery &deliver)
{
    // A product receipt receives the orders' products; any other document issues their materials.
    if (documentKind == 1004 || documentKind == 1005) {
        const SqlStatement pending = FormulaData::fPendingOrderRemainders(documentDate, documentKind);
        QList<QVariantMap> chosen =
            RqstPickers::fPickQueryRows(owner, pending.sql, pending.values, QStringLiteral("لیست دستور ساخت"),
                                        ProductColumns, owner ? owner->width() - 20 : 800);
        return fKeptInCellar(chosen, cellar);
    }
    const ClrRowsDelivery kept = deliver ? ClrRowsDelivery([deliver, cellar](const QList<QVariantMap> &rows) {
        deliver(fKeptInCellar(rows, cellar));
    })
                                         : ClrRowsDelivery();
    return fKeptInCellar(fChooseMaterials(owner, cellar, documentKind, documentDate, true, kept), cellar);
}

QList<int> TForm_Clr_RemindOFProduct::fOrdersNumbered(const QString &number) const
{
    QList<int> lines;
    for (int line = 0; line < vOrders.size(); ++line)
        if (vOrders.at(line).value(QStringLiteral("documentno")).toString() == number) lines << line;
    return lines;
}

QList<QVariantMap> fChooseMaterials(QWidget *owner, int cellar, int index, const QString &documentDate,
                                    bool request, const ClrRowsDelivery &deliver)
{
    TForm_Clr_RemindOFProduct form(owner);
    form.pFormNanage(QString::number(cellar), QString::number(index), documentDate, request);
    form.vDeliver = deliver;
    // A number typed for the base: the one order of it listed gives its open materials, as choosing it
    // and confirming does; several of that number are left to the window.
    if (RqstPickers::TypedDocumentNo *typed = RqstPickers::TypedDocumentNo::fCurrent()) {
        typed->vConsulted = true;
        const QList<int> lines = form.fOrdersNumbered(typed->vNumber);
        typed->vFound = !lines.isEmpty();
        if (lines.isEmpty()) return {};
        if (lines.size() == 1) {
            form.pReadMaterials(lines.first());
            form.pConfirm();
            return form.vChosen;
        }
    }
    if (form.exec() != QDialog::Accepted) return {};
    return form.vChosen;
}

void pRegisterRemindOFProduct()
{
    static TClr_ProductionOrderBases bases;
    const auto offer = [] {
        if (Registry::fService<IProductionOrders>() &&
            !Registry::fHasForm(QStringLiteral("TForm_Clr_RemindOFProduct"))) {
            Registry::pRegisterFormClass<TForm_Clr_RemindOFProduct>("TForm_Clr_RemindOFProduct");
            Registry::pRegisterService<IClrDocumentBases>(&bases);
            Registry::pRegisterHook(
                QStringLiteral("TForm_Clr_RemindOFProduct.pFormNanage"), [](const QVariantList &arguments) {
                    auto *form =
                        qobject_cast<TForm_Clr_RemindOFProduct *>(arguments.value(0).value<QObject *>());
                    if (form)
                        form->pFormNanage(arguments.value(1).toString(), arguments.value(2).toString(),
                                          arguments.value(3).toString(), arguments.value(4).toBool());
                    return QVariant();
                });
            // A production formula's base (a product receipt, a surplus, a disassembly): the materials its
            // rows' trees need, chosen for the document (parent, warehouse, formula kind, document date,
            // and the ClrRowsDelivery that takes rows while the window stays open).
            Registry::pRegisterHook(
                QStringLiteral("TForm_Clr_RemindOFProduct.pShowForDocument"),
                [](const QVariantList &arguments) {
                    QVariantList rows;
                    for (const QVariantMap &row :
                         fChooseMaterials(qobject_cast<QWidget *>(arguments.value(0).value<QObject *>()),
                                          arguments.value(1).toInt(), arguments.value(2).toInt(),
                                          arguments.value(3).toString(), false,
                                          arguments.value(4).value<ClrRowsDelivery>()))
                        rows << row;
                    return QVariant(rows);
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
