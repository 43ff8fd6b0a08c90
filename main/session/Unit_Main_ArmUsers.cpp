#include "session/Unit_Main_ArmUsers.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace {
const QString ArmUsersTable = QStringLiteral("Tbl_Main_ArmUsers");
}

TForm_Main_ArmUsers::TForm_Main_ArmUsers(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_ArmUsers"));
    setWindowTitle(QStringLiteral("دسترسي کاربران به شعبه"));
    vKeyTable = ArmUsersTable;
    setLayoutDirection(Qt::RightToLeft);
    const QStringList captions{QStringLiteral("نمايش"), QStringLiteral("ويرايش"), QStringLiteral("حذف"),
                               QStringLiteral("گزارش")};
    MyDBGrid_ArmUsers = new TMain_CheckGrid(QStringLiteral("نام کاربر"), captions, this);
    connect(MyDBGrid_ArmUsers, &TMain_CheckGrid::OnChanged, this, [this] { AclOk->setEnabled(true); });

    auto *setAll = new QGroupBox(QStringLiteral("  انتخاب همه  "), this);
    auto *setAllLayout = new QHBoxLayout(setAll);
    QCheckBox **boxes[] = {&CheckBoxSetAllView, &CheckBoxSetAllEdit, &CheckBoxSetAllDelete,
                           &CheckBoxSetAllReport};
    for (int flag = 0; flag < 4; ++flag) {
        *boxes[flag] = new QCheckBox(captions[flag], setAll);
        setAllLayout->addWidget(*boxes[flag]);
        connect(*boxes[flag], &QCheckBox::clicked, this,
                [this, flag](bool on) { MyDBGrid_ArmUsers->pSetAll(flag, on); });
    }
    auto *buttons = new QHBoxLayout;
    for (QAction *action : {AclOk, AclUndo, AclExit}) {
        auto *button = new QPushButton(action->text(), this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MyDBGrid_ArmUsers);
    layout->addWidget(setAll);
    layout->addLayout(buttons);
    pLock(true);
    AclUndo->setEnabled(true);
}

bool TForm_Main_ArmUsers::pShowFor(int rnArm, const QString &nameArm)
{
    vRNArm = rnArm;
    vNameArm = nameArm;
    setWindowTitle(QStringLiteral("دسترسي کاربران به شعبه ") + nameArm);
    MyDBGrid_ArmUsers->pClear();
    try {
        vVersion = fRecordVersion(QStringLiteral("main.branch"), {QString::number(rnArm)});
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT U.UserID, U.UserName, COALESCE(A.AccessView, 0), COALESCE(A.AccessEdit, 0), "
                "COALESCE(A.AccessDelete, 0), COALESCE(A.AccessReport, 0) "
                "FROM Tbl_Main_DefineUser U LEFT JOIN Tbl_Main_ArmUsers A ON A.Company = U.Company "
                "AND A.UserID = U.UserID AND A.RNArm = ? "
                "WHERE U.Company = ? AND U.Active = 1 ORDER BY U.UserName, U.UserID"),
            {rnArm, Session.CompanyCode});
        while (q.next())
            MyDBGrid_ArmUsers->pAddRow(q.value(0).toInt(), q.value(1).toString(),
                                       {q.value(2).toInt() == 1, q.value(3).toInt() == 1,
                                        q.value(4).toInt() == 1, q.value(5).toInt() == 1});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    AclOk->setEnabled(false);
    return true;
}

// Users without a row for the branch get one, with a key of their own.
void TForm_Main_ArmUsers::AclOkExecute()
{
    if (fAccessDenied(QStringLiteral("ذخیره"), 507)) return;
    const QList<int> userIds = MyDBGrid_ArmUsers->fUserIds();
    const bool saved = fInTransaction([&] {
        QSet<int> stored;
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT UserID FROM Tbl_Main_ArmUsers WHERE Company = ? AND RNArm = ?"),
                       {Session.CompanyCode, vRNArm});
        while (q.next())
            stored.insert(q.value(0).toInt());
        QList<int> keys;
        for (int userId : userIds)
            keys << (stored.contains(userId) ? 0 : fGeneratePK(QStringLiteral("dbo"), ArmUsersTable));
        pExecSQL(QStringLiteral("SELECT Main.SP_SaveArmUsers(?, ?, ?::int[], ?::int[], ?::int[], ?::int[], "
                                "?::int[], ?::int[], ?::bigint)"),
                 {Session.CompanyCode, vRNArm, fSqlIntArray(keys), fSqlIntArray(userIds),
                  fSqlIntArray(MyDBGrid_ArmUsers->fFlags(0)), fSqlIntArray(MyDBGrid_ArmUsers->fFlags(1)),
                  fSqlIntArray(MyDBGrid_ArmUsers->fFlags(2)), fSqlIntArray(MyDBGrid_ArmUsers->fFlags(3)),
                  vVersion});
    });
    if (!saved) return;
    AclOk->setEnabled(false);
    accept();
}

// Read again after a save refused for another user's change: the ticks stored now.
void TForm_Main_ArmUsers::AclSearchExecute()
{
    if (vRNArm != 0) pShowFor(vRNArm, vNameArm);
}

void TForm_Main_ArmUsers::AclUndoExecute()
{
    AclOk->setEnabled(false);
    QDialog::reject();
}
