#include "documents/Unit_Clr_DocumentLayout.h"

bool fHasFormal(const ClrKindSettings &settings)
{
    const QString list = settings.StateFormal.trimmed();
    return !list.isEmpty() && list != QLatin1String("0");
}

QStringList fCodeList(const QString &list)
{
    QStringList codes;
    for (const QString &code : list.split(u',', Qt::SkipEmptyParts))
        if (!code.trimmed().isEmpty()) codes << code.trimmed();
    return codes;
}

bool fClrNoCellarKind(int kind)
{
    return kind == 1167 || kind == 1168 || kind == 1169;
}

QList<int> fClrCounterpartKinds(const ClrKindSettings &settings)
{
    if (settings.Cellar) return {9};
    QList<int> kinds;
    for (const QString &code : fCodeList(settings.StateFormal))
        kinds << code.toInt();
    return kinds;
}

QList<RowColumnLayout> fRowColumns(int kind, const ClrKindSettings &settings, const RowLayoutOptions &options)
{
    QList<RowColumnLayout> c{{QStringLiteral("Row"), QStringLiteral("رديف")},
                             {QStringLiteral("NameKindOf"), QStringLiteral("نوع خرید")},
                             {QStringLiteral("NamePhysical"), QStringLiteral("محل فیزیکی")},
                             {QStringLiteral("AdvertNo"), QStringLiteral("عطف")},
                             {QStringLiteral("BarCode"), QStringLiteral("بارکد")},
                             {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                             {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                             {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
                             {QStringLiteral("ValueTotal"), QStringLiteral("مقدار کل")},
                             {QStringLiteral("ConfDate"), QStringLiteral("تاريخ تاييد")},
                             {QStringLiteral("Value"), QStringLiteral("مقدار")},
                             {QStringLiteral("RateActual"), QStringLiteral("نرخ")},
                             {QStringLiteral("TotActual"), QStringLiteral("مبلغ")},
                             {QStringLiteral("PrDate"), QStringLiteral("تاريخ توليد")},
                             {QStringLiteral("ExDate"), QStringLiteral("تاريخ انقضاء")},
                             {QStringLiteral("NoReceipt"), QStringLiteral("شماره رسيد")},
                             {QStringLiteral("NameReceipt"), QStringLiteral("نوع رسيد")},
                             {QStringLiteral("CodeFormal"), QStringLiteral("طرف مقابل")},
                             {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز هزينه")},
                             {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                             {QStringLiteral("WeightNo"), QStringLiteral("شماره توزين")},
                             {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                             {QStringLiteral("Des"), QStringLiteral("توضيحات")},
                             {QStringLiteral("SerialObject"), QStringLiteral("ویژگی کالا")},
                             {QStringLiteral("CodeSpecial"), QStringLiteral("کد ویژگی")}};
    const bool invoice = kind == 1167 || kind == 1168 || kind == 1169;
    c[colNameKindOf].shown = kind == 1169;
    c[colNamePhysical].shown = options.updateReplication && !invoice;
    c[colValueTotal].shown = c[colConfDate].shown = kind == 1162;
    if (kind == 1162) c[colValue].title = QStringLiteral("مقدار تاییدی");
    if (kind == 1169) {
        c[colCodeObject].title = QStringLiteral("کد");
        c[colNameObject].title = QStringLiteral("عنوان");
    }
    c[colRate].shown = c[colTot].shown = options.showPrice;
    c[colPrDate].shown = settings.PrDate;
    c[colExDate].shown = settings.ExDate;
    c[colNoReceipt].shown = c[colNameReceipt].shown = settings.RowReceipt;
    c[colCodeFormal].shown = settings.RowFormal;
    if (!settings.NameFormal.isEmpty()) c[colCodeFormal].title = settings.NameFormal;
    c[colCodeCostCenter].shown = settings.RowCostCenter;
    c[colCodeProject].shown = settings.RowProject;
    c[colWeightNo].shown = options.weighing;
    c[colCodeMoein].shown = settings.RowMoein;
    c[colSerialObject].shown = settings.RowSerial;
    c[colCodeSpecial].shown = settings.CodeSpecial;
    return c;
}

QList<bool> fMarkedRowColumns(const RowEditState &row, const QList<RowColumnLayout> &columns)
{
    QList<bool> marked(RowColumnCount, false);
    auto shown = [&columns](int column) { return columns.value(column).shown; };
    for (int column : {colNameKindOf, colAdvertNo, colCodeObject, colNameObject})
        marked[column] = !row.editLocked;
    marked[colBarCode] = marked[colNamePhysical] = !row.editLocked && !row.isService;
    for (int column : {colValueTotal, colConfDate, colCodeFormal, colCodeCostCenter, colCodeProject})
        marked[column] = row.hasItem && shown(column);
    const bool quantity = row.hasItem && !row.editLocked && !row.hasWeightNo && !row.quantityFromSpecial &&
                          !row.serialByBarcode;
    marked[colValue] = marked[colDes] = quantity;
    marked[colNameScruple] = quantity && row.hasMainUnit && !row.hasWeightNo;
    marked[colPrDate] = quantity && shown(colPrDate) && row.itemUsesPrDate;
    marked[colExDate] = quantity && shown(colExDate) && row.itemUsesExDate;
    marked[colNoReceipt] = row.hasItem && row.specificIdentification;
    return marked;
}

bool fCellEditable(const RowEditState &row, const QList<RowColumnLayout> &columns, int column)
{
    if (!row.editing || !fMarkedRowColumns(row, columns).value(column)) return false;
    const int k = row.kind;
    const bool costOrProject = column == colCodeCostCenter || column == colCodeProject;
    const bool allowed =
        row.baseKind == 1000 || column == colAdvertNo || column == colNameScruple || column == colValue ||
        column == colDes || (row.baseKind == 1163 && costOrProject) || (k == 1123 && costOrProject) ||
        k == 1132 || ((k == 1008 || k == 1015 || k == 1011) && row.hasBaseNumber) ||
        (k == 1162 && (column == colValueTotal || column == colConfDate)) ||
        (column == colNamePhysical && ((k >= 1002 && k <= 1045) || (k >= 1167 && k <= 1172))) ||
        (k == 1007 && column == colBarCode) || (k == 1124 && column == colNoReceipt);
    if (!allowed) return false;
    // A row later documents draw on, or confirmed, keeps everything but its accounts.
    if (row.usedLater || row.rowState >= 2) return column == colCodeFormal || costOrProject;
    return true;
}
