#include "insurance/Unit_Fee_DefineArmInsurance.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "insurance/Unit_Fee_DefineInsurance.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Fee_DefineArmInsurance::TForm_Fee_DefineArmInsurance(QWidget *parent)
    : TFee_DefineArmForm(parent, QStringLiteral("Form_Fee_DefineArmInsurance"),
                         QStringLiteral("تعريف شعب بيمه و شماره هاي رديف پيمان"),
                         QStringLiteral("Tbl_Fee_DefineArmInsurance"), 630, 631, 632)
{
    ADO_DefineArmInsurance = new DataSet(this);
    Label_NameInsurance = new QLabel(this);
    Label_NameInsurance->setObjectName(QStringLiteral("Label_NameInsurance"));
    MyEdit_NameArm = fArmEdit("MyEdit_NameArm", 30, false);
    MyEdit_NoArm = fArmEdit("MyEdit_NoArm", 10, true);
    pMakeCity();
    MyEdit_TeleArm = fArmEdit("MyEdit_TeleArm", 12, true);
    pMakeAddress();
    vFields.bindText(MyEdit_NameArm, QStringLiteral("NameArm"));
    vFields.bindText(MyEdit_NoArm, QStringLiteral("NoArm"));
    vFields.bindLookup(ComboBox_City, QStringLiteral("CityCode"));
    vFields.bindText(MyEdit_TeleArm, QStringLiteral("TeleArm"));
    vFields.bindLookup(ComboBox_Company, QStringLiteral("Acc_RNCompany"));

    Grid_PromiseNO = new QTableWidget(0, 1, this);
    Grid_PromiseNO->setObjectName(QStringLiteral("Grid_PromiseNO"));
    Grid_PromiseNO->setHorizontalHeaderLabels({QStringLiteral("شماره رديف پيمان")});
    Grid_PromiseNO->horizontalHeader()->setStretchLastSection(true);
    Grid_PromiseNO->installEventFilter(this);
    AclAddRow = fAddAction("AclAddRow", QStringLiteral("ايجاد يک خط جديد"), [this] {
        Grid_PromiseNO->insertRow(Grid_PromiseNO->rowCount());
        Grid_PromiseNO->setItem(Grid_PromiseNO->rowCount() - 1, 0, new QTableWidgetItem);
    });
    AclDeleteRow = fAddAction("AclDeleteRow", QStringLiteral("حذف خط جاري"), [this] {
        if (Grid_PromiseNO->currentRow() >= 0) Grid_PromiseNO->removeRow(Grid_PromiseNO->currentRow());
    });

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("عنوان بيمه :"), Label_NameInsurance);
    fields->addRow(QStringLiteral("نام شعبه:"), MyEdit_NameArm);
    fields->addRow(QStringLiteral("کـــد شـعبه:"), MyEdit_NoArm);
    fields->addRow(QStringLiteral("نام شهر:"), ComboBox_City);
    fields->addRow(QStringLiteral("شماره تماس:"), fPhoneRow());
    fields->addRow(QStringLiteral("نشاني:"), Memo_AddressArm);
    fields->addRow(QStringLiteral("تفصیلی :"), ComboBox_Company);
    auto *promises = new QVBoxLayout;
    auto *promiseBar = new QToolBar(this);
    promiseBar->addActions({AclAddRow, AclDeleteRow});
    promiseBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    promises->addWidget(promiseBar);
    promises->addWidget(Grid_PromiseNO, 1);
    auto *top = new QHBoxLayout;
    top->addLayout(fields, 2);
    top->addLayout(promises, 1);

    MyDBGrid_ListArm = fListGrid(ADO_DefineArmInsurance,
                                 {{QStringLiteral("NameArm"), QStringLiteral("نام شعبه")},
                                  {QStringLiteral("NoArm"), QStringLiteral("کد شعبه")},
                                  {QStringLiteral("NameCity"), QStringLiteral("نام شهر")},
                                  {QStringLiteral("NameCompany"), QStringLiteral("تفصیلی")}},
                                 this);
    MyDBGrid_ListArm->setObjectName(QStringLiteral("MyDBGrid_ListArm"));
    pLayOut(top, {Grid_PromiseNO, promiseBar});
    pSetInsurance(0);
    setDataSet(ADO_DefineArmInsurance);
    resize(900, 560);
}

void TForm_Fee_DefineArmInsurance::pSetInsurance(int code)
{
    const InsuranceKind kind = fInsuranceKind(code);
    vCodeInsurance = kind.code;
    const QString name = kind.title;
    Label_NameInsurance->setText(name);
    ADO_DefineArmInsurance->setSql(
        QStringLiteral(
            "SELECT a.CodeArm, a.NameArm, a.NoArm, a.CityCode, a.TeleArm, a.AddressArm, a.Acc_RNCompany,"
            " g.Name AS NameCity, g.Code AS PreNumber, p.NameCompany"
            " FROM Tbl_Fee_DefineArmInsurance a"
            " LEFT JOIN Tbl_Main_Geography g ON g.Company = a.Company AND g.Parent = a.CityCode"
            " LEFT JOIN Tbl_Acc_DefineCompany p ON p.Company = a.Company AND p.RecNo = a.Acc_RNCompany"
            " WHERE a.Company = ? AND a.CodeInsurance = ? ORDER BY a.CodeArm"),
        {Session.CompanyCode, vCodeInsurance});
    pReOpenDataSet(*ADO_DefineArmInsurance, QString());
    AclSearchExecute();
}

