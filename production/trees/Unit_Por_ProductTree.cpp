#include "trees/Unit_Por_ProductTree.h"

#include "Unit_Por_Functions.h"
#include "controls/MyDBGrid.h"
#include "data/Unit_Access.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "trees/Unit_Por_ProductTreeData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Goods and services of the company, as the product and component boxes offer them.
void pFillItems(QComboBox *box)
{
    for (const PorItem &item : fPorTreeItems())
        box->addItem(item.name, item.key);
}
QPushButton *fButton(const QString &text, QWidget *parent, const std::function<void()> &action)
{
    auto *button = new QPushButton(text, parent);
    QObject::connect(button, &QPushButton::clicked, parent, action);
    return button;
}
} // namespace

TForm_Por_ProductTree::TForm_Por_ProductTree(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Por_ProductTree"));
    setWindowTitle(QStringLiteral("درخت محصول"));
    setLayoutDirection(Qt::RightToLeft);
    Combo_Filter = new QComboBox(this);
    Combo_Filter->addItem(QStringLiteral("تمام کالاها"), 1);
    Combo_Filter->addItem(QStringLiteral("کالاهای که زیر مجموعه دارند"), 2);
    Combo_Filter->addItem(QStringLiteral("کالاهای که زیر مجموعه ندارند"), 3);
    Group_Kind = new QButtonGroup(this);
    auto *filterBar = new QHBoxLayout;
    filterBar->addWidget(new QLabel(QStringLiteral("پالايش کالاها :"), this));
    filterBar->addWidget(Combo_Filter);
    filterBar->addWidget(new QLabel(QStringLiteral("نوع محصولات:"), this));
    for (const auto &[kind, caption] : {std::pair{0, "همه"}, std::pair{1, "کالا"}, std::pair{2, "خدمات"}}) {
        auto *radio = new QRadioButton(QString::fromUtf8(caption), this);
        Group_Kind->addButton(radio, kind);
        filterBar->addWidget(radio);
    }
    Group_Kind->button(0)->setChecked(true);
    Edit_SearchItem = new QLineEdit(this);
    Edit_SearchItem->setReadOnly(true);
    filterBar->addWidget(new QLabel(QStringLiteral("جستجوي کالا در محصول :"), this));
    filterBar->addWidget(Edit_SearchItem, 1);
    filterBar->addWidget(fButton(QStringLiteral("..."), this, [this] { fPickSearchItem(); }));
    filterBar->addWidget(fButton(QStringLiteral("ارسال به اکسل گروهی"), this, [this] {
        const QString path =
            fSaveFileDialog(this, QStringLiteral("لیست تمام محصولات"), QStringLiteral("Excel (*.xlsx)"));
        if (!path.isEmpty()) fExportSelected(path);
    }));
    MyDBGrid_Products = fListGrid(&ADO_Object,
                                  {{QStringLiteral("ServiceName"), QStringLiteral("نوع محصول")},
                                   {QStringLiteral("CodeObject"), QStringLiteral("کد")},
                                   {QStringLiteral("NameObject"), QStringLiteral("عنوان")},
                                   {QStringLiteral("MethodsCode"), QStringLiteral("روش")},
                                   {QStringLiteral("MethodsTitle"), QStringLiteral("عنوان ساخت")},
                                   {QStringLiteral("ProductStatus"), QStringLiteral("وضعيت")},
                                   {QStringLiteral("Timewage"), QStringLiteral("زمان استاندارد تولید")},
                                   {QStringLiteral("TechnicalSpecs"), QStringLiteral("مشخصات فنی")}},
                                  this);
    MyDBGrid_Products->SetOptions(MyDBGrid_Products->Options() | dgMultiSelect);
    Combo_Product = new QComboBox(this);
    pFillItems(Combo_Product);
    Spin_Method = new QSpinBox(this);
    Spin_Method->setRange(1, 999);
    Edit_MethodTitle = new QLineEdit(this);
    Edit_MethodTitle->setMaxLength(200);
    Combo_Component = new QComboBox(this);
    pFillItems(Combo_Component);
    Edit_ConSumption = new QLineEdit(this);
    Spin_Overhead = new QSpinBox(this);
    Spin_Overhead->setRange(0, 1000);
    Spin_ComponentMethod = new QSpinBox(this);
    Spin_ComponentMethod->setRange(0, 999);
    Spin_CopyMethod = new QSpinBox(this);
    Spin_CopyMethod->setRange(0, 999);
    Check_Active = new QCheckBox(QStringLiteral("فعال"), this);
    Check_Active->setChecked(true);
    // Each part of a time is at most two digits.
    const auto timeBox = [this](int maximum) {
        auto *box = new QSpinBox(this);
        box->setRange(0, maximum);
        return box;
    };
    Spin_TimewageH = timeBox(99);
    Spin_TimewageM = timeBox(59);
    Spin_TimewageS = timeBox(59);
    Spin_TimeMachineH = timeBox(99);
    Spin_TimeMachineM = timeBox(59);
    Spin_TimeMachineS = timeBox(59);
    Edit_WasteValue = new QLineEdit(this);
    Edit_WasteValue->setReadOnly(true);
    Edit_TotalConSumption = new QLineEdit(this);
    Edit_TotalConSumption->setReadOnly(true);
    connect(Edit_ConSumption, &QLineEdit::textChanged, this, [this] { pShowWaste(); });
    connect(Spin_Overhead, &QSpinBox::valueChanged, this, [this] { pShowWaste(); });

    auto *head = new QFormLayout;
    auto *productRow = new QHBoxLayout;
    productRow->addWidget(Combo_Product, 1);
    productRow->addWidget(new QLabel(QStringLiteral("کد روش ساخت :"), this));
    productRow->addWidget(Spin_Method);
    productRow->addWidget(new QLabel(QStringLiteral("عنوان روش ساخت :"), this));
    productRow->addWidget(Edit_MethodTitle);
    productRow->addWidget(Check_Active);
    productRow->addWidget(fButton(QStringLiteral("روش جدید"), this, [this] { fNewMethod(); }));
    productRow->addWidget(fButton(QStringLiteral("حذف روش"), this, [this] { fRemoveBreakdown(); }));
    head->addRow(QStringLiteral("محصول:"), productRow);
    auto *timesRow = new QHBoxLayout;
    const auto addTime = [&](QSpinBox *h, QSpinBox *m, QSpinBox *sec) {
        for (QSpinBox *box : {h, m, sec}) {
            timesRow->addWidget(box);
            if (box != sec) timesRow->addWidget(new QLabel(QStringLiteral(":"), this));
        }
    };
    addTime(Spin_TimewageH, Spin_TimewageM, Spin_TimewageS);
    timesRow->addWidget(new QLabel(QStringLiteral("ماشین :"), this));
    addTime(Spin_TimeMachineH, Spin_TimeMachineM, Spin_TimeMachineS);
    timesRow->addStretch();
    head->addRow(QStringLiteral("زمان استاندارد تولید    نیروی انسانی :"), timesRow);
    auto *componentRow = new QHBoxLayout;
    componentRow->addWidget(Combo_Component, 1);
    componentRow->addWidget(fButton(QStringLiteral("..."), this, [this] { fPickComponent(); }));
    componentRow->addWidget(new QLabel(QStringLiteral("مقدار مصرف:"), this));
    componentRow->addWidget(Edit_ConSumption);
    componentRow->addWidget(new QLabel(QStringLiteral("درصد ضایعات عادی:"), this));
    componentRow->addWidget(Spin_Overhead);
    componentRow->addWidget(new QLabel(QStringLiteral("روش جزء:"), this));
    componentRow->addWidget(Spin_ComponentMethod);
    head->addRow(QStringLiteral("انتخاب کالا :"), componentRow);
    Label_Project = new QLabel(this);
    auto *projectRow = new QHBoxLayout;
    projectRow->addWidget(Label_Project, 1);
    projectRow->addWidget(fButton(QStringLiteral("..."), this, [this] { fPickProject(); }));
    projectRow->addWidget(new QLabel(QStringLiteral("مقدار ضایعات:"), this));
    projectRow->addWidget(Edit_WasteValue);
    projectRow->addWidget(new QLabel(QStringLiteral("مقدار مصرف استاندارد:"), this));
    projectRow->addWidget(Edit_TotalConSumption);
    head->addRow(QStringLiteral("فعالیت:"), projectRow);
    auto *componentButtons = new QHBoxLayout;
    componentButtons->addWidget(fButton(QStringLiteral("افزودن جزء"), this, [this] { fAddComponent(); }));
    componentButtons->addWidget(fButton(QStringLiteral("ویرایش جزء"), this, [this] { fChangeComponent(); }));
    componentButtons->addWidget(fButton(QStringLiteral("حذف جزء"), this, [this] { fRemoveComponent(); }));
    componentButtons->addStretch();
    componentButtons->addWidget(new QLabel(QStringLiteral("روش ساخت کپي :"), this));
    componentButtons->addWidget(Spin_CopyMethod);
    auto *copy = new QToolButton(this);
    copy->setText(QStringLiteral("کپي"));
    copy->setPopupMode(QToolButton::InstantPopup);
    auto *copyMenu = new QMenu(copy);
    copyMenu->addAction(QStringLiteral("کپي با روش ساخت جديد"), this, [this] { fCopyNewMethod(); });
    copyMenu->addAction(QStringLiteral("کپي براي توليد محصول جديد"), this, [this] { fCopyNewProduct(); });
    copy->setMenu(copyMenu);
    componentButtons->addWidget(copy);
    componentButtons->addWidget(fButton(QStringLiteral("خروجی به اکسل"), this, [this] {
        const QString path =
            fSaveFileDialog(this, QStringLiteral("خروجی به اکسل"), QStringLiteral("Excel (*.xlsx)"));
        if (!path.isEmpty()) fExport(path, {{fProduct(), fProductKind()}});
    }));
    head->addRow(QString(), componentButtons);

    MyDBGrid_Components = fListGrid(&ADO_Base,
                                    {{QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                     {QStringLiteral("NameProject"), QStringLiteral("عنوان فعالیت")},
                                     {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                     {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                                     {QStringLiteral("ServiceName"), QStringLiteral("نوع")},
                                     {QStringLiteral("ConSumption"), QStringLiteral("مقدار مصرف")},
                                     {QStringLiteral("Overheadtime"), QStringLiteral("درصد ضایعات")},
                                     {QStringLiteral("TotalConSumption"), QStringLiteral("مصرف استاندارد")},
                                     {QStringLiteral("MethodsCode"), QStringLiteral("روش ساخت")}},
                                    this);
    Tree_Product = new QTreeWidget(this);
    Tree_Product->setHeaderLabels({QStringLiteral("ساختار محصول"), QStringLiteral("مقدار مصرف")});
    Tree_Product->setColumnWidth(0, 320);
    auto *body = new QHBoxLayout;
    body->addWidget(MyDBGrid_Components, 3);
    body->addWidget(Tree_Product, 2);
    auto *work = new QVBoxLayout;
    work->addLayout(head);
    work->addLayout(body, 1);
    auto *main = new QHBoxLayout;
    main->addWidget(MyDBGrid_Products, 2);
    main->addLayout(work, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filterBar);
    layout->addLayout(main, 1);
    connect(Combo_Product, &QComboBox::currentIndexChanged, this, [this] {
        // An activity chosen for one product is not carried to the next.
        vRNProject = 0;
        Label_Project->clear();
        pOpenBreakdown();
    });
    connect(Spin_Method, &QSpinBox::valueChanged, this, [this] { pOpenBreakdown(); });
    connect(Combo_Filter, &QComboBox::currentIndexChanged, this, [this] {
        vRNObject = 0;
        Edit_SearchItem->clear();
        pOpenProducts();
    });
    connect(Group_Kind, &QButtonGroup::idClicked, this, [this] { pOpenProducts(); });
    connect(&ADO_Object, &DataSet::currentChanged, this, [this] { pProductChosen(); });
    pOpenProducts();
    pOpenBreakdown();
    resize(1340, 700);
}

int TForm_Por_ProductTree::fProduct() const
{
    return Combo_Product->currentData().toList().value(0).toInt();
}
int TForm_Por_ProductTree::fProductKind() const
{
    return Combo_Product->currentData().toList().value(1).toInt();
}
int TForm_Por_ProductTree::fComponent() const
{
    return Combo_Component->currentData().toList().value(0).toInt();
}
int TForm_Por_ProductTree::fComponentKind() const
{
    return Combo_Component->currentData().toList().value(1).toInt();
}

PorMethodKey TForm_Por_ProductTree::fMethodKey() const
{
    return {fProduct(), fProductKind(), Spin_Method->value()};
}

PorMethodTimes TForm_Por_ProductTree::fTimes() const
{
    return {.labourHours = Spin_TimewageH->value(),
            .labourMinutes = Spin_TimewageM->value(),
            .labourSeconds = Spin_TimewageS->value(),
            .machineHours = Spin_TimeMachineH->value(),
            .machineMinutes = Spin_TimeMachineM->value(),
            .machineSeconds = Spin_TimeMachineS->value()};
}

void TForm_Por_ProductTree::pOpenBreakdown()
{
    const PorMethodKey key = fMethodKey();
    vTreeVersion = fPorTreeVersion(key.product);
    pOpenPorComponents(ADO_Base, key);
    // The method's own data, as stored on its root; a method not yet stored starts active with no times.
    const std::optional<PorMethod> stored = fPorMethod(key);
    vMethodVersion = stored ? stored->version : QVariant();
    if (stored) Edit_MethodTitle->setText(stored->title);
    Check_Active->setChecked(!stored || stored->active);
    const PorMethodTimes times = stored ? stored->times : PorMethodTimes();
    Spin_TimewageH->setValue(times.labourHours);
    Spin_TimewageM->setValue(times.labourMinutes);
    Spin_TimewageS->setValue(times.labourSeconds);
    Spin_TimeMachineH->setValue(times.machineHours);
    Spin_TimeMachineM->setValue(times.machineMinutes);
    Spin_TimeMachineS->setValue(times.machineSeconds);
    Tree_Product->clear();
    QHash<int, QTreeWidgetItem *> nodes;
    for (const PorTreeNode &node : fPorTreeNodes(key)) {
        QTreeWidgetItem *parent = nodes.value(node.parent);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree_Product);
        item->setText(0, node.name);
        if (parent) item->setText(1, node.consumption);
        nodes.insert(node.id, item);
    }
    Tree_Product->expandAll();
}

bool TForm_Por_ProductTree::fNewMethod()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), RightNew)) return false;
    const bool done = fPorTry(
        [this] { pPorSaveProductBase(fMethodKey(), Edit_MethodTitle->text(), vRNProject, fTimes()); });
    pOpenBreakdown();
    if (done) pOpenProducts();
    return done;
}

