#include "shop/Unit_Store_Settings.h"

#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QSqlRecord>

StoreSettings StoreSettings::fRead(int company)
{
    StoreSettings s;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT * FROM Sal.Tbl_Store_Setting WHERE Company = ?"), {company});
    if (!q.next()) return s;
    auto i = [&](const char *name) { return q.value(QLatin1String(name)).toInt(); };
    s.AutoSendDocumentToSaleIndex = i("AutoSendDocumentToSaleIndex");
    s.AutoCalcTollAnTaxIndex = i("AutoCalcTollAnTaxIndex");
    s.Barcode_Total_Len = i("Barcode_Total_Len");
    s.Barcode_Start_Len = i("Barcode_Start_Len");
    s.Barcode_Standard_Len = i("Barcode_Standard_Len");
    s.Barcode_Integer_Weight_Len = i("Barcode_Integer_Weight_Len");
    s.Barcode_Decimal_Weight_Len = i("Barcode_Decimal_Weight_Len");
    s.Barcode_Control_Len = i("Barcode_Control_Len");
    s.UseWireLessBarcodeReader = i("UseWireLessBarcodeReader") == 1;
    s.CursorIndexOnNewDocument = i("CursorIndexOnNewDocument");
    s.InsertRecordBarcode = q.value(QStringLiteral("InsertRecordBarcode")).toString();
    s.AutoSendDocumentToCellar = i("AutoSendDocumentToCellar") == 1;
    s.AutoSendInformationToExr = i("AutoSendInformationToExr") == 1;
    s.ShowCellarInRows = i("ShowCellarInRows") == 1;
    s.FilterObjectsAfterChangeCellar = i("FilterObjectsAfterChangeCellar") == 1;
    s.RecNoBelongTax = i("RecNoBelongTax");
    s.RecNoBelongToll = i("RecNoBelongToll");
    s.PrintDraftDocument = i("PrintDraftDocument") == 1;
    for (int n = 0; n < 3; ++n) {
        const QString item = QStringLiteral("CustomItem%1_").arg(n + 1);
        s.CustomItems[n].Index = q.value(item + QStringLiteral("Index")).toInt();
        s.CustomItems[n].Caption = q.value(item + QStringLiteral("Caption")).toString();
        s.CustomItems[n].DefaultValue = q.value(item + QStringLiteral("DefaultValue")).toInt();
    }
    return s;
}

std::optional<WeighedBarcode> fWeighedBarcode(const StoreSettings &settings, const QString &scanned)
{
    const int start = settings.Barcode_Start_Len;
    const int item = settings.Barcode_Standard_Len;
    const int whole = settings.Barcode_Integer_Weight_Len;
    const int decimals = settings.Barcode_Decimal_Weight_Len;
    const int check = settings.Barcode_Control_Len;
    if (start <= 0 || item <= 0 || whole < 0 || decimals < 0 || check < 0) return std::nullopt;
    if (scanned.length() != start + item + whole + decimals + check) return std::nullopt;
    const QString wholeDigits = scanned.mid(start + item, whole);
    const QString decimalDigits = scanned.mid(start + item + whole, decimals);
    const QString weight = wholeDigits + decimalDigits;
    for (const QChar c : weight)
        if (c < u'0' || c > u'9') return std::nullopt;
    // Decimals beyond the quantity's own places are rounded as the server stores them.
    const QString text = (wholeDigits.isEmpty() ? QStringLiteral("0") : wholeDigits) +
                         (decimalDigits.isEmpty() ? QString() : QStringLiteral(".") + decimalDigits);
    const auto quantity = Decimal::fromText(text);
    if (!quantity) return std::nullopt;
    return WeighedBarcode{scanned.mid(start, item), *quantity};
}
