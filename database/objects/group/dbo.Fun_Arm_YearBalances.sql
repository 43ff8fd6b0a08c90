-- The group's balances in the head company's chart (dbo.Fun_Arm_StandardLines) per Moein, detail account,
-- cost centre and project, where the balance is not zero, as the lines of a year-end voucher of p_company:
-- p_sign 1 carries each balance as it stands (a debit balance on the debit side), -1 reverses it.
-- Counted: vouchers other than notes and the year's closing voucher, dated p_startdate..p_enddate, on the
-- branch's lines; Moeins in p_moeins (null: all) whose account group's type is in p_types. Ordinal numbers
-- the lines in account order. With p_visible only the vouchers the session's user sees.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_YearBalances(
    p_company integer, p_fiscalyear varchar, p_arm integer, p_startdate varchar, p_enddate varchar,
    p_moeins integer[], p_types integer[], p_sign integer, p_visible boolean)
RETURNS TABLE (Ordinal integer, RNMoein integer, StateFormal integer, RNFormal integer, RNOther integer,
               RNPersona integer, RNCompany integer, RNCredibility integer, RNAccountBank integer, RNCellar integer,
               RNAsset integer, RNCash integer, RNSaleGroupObject integer, RNSaleGroupCustomer integer,
               RNCostcenter integer, RNProject integer, Debtor numeric, Creditor numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    SELECT row_number() OVER (ORDER BY b.RNMoein, b.StateFormal, b.RNFormal, b.RNCostcenter, b.RNProject)::integer,
           b.RNMoein, b.StateFormal, b.RNFormal,
           CASE WHEN b.StateFormal = 1 THEN b.RNFormal END, CASE WHEN b.StateFormal = 2 THEN b.RNFormal END,
           CASE WHEN b.StateFormal = 3 THEN b.RNFormal END, CASE WHEN b.StateFormal = 6 THEN b.RNFormal END,
           CASE WHEN b.StateFormal = 7 THEN b.RNFormal END, CASE WHEN b.StateFormal = 9 THEN b.RNFormal END,
           CASE WHEN b.StateFormal = 10 THEN b.RNFormal END, CASE WHEN b.StateFormal = 11 THEN b.RNFormal END,
           CASE WHEN b.StateFormal = 12 THEN b.RNFormal END, CASE WHEN b.StateFormal = 13 THEN b.RNFormal END,
           b.RNCostcenter, b.RNProject,
           greatest(b.Balance * p_sign, 0), greatest(-b.Balance * p_sign, 0)
      FROM (SELECT l.RNMoein, l.StateFormal, l.RNFormal, l.RNCostcenter, l.RNProject,
                   sum(l.Debtor) - sum(l.Creditor) AS Balance
              FROM dbo.Fun_Arm_StandardLines(p_company, p_fiscalyear, p_visible) l
              JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = l.RNMoein
              JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
              JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
             WHERE l.Linked AND l.DocumentStateNo <> 1 AND l.SystemDocument <> 2
               AND l.DocumentDate COLLATE "C" BETWEEN p_startdate AND p_enddate
               AND l.Branch = coalesce(p_arm, 0)
               AND (p_moeins IS NULL OR l.RNMoein = ANY (p_moeins)) AND g.TypeAccount = ANY (p_types)
             GROUP BY 1, 2, 3, 4, 5) b
     WHERE b.Balance <> 0;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_YearBalances(integer, varchar, integer, varchar, varchar, integer[], integer[],
                                                integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Arm_YearBalances IS
    'The group''s non-zero balances of a year in the head company''s chart as voucher lines. Called by the group''s closing and year-end functions.';