void TForm_Por_ProductTree::pShowWaste()
{
    const std::optional<Decimal> consumption = Decimal::fromText(Edit_ConSumption->text().trimmed());
    const int percent = Spin_Overhead->value();
    if (!consumption || *consumption == Decimal() || percent == 0) {
        Edit_WasteValue->clear();
        Edit_TotalConSumption->clear();
        return;
    }
    const Exact waste = Exact(*consumption) * Exact(*Decimal::fromText(QString::number(percent))) /
                        Exact(*Decimal::fromText(QStringLiteral("100")));
    Edit_WasteValue->setText(waste.toDecimal().toString());
    Edit_TotalConSumption->setText((Exact(*consumption) + waste).toDecimal().toString());
}

bool TForm_Por_ProductTree::fUpdateProductBase()
{
    if (fAccessDenied(QStringLiteral("ويرايش"), RightEdit)) return false;
    const bool done = fPorTry([this] {
        pPorUpdateProductBase(fMethodKey(), Check_Active->isChecked(), fTimes(), Edit_MethodTitle->text(),
                              vMethodVersion);
    });
    if (done) pOpenProducts();
    return done;
}

bool TForm_Por_ProductTree::fCheckProduct()
{
    if (ProductListFilter(Combo_Filter->currentData().toInt()) != ProductListFilter::Methods) return true;
    bool other = false;
    if (!fPorTry([&] { other = fPorHasOtherMethod(fProduct(), Spin_Method->value()); })) return false;
    if (!other || ADO_Base.recordCount() > 0) return true;
    return fMsgYesNo(QStringLiteral(
               "قبلا برای این کالا زیر مجموعه تعریف شده آیا مایل به تعریف روش جدیدی هستید")) == mrYes;
}

