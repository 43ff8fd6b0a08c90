#include "formulas/Unit_Clr_FormulaObject.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "formulas/Unit_Clr_FormulaData.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace {
const QString BlankDate = QStringLiteral("    /  /  ");

QAction *fAction(QWidget *owner, const QString &caption, const QKeySequence &key,
                 const std::function<void()> &run)
{
    auto *action = new QAction(caption, owner);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(action);
    QObject::connect(action, &QAction::triggered, owner, run);
    return action;
}

// Runs a server call inside its own transaction; a refusal's message is shown. Whether it went through.
bool fRunSaved(const std::function<void()> &call)
{
    try {
        TransactionScope scope;
        call();
        scope.commit();
        return true;
    } catch (const SqlError &error) {
        if (!FormulaData::fShowRefusal(error)) pMsgSqlError(error.text);
    } catch (const ActionAborted &) {
    }
    return false;
}
} // namespace

TForm_Clr_FormulaObjectList::TForm_Clr_FormulaObjectList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_FormulaObjectList"));
    setWindowTitle(QStringLiteral("فرمول کالا"));
    setLayoutDirection(Qt::RightToLeft);
    ComboBox_Type = new QComboBox(this);
    ComboBox_Type->addItems({QStringLiteral("ترکيب"), QStringLiteral("تجزيه")});
    ComboBox_Filter = new QComboBox(this);
    ComboBox_Filter->addItems({QStringLiteral("تمامي کالاها"), QStringLiteral("کالاهاي داراي فرمول")});
    ComboBox_Filter->setCurrentIndex(1);
    ADO_DefineObject = new DataSet(this);
    ADO_DefineFormula = new DataSet(this);
    MyDBGrid_Formula = fListGrid(ADO_DefineFormula,
                                 {{QStringLiteral("Priority"), QStringLiteral("ترتيب")},
                                  {QStringLiteral("NameFormula"), QStringLiteral("عنوان فرمول")},
                                  {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
                                  {QStringLiteral("Value"), QStringLiteral("مقدار")},
                                  {QStringLiteral("StartDate"), QStringLiteral("تاريخ شروع")},
                                  {QStringLiteral("EndDate"), QStringLiteral("تاريخ پايان")},
                                  {QStringLiteral("SActive"), QStringLiteral("وضعيت")},
                                  {QStringLiteral("Base"), QStringLiteral("فرمول اصلي")}},
                                 this);
    MyDBGrid_Object = fListGrid(ADO_DefineObject,
                                {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                 {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                                 {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش اول")},
                                 {QStringLiteral("NameSecondScruple"), QStringLiteral("واحد سنجش دوم")},
                                 {QStringLiteral("NameKind"), QStringLiteral("نوع کالا")}},
                                this);

    auto *toolBar = new QToolBar(this);
    AclNew = fAction(this, QStringLiteral("جدید"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                     [this] { pOpenEditor(1); });
    AclEdit = fAction(this, QStringLiteral("ويرايش"), QKeySequence(Qt::Key_F3), [this] { pOpenEditor(0); });
    AclDelete = fAction(this, QStringLiteral("حذف"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                        [this] { AclDeleteExecute(); });
    AclView = fAction(this, QStringLiteral("نمایش"), QKeySequence(Qt::CTRL | Qt::Key_V),
                      [this] { pOpenEditor(2); });
    AclTreeView = fAction(this, QStringLiteral("نمايش فرمول کالا"), {}, [this] { AclTreeViewExecute(); });
    AclPrintPreview = fAction(this, QStringLiteral("چاپ"), QKeySequence(Qt::CTRL | Qt::Key_P),
                              [this] { AclPrintPreviewExecute(); });
    AclExit = fAction(this, QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape), [this] { reject(); });
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclView, AclTreeView, AclPrintPreview, AclExit});
    // Moves in the formulas and in the items, each on a bar above its grid.
    const auto movesBar = [this](DataSet *data, const QString &pattern) {
        auto *bar = new QToolBar(this);
        bar->addActions(fNavigationActions(this, data, pattern,
                                           {QStringLiteral("سطر اول"), QStringLiteral("سطر قبل"),
                                            QStringLiteral("سطر بعد"), QStringLiteral("سطر آخر")})
                            .all());
        return bar;
    };

    auto *choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("نوع فرمول :"), this));
    choices->addWidget(ComboBox_Type);
    choices->addWidget(new QLabel(QStringLiteral("فيلتر :"), this));
    choices->addWidget(ComboBox_Filter);
    choices->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(choices);
    layout->addWidget(movesBar(ADO_DefineFormula, QStringLiteral("Acl%1Formula")));
    layout->addWidget(MyDBGrid_Formula, 3);
    layout->addWidget(movesBar(ADO_DefineObject, QStringLiteral("Acl%1Object")));
    layout->addWidget(MyDBGrid_Object, 2);
    connect(ComboBox_Type, &QComboBox::currentIndexChanged, this, [this] { pReadItems(); });
    connect(ComboBox_Filter, &QComboBox::currentIndexChanged, this, [this] { pReadItems(); });
    connect(ADO_DefineObject, &DataSet::currentChanged, this, [this] { pReadFormulas(); });
    connect(MyDBGrid_Formula, &QAbstractItemView::doubleClicked, this, [this] { pOpenEditor(2); });
    resize(900, 620);
    pReadItems();
}

