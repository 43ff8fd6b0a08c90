#include "master/Unit_Sal_DefineSupplier.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>

TForm_Sal_DefineSupplier::TForm_Sal_DefineSupplier(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_DefineSupplier"));
    setWindowTitle(QStringLiteral("معرفي تامین کننندگان"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3091);
    pSetRight(Verb::Delete, 3092);
    ADO_DefineSupplier = new DataSet(this);
    ADO_DefineSupplier->setSql(
        QStringLiteral(
            "SELECT s.RecNo, s.Company, s.RNPersona, s.RNCompany, l.CodeFormal, l.NameFormal"
            " FROM Sal.Tbl_DefineSupplier s LEFT JOIN View_Acc_ListFormal l ON l.Company = s.Company"
            "  AND l.RecNo = coalesce(s.RNPersona, s.RNCompany)"
            " AND l.StateFormal = CASE WHEN s.RNPersona IS NULL THEN 3 ELSE 2 END"
            " WHERE s.Company = ? ORDER BY l.CodeFormal, s.RecNo"),
        {Session.CompanyCode});
    ADO_DefineSupplier->open();
    MyDBGrid_DefineSupplier = fListGrid(ADO_DefineSupplier,
                                        {{QStringLiteral("CodeFormal"), QStringLiteral("کد")},
                                         {QStringLiteral("NameFormal"), QStringLiteral("عنوان")}},
                                        this);
    AclEdit->setVisible(false);
    AclOk->setVisible(false);
    AclUndo->setVisible(false);
    AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي چاپ"), [this] { pPrint(3); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclDelete, AclFirst, AclBack, AclNext, AclLast, AclPrinting, AclPrintPreview,
                         AclPrintSetup, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_DefineSupplier, 1);
    addBrowseControls({MyDBGrid_DefineSupplier});
    setDataSet(ADO_DefineSupplier);
    AclSearchExecute();
    resize(520, 480);
}

TForm_Sal_DefineSupplier::~TForm_Sal_DefineSupplier()
{
    setDataSet(nullptr);
}

void TForm_Sal_DefineSupplier::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Acc_DefineCompany"), 416);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("120"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("NameFormal"), QStringLiteral("عنوان"), QStringLiteral("300"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("200"));
    // Persons and companies of the company that are not suppliers yet.
    list.FormInit(QStringLiteral("(SELECT l.RecNo, l.Company, l.CodeFormal, l.NameFormal, l.StateFormal"
                                 " FROM View_Acc_ListFormal l WHERE l.StateFormal IN (2, 3) AND NOT EXISTS"
                                 " (SELECT 1 FROM Sal.Tbl_DefineSupplier s WHERE s.Company = l.Company"
                                 " AND coalesce(s.RNPersona, s.RNCompany) = l.RecNo)) AS Tbl"),
                  QStringLiteral("لیست اشخاص و شرکتها"), QString(), true, 0, 0, false);
    if (list.exec() != QDialog::Accepted) return;
    QList<QPair<int, int>> accounts;
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        accounts.append({list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt(),
                         list.ADO_MultiList->value(QStringLiteral("StateFormal")).toInt()});
    }
    if (!accounts.isEmpty()) pAddSuppliers(accounts);
}

int TForm_Sal_DefineSupplier::pAddSuppliers(const QList<QPair<int, int>> &accounts)
{
    if (fVerbDenied(Verb::New)) return 0;
    QStringList refused;
    int added = 0;
    // Each row under a savepoint of its own, so that every refusal is known before anything is kept.
    pBeginTrans(true, QStringLiteral("Sal"), QString());
    for (const auto &[recNo, state] : accounts) {
        const bool person = state == 2;
        if (fExecSQL(QStringLiteral("INSERT INTO Sal.Tbl_DefineSupplier (Company, RNPersona, RNCompany)"
                                    " VALUES (?, ?, ?)"),
                     {Session.CompanyCode, person ? QVariant(recNo) : QVariant(QMetaType(QMetaType::Int)),
                      person ? QVariant(QMetaType(QMetaType::Int)) : QVariant(recNo)}))
            ++added;
        else
            refused
                << fSqlValue(QStringLiteral("SELECT CodeFormal || ' ' || NameFormal FROM View_Acc_ListFormal"
                                            " WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, recNo}) +
                       QStringLiteral(": ") +
                       fLastSqlError().section(u'\n', 0, 0).section(QStringLiteral("ERROR:"), -1).trimmed();
    }
    if (!refused.isEmpty()) {
        pRollbackTrans(true);
        pMsgError(QStringLiteral("تامین کنندگان ثبت نشد. رديفهاي زير پذيرفته نشد:\n") + refused.join(u'\n'));
        return 0;
    }
    pCommitTrans(true);
    pReOpenDataSet(*ADO_DefineSupplier, QStringLiteral("RecNo"));
    AclSearchExecute();
    return added;
}

void TForm_Sal_DefineSupplier::pPrint(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    pReportQuery(mode, QStringLiteral("Rep_Sal_DefineSupplier"), windowTitle(), *ADO_DefineSupplier);
}

void TForm_Sal_DefineSupplier::pDelete()
{
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_DefineSupplier WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, ADO_DefineSupplier->value(QStringLiteral("RecNo"))});
}