bool TForm_Por_ProductTree::fUpdate(NodeChange change)
{
    const bool typed = change == NodeChange::AddComponent || change == NodeChange::ChangeComponent;
    const PorComponentChange component{.item = fComponent(),
                                       .kind = fComponentKind(),
                                       .project = vRNProject,
                                       .consumption =
                                           typed ? Edit_ConSumption->text().trimmed() : QStringLiteral("0"),
                                       .waste = Spin_Overhead->value(),
                                       .method = Spin_ComponentMethod->value()};
    const bool done = fPorTry([&] { pPorUpdateNodeTree(change, fMethodKey(), component, vTreeVersion); });
    pOpenBreakdown();
    return done;
}

bool TForm_Por_ProductTree::fAddComponent()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), RightNew)) return false;
    bool number = false;
    Edit_ConSumption->text().trimmed().toDouble(&number);
    if (!number) {
        pMsgEnter(QStringLiteral("مقدار مصرف"));
        return false;
    }
    if (!fCheckProduct()) return false;
    // A product without this method yet gets its root first.
    bool stored = false;
    if (!fPorTry([&] { stored = fPorMethodStored(fMethodKey()); })) return false;
    if (!stored && !fNewMethod()) return false;
    return fUpdate(NodeChange::AddComponent);
}