int TForm_Clr_FormulaObjectList::fType() const
{
    return ComboBox_Type->currentIndex() == 1 ? 2 : 1;
}

void TForm_Clr_FormulaObjectList::pReadItems()
{
    const int current = ADO_DefineObject->isOpen() && !ADO_DefineObject->isEmpty()
                            ? ADO_DefineObject->value(QStringLiteral("RecNo")).toInt()
                            : 0;
    const SqlStatement items = FormulaData::fFormulaItems(ComboBox_Filter->currentIndex(), fType());
    ADO_DefineObject->setSql(items.sql, items.values);
    ADO_DefineObject->close();
    ADO_DefineObject->open();
    if (current) ADO_DefineObject->locate({QStringLiteral("RecNo")}, {current});
    pReadFormulas();
}

void TForm_Clr_FormulaObjectList::pReadFormulas(int recNo)
{
    const int object =
        ADO_DefineObject->isEmpty() ? 0 : ADO_DefineObject->value(QStringLiteral("RecNo")).toInt();
    // Each formula with the version its editor's save sends back.
    const SqlStatement formulas = FormulaData::fItemFormulas(object, fType());
    ADO_DefineFormula->setSql(formulas.sql, formulas.values);
    ADO_DefineFormula->close();
    ADO_DefineFormula->open();
    if (recNo) ADO_DefineFormula->locate({QStringLiteral("RecNo")}, {recNo});
    pEnableActions();
}

void TForm_Clr_FormulaObjectList::pEnableActions()
{
    const bool formula = !ADO_DefineFormula->isEmpty();
    AclNew->setEnabled(!ADO_DefineObject->isEmpty());
    AclEdit->setEnabled(formula);
    AclDelete->setEnabled(formula);
    AclView->setEnabled(formula);
}

void TForm_Clr_FormulaObjectList::pOpenEditor(int mode)
{
    if (mode == 1 ? ADO_DefineObject->isEmpty() : ADO_DefineFormula->isEmpty()) return;
    if (mode == 1 && fAccessDenied(QStringLiteral("ايجاد"), 1051)) return;
    if (mode == 0 && fAccessDenied(QStringLiteral("ويرايش"), 1052)) return;
    TForm_Clr_FormulaObject editor(this, mode);
    if (editor.exec() == QDialog::Accepted) {
        pReadItems();
        pReadFormulas(editor.vSavedRecNo);
    }
}

