#include "core/Unit_Exr_AccountingData.h"

#include "data/Session.h"

namespace {
// The user's own staged rows, the scratch row named t.
const QString ExrStagedMine = QStringLiteral(" WHERE t.Company = ? AND t.UserID = Main.Fun_SessionUserID(?)");

QVariantList fExrStagedWho()
{
    return {Session.CompanyCode, Session.CompanyCode};
}

// The detail reference a scratch row (alias %1) holds for its kind.
const QString ExrFormalReference = QStringLiteral(
    "CASE %1.StateFormal WHEN 1 THEN %1.RNOther WHEN 2 THEN %1.RNPersona WHEN 3 THEN %1.RNCompany"
    " WHEN 6 THEN %1.RNCredibility WHEN 7 THEN %1.RNAccountBank WHEN 9 THEN %1.RNCellar"
    " WHEN 10 THEN %1.RNAsset WHEN 11 THEN %1.RNCash WHEN 12 THEN %1.RNSaleGroupObject"
    " WHEN 13 THEN %1.RNSaleGroupCustomer END");
} // namespace

SqlStatement fExrStagedArticles()
{
    return {QStringLiteral("SELECT * FROM Tbl_Exr_TempDetailAccounting"
                           " WHERE Company = ? AND UserID = Main.Fun_SessionUserID(?) ORDER BY Row"),
            fExrStagedWho()};
}

int fExrDocumentState(int recNo)
{
    return fSqlValue(
               QStringLiteral("SELECT IndexState FROM Tbl_Exr_HeadDocument WHERE Company = ? AND RecNo = ?"),
               {Session.CompanyCode, recNo})
        .toInt();
}

QString fExrStagedTotals()
{
    return fSqlValue(
        QStringLiteral("SELECT coalesce(sum(Debtor), 0)::numeric(19,0) || ';' || coalesce(sum(Creditor), "
                       "0)::numeric(19,0) || ';' || coalesce(sum(Debtor) - sum(Creditor), 0)::numeric(19,0)"
                       " FROM Tbl_Exr_TempDetailAccounting WHERE Company = ? AND UserID = "
                       "Main.Fun_SessionUserID(?)"),
        fExrStagedWho());
}

bool fExrStagedBalanced()
{
    return fSqlValue(QStringLiteral("SELECT coalesce(sum(Debtor), 0) = coalesce(sum(Creditor), 0)"
                                    " FROM Tbl_Exr_TempDetailAccounting WHERE Company = ? AND UserID = "
                                    "Main.Fun_SessionUserID(?)"),
                     fExrStagedWho()) == QLatin1String("true");
}