bool TForm_Por_ProductTree::fChangeComponent()
{
    if (fAccessDenied(QStringLiteral("ويرايش"), RightEdit)) return false;
    // The method's data first, then the component, as one edit saves both.
    return fUpdateProductBase() && fUpdate(NodeChange::ChangeComponent);
}

bool TForm_Por_ProductTree::fRemoveComponent()
{
    if (fAccessDenied(QStringLiteral("حذف"), RightDelete)) return false;
    if (ADO_Base.recordCount() > 0 && fMsgYesNo(QStringLiteral("آیا از حذف رکورد مطمئن هستید")) != mrYes)
        return false;
    return fUpdate(NodeChange::RemoveComponent);
}

bool TForm_Por_ProductTree::fRemoveBreakdown()
{
    if (fAccessDenied(QStringLiteral("حذف"), RightDelete)) return false;
    if (ADO_Base.recordCount() > 0 && fMsgDelete() != mrYes) return false;
    const bool done = fPorTry(
        [this] { pPorUpdateNodeTree(NodeChange::RemoveBreakdown, fMethodKey(), PorComponentChange(), vTreeVersion); });
    pOpenBreakdown();
    if (done) pOpenProducts();
    return done;
}

bool TForm_Por_ProductTree::fCopyNewMethod()
{
    return fCopyTo(fProduct(), fProductKind());
}

