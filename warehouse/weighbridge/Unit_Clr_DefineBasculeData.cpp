#include "weighbridge/Unit_Clr_DefineBasculeData.h"

#include "data/Session.h"

#include <QSqlQuery>

SqlStatement fClrBasculeRows()
{
    return {QStringLiteral("SELECT b.*, CASE WHEN b.IsActive = 0 THEN 'غير فعال' ELSE 'فعال' END AS Active, "
                           "CASE b.IndexType WHEN 1 THEN 'باسكول شركت پند(PU605)' "
                           "WHEN 2 THEN 'باسكول شركت پند(PU800)' END AS Type "
                           "FROM Clr.Tbl_DefineBascule b WHERE b.Company = ? ORDER BY b.RecNo"),
            {Session.CompanyCode}};
}

bool fClrBasculeNameHeld(const QString &name, int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Clr.Tbl_DefineBascule WHERE Company = ? AND RecNo <> ? "
                                       "AND BasculeName = ?"),
                        {Session.CompanyCode, recNo, name});
}

QList<BasculeDefinition> fClrActiveBascules()
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo, BasculeName, PortName, IndexUnit, BaudRate, DataBits, StopBits, Parity "
                       "FROM Clr.Tbl_DefineBascule WHERE Company = ? AND IsActive = 1 ORDER BY RecNo"),
        {Session.CompanyCode});
    QList<BasculeDefinition> bascules;
    while (q.next()) {
        BasculeDefinition d;
        d.RecNo = q.value(0).toInt();
        d.BasculeName = q.value(1).toString();
        d.PortName = q.value(2).toString();
        d.IndexUnit = q.value(3).toInt();
        d.BaudRate = q.value(4).toInt();
        d.DataBits = q.value(5).toInt();
        d.StopBits = q.value(6).toInt();
        d.Parity = q.value(7).toInt();
        bascules << d;
    }
    return bascules;
}

int fClrTonUnit()
{
    return fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_DefineScruple WHERE Company = ? AND "
                                    "NameScruple = 'تن' ORDER BY RecNo LIMIT 1"),
                     {Session.CompanyCode})
        .toInt();
}
