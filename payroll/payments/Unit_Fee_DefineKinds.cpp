#include "payments/Unit_Fee_DefineKinds.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
TMyEdit *fAmountEdit(QWidget *parent, const char *name)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetEditMode(edDigit);
    edit->setMaxLength(15);
    edit->SetUseSaparator(true);
    edit->SetSaparator(u',');
    edit->SetHideZero(true);
    return edit;
}

// An amount box's value: empty counts as 0.
Money fAmount(const TMyEdit *edit)
{
    return Money::fromText(edit->MainValue().trimmed()).value_or(Money());
}
} // namespace

TFee_KindForm::TFee_KindForm(Kind kind, QWidget *parent) : TFormBase(parent), vKind(kind)
{
    const bool loan = kind == Kind::Loan;
    setObjectName(loan ? QStringLiteral("Form_Fee_DefineLoan")
                       : QStringLiteral("Form_Fee_DefineCompleteIns"));
    setWindowTitle(loan ? QStringLiteral("تعريف انواع وام") : QStringLiteral("تعريف انواع بيمه تکميلي"));
    setLayoutDirection(Qt::RightToLeft);
    vTable = loan ? QStringLiteral("Tbl_Fee_DefineLoan") : QStringLiteral("Tbl_Fee_DefineComIns");
    vCodeColumn = loan ? QStringLiteral("CodeLoan") : QStringLiteral("CodeComIns");
    vTitleColumn = loan ? QStringLiteral("FarsiLoan") : QStringLiteral("FarsiComIns");
    vKeyFields = {vCodeColumn};
    vKeyTable = vTable;
    vBalloonChanged = 1;
    pSetRight(Verb::New, loan ? 673 : 682);
    pSetRight(Verb::Edit, loan ? 674 : 683);
    pSetRight(Verb::Delete, loan ? 675 : 684);

    ADO_List = new DataSet(this);
    // A ceiling of 0 is no ceiling: the list and the boxes leave it empty rather than show a limit of 0.
    ADO_List->setSql(
        loan ? QStringLiteral("SELECT CodeLoan, FarsiLoan, LatinLoan, nullif(CeilCredit, 0) AS CeilCredit,"
                              " nullif(CeilPersonel, 0) AS CeilPersonel, ON_OFF,"
                              " ShowDebris FROM Tbl_Fee_DefineLoan WHERE Company = ? ORDER BY CodeLoan")
             : QStringLiteral("SELECT CodeComIns, FarsiComIns, LatinComIns, ON_OFF FROM"
                              " Tbl_Fee_DefineComIns WHERE Company = ? ORDER BY CodeComIns"),
        {Session.CompanyCode});
    ADO_List->open();

    MyEdit_Title = new TMyEdit(this);
    MyEdit_Title->setObjectName(QStringLiteral("MyEdit_") + vTitleColumn);
    MyEdit_Title->setMaxLength(30);
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_Active->setObjectName(QStringLiteral("CheckBox_Active"));
    vFields.bindText(MyEdit_Title, vTitleColumn);
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("ON_OFF"), true);

    auto *fields = new QFormLayout;
    QList<QPair<QString, QString>> columns;
    QList<QWidget *> more;
    if (loan) {
        MyEdit_CeilCredit = fAmountEdit(this, "MyEdit_CeilCredit");
        MyEdit_CeilPersonel = fAmountEdit(this, "MyEdit_CeilPersonel");
        vFields.bindText(MyEdit_CeilCredit, QStringLiteral("CeilCredit"));
        vFields.bindText(MyEdit_CeilPersonel, QStringLiteral("CeilPersonel"));
        RadioButton_Debris = new QRadioButton(QStringLiteral("مبلغ مانده"), this);
        RadioButton_Debris->setObjectName(QStringLiteral("RadioButton_Debris"));
        RadioButton_Pay = new QRadioButton(QStringLiteral("مبلغ پرداختي"), this);
        RadioButton_Pay->setObjectName(QStringLiteral("RadioButton_Pay"));
        more = {RadioButton_Debris, RadioButton_Pay};
        fields->addRow(QStringLiteral("عنوان وام :"), MyEdit_Title);
        fields->addRow(QStringLiteral("سقف اعتبار :"), MyEdit_CeilCredit);
        fields->addRow(QStringLiteral("سقف وام :"), MyEdit_CeilPersonel);
        auto *show = new QGroupBox(QStringLiteral("نمايش وام در فيش"), this);
        auto *showLayout = new QHBoxLayout(show);
        showLayout->addWidget(RadioButton_Debris);
        showLayout->addWidget(RadioButton_Pay);
        showLayout->addStretch();
        fields->addRow(show);
        columns = {{QStringLiteral("CodeLoan"), QStringLiteral("کد وام")},
                   {QStringLiteral("FarsiLoan"), QStringLiteral("عنوان وام")},
                   {QStringLiteral("CeilCredit"), QStringLiteral("سقف اعتبار")},
                   {QStringLiteral("CeilPersonel"), QStringLiteral("سقف وام")}};
    } else {
        fields->addRow(QStringLiteral("عنوان بيمه تکميلي :"), MyEdit_Title);
        columns = {{QStringLiteral("CodeComIns"), QStringLiteral("کد بیمه")},
                   {QStringLiteral("FarsiComIns"), QStringLiteral("عنوان بيمه تکميلي")}};
    }
    fields->addRow(QString(), CheckBox_Active);
    MyDBGrid_List = fListGrid(ADO_List, columns, this);
    MyDBGrid_List->setObjectName(loan ? QStringLiteral("MyDBGrid_ListLoan")
                                      : QStringLiteral("MyDBGrid_ListComIns"));

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_List, 1);
    addEditControls(vFields.fControls() + more);
    addBrowseControls({MyDBGrid_List});
    setDataSet(ADO_List);
    resize(loan ? 620 : 520, 460);
}

