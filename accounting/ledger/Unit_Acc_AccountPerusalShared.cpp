#include "ledger/Unit_Acc_AccountPerusalShared.h"

#include "controls/MyDBGrid.h"
#include "forms/Unit_Main_ExportTo.h"
#include "ledger/Unit_Acc_AccountPerusal.h"

namespace AccountPerusalShared {
QList<int> fNumbers(const QString &text)
{
    QList<int> numbers;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (ok) numbers << n;
    }
    return numbers;
}

const QStringList AmountColumns{"StartDebtor",     "StartCreditor", "PerusalDebtor",
                                "PerusalCreditor", "DebrisDebtor",  "DebrisCreditor"};

QString fAmountField(const QString &column, bool currency)
{
    if (!currency) return column;
    for (const char *word : {"Start", "Perusal", "Debris", "Union"})
        if (column.startsWith(QLatin1String(word))) return QString(column).insert(int(qstrlen(word)), u'V');
    return column;
}

QString fAmountFieldName(const QString &field)
{
    for (const QString &column : AmountColumns + QStringList{"UnionDebtor", "UnionCreditor"})
        for (bool currency : {false, true})
            if (fAmountField(column, currency).compare(field, Qt::CaseInsensitive) == 0)
                return fAmountField(column, currency);
    return field;
}

void pAddReviewColumns(TMyDBGrid *grid, bool four)
{
    grid->SetGroupAmounts(true);
    TForm_Main_ExportTo::pAddColumn(grid, QStringLiteral("Code"), QStringLiteral("کد"), false, QString(), 0);
    TForm_Main_ExportTo::pAddColumn(grid, QStringLiteral("Name"), QStringLiteral("عنوان"), false, QString(),
                                    0);
    const QStringList merges{QStringLiteral("مانده ابتداي دوره"), QStringLiteral("گردش عمليات طي دوره"),
                             QStringLiteral("مانده پايان دوره")};
    const QStringList fields =
        four ? QStringList{"UnionDebtor", "UnionCreditor", "DebrisDebtor", "DebrisCreditor"} : AmountColumns;
    for (int i = 0; i < fields.size(); ++i) {
        const int merge = four ? i / 2 + 1 : i / 2;
        TForm_Main_ExportTo::pAddColumn(grid, fields[i],
                                        i % 2 ? QStringLiteral("بستانکار") : QStringLiteral("بدهکار"), true,
                                        merges[merge], merge + 1);
    }
}

QPointer<TForm_Acc_AccountPerusal> vPrinting;
} // namespace AccountPerusalShared
