#include "contracts/Unit_Buy_DefineTreaty.h"

#include "contracts/Unit_Buy_DefineTreatyData.h"
#include "contracts/Unit_Buy_DetailTreaty.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Unit_Access.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>

namespace {
// Fills a lookup box with the entries, none chosen.
void pFillTreatyLookup(QComboBox *box, const KeyNames &entries)
{
    box->clear();
    for (const KeyName &entry : entries)
        box->addItem(entry.name, entry.key);
    box->setCurrentIndex(-1);
}
} // namespace

TForm_Buy_DefineTreaty::TForm_Buy_DefineTreaty(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Buy_DefineTreaty"));
    setWindowTitle(QStringLiteral("معرفي قرارداد خرید"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    vKeyTable = QStringLiteral("Tbl_Buy_DefineTreaty");
    pSetRight(Verb::New, 2141);
    pSetRight(Verb::Edit, 2142);
    pSetRight(Verb::Delete, 2143);
    ADO_DefineTreaty = new DataSet(this);
    // A contract once per distinct clearance number of its details.
    const SqlStatement rows = fBuyTreatyRows();
    ADO_DefineTreaty->setSql(rows.sql, rows.values);
    ADO_DefineTreaty->open();
    MyDBGrid_Treaty = fListGrid(ADO_DefineTreaty,
                                {{QStringLiteral("TreatyNo"), QStringLiteral("شماره قرارداد")},
                                 {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                 {QStringLiteral("NameProject"), QStringLiteral("عنوان فعالیت")},
                                 {QStringLiteral("GroupName"), QStringLiteral("گروه پروژه")},
                                 {QStringLiteral("CodeFormal"), QStringLiteral("کد طرف قرارداد")},
                                 {QStringLiteral("NameFormal"), QStringLiteral("عنوان طرف قرارداد")},
                                 {QStringLiteral("NameEmployee"), QStringLiteral("نماينده شرکت")},
                                 {QStringLiteral("Active"), QStringLiteral("وضعيت")},
                                 {QStringLiteral("RecoupmentNo"), QStringLiteral("شماره مفاصا")}},
                                this);

    MyEdit_TreatyNo = vFields.bindText(new QLineEdit(this), QStringLiteral("TreatyNo"));
    MyEdit_TreatyNo->setMaxLength(30);
    MyCombo_Project = vFields.bindLookup(new QComboBox(this), QStringLiteral("RefProject"));
    pFillTreatyLookup(MyCombo_Project, fBuyTreatyProjects());
    MyCombo_Formal = vFields.bindLookup(new QComboBox(this), QStringLiteral("RNFormal"));
    // The supplier's state (2 person, 3 company) as role data.
    for (const BuyTreatyParty &party : fBuyTreatyParties()) {
        MyCombo_Formal->addItem(party.name, party.key);
        MyCombo_Formal->setItemData(MyCombo_Formal->count() - 1, party.state, Qt::UserRole + 1);
    }
    MyCombo_Formal->setCurrentIndex(-1);
    // Bound after the supplier, so that a contract shown finds its representative among the supplier's.
    MyCombo_Employee = vFields.bindLookup(new QComboBox(this), QStringLiteral("RefEmployee"));
    MyEdit_NameGroup = new QLineEdit(this);
    MyEdit_NameGroup->setReadOnly(true);
    connect(MyCombo_Formal, &QComboBox::currentIndexChanged, this, &TForm_Buy_DefineTreaty::pFillEmployees);
    connect(MyCombo_Project, &QComboBox::currentIndexChanged, this, &TForm_Buy_DefineTreaty::pShowGroup);
    Memo_Subject = new QPlainTextEdit(this);
    Memo_Subject->setMaximumHeight(70);
    CheckBox_IsActive =
        vFields.bindSwitch(new QCheckBox(QStringLiteral("فعال"), this), QStringLiteral("IsActive"), true);
    CheckBox_General =
        vFields.bindSwitch(new QCheckBox(QStringLiteral("عمومی"), this), QStringLiteral("IsGeneral"));

    AclDetailTreaty = fAddAction("AclDetailTreaty", QStringLiteral("جزئيات قرارداد"), [this] {
        if (ADO_DefineTreaty->isEmpty() || !fHoldsRightNow(3190)) return;
        TForm_Buy_DetailTreaty details(this);
        details.pSetTreaty(ADO_DefineTreaty->value(QStringLiteral("RecNo")).toInt(), MyEdit_TreatyNo->text(),
                           QStringLiteral("قرارداد %1 با %2")
                               .arg(MyCombo_Project->currentText(), MyCombo_Formal->currentText()));
        details.exec();
        pReadList();
        AclSearchExecute();
    });

    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] {
        if (fEditing()) return;
        pExportList(this, ADO_DefineTreaty, MyDBGrid_Treaty, QStringLiteral("لیست قرارداد ها"),
                    QStringLiteral("قراردادها"));
    });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclDetailTreaty, AclFirst, AclBack, AclNext, AclLast});
    toolBar->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Buy_DefineTreaty"); }, ADO_DefineTreaty));
    toolBar->addActions({AclExportTo, AclExit});
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("شماره قرارداد :"), MyEdit_TreatyNo);
    form->addRow(QStringLiteral("فعالیت:"), MyCombo_Project);
    form->addRow(QStringLiteral("گروه فعالیت:"), MyEdit_NameGroup);
    form->addRow(QStringLiteral("طرف قرارداد :"), MyCombo_Formal);
    form->addRow(QStringLiteral("نماينده شرکت :"), MyCombo_Employee);
    auto *subject = new QGroupBox(QStringLiteral("موضوع قرارداد"), this);
    (new QVBoxLayout(subject))->addWidget(Memo_Subject);
    auto *switches = new QHBoxLayout;
    switches->addWidget(CheckBox_IsActive);
    switches->addWidget(CheckBox_General);
    switches->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(form);
    layout->addWidget(subject);
    layout->addLayout(switches);
    layout->addWidget(MyDBGrid_Treaty, 1);
    addEditControls(vFields.fControls() + QList<QWidget *>{Memo_Subject});
    addBrowseControls({MyDBGrid_Treaty});
    setDataSet(ADO_DefineTreaty);
    ADO_DefineTreaty->last();
    AclSearchExecute();
    resize(900, 640);
}

