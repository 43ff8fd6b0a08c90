#include "data/Unit_TransferServer.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlDatabase>
#include <QSqlQuery>

ConnectionTarget TransferSettings::target(const QString &password) const
{
    ConnectionTarget result;
    result.ServerName = serverName;
    result.DataBaseName = dataBaseName;
    result.UserName = userName;
    result.Password = password;
    return result;
}

TransferSettings fTransferSettings()
{
    TransferSettings settings;
    try {
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT IsMaster, ServerName, UserName, DataBaseName, RefCompany,"
                                      " RegistryKey FROM Clr.Tbl_TransferData WHERE Company = ?"
                                      " ORDER BY RecNo LIMIT 1"),
                       {Session.CompanyCode});
        if (!q.next()) return settings;
        settings.found = true;
        settings.isMaster = q.value(0).toInt() == 1;
        settings.serverName = q.value(1).toString();
        settings.userName = q.value(2).toString();
        settings.dataBaseName = q.value(3).toString();
        settings.refCompany = q.value(4).toInt();
        settings.registryKey = q.value(5).toInt();
    } catch (const SqlError &) {
        settings = {};
    }
    return settings;
}

QString fOpenCounterpart(const TransferSettings &settings, const QString &password)
{
    if (!settings.found || settings.dataBaseName.isEmpty())
        return QStringLiteral("اطلاعات سرور مقابل تعریف نشده است.");
    return fOpenConnection(CounterpartConnection, settings.target(password));
}

bool fCanConnectServer(const TransferSettings &settings, const QString &password)
{
    const bool open = fOpenCounterpart(settings, password).isEmpty();
    pRemoveConnection(CounterpartConnection);
    return open;
}

QString fTransferSenderError(const TransferTable &file)
{
    const TransferSettings settings = fTransferSettings();
    if (!settings.found || settings.isMaster)
        return QStringLiteral("سرور اصلی این شرکت در تنظیمات انتقال اطلاعات تعریف نشده است.");
    if (file.senderCompany != settings.refCompany ||
        file.senderDatabase.compare(settings.dataBaseName, Qt::CaseInsensitive) != 0)
        return QStringLiteral("فایل از سرور اصلی این شرکت نیست.");
    return {};
}
