#include "trees/Unit_Por_ObjectTree.h"

#include "Unit_Por_Functions.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "trees/Unit_Por_ObjectTreeData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QTableWidget *fGrid(const QStringList &captions, QWidget *parent)
{
    auto *grid = new QTableWidget(0, int(captions.size()), parent);
    grid->setHorizontalHeaderLabels(captions);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}
void pCell(QTableWidget *grid, int row, int column, const QString &text, const QVariant &data = {})
{
    auto *cell = new QTableWidgetItem(text);
    if (data.isValid()) cell->setData(Qt::UserRole, data);
    grid->setItem(row, column, cell);
}
void pChooseData(QComboBox *box, const QVariant &data)
{
    const int index = box->findData(data);
    if (index >= 0) box->setCurrentIndex(index);
}
} // namespace

TForm_Por_ObjectTree::TForm_Por_ObjectTree(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Por_ObjectTree"));
    setWindowTitle(QStringLiteral("درخت تجزيه مواد"));
    setLayoutDirection(Qt::RightToLeft);
    Combo_Filter = new QComboBox(this);
    Combo_Filter->addItems({QStringLiteral("تمام کالاها"), QStringLiteral("کالاهاي تجزيه شده"),
                            QStringLiteral("کالاهاي تجزيه نشده")});
    Grid_Items = fGrid({QStringLiteral("کد کالا"), QStringLiteral("نام کالا"), QStringLiteral("کد روش تجزيه"),
                        QStringLiteral("عنوان روش تجزيه"), QStringLiteral("وضعيت")},
                       this);
    Tree_Breakdown = new QTreeWidget(this);
    Tree_Breakdown->setHeaderLabels({QStringLiteral("نام کالا"), QStringLiteral("ضريب تجزيه")});
    Tree_Breakdown->setColumnWidth(0, 260);
    Edit_Code = new QLineEdit(this);
    Edit_Name = new QLineEdit(this);
    Edit_Name->setReadOnly(true);
    Edit_MethodsCode = new QLineEdit(this);
    Edit_MethodsTitle = new QLineEdit(this);
    Edit_MethodsTitle->setMaxLength(200);
    Edit_Ratio = new QLineEdit(this);
    Check_Percent = new QCheckBox(QStringLiteral("درصد"), this);
    Check_Active = new QCheckBox(QStringLiteral("فعال"), this);
    Combo_Unit = new QComboBox(this);
    Combo_SubUnit = new QComboBox(this);
    Grid_Details =
        fGrid({QStringLiteral("کد کالا "), QStringLiteral("نام کالا"), QStringLiteral("ضريب تجزيه"),
               QStringLiteral("نوع ضريب"), QStringLiteral("واحد سنجش"), QStringLiteral("واحد سنجش وابسته")},
              this);

    auto button = [this](const QString &text, const QKeySequence &key, const std::function<void()> &action) {
        auto *b = new QPushButton(text, this);
        if (!key.isEmpty()) b->setShortcut(key);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    Button_New =
        button(QStringLiteral("ايجاد شاخه جديد"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] { fNew(); });
    Button_Edit =
        button(QStringLiteral("ويرايش شاخه انتخابي"), QKeySequence(Qt::Key_F3), [this] { fEdit(); });
    Button_Save = button(QStringLiteral("تاييد"), {}, [this] { fSave(); });
    Button_Cancel = button(QStringLiteral("لغو"), {}, [this] { pCancel(); });
    Button_Delete =
        button(QStringLiteral("حذف"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { fDelete(); });

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("پالايش کالاها :"), this));
    top->addWidget(Combo_Filter);
    top->addStretch();
    top->addWidget(button(QStringLiteral("خروجي به اکسل"), {}, [this] {
        const QString path =
            fSaveFileDialog(this, QStringLiteral("خروجي به اکسل"), QStringLiteral("Excel (*.xlsx)"));
        if (!path.isEmpty()) fExport(path);
    }));
    top->addWidget(button(QStringLiteral("خروج"), {}, [this] { reject(); }));
    auto *tools = new QHBoxLayout;
    for (QPushButton *b : {Button_Delete, Button_Save, Button_Edit, Button_Cancel, Button_New})
        tools->addWidget(b);
    tools->addStretch();
    auto *panel = new QFormLayout;
    auto *itemRow = new QHBoxLayout;
    Button_PickItem = button(QStringLiteral("..."), {}, [this] { fPickItem(); });
    Button_PickItem->setToolTip(QStringLiteral("لیست کالاها"));
    itemRow->addWidget(Edit_Code);
    itemRow->addWidget(Button_PickItem);
    itemRow->addWidget(Edit_Name, 1);
    panel->addRow(QStringLiteral("نـــام کـــــــــالا :"), itemRow);
    panel->addRow(QStringLiteral("کد روش تجزيه :"), Edit_MethodsCode);
    panel->addRow(QStringLiteral("عنوان روش تجزيه :"), Edit_MethodsTitle);
    auto *ratioRow = new QHBoxLayout;
    ratioRow->addWidget(Edit_Ratio);
    ratioRow->addWidget(Check_Percent);
    ratioRow->addWidget(Check_Active);
    panel->addRow(QStringLiteral(" ضريب تجزيه:"), ratioRow);
    panel->addRow(QStringLiteral("واحد سنجش :"), Combo_Unit);
    panel->addRow(QStringLiteral("واحد سنجش وابسته :"), Combo_SubUnit);
    auto *right = new QVBoxLayout;
    right->addWidget(Grid_Items, 3);
    right->addLayout(tools);
    right->addLayout(panel);
    right->addWidget(Grid_Details, 2);
    auto *body = new QHBoxLayout;
    body->addLayout(right, 3);
    body->addWidget(Tree_Breakdown, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);

    connect(Combo_Filter, &QComboBox::currentIndexChanged, this, [this] { pLoadItems(); });
    connect(Grid_Items, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous) pLoadItem();
    });
    connect(Grid_Details, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous) pTakeOver();
    });
    connect(Edit_Code, &QLineEdit::textChanged, this, [this] { pCodeChanged(); });
    pLoadItems();
    resize(1240, 680);
}