void pExrResolveStagedCodes(int recNo)
{
    const QVariantList who = fExrStagedWho();
    const QString &mine = ExrStagedMine;
    pExecSQL(
        QStringLiteral(
            "UPDATE Tbl_Exr_TempDetailAccounting t SET RNMoein = m.RecNo, NameMoein = m.NameMoein,"
            " Formal = m.Formal, NameTotal = k.NameTotal, NameGroup = g.NameGroup"
            " FROM Tbl_Exr_TempDetailAccounting x"
            " LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = x.Company AND m.CodeMoein = x.CodeMoein"
            "  AND m.Active = 1"
            " LEFT JOIN Tbl_Acc_DefineTotal k ON k.Company = m.Company AND k.RecNo = m.RefTotal"
            " LEFT JOIN Tbl_Acc_DefineGroup g ON g.Company = k.Company AND g.RecNo = k.RefGroup") +
            mine +
            QStringLiteral(
                " AND x.AutoNumber = t.AutoNumber AND (coalesce(x.RefDRecNo, 0) <= 0 OR x.MultipleMode)"),
        who);
    pExecSQL(QStringLiteral("UPDATE Tbl_Exr_TempDetailAccounting t SET RNCostcenter = c.RecNo,"
                            " NameCostCenter = c.NameCostCenter FROM Tbl_Exr_TempDetailAccounting x"
                            " LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = x.Company"
                            "  AND c.CodeCostCenter = x.CodeCostCenter") +
                 mine + QStringLiteral(" AND x.AutoNumber = t.AutoNumber"),
             who);
    pExecSQL(QStringLiteral("UPDATE Tbl_Exr_TempDetailAccounting t SET RNProject = p.RecNo,"
                            " NameProject = p.NameProject FROM Tbl_Exr_TempDetailAccounting x"
                            " LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = x.Company"
                            "  AND p.CodeProject = x.CodeProject") +
                 mine + QStringLiteral(" AND x.AutoNumber = t.AutoNumber"),
             who);
    pExecSQL(
        QStringLiteral(
            "UPDATE Tbl_Exr_TempDetailAccounting t SET RNValuta = v.RecNo,"
            " NameValuta = v.NameValuta FROM Tbl_Exr_TempDetailAccounting x"
            " LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = x.Company AND v.CodeFormal = x.CodeValuta") +
            mine + QStringLiteral(" AND x.AutoNumber = t.AutoNumber"),
        who);
    // In a return of issued cheques a code typed on the article of the cheques' own account (operation 5)
    // names the bank account the cheque was drawn on.
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Exr_TempDetailAccounting t SET CodeFormal = b.CodeFormal"
                       " FROM Tbl_Exr_TempDetailAccounting x"
                       " CROSS JOIN LATERAL (SELECT l.CodeFormal FROM Tbl_Exr_HeadDocument h"
                       "  JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
                       "  JOIN Tbl_Exr_DetailDocument d2 ON d2.Company = d.Company AND d2.Serial = d.Serial"
                       "   AND d2.Series = d.Series AND d2.RNMoein = x.RNMoein"
                       "  JOIN Tbl_Exr_HeadDocument h2 ON h2.Company = d2.Company AND h2.RecNo = d2.RefRecNo"
                       "  JOIN View_Acc_ListFormal l ON l.Company = d2.Company AND l.StateFormal = 7"
                       "   AND l.RecNo = coalesce(d2.DRNAccountBank, h2.RNAccountBank)"
                       "  WHERE h.Company = x.Company AND h.RecNo = ? AND h.IndexDocument = 206"
                       "  ORDER BY h2.DocumentDate, d2.DRecNo LIMIT 1) b") +
            mine +
            QStringLiteral(" AND x.AutoNumber = t.AutoNumber AND coalesce(x.CodeFormal, '') <> ''"
                           " AND x.RNMoein = dbo.Fun_Exr_GetOperationsMoein(x.Company, 5, 0, 1, NULL)"),
        QVariantList{recNo} + who);
    // A detail code keeps the account it names already, else takes the first kind the account lists; the
    // reference of its kind is set, the others emptied.
    pExecSQL(
        QStringLiteral(
            "UPDATE Tbl_Exr_TempDetailAccounting t SET NameFormal = f.NameFormal, StateFormal = "
            "coalesce(f.StateFormal, 0),"
            " RNOther = CASE f.StateFormal WHEN 1 THEN f.RecNo END, RNPersona = CASE f.StateFormal WHEN 2 "
            "THEN f.RecNo END,"
            " RNCompany = CASE f.StateFormal WHEN 3 THEN f.RecNo END,"
            " RNCredibility = CASE f.StateFormal WHEN 6 THEN f.RecNo END,"
            " RNAccountBank = CASE f.StateFormal WHEN 7 THEN f.RecNo END,"
            " RNCellar = CASE f.StateFormal WHEN 9 THEN f.RecNo END, RNAsset = CASE f.StateFormal WHEN 10 "
            "THEN f.RecNo END,"
            " RNCash = CASE f.StateFormal WHEN 11 THEN f.RecNo END,"
            " RNSaleGroupObject = CASE f.StateFormal WHEN 12 THEN f.RecNo END,"
            " RNSaleGroupCustomer = CASE f.StateFormal WHEN 13 THEN f.RecNo END"
            " FROM Tbl_Exr_TempDetailAccounting x"
            " LEFT JOIN LATERAL (SELECT l.RecNo, l.NameFormal, l.StateFormal FROM View_Acc_ListFormal l"
            "  WHERE l.Company = x.Company AND l.CodeFormal = x.CodeFormal AND l.StateFormal NOT IN (4, 5, 8)"
            "  AND position('{' || l.StateFormal || '}' IN coalesce(x.Formal, '')) > 0"
            "  ORDER BY l.RecNo IS NOT DISTINCT FROM ") +
            ExrFormalReference.arg(QStringLiteral("x")) +
            QStringLiteral(" DESC, l.StateFormal LIMIT 1) f ON true") + mine +
            QStringLiteral(" AND x.AutoNumber = t.AutoNumber AND coalesce(x.CodeFormal, '') <> ''"),
        who);
}

int fExrBankAdviceAccount()
{
    return fSqlValue(
               QStringLiteral("SELECT RNMoein FROM Tbl_Exr_DefineOperation WHERE Company = ?"
                              " AND Id_OperationConsts = 34 AND Active = 1 ORDER BY IsDefault DESC LIMIT 1"),
               {Session.CompanyCode})
        .toInt();
}

