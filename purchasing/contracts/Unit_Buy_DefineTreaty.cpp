#include "contracts/Unit_Buy_DefineTreaty.h"

#include "contracts/Unit_Buy_DetailTreaty.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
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
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolBar>

namespace {
// Fills a lookup box with the rows' (key, text) of sql; the third column, when there is one, as role data.
void pFillLookup(QComboBox *box, const QString &sql)
{
    box->clear();
    QSqlQuery q = fOpenQuery(sql, {Session.CompanyCode});
    while (q.next()) {
        box->addItem(q.value(1).toString(), q.value(0));
        if (q.record().count() > 2) box->setItemData(box->count() - 1, q.value(2), Qt::UserRole + 1);
    }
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
    ADO_DefineTreaty->setSql(
        QStringLiteral(
            "SELECT t.RecNo, t.Company, t.TreatyNo, t.RefProject, t.RNGroupProject, t.RNPersona, t.RNCompany,"
            " coalesce(t.RNPersona, t.RNCompany) AS RNFormal, t.RefEmployee, t.Subject, t.IsActive, "
            "t.IsGeneral,"
            " p.CodeProject, p.NameProject, l.CodeFormal, l.NameFormal, e.FullName AS NameEmployee,"
            " g.Name AS GroupName, dbo.Fun_Acc_Router(g.Company, g.Router) AS NameRouter,"
            " CASE WHEN t.IsActive = 1 THEN 'فعال' ELSE 'غيرفعال' END AS Active, r.RecoupmentNo"
            " FROM Tbl_Buy_DefineTreaty t"
            " LEFT JOIN (SELECT DISTINCT Company, RefTreaty, RecoupmentNo FROM Tbl_Buy_DetailTreaty) r"
            "  ON r.Company = t.Company AND r.RefTreaty = t.RecNo"
            " LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = t.Company AND p.RecNo = t.RefProject"
            " LEFT JOIN View_Acc_ListFormal l ON l.Company = t.Company AND l.RecNo = coalesce(t.RNPersona, "
            "t.RNCompany)"
            "  AND l.StateFormal = CASE WHEN t.RNPersona IS NULL THEN 3 ELSE 2 END"
            " LEFT JOIN View_Acc_DefineEmployee e ON e.Company = t.Company AND e.RecNo = t.RefEmployee"
            " LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = t.Company AND g.RecNo = t.RNGroupProject"
            " WHERE t.Company = ? ORDER BY t.RecNo, r.RecoupmentNo"),
        {Session.CompanyCode});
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
    pFillLookup(MyCombo_Project, QStringLiteral("SELECT RecNo, CodeProject || ' - ' || NameProject FROM"
                                                " Tbl_Acc_DefineProject WHERE Company = ? AND Active = 1"
                                                " ORDER BY CodeProject"));
    MyCombo_Formal = vFields.bindLookup(new QComboBox(this), QStringLiteral("RNFormal"));
    pFillLookup(MyCombo_Formal, QStringLiteral("SELECT RecNo, CodeFormal || ' - ' || NameFormal, StateFormal"
                                               " FROM View_Acc_ListFormal WHERE Company = ? AND Active = 1"
                                               " AND StateFormal IN (2, 3) ORDER BY CodeFormal"));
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
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, FullName FROM View_Acc_DefineEmployee"
                                                " WHERE Company = ? AND RefRecNo = ? ORDER BY FullName"),
                                 {Session.CompanyCode, formal});
        while (q.next())
            MyCombo_Employee->addItem(q.value(1).toString(), q.value(0));
    }
    FieldBinder::pSetLookupKey(MyCombo_Employee, kept);
}

void TForm_Buy_DefineTreaty::pShowGroup()
{
    MyEdit_NameGroup->setText(
        fSqlValue(QStringLiteral("SELECT dbo.Fun_Acc_Router(g.Company, g.Router) FROM Tbl_Acc_DefineProject p"
                                 " JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = p.Company"
                                 " AND g.RecNo = p.RNGroupFormal WHERE p.Company = ? AND p.RecNo = ?"),
                  {Session.CompanyCode, MyCombo_Project->currentData()}));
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
    const bool locked =
        !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Buy_DetailTreaty WHERE Company = ? AND RefTreaty = ?"),
                     {Session.CompanyCode, ADO_DefineTreaty->value(QStringLiteral("RecNo"))});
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
    if (!fSqlIsEmpty(
            QStringLiteral(
                "SELECT 1 FROM Tbl_Buy_DefineTreaty WHERE Company = ? AND TreatyNo = ? AND RecNo <> ?"),
            {Session.CompanyCode, number,
             vNew ? 0 : ADO_DefineTreaty->value(QStringLiteral("RecNo")).toInt()})) {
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
    const QVariantList values{MyEdit_TreatyNo->text().trimmed(),
                              MyCombo_Project->currentData(),
                              person ? formal : none,
                              person ? none : formal,
                              employee,
                              Memo_Subject->toPlainText(),
                              CheckBox_IsActive->isChecked() ? 1 : 0,
                              CheckBox_General->isChecked() ? 1 : 0};
    // The activity's group goes with it; a contract with details keeps both.
    const QString group =
        QStringLiteral("(SELECT p.RNGroupFormal FROM Tbl_Acc_DefineProject p WHERE p.Company"
                       " = Tbl_Buy_DefineTreaty.Company AND p.RecNo = Tbl_Buy_DefineTreaty.RefProject)");
    if (vNew) {
        vSavedRecNo = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Buy_DefineTreaty"));
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNPersona,"
                     " RNCompany, RefEmployee, Subject, IsActive, IsGeneral) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                     "?, ?)"),
                 QVariantList{vSavedRecNo, Session.CompanyCode} + values);
    } else {
        vSavedRecNo = ADO_DefineTreaty->value(QStringLiteral("RecNo")).toInt();
        pExecSQL(QStringLiteral("UPDATE Tbl_Buy_DefineTreaty SET TreatyNo = ?, RefProject = ?, RNPersona = ?,"
                                " RNCompany = ?, RefEmployee = ?, Subject = ?, IsActive = ?, IsGeneral = ?"
                                " WHERE Company = ? AND RecNo = ?"),
                 values + QVariantList{Session.CompanyCode, vSavedRecNo});
    }
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Buy_DefineTreaty SET RNGroupProject = %1 WHERE Company = ? AND RecNo = ?"
                       " AND RNGroupProject IS DISTINCT FROM %1 AND NOT EXISTS (SELECT 1 FROM"
                       " Tbl_Buy_DetailTreaty d WHERE d.Company = Tbl_Buy_DefineTreaty.Company AND"
                       " d.RefTreaty = Tbl_Buy_DefineTreaty.RecNo)")
            .arg(group),
        {Session.CompanyCode, vSavedRecNo});
}

QVariantList TForm_Buy_DefineTreaty::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Buy_DefineTreaty::pDelete()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Buy_DefineTreaty WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, ADO_DefineTreaty->value(QStringLiteral("RecNo"))});
}

void pRegisterBuyContractForms()
{
    Registry::pRegisterFormClass<TForm_Buy_DefineTreaty>("TForm_Buy_DefineTreaty");
}