int TForm_Por_ObjectTree::fItem() const
{
    const QTableWidgetItem *cell = Grid_Items->item(Grid_Items->currentRow(), 0);
    return cell ? cell->data(Qt::UserRole).toInt() : 0;
}

int TForm_Por_ObjectTree::fItemRow(const QString &code) const
{
    for (int row = 0; row < Grid_Items->rowCount(); ++row)
        if (Grid_Items->item(row, 0)->text() == code) return row;
    return -1;
}

void TForm_Por_ObjectTree::pLoadItems()
{
    const int item = fItem();
    const int filter = Combo_Filter->currentIndex();
    // Filter 1 lists every header; 0 and 2 the items not made here, 2 only those without a header.
    const QList<PorBreakdownItem> items = fPorBreakdownItems(BreakdownFilter(filter));
    const QSignalBlocker blocker(Grid_Items);
    Grid_Items->setRowCount(0);
    int current = 0;
    for (const PorBreakdownItem &read : items) {
        const int row = Grid_Items->rowCount();
        Grid_Items->insertRow(row);
        pCell(Grid_Items, row, 0, read.code, read.item);
        pCell(Grid_Items, row, 1, read.name, read.header);
        pCell(Grid_Items, row, 2, read.methodsCode, read.version);
        pCell(Grid_Items, row, 3, read.methodsTitle);
        pCell(Grid_Items, row, 4,
              read.active.isNull()
                  ? QString()
                  : (read.active.toInt() == 1 ? QStringLiteral("فعال") : QStringLiteral("غیر فعال")));
        if (read.item == item) current = row;
    }
    Grid_Items->setCurrentCell(Grid_Items->rowCount() ? current : -1, 0);
    vEditing = 0;
    pLoadItem();
}