TFee_KindForm::~TFee_KindForm()
{
    setDataSet(nullptr);
}

void TFee_KindForm::AclFetchExecute()
{
    vCode = ADO_List->value(vCodeColumn).toInt();
    if (RadioButton_Debris) {
        const bool debris = ADO_List->isEmpty() || ADO_List->value(QStringLiteral("ShowDebris")).toInt() == 1;
        RadioButton_Debris->setChecked(debris);
        RadioButton_Pay->setChecked(!debris);
    }
    TFormBase::AclFetchExecute();
}

void TFee_KindForm::AclClearExecute()
{
    vCode = 0;
    if (RadioButton_Debris) RadioButton_Debris->setChecked(true);
    TFormBase::AclClearExecute();
}

bool TFee_KindForm::fErrorInsert()
{
    const bool loan = vKind == Kind::Loan;
    const QString title = MyEdit_Title->text().trimmed();
    if (title.isEmpty()) {
        if (loan)
            pMsgInfo(QStringLiteral("عنوان وام را وارد کنید ."));
        else
            pMsgEnter(QStringLiteral("عنوان بیمه تکمیلی "));
        fSetFocus(MyEdit_Title);
        return true;
    }
    // A credit ceiling of 0 is no ceiling at all, so any loan ceiling fits under it.
    if (loan && !fAmount(MyEdit_CeilCredit).isZero() &&
        fAmount(MyEdit_CeilPersonel) > fAmount(MyEdit_CeilCredit)) {
        pMsgError(QStringLiteral("مبلغ سقف وام نمیتواند بیشتر از مبلغ اعتبار وام باشد ."));
        fSetFocus(MyEdit_CeilPersonel);
        return true;
    }
    // Titles are stored trimmed, so the trimmed title is what must be unique.
    if (!fSqlIsEmpty(QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND %2 = ? AND NOT (? AND %3 = ?)")
                         .arg(vTable, vTitleColumn, vCodeColumn),
                     {Session.CompanyCode, title, !vNew, vCode})) {
        pMsgDuplicate(loan ? QStringLiteral("عنوان وام ") : QStringLiteral("عنوان بیمه تکمیلی "));
        fSetFocus(MyEdit_Title);
        return true;
    }
    return false;
}

bool TFee_KindForm::fInUse()
{
    // A check that cannot run throws: it never counts as no use.
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT dbo.Fun_Fee_KindUses(?, ?, ?)"),
        {Session.CompanyCode, vKind == Kind::Loan ? QStringLiteral("L") : QStringLiteral("C"), vCode});
    if (!q.next() || !q.value(0).toBool()) return false;
    pMsgError(vKind == Kind::Loan ? QStringLiteral("امکان حذف وام وجود ندارد .")
                                  : QStringLiteral("امکان حذف بیمه تکمیلی وجود ندارد ."));
    return true;
}

void TFee_KindForm::pSave()
{
    if (vNew) vCode = fGeneratePK(vKeySchema, vTable);
    const QString title = MyEdit_Title->text().trimmed();
    const int active = CheckBox_Active->isChecked() ? 1 : 0;
    // The column name follows the code on the server; the table and column names are the window's own.
    if (vKind == Kind::Loan) {
        const QVariantList values{
            title,  fAmount(MyEdit_CeilCredit).toString(),   fAmount(MyEdit_CeilPersonel).toString(),
            active, RadioButton_Debris->isChecked() ? 1 : 0, Session.CompanyCode,
            vCode};
        if (vNew)
            pExecSQL(QStringLiteral(
                         "INSERT INTO Tbl_Fee_DefineLoan (FarsiLoan, CeilCredit, CeilPersonel, ON_OFF,"
                         " ShowDebris, Company, CodeLoan, LatinLoan) VALUES (?, ?, ?, ?, ?, ?, ?, 'L' || ?)"),
                     values + QVariantList{vCode});
        else
            pExecSQL(QStringLiteral(
                         "UPDATE Tbl_Fee_DefineLoan SET FarsiLoan = ?, CeilCredit = ?, CeilPersonel = ?,"
                         " ON_OFF = ?, ShowDebris = ? WHERE Company = ? AND CodeLoan = ?"),
                     values);
    } else {
        const QVariantList values{title, active, Session.CompanyCode, vCode};
        if (vNew)
            pExecSQL(
                QStringLiteral("INSERT INTO Tbl_Fee_DefineComIns (FarsiComIns, ON_OFF, Company, CodeComIns,"
                               " LatinComIns) VALUES (?, ?, ?, ?, 'C' || ?)"),
                values + QVariantList{vCode});
        else
            pExecSQL(
                QStringLiteral("UPDATE Tbl_Fee_DefineComIns SET FarsiComIns = ?, ON_OFF = ? WHERE Company = ?"
                               " AND CodeComIns = ?"),
                values);
    }
}

void TFee_KindForm::pDelete()
{
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND %2 = ?").arg(vTable, vCodeColumn),
             {Session.CompanyCode, vCode});
}

QVariantList TFee_KindForm::fSavedKey() const
{
    return {vCode};
}

void TFee_KindForm::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), vCode, QString::number(vCode), MyEdit_Title->text().trimmed(),
                  QString());
}