bool fExrAccountFollowsUp(const QVariant &moein)
{
    return fSqlValue(QStringLiteral("SELECT IsDetection FROM Tbl_Acc_DefineMoein"
                                    " WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, moein})
               .toInt() == 1;
}

void pExrSetStagedFormal(int recNo, const QVariant &autoNumber)
{
    pExecSQL(
        QStringLiteral(
            "UPDATE Tbl_Exr_TempDetailAccounting t SET CodeFormal = l.CodeFormal, NameFormal = l.NameFormal,"
            " StateFormal = l.StateFormal, DRNGroupFormal = l.RNGroupFormal,"
            " RNOther = CASE l.StateFormal WHEN 1 THEN l.RecNo END,"
            " RNPersona = CASE l.StateFormal WHEN 2 THEN l.RecNo END,"
            " RNCompany = CASE l.StateFormal WHEN 3 THEN l.RecNo END,"
            " RNCredibility = CASE l.StateFormal WHEN 6 THEN l.RecNo END,"
            " RNAccountBank = CASE l.StateFormal WHEN 7 THEN l.RecNo END,"
            " RNCellar = CASE l.StateFormal WHEN 9 THEN l.RecNo END,"
            " RNAsset = CASE l.StateFormal WHEN 10 THEN l.RecNo END,"
            " RNCash = CASE l.StateFormal WHEN 11 THEN l.RecNo END,"
            " RNSaleGroupObject = CASE l.StateFormal WHEN 12 THEN l.RecNo END,"
            " RNSaleGroupCustomer = CASE l.StateFormal WHEN 13 THEN l.RecNo END"
            " FROM View_Acc_ListFormal l WHERE l.Company = t.Company AND l.RecNo = ?"
            " AND t.AutoNumber = ? AND t.Company = ? AND t.UserID = Main.Fun_SessionUserID(?)"),
        {recNo, autoNumber, Session.CompanyCode, Session.CompanyCode});
}

QString fExrStagedFormalMatches(const QVariant &autoNumber)
{
    return fSqlValue(
        QStringLiteral("SELECT string_agg(l.RecNo::text, ',') FROM Tbl_Exr_TempDetailAccounting t"
                       " JOIN View_Acc_ListFormal l ON l.Company = t.Company AND l.CodeFormal = t.CodeFormal"
                       "  AND l.StateFormal NOT IN (4, 5, 8)"
                       "  AND position('{' || l.StateFormal || '}' IN coalesce(t.Formal, '')) > 0"
                       " WHERE t.AutoNumber = ? AND t.Company = ? AND t.UserID = Main.Fun_SessionUserID(?)"
                       "  AND NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal h WHERE h.Company = t.Company"
                       "   AND h.CodeFormal = t.CodeFormal AND h.RecNo = ") +
            ExrFormalReference.arg(QStringLiteral("t")) + QStringLiteral(")"),
        {autoNumber, Session.CompanyCode, Session.CompanyCode});
}

void pExrSetStagedCode(const QString &field, const QVariant &code, const QVariant &autoNumber)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Exr_TempDetailAccounting SET %1 = ? WHERE AutoNumber = ?"
                            " AND Company = ? AND UserID = Main.Fun_SessionUserID(?)")
                 .arg(field),
             {code, autoNumber, Session.CompanyCode, Session.CompanyCode});
}

SqlStatement fExrViewableBranchesFilter()
{
    return {QStringLiteral(" And RecNo IN (SELECT u.RNArm FROM Tbl_Main_ArmUsers u"
                           " WHERE u.Company = ? AND u.UserID = ? AND u.AccessView = 1)"),
            {Session.CompanyCode, Session.UserCode}};
}

void pExrShiftStagedRows(int after, int by)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Exr_TempDetailAccounting SET Row = Row + ?"
                            " WHERE Company = ? AND UserID = Main.Fun_SessionUserID(?) AND Row > ?"),
             {by, Session.CompanyCode, Session.CompanyCode, after});
}

void pExrInsertStagedRow(int row, const QVariant &arm, const QVariant &armName)
{
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Exr_TempDetailAccounting (Company, UserID, Row, DRecNo, RNArm, NameArm)"
                 " VALUES (?, Main.Fun_SessionUserID(?), ?, 0, ?, ?)"),
             {Session.CompanyCode, Session.CompanyCode, row, arm, armName});
}

void pExrDeleteStagedRow(const QVariant &autoNumber)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_TempDetailAccounting WHERE AutoNumber = ?"), {autoNumber});
}

