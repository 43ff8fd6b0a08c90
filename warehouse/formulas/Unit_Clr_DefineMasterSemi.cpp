#include "formulas/Unit_Clr_DefineMasterSemi.h"

#include "Unit_Clr_ExcelImport.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "formulas/Unit_Clr_FormulaData.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <tuple>

TForm_Clr_DefineMasterSemi::TForm_Clr_DefineMasterSemi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_DefineMasterSemi"));
    setWindowTitle(QStringLiteral("تعريف اجزاي محصولات سرگروه"));
    setLayoutDirection(Qt::RightToLeft);
    MyEdit_CodeObject = new QLineEdit(this);
    Label_NameObject = new QLabel(this);
    auto *pick = new QToolButton(this);
    pick->setText(QStringLiteral("..."));
    ADO_Master = new DataSet(this);
    MyDBGrid_Master = fListGrid(ADO_Master,
                                {{QStringLiteral("CodeObject"), QStringLiteral("کد محصول")},
                                 {QStringLiteral("NameObject"), QStringLiteral("نام محصول")}},
                                this);
    MyDBGrid_Components = new QTableWidget(0, colCount, this);
    MyDBGrid_Components->setHorizontalHeaderLabels(
        {QStringLiteral("کد کالا"), QStringLiteral("نام کالا"), QStringLiteral("ضريب وزني/ریالی"),
         QStringLiteral("زمان سربار"), QStringLiteral("زمان دستمزد")});
    MyDBGrid_Components->setColumnHidden(colOverheadtime, true);
    MyDBGrid_Components->setColumnHidden(colTimewage, true);
    MyDBGrid_Components->horizontalHeader()->setSectionResizeMode(colName, QHeaderView::Stretch);
    connect(MyDBGrid_Components, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (column == colCode &&
            !fSetComponent(row, MyDBGrid_Components->item(row, colCode)->text().trimmed()))
            pMsgError(QStringLiteral("کد کالا را وارد کنید"));
    });

    auto *toolBar = new QToolBar(this);
    QAction *add = toolBar->addAction(QStringLiteral("جدید"), this, [this] {
        if (vMaster) MyDBGrid_Components->setCurrentCell(fAddRow(), colCode);
    });
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    toolBar->addAction(QStringLiteral("حذف"), this, [this] {
        if (MyDBGrid_Components->currentRow() >= 0 && fMsgDelete() == mrYes)
            MyDBGrid_Components->removeRow(MyDBGrid_Components->currentRow());
    });
    QAction *ok = toolBar->addAction(QStringLiteral("ذخیره"), this, [this] { AclOkExecute(); });
    ok->setShortcut(QKeySequence(Qt::Key_F2));
    toolBar->addAction(QStringLiteral("لغو"), this, [this] {
        if (fMsgYesNo(QStringLiteral("آیا تغییرات لغو شود؟")) == mrYes) fSetMaster(MyEdit_CodeObject->text());
    });
    toolBar->addAction(QStringLiteral("لیست کالاها"), this, [this] {
        if (!vMaster) return;
        for (const QString &code : RqstPickers::fPickItems(this, false))
            fSetComponent(fAddRow(), code);
    });
    QAction *printing = toolBar->addAction(QStringLiteral("چاپ"), this, [this] { pPrint(1); });
    printing->setObjectName(QStringLiteral("AclPrinting"));
    QAction *preview = toolBar->addAction(QStringLiteral("پيش نمايش"), this, [this] { pPrint(2); });
    preview->setObjectName(QStringLiteral("AclPrintPreview"));
    preview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *design = toolBar->addAction(QStringLiteral("طراحي"), this, [this] { pPrint(3); });
    design->setObjectName(QStringLiteral("AclPrintSetup"));
    QAction *exportTo =
        toolBar->addAction(QStringLiteral("خروجي به"), this, [this] { AclExportToExecute(); });
    exportTo->setObjectName(QStringLiteral("AclExportTo"));
    toolBar->addAction(QStringLiteral("خروج"), this, &QDialog::reject);

    auto *masterRow = new QHBoxLayout;
    masterRow->addWidget(new QLabel(QStringLiteral("محصول سرگروه:"), this));
    masterRow->addWidget(MyEdit_CodeObject);
    masterRow->addWidget(pick);
    masterRow->addWidget(Label_NameObject, 1);
    auto *lists = new QHBoxLayout;
    for (const auto &[grid, title, stretch] :
         {std::tuple{static_cast<QWidget *>(MyDBGrid_Master), "لیست محصولات", 1},
          std::tuple{static_cast<QWidget *>(MyDBGrid_Components), "لیست اجزاء محصول", 2}}) {
        auto *box = new QGroupBox(QString::fromUtf8(title), this);
        (new QVBoxLayout(box))->addWidget(grid);
        lists->addWidget(box, stretch);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(masterRow);
    layout->addLayout(lists, 1);
    resize(820, 520);

    connect(MyEdit_CodeObject, &QLineEdit::editingFinished, this, [this] {
        if (!fSetMaster(MyEdit_CodeObject->text().trimmed()))
            pMsgError(QStringLiteral("کد کالا را وارد کنید"));
    });
    connect(pick, &QToolButton::clicked, this, [this] {
        const QStringList codes = RqstPickers::fPickItems(this, false);
        if (!codes.isEmpty()) fSetMaster(codes.first());
    });
    connect(ADO_Master, &DataSet::currentChanged, this, [this] {
        if (!ADO_Master->isEmpty()) fSetMaster(ADO_Master->asString(QStringLiteral("CodeObject")));
    });
    pReadMasters();
}