bool TForm_Por_ProductTree::fCopyNewProduct()
{
    if (fAccessDenied(QStringLiteral("ويرايش"), RightCopy)) return false;
    int item = 0, kind = 0, method = 0;
    if (!fPickItem(&item, &kind, &method)) return false;
    return fCopyTo(item, kind);
}

bool TForm_Por_ProductTree::fCopyTo(int target, int targetKind)
{
    if (fAccessDenied(QStringLiteral("ويرايش"), RightCopy)) return false;
    if (Spin_CopyMethod->value() < 1) {
        pMsgEnter(QStringLiteral("روش ساخت کپی"));
        return false;
    }
    const PorMethodKey copy{target, targetKind, Spin_CopyMethod->value()};
    bool taken = false;
    if (!fPorTry([&] { taken = fPorMethodStored(copy); })) return false;
    if (taken) {
        pMsgError(QStringLiteral("روش ساخت تکراری می باشد"));
        return false;
    }
    // The new root takes the times shown.
    const bool done = fPorTry([&] { pPorCopyBreakdown(fMethodKey(), copy, fTimes()); });
    if (done) {
        pOpenProducts();
        pBalloonStatus(1);
    }
    return done;
}

bool TForm_Por_ProductTree::fExport(const QString &path, const QList<QPair<int, int>> &products,
                                    const QString &title)
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return false;
    DataSet rows;
    if (!fPorTry([&] { pOpenPorProductBreakdowns(rows, products); })) return false;
    QList<ExportColumn> columns;
    for (const auto &[field, caption] : std::initializer_list<std::pair<const char *, const char *>>{
             {"ProductCode", "کد محصول"},
             {"ProductName", "نام محصول"},
             {"MethodsCode", "روش ساخت"},
             {"Level", "سطح"},
             {"CodeObject", "کد کالا"},
             {"NameObject", "نام کالا"},
             {"ConSumption", "مقدار مصرف"},
             {"Overheadtime", "درصد ضایعات"},
             {"TotalConSumption", "مصرف استاندارد"}}) {
        ExportColumn column;
        column.fieldName = QString::fromUtf8(field);
        column.caption = QString::fromUtf8(caption);
        columns << column;
    }
    XlsxWorkbook book;
    book.sheets.append(XlsxSheet());
    QString error;
    // One product's export is titled by the product, the group's by the list.
    const QString shown =
        !title.isEmpty() || rows.isEmpty()
            ? title
            : fPorComponentsTitle(rows.valueAt(0, QStringLiteral("ProductName")).toString(),
                                  rows.valueAt(0, QStringLiteral("ProductCode")).toString());
    if (!shown.isEmpty()) book.sheets.last().name = fCleanSheetName(shown).trimmed().left(31);
    if (!fBuildPlainSheet(rows, columns, shown, book.sheets.last(), error) ||
        !fWriteXlsx(path, book, error)) {
        pMsgError(error);
        return false;
    }
    return true;
}

