#include "formulas/Unit_Clr_DefineMasterSemi.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "formulas/Unit_Clr_FormulaData.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

namespace {
// The item of a code: key and name; key 0 when there is none.
std::pair<int, QString> fItem(const QString &code)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, NameObject FROM Tbl_Clr_DefineObject WHERE Company = ? AND "
                                  "CodeObject = ?"),
                   {Session.CompanyCode, code});
    return q.next() ? std::pair{q.value(0).toInt(), q.value(1).toString()} : std::pair{0, QString()};
}
} // namespace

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
        {QStringLiteral("کد کالا"), QStringLiteral("نام کالا"), QStringLiteral("ضريب وزني/ریالی")});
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
    toolBar->addAction(QStringLiteral("خروج"), this, &QDialog::reject);

    auto *masterRow = new QHBoxLayout;
    masterRow->addWidget(new QLabel(QStringLiteral("محصول سرگروه:"), this));
    masterRow->addWidget(MyEdit_CodeObject);
    masterRow->addWidget(pick);
    masterRow->addWidget(Label_NameObject, 1);
    auto *lists = new QHBoxLayout;
    lists->addWidget(MyDBGrid_Master, 1);
    lists->addWidget(MyDBGrid_Components, 2);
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
    ADO_Master->setSql(
        QStringLiteral("SELECT DISTINCT o.RecNo, o.CodeObject, o.NameObject FROM Tbl_Clr_DefineMasterSemi m "
                       "JOIN Tbl_Clr_DefineObject o ON o.Company = m.Company AND o.RecNo = m.RNGroups "
                       "WHERE m.Company = ? ORDER BY o.CodeObject"),
        {Session.CompanyCode});
    ADO_Master->close();
    ADO_Master->open();
    if (vMaster) ADO_Master->locate({QStringLiteral("RecNo")}, {vMaster});
}

bool TForm_Clr_DefineMasterSemi::fSetMaster(const QString &code)
{
    const auto [recNo, name] = fItem(code);
    vMaster = recNo;
    MyEdit_CodeObject->setText(recNo ? code : QString());
    Label_NameObject->setText(name);
    const QSignalBlocker blocker(MyDBGrid_Components);
    MyDBGrid_Components->setRowCount(0);
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT o.CodeObject, o.NameObject, trim_scale(m.Ratio), m.RNObject "
                       "FROM Tbl_Clr_DefineMasterSemi m JOIN Tbl_Clr_DefineObject o ON o.Company = "
                       "m.Company AND o.RecNo = m.RNObject WHERE m.Company = ? AND m.RNGroups = ? "
                       "ORDER BY m.RecNo"),
        {Session.CompanyCode, recNo});
    while (q.next()) {
        const int row = fAddRow();
        MyDBGrid_Components->item(row, colCode)->setText(q.value(0).toString());
        MyDBGrid_Components->item(row, colCode)->setData(Qt::UserRole, q.value(3));
        MyDBGrid_Components->item(row, colName)->setText(q.value(1).toString());
        MyDBGrid_Components->item(row, colRatio)->setText(q.value(2).toString());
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
    const auto [recNo, name] = fItem(code);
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
    QList<QVariantMap> rows;
    Decimal total;
    for (int row = 0; row < MyDBGrid_Components->rowCount(); ++row) {
        const QVariant object = MyDBGrid_Components->item(row, colCode)->data(Qt::UserRole);
        const QString ratio = MyDBGrid_Components->item(row, colRatio)->text().remove(u',').trimmed();
        if (!object.isValid() && ratio.isEmpty()) continue;
        total += Decimal::fromText(ratio).value_or(Decimal());
        rows << QVariantMap{{QStringLiteral("RNObject"), object.isValid() ? object : QVariant(0)},
                            {QStringLiteral("Ratio"), ratio}};
    }
    if (!rows.isEmpty() && total != Decimal::fromText(u"100").value()) {
        pMsgError(QStringLiteral(".جمع ضریب وزنی ها بایستی 100باشد"));
        return false;
    }
    try {
        TransactionScope scope;
        FormulaData::pSaveMasterSemi(vMaster, rows);
        scope.commit();
    } catch (const CellarDocumentRefused &refused) {
        pMsgError(refused.text);
        if (refused.Line > 0) MyDBGrid_Components->setCurrentCell(refused.Line - 1, colCode);
        return false;
    } catch (const SqlError &error) {
        pMsgSqlError(error.text);
        return false;
    }
    pBalloonStatus(1);
    pReadMasters();
    return true;
}

void pRegisterMasterSemiForm()
{
    Registry::pRegisterFormClass<TForm_Clr_DefineMasterSemi>("TForm_Clr_DefineMasterSemi");
}
