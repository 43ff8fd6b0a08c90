#include "insurance/Unit_Fee_DefineArmInsurance.h"
#include "insurance/Unit_Fee_DefineArmInsuranceData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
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
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Fee_DefineArmInsurance::TForm_Fee_DefineArmInsurance(QWidget *parent)
    : TFee_DefineArmForm(parent, QStringLiteral("Form_Fee_DefineArmInsurance"),
                         QStringLiteral("تعريف شعب بيمه و شماره هاي رديف پيمان"),
                         QStringLiteral("Tbl_Fee_DefineArmInsurance"), RightInsuranceArmNew,
                         RightInsuranceArmEdit, RightInsuranceArmDelete)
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
    pSetInsuranceArms(*ADO_DefineArmInsurance, vCodeInsurance);
    pReOpenDataSet(*ADO_DefineArmInsurance, QString());
    AclSearchExecute();
}

void TForm_Fee_DefineArmInsurance::AclFetchExecute()
{
    TFee_DefineArmForm::AclFetchExecute();
    QStringList rows;
    try {
        rows = fArmPromises(vCodeArm);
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
    if (fInsuranceArmTaken(vCodeInsurance, name, ComboBox_City->currentData(), vNew ? 0 : vCodeArm)) {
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
    vCodeArm = fSaveInsuranceArm(vCodeInsurance, vNew ? 0 : vCodeArm,
                                 {.name = MyEdit_NameArm->text().trimmed(),
                                  .number = MyEdit_NoArm->text().trimmed(),
                                  .city = ComboBox_City->currentData(),
                                  .phone = MyEdit_TeleArm->text().trimmed(),
                                  .address = Memo_AddressArm->toPlainText().trimmed(),
                                  .account = ComboBox_Company->currentData()},
                                 fPromiseRows());
}

void TForm_Fee_DefineArmInsurance::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), vCodeArm, QString::number(vCodeArm),
                  MyEdit_NameArm->text().trimmed(), QString());
}
