#include "Unit_Clr_ExcelImportData.h"

namespace ClrExcelImport {
QString fTemplateRowsSql(const QStringList &fields)
{
    QStringList columns;
    for (const QString &field : fields)
        columns << QStringLiteral("''::text AS ") + field;
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" WHERE false");
}
} // namespace ClrExcelImport
