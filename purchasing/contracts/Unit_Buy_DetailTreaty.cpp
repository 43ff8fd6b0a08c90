#include "contracts/Unit_Buy_DetailTreaty.h"

#include "Unit_Clr_Settings.h"
#include "contracts/Unit_Buy_DetailTreatyData.h"
#include "contracts/Unit_Sal_DetailTreaty.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_AttachFile.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

namespace {
// Columns of the item rows and of the deductions.
enum ObjectColumn
{
    ColRow,
    ColKind,
    ColBarCode,
    ColCode,
    ColName,
    ColUnit,
    ColQty,
    ColRate
};
enum DeductionColumn
{
    DedRow,
    DedTitle,
    DedRate,
    DedCode,
    DedName
};

const QString Goods = QStringLiteral("کالا");
const QString Services = QStringLiteral("خدمات");

bool fValidDate(const QString &text)
{
    static const QRegularExpression date(
        QStringLiteral("^[0-9]{4}/(0[1-9]|1[0-2])/(0[1-9]|[12][0-9]|3[01])$"));
    return date.match(text).hasMatch();
}

QString fCell(QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text().trimmed() : QString();
}
} // namespace

TForm_Buy_DetailTreaty::TForm_Buy_DetailTreaty(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Buy_DetailTreaty"));
    setWindowTitle(QStringLiteral("قرارداد"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3191);
    pSetRight(Verb::Edit, 3192);
    pSetRight(Verb::Delete, 3193);
    ADO_DetailTreaty = new DataSet(this);
    MyDBGrid_Treaty = nullptr;

    MyEdit_ViewTreatyNo = new QLabel(this);
    MyEdit_TreatyNo = vFields.bindText(new QLineEdit(this), QStringLiteral("DTreatyNo"));
    MyEdit_TreatyNo->setMaxLength(30);
    MyEdit_DocumentDate = vFields.bindText(new QLineEdit(this), QStringLiteral("DocumentDate"));
    MyEdit_StartDate = vFields.bindText(new QLineEdit(this), QStringLiteral("StartDate"));
    MyEdit_EndDate = vFields.bindText(new QLineEdit(this), QStringLiteral("EndDate"));
    for (QLineEdit *edit : {MyEdit_DocumentDate, MyEdit_StartDate, MyEdit_EndDate})
        edit->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_TotAmount = new QLineEdit(this);
    MyEdit_TotAmount->setReadOnly(true);
    CheckBox_IsActive =
        vFields.bindSwitch(new QCheckBox(QStringLiteral("فعال"), this), QStringLiteral("IsActive"), true);
    MyCombo_IndexKind = new QComboBox(this);
    MyCombo_IndexKind->addItem(QStringLiteral("افزاينده قرارداد"), 1);
    MyCombo_IndexKind->addItem(QStringLiteral("کاهنده قرارداد"), -1);
    MyCombo_IndexKind = vFields.bindLookup(MyCombo_IndexKind, QStringLiteral("IndexKind"), false);
    MyEdit_RecoupmentNo = vFields.bindText(new QLineEdit(this), QStringLiteral("RecoupmentNo"), {});
    MyEdit_RecoupmentDate = vFields.bindText(new QLineEdit(this), QStringLiteral("RecoupmentDate"), {});
    MyEdit_RecoupmentFile = vFields.bindText(new QLineEdit(this), QStringLiteral("RecoupmentFile"), {});
    MyEdit_RecoupmentPeyman = vFields.bindText(new QLineEdit(this), QStringLiteral("RecoupmentPeyman"), {});
    MyEdit_RecoupmentSerial = vFields.bindText(new QLineEdit(this), QStringLiteral("RecoupmentSerial"), {});

    MyDBGrid_Object = new QTableWidget(0, 8, this);
    MyDBGrid_Object->setHorizontalHeaderLabels({QStringLiteral("رديف"), QStringLiteral("نوع محصول"),
                                                QStringLiteral("بارکد"), QStringLiteral("کد محصول"),
                                                QStringLiteral("عنوان محصول"), QStringLiteral("واحد سنجش"),
                                                QStringLiteral("مقدار"), QStringLiteral("نرخ")});
    MyDBGrid_Object->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    MyDBGrid_Object->setColumnWidth(ColRow, 40);
    MyDBGrid_Deductions = new QTableWidget(0, 5, this);
    MyDBGrid_Deductions->setHorizontalHeaderLabels({QStringLiteral("رديف"), QStringLiteral("عنوان کسورات"),
                                                    QStringLiteral("درصد"), QStringLiteral("کدمعین"),
                                                    QStringLiteral("عنوان معین")});
    MyDBGrid_Deductions->horizontalHeader()->setSectionResizeMode(DedTitle, QHeaderView::Stretch);
    MyDBGrid_Deductions->setColumnWidth(DedRow, 40);
    connect(MyDBGrid_Object, &QTableWidget::itemChanged, this, &TForm_Buy_DetailTreaty::pObjectChanged);
    connect(MyDBGrid_Deductions, &QTableWidget::itemChanged, this,
            &TForm_Buy_DetailTreaty::pDeductionChanged);
    // F7 and a double click open the cell's picker.
    connect(MyDBGrid_Object, &QTableWidget::cellDoubleClicked, this,
            [this](int, int column) { pShowObjectList(column); });
    connect(MyDBGrid_Deductions, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == DedCode || column == DedName) pSelectMoein();
    });
    AclShowList = fAddAction("AclShowList", QStringLiteral("لیست"), [this] {
        if (MyDBGrid_Deductions->hasFocus()) {
            if (MyDBGrid_Deductions->currentColumn() >= DedCode) pSelectMoein();
        } else {
            pShowObjectList(MyDBGrid_Object->currentColumn());
        }
    });
    AclShowList->setShortcut(Qt::Key_F7);
    AclShowList->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    auto *details = new QWidget(this);
    auto *detailForm = new QFormLayout(details);
    detailForm->addRow(QStringLiteral("شماره قرارداد :"), MyEdit_TreatyNo);
    detailForm->addRow(QStringLiteral("تاريخ قرارداد :"), MyEdit_DocumentDate);
    detailForm->addRow(QStringLiteral("تاريخ شروع :"), MyEdit_StartDate);
    detailForm->addRow(QStringLiteral("تاريخ پايان :"), MyEdit_EndDate);
    detailForm->addRow(QStringLiteral("جمع مبلغ قرارداد:"), MyEdit_TotAmount);
    detailForm->addRow(QStringLiteral("الحاقيه"), MyCombo_IndexKind);
    detailForm->addRow(QString(), CheckBox_IsActive);
    auto *clearance = new QWidget(this);
    auto *clearanceForm = new QFormLayout(clearance);
    clearanceForm->addRow(QStringLiteral("شماره مفاصا :"), MyEdit_RecoupmentNo);
    clearanceForm->addRow(QStringLiteral("تاريخ مفاصا :"), MyEdit_RecoupmentDate);
    clearanceForm->addRow(QStringLiteral("شماره پرونده :"), MyEdit_RecoupmentFile);
    clearanceForm->addRow(QStringLiteral("شماره پیمان :"), MyEdit_RecoupmentPeyman);
    clearanceForm->addRow(QStringLiteral("سریال :"), MyEdit_RecoupmentSerial);
    auto *objects = new QWidget(this);
    auto *objectsLayout = new QVBoxLayout(objects);
    auto *objectBar = new QToolBar(objects);
    AclOInsert = fAddAction("AclOInsert", QStringLiteral("جديد"), [this] { pAddObjectRow(); });
    AclODel = fAddAction("AclODel", QStringLiteral("حذف"), [this] {
        if (!fEditing() || MyDBGrid_Object->currentRow() < 0) return;
        MyDBGrid_Object->removeRow(MyDBGrid_Object->currentRow());
        pNumberRows(MyDBGrid_Object, ColRow);
        pSumTotal();
    });
    objectBar->addActions({AclOInsert, AclODel});
    objectsLayout->addWidget(objectBar);
    objectsLayout->addWidget(MyDBGrid_Object);
    auto *deductions = new QWidget(this);
    auto *deductionsLayout = new QVBoxLayout(deductions);
    auto *deductionBar = new QToolBar(deductions);
    AclDInsert = fAddAction("AclDInsert", QStringLiteral("جديد"), [this] { pAddDeductionRow(); });
    AclDDel = fAddAction("AclDDel", QStringLiteral("حذف"), [this] {
        if (!fEditing() || MyDBGrid_Deductions->currentRow() < 0) return;
        MyDBGrid_Deductions->removeRow(MyDBGrid_Deductions->currentRow());
        pNumberRows(MyDBGrid_Deductions, DedRow);
    });
    deductionBar->addActions({AclDInsert, AclDDel});
    deductionsLayout->addWidget(deductionBar);
    deductionsLayout->addWidget(MyDBGrid_Deductions);
    auto *pages = new QTabWidget(this);
    pages->addTab(details, QStringLiteral("مشخصات قرارداد"));
    pages->addTab(clearance, QStringLiteral("مفاصا حساب بیمه"));
    pages->addTab(objects, QStringLiteral("ليست محصولات"));
    pages->addTab(deductions, QStringLiteral("کسورات قانونی"));

    AclAttach = fAddAction("AclAttach", QStringLiteral("فايل ضميمه"), [this] {
        if (fEditing() || ADO_DetailTreaty->isEmpty()) return;
        TForm_Main_AttachFile files(this);
        files.pManagerForm(QStringLiteral("dbo"), QStringLiteral("Tbl_Buy_AttachFileTreaty"),
                           QStringLiteral("RefTreaty"),
                           ADO_DetailTreaty->value(QStringLiteral("RecNo")).toInt());
        fShowFormModal(files);
    });

    // Every detail with its item rows (a detail without any once), under right 30.
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] {
        if (fEditing()) return;
        pExportTreatyDetails(this, QStringLiteral("Tbl_Buy_DetailTreaty"),
                             QStringLiteral("Tbl_Buy_ObjectTreaty"), vRefTreaty, vHeading, true);
    });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclAttach, AclExportTo, AclFirst,
                         AclBack, AclNext, AclLast, AclExit});
    // Each detail with the version its save sends back (fEditVersion).
    const SqlStatement rows = fBuyTreatyDetailRows(0);
    ADO_DetailTreaty->setSql(rows.sql, rows.values);
    ADO_DetailTreaty->open();
    MyDBGrid_Treaty = fListGrid(ADO_DetailTreaty,
                                {{QStringLiteral("DTreatyNo"), QStringLiteral("شماره قرارداد")},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ قرارداد")},
                                 {QStringLiteral("StartDate"), QStringLiteral("تاريخ شروع")},
                                 {QStringLiteral("EndDate"), QStringLiteral("تاريخ پايان")},
                                 {QStringLiteral("TotAmount"), QStringLiteral("جمع مبلغ قرارداد")},
                                 {QStringLiteral("Active"), QStringLiteral("وضعيت")}},
                                this);
    auto *upper = new QHBoxLayout;
    upper->addWidget(pages, 3);
    upper->addWidget(MyDBGrid_Treaty, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyEdit_ViewTreatyNo);
    layout->addLayout(upper, 1);
    addEditControls(vFields.fControls() + QList<QWidget *>{MyDBGrid_Object, MyDBGrid_Deductions});
    addBrowseControls({MyDBGrid_Treaty});
    setDataSet(ADO_DetailTreaty);
    AclSearchExecute();
    resize(1100, 620);
}