void TForm_Por_ProductTree::pOpenProducts()
{
    const ProductListFilter filter = vRNObject > 0 ? ProductListFilter::TreesHoldingItem
                                                   : ProductListFilter(Combo_Filter->currentData().toInt());
    // The product and method shown stay current when the list is read again after a change.
    const int product = fProduct(), kind = fProductKind(), method = Spin_Method->value();
    pOpenPorProductList(ADO_Object, filter, std::max(0, Group_Kind->checkedId()), vRNObject, vKindOfService);
    for (int row = 0; row < ADO_Object.recordCount(); ++row)
        if (ADO_Object.valueAt(row, QStringLiteral("RecNo")).toInt() == product &&
            ADO_Object.valueAt(row, QStringLiteral("KindOfService")).toInt() == kind &&
            (filter == ProductListFilter::Items || filter == ProductListFilter::WithoutTree ||
             ADO_Object.valueAt(row, QStringLiteral("MethodsCode")).toInt() == method)) {
            ADO_Object.setRecNo(row + 1);
            break;
        }
}

void TForm_Por_ProductTree::pProductChosen()
{
    if (ADO_Object.recordCount() == 0) return;
    const QVariantList key{ADO_Object.value(QStringLiteral("RecNo")),
                           ADO_Object.value(QStringLiteral("KindOfService"))};
    for (int i = 0; i < Combo_Product->count(); ++i) {
        const QVariantList data = Combo_Product->itemData(i).toList();
        if (data.value(0).toInt() != key.value(0).toInt() || data.value(1).toInt() != key.value(1).toInt())
            continue;
        const QSignalBlocker block(Spin_Method);
        const int method = ADO_Object.value(QStringLiteral("MethodsCode")).toInt();
        if (method > 0) Spin_Method->setValue(method);
        Combo_Product->setCurrentIndex(i);
        pOpenBreakdown();
        return;
    }
}

void TForm_Por_ProductTree::pSearchItem(int item, int kind, const QString &name)
{
    vRNObject = item;
    vKindOfService = kind;
    Edit_SearchItem->setText(name);
    pOpenProducts();
}