void TForm_Fee_DefineArmInsurance::AclFetchExecute()
{
    TFee_DefineArmForm::AclFetchExecute();
    QStringList rows;
    try {
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT PromiseNO FROM Tbl_Fee_DefinePromiseNO WHERE Company = ? AND"
                                      " CodeArm = ? ORDER BY PromiseNO"),
                       {Session.CompanyCode, vCodeArm});
        while (q.next())
            rows << q.value(0).toString();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pSetPromiseRows(rows);
}

void TForm_Fee_DefineArmInsurance::AclClearExecute()
{
    TFee_DefineArmForm::AclClearExecute();
    pSetPromiseRows({});
}

void TForm_Fee_DefineArmInsurance::pSetPromiseRows(const QStringList &rows)
{
    Grid_PromiseNO->setRowCount(0);
    for (const QString &row : rows) {
        Grid_PromiseNO->insertRow(Grid_PromiseNO->rowCount());
        Grid_PromiseNO->setItem(Grid_PromiseNO->rowCount() - 1, 0, new QTableWidgetItem(row));
    }
}

QStringList TForm_Fee_DefineArmInsurance::fPromiseRows() const
{
    QStringList rows;
    for (int i = 0; i < Grid_PromiseNO->rowCount(); ++i)
        if (const QTableWidgetItem *item = Grid_PromiseNO->item(i, 0);
            item && !item->text().trimmed().isEmpty())
            rows << item->text().trimmed();
    return rows;
}

bool TForm_Fee_DefineArmInsurance::RepeatValue() const
{
    const QStringList rows = fPromiseRows();
    return QSet<QString>(rows.begin(), rows.end()).size() != rows.size();
}

// "+" adds a row and "-" deletes the current one, only while the branch is entered or edited.
bool TForm_Fee_DefineArmInsurance::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid_PromiseNO && event->type() == QEvent::KeyPress &&
        !Grid_PromiseNO->isPersistentEditorOpen(Grid_PromiseNO->currentIndex())) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->text() == QLatin1String("+") || key->text() == QLatin1String("-")) {
            if (fEditing()) (key->text() == QLatin1String("+") ? AclAddRow : AclDeleteRow)->trigger();
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}

bool TForm_Fee_DefineArmInsurance::fErrorInsert()
{
    const QString name = MyEdit_NameArm->text().trimmed();
    if (name.isEmpty()) {
        pMsgEnter(QStringLiteral("نام شعبه "));
        fSetFocus(MyEdit_NameArm);
        return true;
    }
    if (ComboBox_City->currentData().isNull()) {
        pMsgEnter(QStringLiteral("نام شهر "));
        fSetFocus(ComboBox_City);
        return true;
    }
    if (!fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Tbl_Fee_DefineArmInsurance WHERE Company = ? AND CodeInsurance = ?"
                           " AND NameArm = ? AND CityCode = ? AND NOT (? AND CodeArm = ?)"),
            {Session.CompanyCode, vCodeInsurance, name, ComboBox_City->currentData(), !vNew, vCodeArm})) {
        pMsgDuplicate(QStringLiteral("این شعبه "));
        return true;
    }
    if (RepeatValue()) {
        pMsgError(QStringLiteral("ردیف پیمان تکراری وارد شده است"));
        fSetFocus(Grid_PromiseNO);
        return true;
    }
    return false;
}

// The branch and its contract rows, replaced whole, in the save's one transaction.
void TForm_Fee_DefineArmInsurance::pSave()
{
    if (vNew) vCodeArm = fGeneratePK(vKeySchema, vKeyTable);
    const QVariantList values{MyEdit_NameArm->text().trimmed(),
                              MyEdit_NoArm->text().trimmed(),
                              ComboBox_City->currentData(),
                              MyEdit_TeleArm->text().trimmed(),
                              Memo_AddressArm->toPlainText().trimmed(),
                              ComboBox_Company->currentData(),
                              Session.CompanyCode,
                              vCodeArm};
    if (vNew)
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Fee_DefineArmInsurance (NameArm, NoArm, CityCode, TeleArm,"
                                " AddressArm, Acc_RNCompany, Company, CodeArm, CodeInsurance) VALUES"
                                " (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values + QVariantList{vCodeInsurance});
    else
        pExecSQL(QStringLiteral(
                     "UPDATE Tbl_Fee_DefineArmInsurance SET NameArm = ?, NoArm = ?, CityCode = ?,"
                     " TeleArm = ?, AddressArm = ?, Acc_RNCompany = ? WHERE Company = ? AND CodeArm = ?"),
                 values);
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_DefinePromiseNO WHERE Company = ? AND CodeArm = ?"),
             {Session.CompanyCode, vCodeArm});
    for (const QString &row : fPromiseRows())
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Fee_DefinePromiseNO (Company, CodeArm, PromiseNO) VALUES (?, ?, ?)"),
                 {Session.CompanyCode, vCodeArm, row});
}

void TForm_Fee_DefineArmInsurance::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), vCodeArm, QString::number(vCodeArm),
                  MyEdit_NameArm->text().trimmed(), QString());
}