TForm_Buy_DetailTreaty::~TForm_Buy_DetailTreaty()
{
    setDataSet(nullptr);
}

void TForm_Buy_DetailTreaty::pSetTreaty(int recNo, const QString &treatyNo, const QString &caption)
{
    vRefTreaty = recNo;
    vTreatyNo = treatyNo;
    vHeading = caption;
    MyEdit_ViewTreatyNo->setText(QStringLiteral("شماره قرارداد : %1    %2").arg(treatyNo, caption));
    const SqlStatement rows = fBuyTreatyDetailRows(recNo);
    ADO_DetailTreaty->setSql(rows.sql, rows.values);
    pReadList();
    ADO_DetailTreaty->last();
    AclSearchExecute();
}

void TForm_Buy_DetailTreaty::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    pLoadRows(ADO_DetailTreaty->value(QStringLiteral("RecNo")).toInt());
}

void TForm_Buy_DetailTreaty::AclClearExecute()
{
    TFormBase::AclClearExecute();
    MyEdit_TreatyNo->setText(vTreatyNo);
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    MyCombo_IndexKind->setCurrentIndex(0);
    pLoadRows(0);
}

void TForm_Buy_DetailTreaty::pLoadRows(int detail)
{
    {
        const QSignalBlocker objects(MyDBGrid_Object);
        const QSignalBlocker deductions(MyDBGrid_Deductions);
        MyDBGrid_Object->setRowCount(0);
        MyDBGrid_Deductions->setRowCount(0);
        if (detail > 0) {
            for (const BuyTreatyItemRow &stored : fBuyTreatyItemRows(detail)) {
                const int row = fNewObjectRow(stored.kind, stored.drecNo);
                pSetObject(row, stored.object);
                pSetCell(MyDBGrid_Object, row, ColBarCode, stored.barCode, stored.barCodeKey);
                pSetCell(MyDBGrid_Object, row, ColQty, stored.qty);
                pSetCell(MyDBGrid_Object, row, ColRate, stored.rate);
            }
            for (const BuyTreatyDeductionRow &stored : fBuyTreatyDeductionRows(detail)) {
                const int row = fNewDeductionRow(stored.drecNo);
                pSetCell(MyDBGrid_Deductions, row, DedTitle, stored.title);
                pSetCell(MyDBGrid_Deductions, row, DedRate, stored.rate);
                pSetCell(MyDBGrid_Deductions, row, DedCode, stored.moeinCode, stored.moein);
                pSetCell(MyDBGrid_Deductions, row, DedName, stored.moeinName);
            }
        }
    }
    pSumTotal();
}