TForm_Buy_DefineTreaty::~TForm_Buy_DefineTreaty()
{
    setDataSet(nullptr);
}

void TForm_Buy_DefineTreaty::pFillEmployees()
{
    const QVariant formal = MyCombo_Formal->currentData();
    const QVariant kept = FieldBinder::fLookupKey(MyCombo_Employee);
    MyCombo_Employee->clear();
    if (MyCombo_Formal->currentData(Qt::UserRole + 1).toInt() == 3) {
        for (const KeyName &employee : fBuyTreatyEmployees(formal))
            MyCombo_Employee->addItem(employee.name, employee.key);
    }
    FieldBinder::pSetLookupKey(MyCombo_Employee, kept);
}

void TForm_Buy_DefineTreaty::pShowGroup()
{
    MyEdit_NameGroup->setText(fBuyProjectGroupPath(MyCombo_Project->currentData()));
}

void TForm_Buy_DefineTreaty::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    // The group stored with the contract, whatever its activity's group is now.
    MyEdit_NameGroup->setText(ADO_DefineTreaty->value(QStringLiteral("NameRouter")).toString());
    Memo_Subject->setPlainText(ADO_DefineTreaty->value(QStringLiteral("Subject")).toString());
    AclDetailTreaty->setEnabled(fHoldsRightNow(3190));
}

void TForm_Buy_DefineTreaty::AclClearExecute()
{
    TFormBase::AclClearExecute();
    MyEdit_NameGroup->clear();
    Memo_Subject->clear();
}

void TForm_Buy_DefineTreaty::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!AclOk->isEnabled()) return;
    // A contract with details keeps its number, activity and supplier (the server holds it too).
    const bool locked = fBuyTreatyHasDetails(ADO_DefineTreaty->value(QStringLiteral("RecNo")));
    MyEdit_TreatyNo->setReadOnly(locked);
    MyCombo_Project->setEnabled(!locked);
    MyCombo_Formal->setEnabled(!locked);
}

bool TForm_Buy_DefineTreaty::fErrorInsert()
{
    const QString number = MyEdit_TreatyNo->text().trimmed();
    if (number.isEmpty()) {
        pMsgEnter(QStringLiteral("شماره قرارداد"));
        MyEdit_TreatyNo->setFocus();
        return true;
    }
    if (fBuyTreatyNumberHeld(number, vNew ? 0 : ADO_DefineTreaty->value(QStringLiteral("RecNo")).toInt())) {
        pMsgDuplicate(QStringLiteral("شماره قرارداد"));
        MyEdit_TreatyNo->setFocus();
        return true;
    }
    if (MyCombo_Project->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("عنوان فعالیت"));
        MyEdit_TreatyNo->setFocus();
        return true;
    }
    if (MyCombo_Formal->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("طرف قرارداد"));
        MyCombo_Formal->setFocus();
        return true;
    }
    return false;
}

void TForm_Buy_DefineTreaty::pSave()
{
    const QVariant formal = MyCombo_Formal->currentData();
    const bool person = MyCombo_Formal->currentData(Qt::UserRole + 1).toInt() == 2;
    const QVariant none(QMetaType(QMetaType::Int));
    // Only a company has representatives.
    const QVariant employee =
        !person && MyCombo_Employee->currentIndex() >= 0 ? MyCombo_Employee->currentData() : none;
    const BuyTreatyHeader header{MyEdit_TreatyNo->text().trimmed(),
                                 MyCombo_Project->currentData(),
                                 person ? formal : none,
                                 person ? none : formal,
                                 employee,
                                 Memo_Subject->toPlainText(),
                                 CheckBox_IsActive->isChecked(),
                                 CheckBox_General->isChecked()};
    vSavedRecNo = vNew ? fBuyNewTreatyKey() : ADO_DefineTreaty->value(QStringLiteral("RecNo")).toInt();
    pBuySaveTreaty(vNew, vSavedRecNo, header);
}

QVariantList TForm_Buy_DefineTreaty::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Buy_DefineTreaty::pDelete()
{
    pBuyDeleteTreaty(ADO_DefineTreaty->value(QStringLiteral("RecNo")));
}

void pRegisterBuyContractForms()
{
    Registry::pRegisterFormClass<TForm_Buy_DefineTreaty>("TForm_Buy_DefineTreaty");
}
