#include "master/Unit_Sal_DefaultUserInfoData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

SqlStatement fSalDefaultRows()
{
    // Each row with the version its save sends back (fEditVersion).
    return {QStringLiteral("SELECT l.*, ") +
                fRecordVersionSql(QStringLiteral("sal.saledefaults"), QStringLiteral("l.Company"), {QStringLiteral("l.RecNo")}) +
                QStringLiteral(" FROM Sal.Fun_DefaultUserInfoList(?) l"),
            {Session.CompanyCode}};
}

KeyNames fSalActiveProcesses()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, ProcessName FROM Sal.Tbl_DefineProcess"
                                    " WHERE Company = ? AND IsActive = 1 ORDER BY RecNo"),
                     {Session.CompanyCode});
}

QList<SalDefaultUser> fSalDefaultUsers()
{
    QList<SalDefaultUser> users;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT UserID, UserName, NameFormal FROM Sal.Fun_DefaultUserList(?)"),
                             {Session.CompanyCode});
    while (q.next())
        users.append({q.value(0), q.value(1).toString(), q.value(2).toString()});
    return users;
}

QList<QPair<QString, QString>> fSalDefaultCellars(int user, int form)
{
    QList<QPair<QString, QString>> cellars;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT CodeCellar, NameCellar FROM Sal.Fun_DefaultUserCellars(?, ?, ?)"),
                             {Session.CompanyCode, user, form});
    while (q.next())
        cellars.append({q.value(0).toString(), q.value(1).toString()});
    return cellars;
}

bool fSalActiveCustomer(const QString &code, int *recNo, QString *name)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, CustomerName FROM Sal.View_DefineCustomer"
                                            " WHERE Company = ? AND CustomerCode = ? AND IsActive = 1"),
                             {Session.CompanyCode, code});
    if (!q.next()) return false;
    *recNo = q.value(0).toInt();
    *name = q.value(1).toString();
    return true;
}

int fSalSaveDefaults(const SalDefaults &d)
{
    QSqlQuery saved =
        fOpenQuery(QStringLiteral("SELECT Sal.SP_SaveDefaultUserInfo(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {Session.CompanyCode, d.recNo, d.user, d.form, d.process, d.centre, d.method, d.site, d.receipt,
                    d.cellar, d.customer, d.preTotal, d.autoStock, d.version});
    return saved.next() ? saved.value(0).toInt() : 0;
}

void pSalDeleteDefaults(const QVariant &recNo)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_DeleteDefaultUserInfo(?, ?)"), {Session.CompanyCode, recNo});
}