// A row at the end: its number, kind and stored key; the cells but the typed ones are the pickers'.
int TForm_Buy_DetailTreaty::fNewObjectRow(int kind, int drecNo)
{
    const QSignalBlocker block(MyDBGrid_Object);
    const int row = MyDBGrid_Object->rowCount();
    MyDBGrid_Object->insertRow(row);
    pSetCell(MyDBGrid_Object, row, ColRow, QString::number(row + 1), drecNo);
    pSetCell(MyDBGrid_Object, row, ColKind, kind == 2 ? Services : Goods, kind);
    for (int column = ColBarCode; column <= ColRate; ++column)
        pSetCell(MyDBGrid_Object, row, column, QString());
    pEditableCells(row);
    return row;
}

int TForm_Buy_DetailTreaty::fNewDeductionRow(int drecNo)
{
    const QSignalBlocker block(MyDBGrid_Deductions);
    const int row = MyDBGrid_Deductions->rowCount();
    MyDBGrid_Deductions->insertRow(row);
    pSetCell(MyDBGrid_Deductions, row, DedRow, QString::number(row + 1), drecNo);
    for (int column = DedTitle; column <= DedName; ++column)
        pSetCell(MyDBGrid_Deductions, row, column, QString());
    for (int column : {DedRow, DedName})
        MyDBGrid_Deductions->item(row, column)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return row;
}