void pExrPasteStagedRow(const QVariant &autoNumber, const QVariant &source)
{
    pExecSQL(
        QStringLiteral(
            "UPDATE Tbl_Exr_TempDetailAccounting t SET (CodeMoein, NameMoein, RNMoein, NameTotal, NameGroup,"
            " Formal, CodeFormal, NameFormal, StateFormal, RNOther, RNPersona, RNCompany, RNCredibility,"
            " RNAccountBank, RNCash, RNCellar, RNAsset, RNSaleGroupObject, RNSaleGroupCustomer, "
            "CodeCostCenter,"
            " NameCostCenter, RNCostcenter, CodeProject, NameProject, RNProject, CodeValuta, NameValuta, "
            "RNValuta,"
            " NameArm, RNArm, Debtor, Creditor, CurEqualRate, VDebtor, VCreditor, Des, Date, Serial)"
            " = (s.CodeMoein, s.NameMoein, s.RNMoein, s.NameTotal, s.NameGroup, s.Formal, s.CodeFormal,"
            " s.NameFormal, s.StateFormal, s.RNOther, s.RNPersona, s.RNCompany, s.RNCredibility, "
            "s.RNAccountBank,"
            " s.RNCash, s.RNCellar, s.RNAsset, s.RNSaleGroupObject, s.RNSaleGroupCustomer, s.CodeCostCenter,"
            " s.NameCostCenter, s.RNCostcenter, s.CodeProject, s.NameProject, s.RNProject, s.CodeValuta,"
            " s.NameValuta, s.RNValuta, s.NameArm, s.RNArm, s.Debtor, s.Creditor, s.CurEqualRate, s.VDebtor,"
            " s.VCreditor, s.Des, s.Date, s.Serial)"
            " FROM Tbl_Exr_TempDetailAccounting s WHERE t.AutoNumber = ? AND s.AutoNumber = ?"
            " AND coalesce(t.RefDRecNo, 0) <= 0"),
        {autoNumber, source});
}

void pExrCopyStagedFields(const QStringList &fields, const QVariant &autoNumber, const QVariant &source)
{
    QStringList from;
    for (const QString &field : fields)
        from << QStringLiteral("s.") + field;
    pExecSQL(QStringLiteral("UPDATE Tbl_Exr_TempDetailAccounting t SET (%1) = (%2)"
                            " FROM Tbl_Exr_TempDetailAccounting s WHERE t.AutoNumber = ? AND s.AutoNumber = ?"
                            " AND t.Company = ? AND t.UserID = Main.Fun_SessionUserID(?)")
                 .arg(fields.join(QStringLiteral(", ")), from.join(QStringLiteral(", "))),
             {autoNumber, source, Session.CompanyCode, Session.CompanyCode});
}

void pExrFillStagedBranch(const QVariant &arm, const QVariant &armName)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Exr_TempDetailAccounting SET RNArm = ?, NameArm = ?"
                            " WHERE Company = ? AND UserID = Main.Fun_SessionUserID(?) AND RNArm IS NULL"),
             {arm, armName, Session.CompanyCode, Session.CompanyCode});
}

void pExrSwapStagedSides(const QList<int> &autoNumbers)
{
    QStringList keys;
    for (int key : autoNumbers)
        keys << QString::number(key);
    pExecSQL(QStringLiteral("UPDATE Tbl_Exr_TempDetailAccounting SET Debtor = Creditor, Creditor = Debtor,"
                            " VDebtor = VCreditor, VCreditor = VDebtor"
                            " WHERE AutoNumber = ANY (?::integer[]) AND coalesce(RefDRecNo, 0) <= 0"),
             {QString(u'{' + keys.join(u',') + u'}')});
}

int fExrVoucherAdvertNo(int recNo)
{
    return fSqlValue(QStringLiteral(
                         "SELECT b.AdvertNo FROM Tbl_Exr_DetailDocuments l"
                         " JOIN Tbl_Exr_HeadDocuments b ON b.Company = l.Company AND b.RecNo = l.RefRecNo"
                         " JOIN Tbl_Acc_HeadDocumentAccounting v ON v.Company = b.Company"
                         "  AND v.AdvertNo = b.AdvertNo AND v.FiscalYear = b.FiscalYear"
                         " WHERE l.Company = ? AND l.AdvertRecNo = ?"),
                     {Session.CompanyCode, recNo})
        .toInt();
}

SqlStatement fExrFormalsAmongCondition(const QString &matches)
{
    return {QStringLiteral(" And RecNo = ANY (string_to_array(?, ',')::integer[])"), {matches}};
}

SqlStatement fExrOperationAccountsCondition(const QVariant &operation, int isValuta)
{
    return {QStringLiteral(" And Id_OperationConsts = ? And IsValuta = ? And Active = 1"),
            {operation, isValuta}};
}

QString fExrActiveRowsCondition()
{
    return QStringLiteral(" And Active = 1");
}

QString fExrSystemDescriptionsCondition()
{
    return QStringLiteral(" And SystemCode = 1");
}