void TForm_Por_ObjectTree::pLoadItem()
{
    const QTableWidgetItem *cell = Grid_Items->item(Grid_Items->currentRow(), 1);
    vRecNo = cell ? cell->data(Qt::UserRole).toInt() : 0;
    const QTableWidgetItem *method = Grid_Items->item(Grid_Items->currentRow(), 2);
    vVersion = method ? method->data(Qt::UserRole) : QVariant();
    Tree_Breakdown->clear();
    const QSignalBlocker blocker(Grid_Details);
    Grid_Details->setRowCount(0);
    if (vRecNo != 0) {
        auto *root = new QTreeWidgetItem(Tree_Breakdown, {cell->text()});
        for (const PorBreakdownOutput &output : fPorBreakdownOutputs(vRecNo)) {
            const int row = Grid_Details->rowCount();
            Grid_Details->insertRow(row);
            const QString kind = output.isRatio ? QStringLiteral("درصد") : QStringLiteral("مقدار");
            pCell(Grid_Details, row, 0, output.code, output.key);
            pCell(Grid_Details, row, 1, output.name);
            pCell(Grid_Details, row, 2, output.ratio, output.isRatio ? 1 : 0);
            pCell(Grid_Details, row, 3, kind);
            pCell(Grid_Details, row, 4, output.unitName, output.unit);
            pCell(Grid_Details, row, 5, output.subUnitName, output.subUnit);
            new QTreeWidgetItem(root, {output.name, output.ratio + u' ' + kind});
        }
        Tree_Breakdown->expandAll();
    }
    Grid_Details->setCurrentCell(Grid_Details->rowCount() ? 0 : -1, 0);
    vEditing = 0;
    pTakeOver();
}

void TForm_Por_ObjectTree::pTakeOver()
{
    if (vEditing != 0) return;
    Edit_MethodsCode->setText(Grid_Items->item(Grid_Items->currentRow(), 2)
                                  ? Grid_Items->item(Grid_Items->currentRow(), 2)->text()
                                  : QString());
    Edit_MethodsTitle->setText(Grid_Items->item(Grid_Items->currentRow(), 3)
                                   ? Grid_Items->item(Grid_Items->currentRow(), 3)->text()
                                   : QString());
    const int row = Grid_Details->currentRow();
    if (row >= 0) {
        Edit_Code->setText(Grid_Details->item(row, 0)->text());
        Edit_Ratio->setText(Grid_Details->item(row, 2)->text());
        Check_Percent->setChecked(Grid_Details->item(row, 2)->data(Qt::UserRole).toInt() == 1);
        Check_Active->setChecked(Grid_Items->item(Grid_Items->currentRow(), 4)->text() ==
                                 QStringLiteral("فعال"));
        pChooseData(Combo_Unit, Grid_Details->item(row, 4)->data(Qt::UserRole));
        pChooseData(Combo_SubUnit, Grid_Details->item(row, 5)->data(Qt::UserRole));
    } else {
        Edit_Code->clear();
        Edit_Ratio->clear();
        Check_Percent->setChecked(false);
        Check_Active->setChecked(true);
    }
    pSetState();
}

void TForm_Por_ObjectTree::pCodeChanged()
{
    const std::optional<PorOutputItem> found = fPorOutputItem(Edit_Code->text().trimmed());
    vFound = found ? found->item : 0;
    Edit_Name->setText(found ? found->name : QString());
    Combo_Unit->clear();
    Combo_SubUnit->clear();
    if (!found) return;
    for (const IdName &unit : found->units) {
        Combo_Unit->addItem(unit.name, unit.key);
        Combo_SubUnit->addItem(unit.name, unit.key);
    }
    // The related unit is the second one when the item has it.
    Combo_SubUnit->setCurrentIndex(Combo_SubUnit->count() - 1);
}

void TForm_Por_ObjectTree::pSetState()
{
    const bool idle = vEditing == 0;
    const bool rows = Grid_Details->rowCount() > 0;
    Button_Save->setEnabled(!idle);
    Button_Cancel->setEnabled(!idle);
    Grid_Items->setEnabled(idle);
    Combo_Filter->setEnabled(idle);
    Button_New->setEnabled(idle && fItem() != 0);
    Button_Edit->setEnabled(idle && rows);
    Button_Delete->setEnabled(idle && rows);
    for (QWidget *box :
         std::initializer_list<QWidget *>{Edit_Code, Button_PickItem, Edit_MethodsCode, Edit_MethodsTitle,
                                          Edit_Ratio, Check_Percent, Check_Active, Combo_Unit, Combo_SubUnit})
        box->setEnabled(!idle);
}