void TForm_Buy_DetailTreaty::pSetCell(QTableWidget *grid, int row, int column, const QString &text,
                                      const QVariant &key)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) grid->setItem(row, column, item = new QTableWidgetItem);
    item->setText(text);
    if (key.isValid()) item->setData(Qt::UserRole, key);
}

// The kind changes only while the row has no item, the barcode only on goods, the unit through its picker,
// the quantity and rate once there is an item.
void TForm_Buy_DetailTreaty::pEditableCells(int row)
{
    const QSignalBlocker block(MyDBGrid_Object);
    const bool goods = fObjectKey(row, ColKind) == 1;
    const bool item = fObjectKey(row, ColCode) > 0;
    const auto set = [&](int column, bool typed) {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (typed) flags |= Qt::ItemIsEditable;
        MyDBGrid_Object->item(row, column)->setFlags(flags);
    };
    set(ColRow, false);
    set(ColKind, false);
    set(ColBarCode, goods);
    set(ColCode, true);
    set(ColName, true);
    set(ColUnit, false);
    set(ColQty, item);
    set(ColRate, item);
}

int TForm_Buy_DetailTreaty::fObjectKey(int row, int column) const
{
    const QTableWidgetItem *item = MyDBGrid_Object->item(row, column);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// The item found for the row (key, code, name, main unit and its name, second unit); an empty key clears it.
void TForm_Buy_DetailTreaty::pSetObject(int row, const QVariantList &found)
{
    const QSignalBlocker block(MyDBGrid_Object);
    const bool known = found.value(0).toInt() > 0;
    pSetCell(MyDBGrid_Object, row, ColCode,
             known ? found.value(1).toString() : fCell(MyDBGrid_Object, row, ColCode),
             known ? found.value(0) : QVariant(0));
    if (known) pSetCell(MyDBGrid_Object, row, ColName, found.value(2).toString());
    pSetCell(MyDBGrid_Object, row, ColUnit, known ? found.value(4).toString() : QString(),
             known ? found.value(3) : QVariant(0));
    MyDBGrid_Object->item(row, ColUnit)->setData(Qt::UserRole + 1, known ? found.value(5).toInt() : 0);
    // A barcode names its item: the one filling the row from it sets it again.
    pSetCell(MyDBGrid_Object, row, ColBarCode, QString(), 0);
    pEditableCells(row);
}

// The item of a goods or service row by its code or title; an empty list when none.
QVariantList TForm_Buy_DetailTreaty::fFindObject(int kind, const QString &field, const QString &text) const
{
    return fBuyTreatyFindObject(kind, field == QLatin1String("Code"), text);
}

// A typed barcode, code or title completes the row; a typed quantity or rate changes the total.
void TForm_Buy_DetailTreaty::pObjectChanged(QTableWidgetItem *item)
{
    const int row = item->row();
    const QString text = item->text().trimmed();
    const int kind = fObjectKey(row, ColKind);
    if (item->column() == ColBarCode) {
        pFillFromBarCode(row, text);
    } else if (item->column() == ColCode || item->column() == ColName) {
        const QVariantList found =
            text.isEmpty()
                ? QVariantList{}
                : fFindObject(kind,
                              item->column() == ColCode ? QStringLiteral("Code") : QStringLiteral("Name"),
                              text);
        pSetObject(row, found);
        if (found.isEmpty()) {
            const QSignalBlocker block(MyDBGrid_Object);
            if (item->column() == ColName) pSetCell(MyDBGrid_Object, row, ColCode, QString(), 0);
        }
    }
    pSumTotal();
}

void TForm_Buy_DetailTreaty::pFillFromBarCode(int row, const QString &barCode)
{
    const BuyTreatyBarCode found = fBuyTreatyBarCode(barCode);
    if (barCode.isEmpty() || !found.key.isValid()) {
        const QSignalBlocker block(MyDBGrid_Object);
        MyDBGrid_Object->item(row, ColBarCode)->setData(Qt::UserRole, 0);
        return;
    }
    // The barcode's own unit is the unit the quantity is entered in.
    pSetObject(row, found.object);
    const QSignalBlocker block(MyDBGrid_Object);
    pSetCell(MyDBGrid_Object, row, ColBarCode, barCode, found.key);
}

void TForm_Buy_DetailTreaty::pDeductionChanged(QTableWidgetItem *item)
{
    if (item->column() != DedCode) return;
    const int row = item->row();
    const KeyName moein = fBuyTreatyMoein(item->text().trimmed());
    const bool found = moein.key.isValid();
    const QSignalBlocker block(MyDBGrid_Deductions);
    item->setData(Qt::UserRole, found ? moein.key : QVariant(0));
    pSetCell(MyDBGrid_Deductions, row, DedName, found ? moein.name : QString());
}

// Rows numbered 1, 2, 3 ... again after a delete.
void TForm_Buy_DetailTreaty::pNumberRows(QTableWidget *grid, int column)
{
    const QSignalBlocker block(grid);
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->item(row, column)->setText(QString::number(row + 1));
}

// A pick list of the statement's rows: the chosen rows' values, several when the list allows it.
QList<QVariantList> TForm_Buy_DetailTreaty::fPick(const QString &title, const SqlStatement &rows,
                                                  const QList<QPair<QString, QString>> &columns, bool several)
{
    TForm_MultiList list(this);
    list.ColumnClear();
    for (const auto &[field, caption] : columns)
        list.ColumnAdd(field, caption, QStringLiteral("150"), QStringLiteral("Char"),
                       QStringLiteral("edNone"), QStringLiteral("50"));
    list.FormInit(rows.sql, title, QString(), rows.values, several, 0, 0, false, true);
    if (fShowFormModal(list) != QDialog::Accepted) return {};
    QList<QVariantList> chosen;
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        QVariantList record;
        for (const QString &field : list.ADO_MultiList->fieldNames())
            record << list.ADO_MultiList->value(field);
        chosen << record;
    }
    return chosen;
}