void TForm_Clr_DefineMasterSemi::pReadMasters()
{
    const SqlStatement masters = FormulaData::fMasterRows();
    ADO_Master->setSql(masters.sql, masters.values);
    ADO_Master->close();
    ADO_Master->open();
    if (vMaster) ADO_Master->locate({QStringLiteral("RecNo")}, {vMaster});
}

bool TForm_Clr_DefineMasterSemi::fSetMaster(const QString &code)
{
    const auto [recNo, name] = FormulaData::fItemByCode(code);
    vMaster = recNo;
    MyEdit_CodeObject->setText(recNo ? code : QString());
    Label_NameObject->setText(name);
    const QSignalBlocker blocker(MyDBGrid_Components);
    MyDBGrid_Components->setRowCount(0);
    // Read before the rows: a change in between refuses the save, never lets it through.
    vVersion =
        recNo ? fRecordVersion(QStringLiteral("clr.mastersemi"), {QString::number(recNo)}) : QVariant();
    for (const FormulaData::MasterComponent &component : FormulaData::fMasterComponents(recNo)) {
        const int row = fAddRow();
        MyDBGrid_Components->item(row, colCode)->setText(component.code);
        MyDBGrid_Components->item(row, colCode)->setData(Qt::UserRole, component.item);
        MyDBGrid_Components->item(row, colName)->setText(component.name);
        MyDBGrid_Components->item(row, colRatio)->setText(component.ratio);
        MyDBGrid_Components->item(row, colOverheadtime)->setText(component.overhead);
        MyDBGrid_Components->item(row, colTimewage)->setText(component.wage);
    }
    return recNo > 0;
}

int TForm_Clr_DefineMasterSemi::fAddRow()
{
    const QSignalBlocker blocker(MyDBGrid_Components);
    const int row = MyDBGrid_Components->rowCount();
    MyDBGrid_Components->insertRow(row);
    for (int column = 0; column < colCount; ++column)
        MyDBGrid_Components->setItem(row, column, new QTableWidgetItem);
    MyDBGrid_Components->item(row, colName)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return row;
}

bool TForm_Clr_DefineMasterSemi::fSetComponent(int row, const QString &code)
{
    const auto [recNo, name] = FormulaData::fItemByCode(code);
    const QSignalBlocker blocker(MyDBGrid_Components);
    MyDBGrid_Components->item(row, colCode)->setText(recNo ? code : QString());
    MyDBGrid_Components->item(row, colCode)->setData(Qt::UserRole, recNo ? QVariant(recNo) : QVariant());
    MyDBGrid_Components->item(row, colName)->setText(name);
    return recNo > 0;
}

