#pragma once

// The shop settings of a company as the shop windows read them each time they are shown (a change takes
// effect at a window's next opening), and the weighed-goods barcode layout they describe.

#include "text/Money.h"

#include <QString>
#include <array>
#include <optional>

struct StoreSettings
{
    int AutoSendDocumentToSaleIndex = 0; // 0 by hand, 1 after a save, 2 after settlement
    int AutoCalcTollAnTaxIndex = 0;      // 0 off, 1 by hand, 2 automatic
    int Barcode_Total_Len = 0;           // shown and stored only
    int Barcode_Start_Len = 0;
    int Barcode_Standard_Len = 0;
    int Barcode_Integer_Weight_Len = 0;
    int Barcode_Decimal_Weight_Len = 0;
    int Barcode_Control_Len = 0;
    bool UseWireLessBarcodeReader = false;
    int CursorIndexOnNewDocument = 0;
    QString InsertRecordBarcode;
    bool AutoSendDocumentToCellar = false;
    bool AutoSendInformationToExr = false;
    bool ShowCellarInRows = false;
    bool FilterObjectsAfterChangeCellar = false;
    int RecNoBelongTax = 0; // 0: none
    int RecNoBelongToll = 0;
    bool PrintDraftDocument = false;
    struct CustomItem
    {
        int Index = 0; // 0 off, 1 sale centre, 2 project, 3 delivery site, 4 customer group, 5 supplier
        QString Caption;
        int DefaultValue = 0;
    };
    std::array<CustomItem, 3> CustomItems{};

    // The company's row; a company without one reads as every setting 0 or empty. Throws SqlError.
    static StoreSettings fRead(int company);
};

// A weighed-goods barcode read: the item's own barcode and the weight that becomes the row's quantity.
struct WeighedBarcode
{
    QString itemBarcode;
    Decimal quantity;
};

// The scanned text as a weighed-goods barcode of the layout: a text as long as the five parts together
// (prefix, item code, the weight's whole digits, its decimals, the check part; the total length takes no
// part), while the prefix and item code lengths are both set. The prefix and check part are skipped.
// Anything else, a weight that is not digits included, is an ordinary barcode (nullopt).
std::optional<WeighedBarcode> fWeighedBarcode(const StoreSettings &settings, const QString &scanned);