void TForm_Buy_DetailTreaty::pShowObjectList(int column)
{
    const int row = MyDBGrid_Object->currentRow();
    if (!fEditing() || row < 0) return;
    try {
        if (column == ColKind) {
            if (fObjectKey(row, ColCode) > 0) return;
            const QList<QVariantList> kind =
                fPick(QStringLiteral("لیست محصولات قابل فروش"), fBuyTreatyKindPick(),
                      {{QStringLiteral("ServiceName"), QStringLiteral("عنوان")}}, false);
            if (kind.isEmpty()) return;
            vKind = kind.first().value(0).toInt();
            pSetCell(MyDBGrid_Object, row, ColKind, vKind == 2 ? Services : Goods, vKind);
            pEditableCells(row);
        } else if (column == ColBarCode && fObjectKey(row, ColKind) == 1) {
            const QList<QVariantList> barCode =
                fPick(QStringLiteral("لیست بارکد کالا"), fBuyTreatyBarCodePick(),
                      {{QStringLiteral("BarCode"), QStringLiteral("بارکد")},
                       {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                       {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")}},
                      false);
            if (!barCode.isEmpty())
                MyDBGrid_Object->item(row, ColBarCode)->setText(barCode.first().value(0).toString());
        } else if (column == ColCode || column == ColName) {
            pPickObjects(row);
        } else if (column == ColUnit) {
            pPickUnit(row);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

// Goods with their inventory kind, or the purchasable services; several chosen fill this row and new ones.
void TForm_Buy_DetailTreaty::pPickObjects(int row)
{
    const int kind = fObjectKey(row, ColKind);
    const QList<QVariantList> chosen = fPick(QStringLiteral("لیست محصولات"), fBuyTreatyObjectPick(kind),
                                             {{QStringLiteral("CodeObject"), QStringLiteral("کد")},
                                              {QStringLiteral("NameObject"), QStringLiteral("عنوان")},
                                              {QStringLiteral("NameKind"), QStringLiteral("نوع محصول")}},
                                             true);
    for (int i = 0; i < chosen.size(); ++i) {
        const int target = i == 0 ? row : fNewObjectRow(kind);
        MyDBGrid_Object->item(target, ColCode)->setText(chosen.at(i).value(0).toString());
    }
    if (!chosen.isEmpty()) MyDBGrid_Object->setCurrentCell(row, ColQty);
}

// The quantity is entered in the item's main or second unit.
void TForm_Buy_DetailTreaty::pPickUnit(int row)
{
    if (fObjectKey(row, ColKind) != 1 ||
        MyDBGrid_Object->item(row, ColUnit)->data(Qt::UserRole + 1).toInt() <= 0)
        return;
    const QList<QVariantList> unit =
        fPick(QStringLiteral("واحد سنجش"), fBuyTreatyUnitPick(fObjectKey(row, ColCode)),
              {{QStringLiteral("NameScruple"), QStringLiteral("عنوان")}}, false);
    if (unit.isEmpty()) return;
    const QSignalBlocker block(MyDBGrid_Object);
    pSetCell(MyDBGrid_Object, row, ColUnit, unit.first().value(1).toString(), unit.first().value(0));
}

void TForm_Buy_DetailTreaty::pSelectMoein()
{
    const int row = MyDBGrid_Deductions->currentRow();
    if (!fEditing() || row < 0) return;
    try {
        const QList<QVariantList> moein = fPick(QStringLiteral("ليست حسابهاي کل"), fBuyTreatyMoeinPick(),
                                                {{QStringLiteral("NameMoein"), QStringLiteral("عنوان")},
                                                 {QStringLiteral("CodeMoein"), QStringLiteral("کد")}},
                                                false);
        if (!moein.isEmpty())
            MyDBGrid_Deductions->item(row, DedCode)->setText(moein.first().value(0).toString());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Buy_DetailTreaty::pAddObjectRow()
{
    if (!fEditing()) return;
    const int row = fNewObjectRow(vKind);
    MyDBGrid_Object->setCurrentCell(row, ColBarCode);
}

void TForm_Buy_DetailTreaty::pAddDeductionRow()
{
    if (!fEditing()) return;
    const int row = fNewDeductionRow();
    MyDBGrid_Deductions->setCurrentCell(row, DedTitle);
}

// The shown total; the stored one is the server's.
void TForm_Buy_DetailTreaty::pSumTotal()
{
    Exact total = Money();
    for (int row = 0; row < MyDBGrid_Object->rowCount(); ++row)
        total = total + Exact(fStrToMoney(fCell(MyDBGrid_Object, row, ColQty))) *
                            Exact(fStrToMoney(fCell(MyDBGrid_Object, row, ColRate)));
    MyEdit_TotAmount->setText(fFormatThousands(total.convert(0)));
}

void TForm_Buy_DetailTreaty::AclEditExecute()
{
    if (ADO_DetailTreaty->isEmpty()) return;
    if (fBuyTreatyHasLaterDetail(vRefTreaty, ADO_DetailTreaty->value(QStringLiteral("Priority")))) {
        if (fVerbDenied(Verb::Edit)) return;
        pMsgError(QStringLiteral("بعد از قرارداد انتخابی ، قرارداد دیگری تعریف شده است."));
        return;
    }
    TFormBase::AclEditExecute();
}

bool TForm_Buy_DetailTreaty::fErrorInsert()
{
    if (MyEdit_TreatyNo->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("شماره قرارداد"));
        MyEdit_TreatyNo->setFocus();
        return true;
    }
    const QList<QPair<QLineEdit *, QString>> dates{{MyEdit_DocumentDate, QStringLiteral("تاریخ قرارداد")},
                                                   {MyEdit_StartDate, QStringLiteral("تاریخ شروع")},
                                                   {MyEdit_EndDate, QStringLiteral("تاریخ پایان")}};
    for (const auto &[edit, word] : dates)
        if (!fValidDate(edit->text())) {
            pMsgEnter(word);
            edit->setFocus();
            return true;
        }
    return false;
}

void TForm_Buy_DetailTreaty::pSave()
{
    QJsonObject detail{
        {QStringLiteral("RecNo"), vNew ? 0 : ADO_DetailTreaty->value(QStringLiteral("RecNo")).toInt()},
        {QStringLiteral("RefTreaty"), vRefTreaty}};
    for (const QString &column :
         {QStringLiteral("DTreatyNo"), QStringLiteral("DocumentDate"), QStringLiteral("StartDate"),
          QStringLiteral("EndDate"), QStringLiteral("RecoupmentNo"), QStringLiteral("RecoupmentDate"),
          QStringLiteral("RecoupmentFile"), QStringLiteral("RecoupmentPeyman"),
          QStringLiteral("RecoupmentSerial")})
        detail.insert(column, vFields.fValue(column).toString());
    detail.insert(QStringLiteral("IsActive"), CheckBox_IsActive->isChecked() ? 1 : 0);
    detail.insert(QStringLiteral("IndexKind"), MyCombo_IndexKind->currentData().toInt());
    QJsonArray items;
    for (int row = 0; row < MyDBGrid_Object->rowCount(); ++row)
        items.append(QJsonObject{{QStringLiteral("DRecNo"), fObjectKey(row, ColRow)},
                                 {QStringLiteral("KindOfService"), fObjectKey(row, ColKind)},
                                 {QStringLiteral("RefBarCode"), fObjectKey(row, ColBarCode)},
                                 {QStringLiteral("RefObject"), fObjectKey(row, ColCode)},
                                 {QStringLiteral("RefScruple"), fObjectKey(row, ColUnit)},
                                 {QStringLiteral("Qty"), fCell(MyDBGrid_Object, row, ColQty)},
                                 {QStringLiteral("Rate"), fCell(MyDBGrid_Object, row, ColRate)}});
    QJsonArray deductions;
    for (int row = 0; row < MyDBGrid_Deductions->rowCount(); ++row)
        deductions.append(QJsonObject{
            {QStringLiteral("DRecNo"), MyDBGrid_Deductions->item(row, DedRow)->data(Qt::UserRole).toInt()},
            {QStringLiteral("DeductionsTitle"), fCell(MyDBGrid_Deductions, row, DedTitle)},
            {QStringLiteral("Rate"), fCell(MyDBGrid_Deductions, row, DedRate)},
            {QStringLiteral("RNMoein"),
             MyDBGrid_Deductions->item(row, DedCode)->data(Qt::UserRole).toInt()}});
    vSavedRecNo = fBuySaveTreatyDetail(detail, items, deductions, fEditVersion());
}

QVariantList TForm_Buy_DetailTreaty::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Buy_DetailTreaty::pDelete()
{
    pBuyDeleteTreatyDetail(ADO_DetailTreaty->value(QStringLiteral("RecNo")));
}