bool TForm_Clr_DefineMasterSemi::AclOkExecute()
{
    if (!vMaster) {
        pMsgEnter(QStringLiteral("محصول سرگروه"));
        return false;
    }
    if (fAccessDenied(QStringLiteral("ثبت اجزاي محصولات سرگروه"), 13591)) return false;
    const QList<QVariantMap> rows = fRows();
    Decimal total;
    for (const QVariantMap &row : rows)
        total += Decimal::fromText(row.value(QStringLiteral("Ratio")).toString()).value_or(Decimal());
    if (!rows.isEmpty() && total != Decimal::fromText(u"100").value()) {
        pMsgError(QStringLiteral(".جمع ضریب وزنی ها بایستی 100باشد"));
        return false;
    }
    try {
        TransactionScope scope;
        FormulaData::pSaveMasterSemi(vMaster, rows, vVersion);
        scope.commit();
    } catch (const CellarDocumentRefused &refused) {
        pMsgError(refused.text);
        if (refused.Line > 0) MyDBGrid_Components->setCurrentCell(refused.Line - 1, colCode);
        return false;
    } catch (const SqlError &error) {
        // Changed by another user since read: shown, and the stored components read again if the user wants.
        if (fChangedElsewhere(error)) {
            if (fRefusedReadAgain(error)) fSetMaster(MyEdit_CodeObject->text());
        } else {
            pMsgSqlError(error.text);
        }
        return false;
    }
    pBalloonStatus(1);
    pReadMasters();
    return true;
}

QList<QVariantMap> TForm_Clr_DefineMasterSemi::fRows() const
{
    QList<QVariantMap> rows;
    for (int row = 0; row < MyDBGrid_Components->rowCount(); ++row) {
        const auto text = [&](int column) {
            return MyDBGrid_Components->item(row, column)->text().remove(u',').trimmed();
        };
        const QVariant object = MyDBGrid_Components->item(row, colCode)->data(Qt::UserRole);
        if (!object.isValid() && text(colRatio).isEmpty()) continue;
        rows << QVariantMap{{QStringLiteral("RNObject"), object.isValid() ? object : QVariant(0)},
                            {QStringLiteral("CodeObject"), text(colCode)},
                            {QStringLiteral("NameObject"), MyDBGrid_Components->item(row, colName)->text()},
                            {QStringLiteral("Ratio"), text(colRatio)},
                            {QStringLiteral("Overheadtime"), text(colOverheadtime)},
                            {QStringLiteral("Timewage"), text(colTimewage)}};
    }
    return rows;
}

void TForm_Clr_DefineMasterSemi::pPrint(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    // One line a component under its master product, which the template groups by.
    DataSet rows;
    const SqlStatement printed = FormulaData::fMasterPrintRows();
    rows.setSql(printed.sql, printed.values);
    try {
        rows.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error.text);
        return;
    }
    pReportQuery(mode, QStringLiteral("Rep_Clr_DefineMasterSemi"), windowTitle(), rows);
}

void TForm_Clr_DefineMasterSemi::AclExportToExecute()
{
    // The grid's rows as they stand, saved or not.
    DataSet rows;
    const SqlStatement typed = FormulaData::fMasterTypedRows(CellarDocumentsData::fJson(fRows()));
    rows.setSql(typed.sql, typed.values);
    try {
        rows.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error.text);
        return;
    }
    TMyDBGrid *grid = fListGrid(&rows,
                                {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                 {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                                 {QStringLiteral("Ratio"), QStringLiteral("ضريب وزني/ریالی")}},
                                this);
    grid->hide();
    const QString title = QStringLiteral(" محصول") + MyEdit_CodeObject->text() + QStringLiteral(" ,") +
                          Label_NameObject->text();
    ClrExcelImport::pExportGrid(this, &rows, grid, title);
    delete grid;
}

void pRegisterMasterSemiForm()
{
    Registry::pRegisterFormClass<TForm_Clr_DefineMasterSemi>("TForm_Clr_DefineMasterSemi");
}
