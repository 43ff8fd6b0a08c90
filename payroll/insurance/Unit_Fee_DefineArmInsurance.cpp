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

TForm_Fee_DefineArmInsurance::TForm_Fee_DefineArmInsurance(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_DefineArmInsurance"));
    setWindowTitle(QStringLiteral("تعريف شعب بيمه و شماره هاي رديف پيمان"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("CodeArm")};
    vKeyTable = QStringLiteral("Tbl_Fee_DefineArmInsurance");
    vBalloonChanged = 1;
    pSetRight(Verb::New, 630);
    pSetRight(Verb::Edit, 631);
    pSetRight(Verb::Delete, 632);

    ADO_DefineArmInsurance = new DataSet(this);
    Label_NameInsurance = new QLabel(this);
    Label_NameInsurance->setObjectName(QStringLiteral("Label_NameInsurance"));
    MyEdit_NameArm = new TMyEdit(this);
    MyEdit_NameArm->setObjectName(QStringLiteral("MyEdit_NameArm"));
    MyEdit_NameArm->setMaxLength(30);
    MyEdit_NoArm = new TMyEdit(this);
    MyEdit_NoArm->setObjectName(QStringLiteral("MyEdit_NoArm"));
    MyEdit_NoArm->SetEditMode(edDigit);
    MyEdit_NoArm->setMaxLength(10);
    ComboBox_City = fCombo(this, "ComboBox_City");
    Label_PreNumber = new QLabel(this);
    Label_PreNumber->setObjectName(QStringLiteral("Label_PreNumber"));
    MyEdit_TeleArm = new TMyEdit(this);
    MyEdit_TeleArm->setObjectName(QStringLiteral("MyEdit_TeleArm"));
    MyEdit_TeleArm->SetEditMode(edDigit);
    MyEdit_TeleArm->setMaxLength(12);
    Memo_AddressArm = new QPlainTextEdit(this);
    Memo_AddressArm->setObjectName(QStringLiteral("Memo_AddressArm"));
    Memo_AddressArm->setMaximumHeight(60);
    ComboBox_Company = fCombo(this, "ComboBox_Company");
    try {
        ComboBox_City->addItem(QString(), QVariant());
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT Parent, Name, Code FROM Tbl_Main_Geography WHERE Company = ?"
                                      " AND Parent IS NOT NULL ORDER BY Name"),
                       {Session.CompanyCode});
        while (q.next()) {
            ComboBox_City->addItem(q.value(1).toString(), q.value(0));
            ComboBox_City->setItemData(ComboBox_City->count() - 1, q.value(2), Qt::UserRole + 1);
        }
        pFillCompanyAccounts(ComboBox_Company, false);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    connect(ComboBox_City, &QComboBox::currentIndexChanged, this, [this](int index) {
        Label_PreNumber->setText(ComboBox_City->itemData(index, Qt::UserRole + 1).toString());
    });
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
    auto *phone = new QHBoxLayout;
    phone->addWidget(MyEdit_TeleArm, 1);
    phone->addWidget(Label_PreNumber);
    fields->addRow(QStringLiteral("شماره تماس:"), phone);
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
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addWidget(MyDBGrid_ListArm, 1);
    addEditControls(vFields.fControls() + QList<QWidget *>{Memo_AddressArm, Grid_PromiseNO, promiseBar});
    addBrowseControls({MyDBGrid_ListArm});
    pSetInsurance(0);
    setDataSet(ADO_DefineArmInsurance);
    resize(900, 560);
}

TForm_Fee_DefineArmInsurance::~TForm_Fee_DefineArmInsurance()
{
    setDataSet(nullptr);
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
    vCodeArm = ADO_DefineArmInsurance->value(QStringLiteral("CodeArm")).toInt();
    TFormBase::AclFetchExecute();
    Memo_AddressArm->setPlainText(ADO_DefineArmInsurance->value(QStringLiteral("AddressArm")).toString());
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
    vCodeArm = 0;
    TFormBase::AclClearExecute();
    Memo_AddressArm->clear();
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

void TForm_Fee_DefineArmInsurance::pDelete()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_DefineArmInsurance WHERE Company = ? AND CodeArm = ?"),
             {Session.CompanyCode, vCodeArm});
}

QVariantList TForm_Fee_DefineArmInsurance::fSavedKey() const
{
    return {vCodeArm};
}

void TForm_Fee_DefineArmInsurance::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), vCodeArm, QString::number(vCodeArm),
                  MyEdit_NameArm->text().trimmed(), QString());
}