bool TForm_Por_ObjectTree::fPickItem()
{
    const QStringList codes = RqstPickers::fPickItems(this, false);
    if (codes.isEmpty()) return false;
    Edit_Code->setText(codes.first());
    return true;
}

bool TForm_Por_ObjectTree::fNew()
{
    if (fItem() == 0 || fAccessDenied(QStringLiteral("ايجاد"), RightNew)) return false;
    vEditing = 1;
    Edit_Code->clear();
    Edit_Ratio->clear();
    Check_Percent->setChecked(false);
    pSetState();
    Edit_Code->setFocus();
    return true;
}

bool TForm_Por_ObjectTree::fEdit()
{
    if (Grid_Details->currentRow() < 0 || fAccessDenied(QStringLiteral("ويرايش"), RightEdit)) return false;
    vEditing = 2;
    pSetState();
    Edit_MethodsCode->setFocus();
    return true;
}

void TForm_Por_ObjectTree::pCancel()
{
    vEditing = 0;
    pTakeOver();
    Grid_Items->setFocus();
}

bool TForm_Por_ObjectTree::fSave()
{
    if (vEditing == 0) return false;
    bool number = false;
    const QString ratio = Edit_Ratio->text().trimmed();
    const double value = QLocale::c().toDouble(ratio, &number);
    if (ratio.isEmpty()) {
        pMsgEnter(QStringLiteral("مقدار مصرف"));
        Edit_Ratio->setFocus();
        return false;
    }
    if (!number || value <= 0 || (Check_Percent->isChecked() && value > 100)) {
        pMsgInvalid(QStringLiteral("ضريب تجزيه"));
        Edit_Ratio->setFocus();
        return false;
    }
    if (vFound == 0) {
        pMsgEnter(QStringLiteral("نام کالا"));
        Edit_Code->setFocus();
        return false;
    }
    bool method = false;
    const int methodsCode = Edit_MethodsCode->text().trimmed().toInt(&method);
    if (!method || methodsCode <= 0) {
        pMsgEnter(QStringLiteral("روش ساخت"));
        Edit_MethodsCode->setFocus();
        return false;
    }
    const QVariant drecno =
        vEditing == 1 ? QVariant() : Grid_Details->item(Grid_Details->currentRow(), 0)->data(Qt::UserRole);
    try {
        pPorSaveObjectTree({.item = fItem(),
                            .methodsCode = methodsCode,
                            .methodsTitle = Edit_MethodsTitle->text().trimmed(),
                            .active = Check_Active->isChecked(),
                            .output = drecno,
                            .outputItem = vFound,
                            .ratio = ratio,
                            .isRatio = Check_Percent->isChecked(),
                            .unit = Combo_Unit->currentData(),
                            .subUnit = Combo_SubUnit->currentData(),
                            .version = vVersion});
    } catch (const SqlError &e) {
        // Another user changed the breakdown meanwhile: read it again, the edit dropped, when the user asks.
        if (fRefusedReadAgain(e)) pLoadItems();
        return false;
    }
    pLoadItems();
    return true;
}

bool TForm_Por_ObjectTree::fDelete()
{
    const int row = Grid_Details->currentRow();
    if (row < 0 || fAccessDenied(QStringLiteral("حذف"), RightDelete) || fMsgDelete() != mrYes) return false;
    // The server removes the header with its last output item.
    bool done = true;
    try {
        pPorDeleteBreakdownOutput(Grid_Details->item(row, 0)->data(Qt::UserRole));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        done = false;
    }
    pLoadItems();
    return done;
}

bool TForm_Por_ObjectTree::fExport(const QString &path)
{
    // The output items as their grid shows them, the sheet named after the item broken down.
    XlsxWorkbook book;
    book.sheets.append(fBuildModelSheet(*Grid_Details->model()));
    const int row = Grid_Items->currentRow();
    if (row >= 0 && Grid_Items->item(row, 0) && Grid_Items->item(row, 1))
        book.sheets.last().name = fCleanSheetName(fPorComponentsTitle(Grid_Items->item(row, 1)->text(),
                                                                      Grid_Items->item(row, 0)->text()))
                                      .trimmed()
                                      .left(31);
    QString error;
    if (!fWriteXlsx(path, book, error)) {
        pMsgError(error);
        return false;
    }
    return true;
}
