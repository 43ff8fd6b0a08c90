#include "session/Unit_DM_Access.h"

#include "forms/MyMsgDlg.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

QString TDM_Access::fSettingsPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Connection.ini");
}

bool TDM_Access::DataModuleCreate(const QString &path)
{
    QString reason;
    if (fRead(path, &reason)) return true;
    fMyMessageDlg(StandardSqlErrorText + u'\n' + reason,
                  MsgDlgType::Error, {MsgDlgBtn::OK});
    return false;
}

bool TDM_Access::fRead(const QString &path, QString *error)
{
    CDS_Connection.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QTextStream in(&file);
    ConnectionRow *row = nullptr;
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            ConnectionRow group;
            group.TokenDataBase = line.mid(1, line.size() - 2).trimmed();
            CDS_Connection.append(group);
            row = &CDS_Connection.last();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || !row) {
            *error = QStringLiteral("%1: line %2 is not a setting").arg(path).arg(lineNo);
            CDS_Connection.clear();
            return false;
        }
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("ServerName"))
            row->ServerName = value;
        else if (key == QLatin1String("UserName"))
            row->UserName = value;
        else if (key == QLatin1String("DataBaseName"))
            row->DataBaseName = value;
        else if (key.compare(QLatin1String("sslmode"), Qt::CaseInsensitive) == 0)
            row->SslMode = value.toLower();
        else if (key == QLatin1String("TrustServerCertificate") && row->SslMode.isEmpty() &&
                 (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || value == u'1'))
            row->SslMode = QStringLiteral("require");
        // Anything else (a PassWord left from an old installation among them) is not read.
    }
    if (CDS_Connection.isEmpty()) {
        *error = path + QStringLiteral(": no database role is set");
        return false;
    }
    return true;
}

std::optional<ConnectionRow> TDM_Access::fRow(const QString &role) const
{
    for (const ConnectionRow &r : CDS_Connection)
        if (r.TokenDataBase == role) return r;
    return std::nullopt;
}
