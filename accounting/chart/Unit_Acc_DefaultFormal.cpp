#include "chart/Unit_Acc_DefaultFormal.h"

#include "chart/Unit_Acc_FormalKinds.h"
#include "chart/Unit_Acc_SelectFormal.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr const char *DefaultFormalCaptions[14] = {"",
                                                   "سایر:",
                                                   "اشخاص:",
                                                   "شرکتها :",
                                                   "مرکز مسئوليت :",
                                                   "فعالیت:",
                                                   "اعتبار اسنادی:",
                                                   "حسابهای بانکی:",
                                                   "ارز:",
                                                   "انبار:",
                                                   "اموال و دارایی ثابت:",
                                                   "صندوق:",
                                                   "گروه کالا و فروش:",
                                                   "گروه مشتریان:"};

// The group column of a kind's default: "RNGroupFormal" + the account column without "RN".
QString fGroupColumn(const FormalKind &kind)
{
    return QStringLiteral("RNGroupFormal") + QLatin1String(kind.memberField).mid(2);
}
} // namespace

TForm_Acc_DefineFormalAssumption::TForm_Acc_DefineFormalAssumption(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("تعیین اطلاعات پیش فرض"));
    setLayoutDirection(Qt::RightToLeft);
    auto *grid = new QGridLayout;
    for (int kind = 1; kind <= FormalKindCount; ++kind) {
        grid->addWidget(new QLabel(QString::fromUtf8(DefaultFormalCaptions[kind])), kind, 0);
        for (auto *boxes : {&MyEdit_Name, &MyEdit_Code, &MyEdit_Group}) {
            (*boxes)[kind] = new QLineEdit;
            (*boxes)[kind]->setReadOnly(true);
        }
        auto *select = new QPushButton(QStringLiteral("..."));
        connect(select, &QPushButton::clicked, this, [this, kind] { pSelectFormalAssumption(kind); });
        grid->addWidget(MyEdit_Name[kind], kind, 1);
        grid->addWidget(select, kind, 2);
        grid->addWidget(MyEdit_Code[kind], kind, 3);
        grid->addWidget(MyEdit_Group[kind], kind, 4);
    }
    auto *tools = new QToolBar(this);
    QAction *ok =
        tools->addAction(QStringLiteral("تائيد"), this, &TForm_Acc_DefineFormalAssumption::AclOkExecute);
    ok->setObjectName(QStringLiteral("AclOk"));
    ok->setShortcut(QKeySequence(Qt::Key_F2));
    // A chosen default is saved already: undo and exit only close the dialog.
    tools->addAction(QStringLiteral("لغو"), this, &QDialog::reject)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    tools->addAction(QStringLiteral("خروج"), this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addLayout(grid);
}

void TForm_Acc_DefineFormalAssumption::AclOkExecute()
{
    if (fMsgYesNo(
            QStringLiteral("تمام اسناد  با وضعیت یادداشت درسال مالی جاری موقت می شوند! \r همچنین در صورت  "
                           "وجود نواقص در اطلاعات اسناد ،  اطلاعات بصورت پیش فرض اصلاح می شود؛ آیا اطمینان "
                           "دارید؟")) != mrYes)
        return;
    try {
        TransactionScope transaction;
        fOpenQuery(QStringLiteral("SELECT dbo.Sp_Arm_ConfirmTransferedDocuments(?, ?, ?)"),
                   {Session.FiscalYearStart, Session.CompanyCode, Session.UserCode});
        transaction.commit();
        pMsgInfo(QStringLiteral("عملیات با موفقیت انجام شد"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    accept();
}

void TForm_Acc_DefineFormalAssumption::ShowForm()
{
    TForm_Acc_DefineFormalAssumption form;
    fShowFormModal(form);
}

void TForm_Acc_DefineFormalAssumption::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    AclFetchExecute();
}

void TForm_Acc_DefineFormalAssumption::AclFetchExecute()
{
    for (int kind = 1; kind <= FormalKindCount; ++kind) {
        MyEdit_Name[kind]->clear();
        MyEdit_Code[kind]->clear();
        MyEdit_Group[kind]->clear();
    }
    try {
        // One row per kind: the default account's code and name from the list of every kind, its group's
        // name.
        QStringList kinds;
        for (int kind = 1; kind <= FormalKindCount; ++kind) {
            const FormalKind &k = *fFormalKind(kind);
            kinds << QStringLiteral("(%1, A.%2, A.%3)")
                         .arg(kind)
                         .arg(QLatin1String(k.memberField), fGroupColumn(k));
        }
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT K.Kind, L.CodeFormal, L.NameFormal, G.Name FROM Tbl_Acc_DefineFormalAssumption A "
                "CROSS JOIN LATERAL (VALUES %1) K(Kind, Account, GroupKey) "
                "LEFT JOIN View_Acc_ListFormal L ON L.Company = A.Company AND L.RecNo = K.Account "
                "AND L.StateFormal = K.Kind LEFT JOIN Tbl_Acc_DefineGroupFormal G ON "
                "G.Company = A.Company AND G.RecNo = K.GroupKey WHERE A.Company = ?")
                .arg(kinds.join(QLatin1String(", "))),
            {Session.CompanyCode});
        while (q.next()) {
            const int kind = q.value(0).toInt();
            MyEdit_Code[kind]->setText(q.value(1).toString());
            MyEdit_Name[kind]->setText(q.value(2).toString());
            MyEdit_Group[kind]->setText(q.value(3).toString());
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Acc_DefineFormalAssumption::pSelectFormalAssumption(int kind)
{
    const FormalKind *k = fFormalKind(kind);
    if (!k) return;
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = {kind};
    picker.pManageForm(QLatin1String(k->table), QString::fromUtf8(k->listCaption), filter, false);
    fShowFormModal(picker);
    if (picker.vCodeFormal.isEmpty()) return;
    try {
        pSaveDefault(kind, picker.vRNFormal.toInt(), picker.vRNGroupFormal.toInt());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Acc_DefineFormalAssumption::pSaveDefault(int kind, int account, int group)
{
    const FormalKind *k = fFormalKind(kind);
    if (!k) return;
    const QString columns =
        QLatin1String(k->memberField) + QStringLiteral(" = ?, ") + fGroupColumn(*k) + QStringLiteral(" = ?");
    const QVariant groupValue = group != 0 ? QVariant(group) : QVariant(QMetaType::fromType<int>());
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineFormalAssumption WHERE Company = ?"),
                    {Session.CompanyCode})) {
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_DefineFormalAssumption (Company, RecNo, %1, %2) "
                                "VALUES (?, ?, ?, ?)")
                     .arg(QLatin1String(k->memberField), fGroupColumn(*k)),
                 {Session.CompanyCode,
                  fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Acc_DefineFormalAssumption")),
                  account, groupValue});
    } else {
        pExecSQL(QStringLiteral("UPDATE Tbl_Acc_DefineFormalAssumption SET ") + columns +
                     QStringLiteral(" WHERE Company = ?"),
                 {account, groupValue, Session.CompanyCode});
    }
    AclFetchExecute();
}
