-- The balances of a company's year per Moein, detail account of each of the ten kinds, cost centre,
-- project and currency (and the three detail groups when p_apart), where the rial balance is not zero, as
-- the lines of a year-end voucher: p_sign 1 carries each balance as it stands (debit balance on the debit
-- side), -1 reverses it; currency amounts only on Moeins with {8}. Ordinal numbers the lines in account
-- order.
-- Counted: vouchers other than notes, species 200 and the year's closing voucher, dated
-- p_startdate..p_enddate, on the branch's lines (line branch, else the voucher's, else 0 = none); Moeins in
-- p_moeins (null: all) of the group types p_types.
DROP FUNCTION IF EXISTS dbo.Fun_Acc_YearBalances(integer, varchar, integer, varchar, varchar, integer[], integer[],
                                                 boolean, integer);
CREATE FUNCTION dbo.Fun_Acc_YearBalances(
    p_company integer, p_fiscalyear varchar, p_arm integer, p_startdate varchar, p_enddate varchar,
    p_moeins integer[], p_types integer[], p_apart boolean, p_sign integer)
RETURNS TABLE (Ordinal integer, RNMoein integer, RNOther integer, RNPersona integer, RNCompany integer,
               RNCredibility integer, RNAccountBank integer, RNCellar integer, RNAsset integer, RNCash integer,
               RNSaleGroupObject integer, RNSaleGroupCustomer integer, RNCostcenter integer, RNProject integer,
               RNValuta integer, RNGroupFormal integer, RNGroupCostFormal integer, RNGroupProjectFormal integer,
               Debtor numeric, Creditor numeric, VDebtor numeric, VCreditor numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT row_number() OVER (ORDER BY b.RNMoein, b.RNOther, b.RNPersona, b.RNCompany, b.RNCredibility,
                                       b.RNAccountBank, b.RNCellar, b.RNAsset, b.RNCash, b.RNSaleGroupObject,
                                       b.RNSaleGroupCustomer, b.RNCostcenter, b.RNProject, b.RNValuta,
                                       b.RNGroupFormal, b.RNGroupCostFormal, b.RNGroupProjectFormal)::integer,
           b.RNMoein, b.RNOther, b.RNPersona, b.RNCompany, b.RNCredibility, b.RNAccountBank, b.RNCellar, b.RNAsset,
           b.RNCash, b.RNSaleGroupObject, b.RNSaleGroupCustomer, b.RNCostcenter, b.RNProject, b.RNValuta,
           b.RNGroupFormal, b.RNGroupCostFormal, b.RNGroupProjectFormal,
           greatest(b.Balance * p_sign, 0), greatest(-b.Balance * p_sign, 0),
           CASE WHEN b.Balance * p_sign > 0 AND b.Currency THEN greatest(b.VBalance * p_sign, 0) ELSE 0 END,
           CASE WHEN b.Balance * p_sign < 0 AND b.Currency THEN greatest(-b.VBalance * p_sign, 0) ELSE 0 END
      FROM (SELECT d.RNMoein, d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNCellar,
                   d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer, d.RNCostcenter, d.RNProject,
                   CASE WHEN strpos(m.Formal, '{8}') > 0 THEN d.RNValuta END AS RNValuta,
                   CASE WHEN p_apart THEN d.RNGroupFormal END AS RNGroupFormal,
                   CASE WHEN p_apart THEN d.RNGroupCostFormal END AS RNGroupCostFormal,
                   CASE WHEN p_apart THEN d.RNGroupProjectFormal END AS RNGroupProjectFormal,
                   strpos(m.Formal, '{8}') > 0 AS Currency,
                   sum(d.Debtor) - sum(d.Creditor) AS Balance, sum(d.VDebtor) - sum(d.VCreditor) AS VBalance
              FROM Tbl_Acc_HeadDocumentAccounting h
              JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
              JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
              JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
              JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
             WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.DocumentStateNo <> 1
               AND h.CodeDocumentSpecies IS DISTINCT FROM 200 AND h.SystemDocument IS DISTINCT FROM 2
               AND h.DocumentDate BETWEEN p_startdate AND p_enddate
               AND coalesce(d.DRNArm, h.RNArm, 0) = coalesce(p_arm, 0)
               AND (p_moeins IS NULL OR d.RNMoein = ANY (p_moeins)) AND g.TypeAccount = ANY (p_types)
             GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18) b
     WHERE b.Balance <> 0
$$;

GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_YearBalances(integer, varchar, integer, varchar, varchar, integer[],
                                                   integer[], boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_YearBalances IS
    'A year''s non-zero balances per Moein, detail, cost centre, project and currency as voucher lines; read by SP_Acc_CloseAccount and SP_Acc_StartAndEndDocument.';
