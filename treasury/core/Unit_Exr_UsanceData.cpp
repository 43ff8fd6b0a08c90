#include "core/Unit_Exr_UsanceData.h"

#include <QHash>

namespace {
QString fUsanceDueDate(const char *alias, const char *code)
{
    return QStringLiteral("dbo.Fun_Exr_Date(%1.Company, %1.Series, %1.Serial, '%2')")
        .arg(QLatin1String(alias), QLatin1String(code));
}

struct UsanceSelect
{
    QString select; // empty: the calling window gives the whole select
    // The calling window gives the call of a typed list (its FROM is that function alone).
    bool typed = false;
};

const QHash<int, UsanceSelect> &fUsanceSelects()
{
    static const QString issued = QStringLiteral("SELECT T1.Serial, T1.Num, T1.Series, ") +
                                  fUsanceDueDate("T1", "PC") + QStringLiteral(" AS Date1, ");
    static const QString issuedNote = QStringLiteral("SELECT T1.Serial, T1.Num, T1.Series, ") +
                                      fUsanceDueDate("T1", "PDraft") + QStringLiteral(" AS Date1, ");
    static const QString receivedNote = QStringLiteral("SELECT T1.Serial, T1.Num, T1.Series, ") +
                                        fUsanceDueDate("T1", "RD") + QStringLiteral(" AS Date1, ");
    static const QString handOver = QStringLiteral(
        "CASE %1.IndexKind WHEN 1 THEN 'بانك' WHEN 2 THEN 'غير' WHEN 3 THEN 'وكيل' END AS Kind");
    static const QString issuedTyped = QStringLiteral(
        "SELECT Serial, Num, Series, DueDate AS Date1, NameFormal, HolderName AS NameAccount, AdvertRecNo");
    static const QString receivedTyped =
        QStringLiteral("SELECT Serial, Num, Series, DueDate AS Date1, NameFormal, AdvertRecNo");
    static const QString received = QStringLiteral(
        "SELECT Serial, Des, Num, Rial, Series, DueDate AS Date1, NameFormal, NameBank, NameArm,"
        " AdvertRecNo");
    static const QHash<int, UsanceSelect> selects{
        {1,
         {issued +
          QStringLiteral(
              "COALESCE(T3.NameFormal, LF.NameFormal) AS NameFormal, T4.NameFormal AS NameAccount")}},
        {2, {issued + QStringLiteral("T3.NameFormal, T4.NameFormal AS NameAccount")}},
        {3, {issued + QStringLiteral("T3.NameFormal AS NameAccount, T4.NameFormal")}},
        // Received cheques: the columns of the step's typed list (Exr.Typ_ChequeCandidate).
        {4, {received, true}},
        {5, {received, true}},
        {6, {received, true}},
        {7,
         {QStringLiteral("SELECT DueDate AS Date, Series, Serial, CASE HandOverKind WHEN 1 THEN 'بانك' WHEN 2"
                         " THEN 'غير' WHEN 3 THEN 'وكيل' WHEN 4 THEN 'خرید دین' END AS Kind, PosDate AS "
                         "DocumentDate, HolderCode AS CodeFormal, HolderName AS NameReceipt,"
                         " NameFormal, Des, Num, Rial, NameBank, NameArm, ReceiptOperation AS "
                         "Id_OperationConsts, AdvertRecNo"),
          true}},
        {21, {issuedNote + QStringLiteral("T3.NameFormal, T4.NameFormal AS NameAccount")}},
        {22, {issuedNote + QStringLiteral("T3.NameFormal, T4.NameFormal AS NameAccount")}},
        {23, {issuedNote + QStringLiteral("T3.NameFormal AS NameAccount, T4.NameFormal")}},
        {24,
         {QStringLiteral("SELECT T1.Serial, T1.Series, ") + fUsanceDueDate("T1", "RD") +
          QStringLiteral(
              " AS Date1, (SELECT DB.NameBank FROM Tbl_Exr_DetailDocument R JOIN Tbl_Exr_HeadDocument RH"
              "   ON RH.Company = R.Company AND RH.RecNo = R.RefRecNo AND RH.IndexDocument = 207"
              "  JOIN Tbl_Acc_DefineBank DB ON DB.Company = R.Company AND DB.RecNo = R.DRNBank"
              "  WHERE R.Company = T1.Company AND R.Serial = T1.Serial AND R.Series = T1.Series"
              "  ORDER BY R.DRecNo LIMIT 1) AS NameBank,"
              " (SELECT N.Num FROM Tbl_Exr_DetailDocument N WHERE N.Company = T1.Company"
              "   AND N.Serial = T1.Serial AND N.Series = T1.Series AND N.Num <> 0"
              "  ORDER BY N.DRecNo LIMIT 1) AS Num, T3.NameFormal")}},
        {25, {receivedNote + QStringLiteral("T3.NameFormal")}},
        {26, {receivedNote + QStringLiteral("T3.NameFormal")}},
        {27,
         {receivedNote + QStringLiteral("T4.NameFormal, T4.NameFormal AS NameReceipt, ") +
          handOver.arg(QStringLiteral("T2"))}},
        // The note steps' own typed lists (Exr.Typ_ChequeCandidate), shown only.
        {31, {issuedTyped, true}},
        {32, {issuedTyped, true}},
        {33, {issuedTyped, true}},
        {34, {receivedTyped, true}},
        {35,
         {receivedTyped + QStringLiteral(", HolderName AS NameReceipt, CASE HandOverKind WHEN 1 THEN 'بانك'"
                                         " WHEN 2 THEN 'غير' WHEN 3 THEN 'وكيل' END AS Kind"),
          true}},
        {36, {receivedTyped, true}},
        {37, {receivedTyped, true}},
    };
    return selects;
}
} // namespace

SqlStatement fExrUsanceList(int kind, const SqlStatement &from)
{
    const UsanceSelect select = fUsanceSelects().value(kind);
    if (select.typed)
        return {select.select + QStringLiteral(" FROM ") + from.sql + QStringLiteral(" T1"), from.values};
    return {select.select.isEmpty() ? from.sql : select.select + u' ' + from.sql, from.values};
}