void TForm_Clr_FormulaObjectList::AclDeleteExecute()
{
    if (ADO_DefineFormula->isEmpty() || fAccessDenied(QStringLiteral("حذف"), 1052)) return;
    const int recNo = ADO_DefineFormula->value(QStringLiteral("RecNo")).toInt();
    if (FormulaData::fFormulaUsed(recNo)) {
        pMsgError(QStringLiteral("فرمول انتخابی در معرفی اسناد اتوماتیک استفاده شده است."));
        return;
    }
    if (fMsgDelete() != mrYes) return;
    if (fRunSaved([recNo] { FormulaData::pDeleteFormula(recNo); })) {
        pBalloonStatus(8);
        pReadItems();
    }
}

void TForm_Clr_FormulaObjectList::AclPrintPreviewExecute()
{
    if (ADO_DefineFormula->isEmpty() || fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    // The current formula's components.
    DataSet rows;
    const SqlStatement printed =
        FormulaData::fFormulaPrintRows(ADO_DefineFormula->value(QStringLiteral("RecNo")));
    rows.setSql(printed.sql, printed.values);
    rows.open();
    pReportPreviewQuery(QStringLiteral("Rep_Clr_FormulaObject"), rows);
}

void TForm_Clr_FormulaObjectList::AclTreeViewExecute()
{
    QDialog tree(this);
    tree.setWindowTitle(QStringLiteral("نمايش فرمول کالا"));
    tree.setLayoutDirection(Qt::RightToLeft);
    auto *view = new QTreeWidget(&tree);
    view->setHeaderHidden(true);
    auto *layout = new QVBoxLayout(&tree);
    layout->addWidget(view);
    // One node per formula, its components below it: quantity directly followed by the unit, then the name.
    QTreeWidgetItem *node = nullptr;
    int formula = 0;
    for (const FormulaData::FormulaLine &line : FormulaData::fFormulaTree(fType())) {
        if (!node || formula != line.formula) {
            formula = line.formula;
            node = new QTreeWidgetItem(view, {line.head});
        }
        new QTreeWidgetItem(node, {line.component});
    }
    view->expandAll();
    tree.resize(480, 520);
    tree.exec();
}

TForm_Clr_FormulaObject::TForm_Clr_FormulaObject(TForm_Clr_FormulaObjectList *list, int mode)
    : QDialog(list), vList(list), vMode(mode)
{
    setObjectName(QStringLiteral("Form_Clr_FormulaObject"));
    setWindowTitle(QStringLiteral("معرفي فرمول کالا"));
    setLayoutDirection(Qt::RightToLeft);
    const DataSet &item = *list->ADO_DefineObject;
    vObject = item.value(QStringLiteral("RecNo")).toInt();
    vType = list->fType();

    auto *itemBox = new QGroupBox(QStringLiteral("مشخصات کالا"), this);
    auto *itemLayout = new QHBoxLayout(itemBox);
    Label_Object = new QLabel(item.asString(QStringLiteral("CodeObject")) + QStringLiteral("  ") +
                                  item.asString(QStringLiteral("NameObject")) + QStringLiteral("  ") +
                                  item.asString(QStringLiteral("NameScruple")) + QStringLiteral("  ") +
                                  item.asString(QStringLiteral("NameKind")),
                              itemBox);
    itemLayout->addWidget(Label_Object);

    auto *formulaBox = new QGroupBox(QStringLiteral("مشخصات فرمول"), this);
    auto *form = new QFormLayout(formulaBox);
    Edit_NameFormula = new QLineEdit(formulaBox);
    Edit_NameFormula->setMaxLength(200);
    ComboBox_Scruple = new QComboBox(formulaBox);
    ComboBox_Scruple->addItem(item.asString(QStringLiteral("NameScruple")),
                              item.value(QStringLiteral("RNScruple")));
    if (!item.value(QStringLiteral("RNSecScruple")).isNull())
        ComboBox_Scruple->addItem(item.asString(QStringLiteral("NameSecondScruple")),
                                  item.value(QStringLiteral("RNSecScruple")));
    Edit_Value = new QLineEdit(formulaBox);
    MaskEdit_StartDate = new QLineEdit(formulaBox);
    MaskEdit_StartDate->setInputMask(QStringLiteral("9999/99/99"));
    MaskEdit_EndDate = new QLineEdit(formulaBox);
    MaskEdit_EndDate->setInputMask(QStringLiteral("9999/99/99"));
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), formulaBox);
    CheckBox_Base = new QCheckBox(QStringLiteral("فرمول اصلي"), formulaBox);
    form->addRow(QStringLiteral("عنوان فرمول :"), Edit_NameFormula);
    form->addRow(QStringLiteral("واحد سنجش :"), ComboBox_Scruple);
    form->addRow(QStringLiteral("مقدار :"), Edit_Value);
    form->addRow(QStringLiteral("تاريخ شروع :"), MaskEdit_StartDate);
    form->addRow(QStringLiteral("تاريخ پايان :"), MaskEdit_EndDate);
    form->addRow(CheckBox_Active, CheckBox_Base);

    Grid_Rows = new QTableWidget(0, colCount, this);
    Grid_Rows->setHorizontalHeaderLabels({QStringLiteral("کد کالا"), QStringLiteral("عنوان کالا"),
                                          QStringLiteral("واحد سنجش"), QStringLiteral("درصد"),
                                          QStringLiteral("مقدار"), QStringLiteral("جزء اصلي")});
    Grid_Rows->horizontalHeader()->setSectionResizeMode(colName, QHeaderView::Stretch);
    connect(Grid_Rows, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (column != colCode) return;
        const QString code = Grid_Rows->item(row, colCode)->text().trimmed();
        if (!code.isEmpty() && !fSetRowItem(row, code)) pMsgError(QStringLiteral("کد کالا را وارد کنید"));
    });

    auto *toolBar = new QToolBar(this);
    AclOk = fAction(this, QStringLiteral("تاييد"), QKeySequence(Qt::Key_F2), [this] { AclOkExecute(); });
    auto *undo = fAction(this, QStringLiteral("لغو"), QKeySequence(Qt::Key_Escape), [this] { reject(); });
    AclInsert = fAction(this, QStringLiteral("اضافه"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                        [this] { Grid_Rows->setCurrentCell(fAddRow(), colCode); });
    AclDel = fAction(this, QStringLiteral("حذف"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] {
        if (Grid_Rows->currentRow() >= 0) Grid_Rows->removeRow(Grid_Rows->currentRow());
        if (Grid_Rows->rowCount() == 0) fAddRow();
    });
    AclShowList =
        fAction(this, QStringLiteral("لیست"), QKeySequence(Qt::Key_F7), [this] { AclShowListExecute(); });
    toolBar->addActions({AclOk, undo, AclInsert, AclDel, AclShowList});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(itemBox);
    layout->addWidget(formulaBox);
    layout->addWidget(Grid_Rows, 1);
    resize(720, 600);

    if (mode == 1) {
        MaskEdit_StartDate->setText(Session.TodaySolar);
        CheckBox_Active->setChecked(true);
        CheckBox_Base->setChecked(true);
    } else {
        const DataSet &f = *list->ADO_DefineFormula;
        vRecNo = f.value(QStringLiteral("RecNo")).toInt();
        vVersion = f.value(RecordVersionColumn);
        Edit_NameFormula->setText(f.asString(QStringLiteral("NameFormula")));
        ComboBox_Scruple->setCurrentIndex(
            qMax(0, ComboBox_Scruple->findData(f.value(QStringLiteral("RNScruple")))));
        Edit_Value->setText(
            Decimal::fromText(f.asString(QStringLiteral("Value"))).value_or(Decimal()).toString());
        MaskEdit_StartDate->setText(f.asString(QStringLiteral("StartDate")));
        const QString end = f.asString(QStringLiteral("EndDate"));
        MaskEdit_EndDate->setText(end == BlankDate ? QString() : end);
        CheckBox_Active->setChecked(f.value(QStringLiteral("Active")).toInt() == 1);
        CheckBox_Base->setChecked(f.value(QStringLiteral("IsBase")).toInt() == 1);
        vLocked = FormulaData::fFormulaUsed(vRecNo);
        for (const FormulaData::FormulaComponent &component : FormulaData::fFormulaComponents(vRecNo)) {
            const int row = fAddRow();
            Grid_Rows->item(row, colCode)->setText(component.code);
            if (auto *unit = qobject_cast<QComboBox *>(Grid_Rows->cellWidget(row, colScruple)))
                unit->setCurrentIndex(qMax(0, unit->findData(component.unit)));
            Grid_Rows->item(row, colCent)->setText(component.cent);
            Grid_Rows->item(row, colValue)->setText(component.value);
            Grid_Rows->item(row, colBase)->setCheckState(component.base ? Qt::Checked : Qt::Unchecked);
        }
    }
    if (Grid_Rows->rowCount() == 0 && mode != 2) fAddRow();
    const bool view = mode == 2;
    Edit_NameFormula->setReadOnly(view || vLocked);
    Edit_Value->setReadOnly(view || vLocked);
    MaskEdit_StartDate->setReadOnly(view || vLocked);
    MaskEdit_EndDate->setReadOnly(view);
    ComboBox_Scruple->setEnabled(!view && !vLocked);
    CheckBox_Active->setEnabled(!view);
    CheckBox_Base->setEnabled(!view);
    AclOk->setEnabled(!view);
    AclInsert->setEnabled(!view);
    AclDel->setEnabled(!view);
    if (view) Grid_Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int TForm_Clr_FormulaObject::fAddRow()
{
    const int row = Grid_Rows->rowCount();
    const QSignalBlocker blocker(Grid_Rows);
    Grid_Rows->insertRow(row);
    for (int column = 0; column < colCount; ++column)
        Grid_Rows->setItem(row, column, new QTableWidgetItem);
    Grid_Rows->item(row, colName)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    Grid_Rows->item(row, colBase)
        ->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    Grid_Rows->item(row, colBase)->setCheckState(Qt::Unchecked);
    Grid_Rows->setCellWidget(row, colScruple, new QComboBox(Grid_Rows));
    return row;
}

bool TForm_Clr_FormulaObject::fSetRowItem(int row, const QString &code)
{
    FormulaData::FormulaItem item;
    const bool found = FormulaData::fActiveFormulaItem(code, &item);
    const QSignalBlocker blocker(Grid_Rows);
    auto *unit = qobject_cast<QComboBox *>(Grid_Rows->cellWidget(row, colScruple));
    unit->clear();
    if (!found) {
        Grid_Rows->item(row, colName)->setText(QString());
        Grid_Rows->item(row, colCode)->setData(Qt::UserRole, QVariant());
        return false;
    }
    Grid_Rows->item(row, colCode)->setText(code);
    Grid_Rows->item(row, colCode)->setData(Qt::UserRole, item.recNo);
    Grid_Rows->item(row, colName)->setText(item.name);
    unit->addItem(item.mainName, item.mainUnit);
    if (!item.secondUnit.isNull()) unit->addItem(item.secondName, item.secondUnit);
    return true;
}

void TForm_Clr_FormulaObject::AclShowListExecute()
{
    const int column = Grid_Rows->currentColumn();
    if (vMode == 2 || (column != colCode && column != colName)) return;
    const QStringList codes = RqstPickers::fPickItems(this, column == colName);
    int row = qMax(0, Grid_Rows->currentRow());
    if (Grid_Rows->rowCount() == 0) fAddRow();
    for (const QString &code : codes) {
        if (row >= Grid_Rows->rowCount() || !Grid_Rows->item(row, colName)->text().isEmpty()) row = fAddRow();
        fSetRowItem(row, code);
        ++row;
    }
}

void TForm_Clr_FormulaObject::AclOkExecute()
{
    const QString end = QString(MaskEdit_EndDate->text()).remove(u'/').trimmed().isEmpty()
                            ? QString()
                            : MaskEdit_EndDate->text();
    const auto value = Decimal::fromText(QString(Edit_Value->text()).remove(u',').trimmed());
    if (Edit_NameFormula->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان فرمول"));
        fSetFocus(Edit_NameFormula);
        return;
    }
    if (!value || value->isZero()) {
        pMsgEnter(QStringLiteral("مقدار"));
        fSetFocus(Edit_Value);
        return;
    }
    if (!fValidSolarDate(MaskEdit_StartDate->text())) {
        pMsgEnter(QStringLiteral("تاریخ شروع"));
        fSetFocus(MaskEdit_StartDate);
        return;
    }
    if (!end.isEmpty() && !fValidSolarDate(end)) {
        pMsgEnter(QStringLiteral("تاریخ پایان"));
        fSetFocus(MaskEdit_EndDate);
        return;
    }
    QList<QVariantMap> rows;
    for (int row = 0; row < Grid_Rows->rowCount(); ++row) {
        const QVariant object = Grid_Rows->item(row, colCode)->data(Qt::UserRole);
        if (!object.isValid() && Grid_Rows->item(row, colCode)->text().trimmed().isEmpty() &&
            Grid_Rows->item(row, colValue)->text().trimmed().isEmpty())
            continue; // an empty row left at the end
        auto *unit = qobject_cast<QComboBox *>(Grid_Rows->cellWidget(row, colScruple));
        rows << QVariantMap{
            {QStringLiteral("RNObject"), object.isValid() ? object : QVariant(0)},
            {QStringLiteral("RNScruple"), unit->currentData()},
            {QStringLiteral("Cent"), Grid_Rows->item(row, colCent)->text().remove(u',')},
            {QStringLiteral("Value"), Grid_Rows->item(row, colValue)->text().remove(u',')},
            {QStringLiteral("IsBase"), Grid_Rows->item(row, colBase)->checkState() == Qt::Checked}};
    }
    const QVariantMap formula{{QStringLiteral("RecNo"), vRecNo},
                              {QStringLiteral("RNObject"), vObject},
                              {QStringLiteral("NameFormula"), Edit_NameFormula->text().trimmed()},
                              {QStringLiteral("RNScruple"), ComboBox_Scruple->currentData()},
                              {QStringLiteral("Value"), value->toString()},
                              {QStringLiteral("StartDate"), MaskEdit_StartDate->text()},
                              {QStringLiteral("EndDate"), end},
                              {QStringLiteral("Active"), CheckBox_Active->isChecked()},
                              {QStringLiteral("IsBase"), CheckBox_Base->isChecked()},
                              {QStringLiteral("IndexType"), vType}};
    try {
        TransactionScope scope;
        vSavedRecNo = FormulaData::fSaveFormula(formula, rows, vVersion);
        scope.commit();
    } catch (const CellarDocumentRefused &refused) {
        pMsgError(refused.text);
        // A row's refusal names its row and column.
        if (refused.Line > 0 && refused.Line <= rows.size())
            Grid_Rows->setCurrentCell(refused.Line - 1, colCode);
        return;
    } catch (const SqlError &error) {
        pMsgSqlError(error.text);
        return;
    }
    accept();
}

void pRegisterFormulaObjectForms()
{
    Registry::pRegisterFormClass<TForm_Clr_FormulaObjectList>("TForm_Clr_FormulaObjectList");
}