bool TForm_Por_ProductTree::fPickSearchItem()
{
    const SqlStatement items = fPorItemList();
    const QList<QVariantMap> chosen =
        RqstPickers::fPickQueryRows(this, items.sql, items.values, QStringLiteral("لیست کالاها"),
                                    {{QStringLiteral("ServiceName"), QStringLiteral("نوع")},
                                     {QStringLiteral("CodeObject"), QStringLiteral("کد")},
                                     {QStringLiteral("NameObject"), QStringLiteral("عنوان")},
                                     {QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی کالا")}},
                                    650);
    if (chosen.isEmpty()) return false;
    pSearchItem(chosen.first().value(QStringLiteral("recno")).toInt(),
                chosen.first().value(QStringLiteral("kindofservice")).toInt(),
                chosen.first().value(QStringLiteral("nameobject")).toString());
    return true;
}

bool TForm_Por_ProductTree::fChooseComponent(int item, int kind, int method)
{
    for (int i = 0; i < Combo_Component->count(); ++i) {
        const QVariantList data = Combo_Component->itemData(i).toList();
        if (data.value(0).toInt() != item || data.value(1).toInt() != kind) continue;
        const QList<int> roots = fPorItemMethods(item, kind);
        // Several methods: the one asked for must be among them.
        if (roots.size() > 1 && !roots.contains(method)) return false;
        Combo_Component->setCurrentIndex(i);
        Spin_ComponentMethod->setValue(roots.isEmpty() ? 0 : roots.size() == 1 ? roots.first() : method);
        Edit_ConSumption->setFocus();
        return true;
    }
    return false;
}

bool TForm_Por_ProductTree::fPickItem(int *item, int *kind, int *method)
{
    const QList<std::pair<QString, QString>> columns{
        {QStringLiteral("ServiceName"), QStringLiteral("نوع")},
        {QStringLiteral("CodeObject"), QStringLiteral("کد")},
        {QStringLiteral("NameObject"), QStringLiteral("عنوان")},
        {QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی کالا")}};
    const SqlStatement components = fPorComponentList(fMethodKey());
    const QList<QVariantMap> chosen = RqstPickers::fPickQueryRows(
        this, components.sql, components.values, QStringLiteral("لیست کالاها"), columns, 650);
    if (chosen.isEmpty()) return false;
    *item = chosen.first().value(QStringLiteral("recno")).toInt();
    *kind = chosen.first().value(QStringLiteral("kindofservice")).toInt();
    *method = 0;
    if (chosen.first().value(QStringLiteral("roots")).toInt() > 1) {
        const SqlStatement methods = fPorItemMethodList(*item, *kind);
        const QList<QVariantMap> roots = RqstPickers::fPickQueryRows(
            this, methods.sql, methods.values, QStringLiteral("لیست محصولات که بیشتر از یک روش ساخت دارند"),
            {{QStringLiteral("ServiceName"), QStringLiteral("نوع")},
             {QStringLiteral("CodeObject"), QStringLiteral("کد")},
             {QStringLiteral("MethodsTitle"), QStringLiteral("عنوان روش")},
             {QStringLiteral("MethodsCode"), QStringLiteral("روش ساخت")}},
            650);
        if (roots.isEmpty()) return false;
        *method = roots.first().value(QStringLiteral("methodscode")).toInt();
    }
    return true;
}

bool TForm_Por_ProductTree::fPickComponent()
{
    int item = 0, kind = 0, method = 0;
    return fPickItem(&item, &kind, &method) && fChooseComponent(item, kind, method);
}

bool TForm_Por_ProductTree::fPickProject()
{
    const QString code = RqstPickers::fPickProject(this);
    if (code.isEmpty()) return false;
    const RqstPickers::Found project = RqstPickers::fProject(code);
    if (project.recNo == 0) return false;
    // The activity of a component weighs in its product's cost price.
    if (ADO_Base.recordCount() > 0 && ADO_Base.value(QStringLiteral("RNProject")).toInt() != project.recNo &&
        fMsgYesNo(QStringLiteral("تغییر فعالیت در محصول انتخابی ، تاثیر مستقیم در محاسبات بهای تمام شده "
                                 "محصول دارد! آیا مطمئنید؟")) != mrYes)
        return false;
    vRNProject = project.recNo;
    Label_Project->setText(project.name);
    return true;
}

bool TForm_Por_ProductTree::fExportSelected(const QString &path)
{
    QList<QPair<int, int>> products;
    QList<int> rows = MyDBGrid_Products->SelectedRows();
    if (rows.size() < 2) rows = {ADO_Object.recNo() - 1};
    for (int row : rows)
        if (row >= 0 && row < ADO_Object.recordCount()) {
            const QPair<int, int> product{ADO_Object.valueAt(row, QStringLiteral("RecNo")).toInt(),
                                          ADO_Object.valueAt(row, QStringLiteral("KindOfService")).toInt()};
            if (!products.contains(product)) products << product;
        }
    if (products.isEmpty()) return false;
    return fExport(path, products, QStringLiteral("لیست تمام محصولات"));
}
