#include "definitions/Unit_Main_CopyGroupNumber.h"

#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QToolBar>

namespace {
const QString YearNumberTable = QStringLiteral("Tbl_Main_FiscalYearNumber");
} // namespace

TForm_Main_CopyGroupNumber::TForm_Main_CopyGroupNumber(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Main_CopyGroupNumber"));
    setWindowTitle(QStringLiteral("تکثير اطلاعات"));
    setLayoutDirection(Qt::RightToLeft);
    ComboBox_SourceYear = new QComboBox(this);
    ComboBox_SourceYear->setObjectName(QStringLiteral("ComboBox_SourceYear"));
    try {
        QSqlQuery years =
            fOpenQuery(QStringLiteral("SELECT FiscalYear, StartFiscalYear FROM Tbl_Main_DefineFiscalYear"
                                      " WHERE Company = ? AND StartFiscalYear IS DISTINCT FROM ?"
                                      " ORDER BY StartFiscalYear"),
                       {Session.CompanyCode, Session.FiscalYearStart});
        while (years.next())
            ComboBox_SourceYear->addItem(years.value(0).toString(), years.value(1).toString());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    ComboBox_SourceYear->setCurrentIndex(-1);
    MyEdit_TargetYear = new TMyEdit(this);
    MyEdit_TargetYear->setText(Session.FiscalYearName);
    MyEdit_TargetYear->setReadOnly(true);
    AclCopy = new QAction(QStringLiteral("تکثير اطلاعات"), this);
    AclCopy->setObjectName(QStringLiteral("AclCopy"));
    connect(AclCopy, &QAction::triggered, this, &TForm_Main_CopyGroupNumber::AclCopyExecute);
    AclExit = new QAction(QStringLiteral("خروج"), this);
    AclExit->setObjectName(QStringLiteral("AclExit"));
    AclExit->setShortcut(Qt::Key_Escape);
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclCopy, AclExit});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("سال مالي مبدا :"), ComboBox_SourceYear);
    fields->addRow(QStringLiteral("سال مالي مقصد :"), MyEdit_TargetYear);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
}

void TForm_Main_CopyGroupNumber::AclCopyExecute()
{
    if (ComboBox_SourceYear->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("سال مالي مبدا"));
        return;
    }
    try {
        if (fCopy(ComboBox_SourceYear->currentData().toString()))
            pMsgInfo(QStringLiteral("تکثیر اطلاعات با موفقیت انجام شد."));
    } catch (const ActionAborted &) {
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

bool TForm_Main_CopyGroupNumber::fCopy(const QString &sourceYear)
{
    QList<int> sources;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo FROM Tbl_Main_FiscalYearNumber"
                                            " WHERE Company = ? AND StartFiscalYear = ? ORDER BY RecNo"),
                             {Session.CompanyCode, sourceYear});
    while (q.next())
        sources << q.value(0).toInt();
    // The keys first, outside the transaction, as every save takes them.
    pManageDuplicatePK(QStringLiteral("dbo"), YearNumberTable);
    const int firstKey =
        sources.isEmpty() ? 0 : fGeneratePK(QStringLiteral("dbo"), YearNumberTable, int(sources.size()));
    pBeginTrans(true, QStringLiteral("dbo"), {});
    try {
        // Two copies into one year wait for each other; the second then finds the first one's bases.
        pExecSQL(
            QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext('Tbl_Main_FiscalYearNumber.Copy'))"),
            {Session.CompanyCode});
        if (fOpenQuery(QStringLiteral("SELECT 1 FROM Tbl_Main_FiscalYearNumber"
                                      " WHERE Company = ? AND StartFiscalYear = ? LIMIT 1"),
                       {Session.CompanyCode, Session.FiscalYearStart})
                .next()) {
            pRollbackTrans(true);
            pMsgError(QStringLiteral("در سال مالی مقصد اطلاعات وجود دارد."));
            return false;
        }
        for (int i = 0; i < sources.size(); ++i) {
            pExecSQL(QStringLiteral(
                         "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, AdvertRecNo,"
                         " StartFiscalYear, NameGroup, StartNumber, EndNumber, Automatic, Cellar, Request)"
                         " SELECT Company, ?, AdvertRecNo, ?, NameGroup, StartNumber, EndNumber, Automatic,"
                         " Cellar, Request FROM Tbl_Main_FiscalYearNumber WHERE Company = ? AND RecNo = ?"),
                     {firstKey + i, Session.FiscalYearStart, Session.CompanyCode, sources.at(i)});
            pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DocumentNumber (RecNo, Company, IndexDocument)"
                                    " SELECT ?, Company, IndexDocument FROM Tbl_Main_DocumentNumber"
                                    " WHERE Company = ? AND RecNo = ?"),
                     {firstKey + i, Session.CompanyCode, sources.at(i)});
        }
        pCommitTrans(true);
    } catch (...) {
        pRollbackTrans(true);
        throw;
    }
    return true;
}
